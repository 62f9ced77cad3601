#pragma once

#include "content/domain/asset/shop_data.h"
#include "content/domain/entity/shop_entities.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/obtaining_item.h"
#include "features/shop/model/store.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// One of the shop's daily slots: its price and the currency to pay it in, from the daily item sheet.
class DailySlot : public Core::ContentsSingleton<DailySlot> {
public:
    enum class CurrencyType { None = -1, Gold, Cash, FashionCoupon, Ticket, RankTicket };

    explicit DailySlot(Ref<Domain::Asset::DailyItemData> row);

    static Ref<DailySlot> GetDataAtIndex(int index);
    static int DataCount();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    bool IsFree() const { return isFree; }
    CurrencyType GetCurrencyType() const { return currencyType; }
    int32_t Price() const { return assetModel ? assetModel->price : 0; }
    void Dispose() { assetModel = nullptr; }

private:
    friend InternalSingleton;
    class Service;

    Ref<Domain::Asset::DailyItemData> assetModel;
    CurrencyType currencyType = CurrencyType::None;
    bool isFree = false;
};

class DailySlot::Service : public Core::ISingleton, public Core::ContentsListBase<DailySlot> {
private:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

/// Today's content of a daily slot, as the server filled it: an item, its quantity and whether it has been bought.
class DailySlotItem : public Core::ContentsSingleton<DailySlotItem> {
public:
    using HttpResult = Store::HttpResult;

    explicit DailySlotItem(Ref<DailySlot> slot) : slot(std::move(slot)) {}

    /// Position i is the server's slot i + 1.
    static Ref<DailySlotItem> GetDataAtIndex(int index);
    /// When today's slots end; the shop reads them again after it.
    static DateTime EndAt();
    static void HttpGetDailyItemSlots(Delegate<void(HttpResult)> callback);
    /// The bought goods arrive as the reply's transaction, applied and pushed; the bought flag comes with the next read.
    static void HttpPurchaseDailyItem(int32_t slotIndex,
                                      Delegate<void(HttpResult, Ref<ObtainingItem::ObtainTransaction>)> callback);

    void SetEntity(Ref<Item> value, int32_t quantity, bool purchased);
    void Purchase() { isPurchased = true; }
    void Dispose();

    int64_t Code() const { return slot ? slot->Code() : -1; }
    bool IsFree() const { return slot && slot->IsFree(); }
    DailySlot::CurrencyType GetCurrencyType() const {
        return slot ? slot->GetCurrencyType() : DailySlot::CurrencyType::None;
    }
    int32_t Price() const { return slot ? slot->Price() : 0; }
    const Ref<Item>& GetItem() const { return item; }
    bool IsPurchased() const { return isPurchased; }
    int32_t Count() const { return count; }

private:
    friend InternalSingleton;
    class Service;

    Ref<DailySlot> slot;
    Ref<Item> item;
    bool isPurchased = false;
    int32_t count = 0;
};

class DailySlotItem::Service : public Core::ISingleton, public Core::ContentsListBase<DailySlotItem> {
public:
    DateTime endAt = DateTime::MinValue;

private:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
