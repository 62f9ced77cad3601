#pragma once

#include "content/domain/entity/reward_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// What players hold, changed by item: the balances of the currencies, boxes, and the contents of packages.
namespace Holdings {

using TagType = Model::Domain::Type::ItemTransactionTagType;

/// Whether the stand-in keeps the item's kind, so that it can give it.
bool CanGive(const GameRules& rules, int64_t itemId);
/// Adds `quantity` of the item and gives the transaction's record for the reply, the contents of a package among its
/// additional items. Only items that CanGive; a box one at a time, with its object id in the record. A negative quantity
/// takes the item, and is refused with the currency's NOT_ENOUGH_ code when the balance does not cover it.
Ref<Model::Domain::Entity::ItemTransactionEntity> Give(Database& database, const GameRules& rules, int64_t player,
                                                      int64_t itemId, int32_t quantity, TagType tag);

}

}
