#pragma once

#include <cstdint>

#include "content/domain/entity/reward_entities.h"
#include "content/domain/entity/shop_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The shop's daily slots: the sheet gives each slot's price, and each day of the game's calendar the stand-in deals
/// every slot a cell, in turn through the common cells that an item names. A slot is bought once a day.
namespace DailyItems {

/// Makes the table where the store lacks it.
void CreateTables(Database& database);

/// Today's three slots, with what the player has bought of them and the end of the day. A free slot reads as bought
/// while the last free one cools down, so that the device's countdown to the next free one tells the truth.
Ref<Model::Domain::Entity::DailyItemSlotEntity> Slots(Database& database, const GameRules& rules, int64_t player,
                                                     int64_t nowMs);

/// Buys slot 0 to 2: NO_AVAILABLE_SHOP_ITEM for a slot that the sheet lacks or that deals nothing,
/// PURCHASE_COUNT_LIMIT_REACHED once it is bought today, or for a free slot while the last free one cools down, and
/// the currency's NOT_ENOUGH_ code. The records of the payment and of what was bought.
List<Ref<Model::Domain::Entity::ItemTransactionEntity>> Purchase(Database& database, const GameRules& rules,
                                                                int64_t player, int32_t slot, int64_t nowMs);

}

}
