#pragma once

#include <cstdint>

#include "content/domain/type/item_types.h"

namespace Program::Server {

class Call;
class Database;

/// A play that is the player's open one: its table of plays (`id`, `revives`) and its id.
struct RevivedPlay {
    const char* table;
    int64_t id;
};

/// Gives a table of plays the count of the second chances that each play has had; an older store's plays have had
/// none.
void AddSecondChanceCount(Database& database, const char* table);

/// Counts a second chance of the play, takes its cash (refused with NOT_ENOUGH_CASH when the player lacks it) and
/// gives the item that the continue panel shows with it: a small sum of a currency, or one of anything else. The
/// reply lists both. A play has as many as STAGE_CONTINUE_COUNT, the count after which the game's panel offers none;
/// one past it is refused with INVALID_GAME_SESSION, taking nothing.
void PaySecondChance(Call& call, Model::Domain::Type::ItemTransactionTagType spending, const RevivedPlay& play);

}
