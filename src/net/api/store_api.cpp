/*
 * Queues the Store calls; purchases use Send's default parser, so what was bought does not come
 * through their callback as a typed result.
 */
#include "net/api/store_api.h"

namespace Program::Model::Service::Api::Http::Store {

constexpr std::string_view Class = "Store";

Ref<Handler> Purchase(int64_t shopId, Type::ShopType shopType, Callback callback) {
    return Send(Class, "purchase", {shopId, shopType}, callback);
}

// A daily item is named by its slot index alone, without the shop id and type that Purchase sends.
Ref<Handler> PurchaseDailyItem(int32_t slotIdx, Callback callback) {
    return Send(Class, "purchaseDailyItem", {slotIdx}, callback);
}

Ref<Handler> GetDailyItemSlots(ObjectCallback<Entity::DailyItemSlotEntity> callback) {
    return Send(Class, "getDailyItemSlots", {}, callback, &Command::OnResponseObject<Entity::DailyItemSlotEntity>);
}

Ref<Handler> GetPurchaseStatus(ListCallback<Ref<Entity::PurchaseStatusEntity>> callback) {
    return Send(Class, "getPurchaseStatus", {}, callback, &Command::OnResponseList<Ref<Entity::PurchaseStatusEntity>>);
}

}
