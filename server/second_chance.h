#pragma once

#include "content/domain/type/item_types.h"

namespace Program::Server {

class Call;

/// Takes the cash of a second chance (refused with NOT_ENOUGH_CASH when the player lacks it) and gives the item that
/// the continue panel shows with it: a small sum of a currency, or one of anything else. The reply lists both.
void PaySecondChance(Call& call, Model::Domain::Type::ItemTransactionTagType spending);

}
