#pragma once

#include "content/domain/type/item_types.h"

namespace Program::Server {

class Call;

/// Takes the music ticket that a play's start costs, refused with NOT_ENOUGH_TICKET when the player has none, and
/// lists it in the reply. Every start of a story stage in a chapter, of a streaming play and of a concert play costs
/// one; the wire names only the story stage's spending, so the other modes' starts go under that tag too.
void PayPlayTicket(Call& call);

}
