#pragma once

#include <cstdint>

#include "content/domain/entity/shop_entities.h"

namespace Program::Server {

class Database;

/// How often each player has bought each good of the shop.
namespace Purchases {

using ShopType = Model::Domain::Type::ShopType;

/// Counts one more purchase; refuses with PURCHASE_COUNT_LIMIT_REACHED once `limit` are counted (-1: no limit).
void Count(Database& database, int64_t player, ShopType shopType, int64_t shopId, int32_t limit, int64_t nowMs);
List<Ref<Model::Domain::Entity::PurchaseStatusEntity>> Statuses(Database& database, int64_t player);

}

}
