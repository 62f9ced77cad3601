#pragma once

#include <cstdint>

#include "content/domain/entity/shop_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// Packages bought in the shop. Their goods wait in the mailbox; an instalment among them pays one letter a day of
/// the game's calendar for its days, the first on the day of purchase.
namespace Installments {

using ShopType = Model::Domain::Type::ShopType;

/// Makes the table and its index where the store lacks them.
void CreateTables(Database& database);

/// Mails each content of the package item: a pair (item, quantity) a letter, an instalment as its running letters.
/// Refuses ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS while an instalment of the same good still runs, sending nothing.
void MailPackage(Database& database, const GameRules& rules, int64_t player, ShopType shopType, int64_t shopId,
                 int64_t packageItem, int64_t nowMs);
/// Sends the letters that the running instalments owe by `nowMs`.
void Deliver(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

}

}
