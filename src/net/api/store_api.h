/*
 * Buys shop items by id and type, or daily items by slot index, and reads the daily slots and the
 * purchase status that go with them.
 */
#pragma once

#include "content/domain/entity/shop_entities.h"
#include "content/domain/type/shop_types.h"
#include "net/api/remote_call.h"

/// Buying with in-game currency.
namespace Program::Model::Service::Api::Http::Store {

Ref<Handler> Purchase(int64_t shopId, Type::ShopType shopType, Callback callback);
Ref<Handler> PurchaseDailyItem(int32_t slotIdx, Callback callback);
Ref<Handler> GetDailyItemSlots(ObjectCallback<Entity::DailyItemSlotEntity> callback);
Ref<Handler> GetPurchaseStatus(ListCallback<Ref<Entity::PurchaseStatusEntity>> callback);

}
