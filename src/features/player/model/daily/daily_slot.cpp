/*
 * Builds the daily shop slots from the sheet and fills them with what the server offers today. One
 * list holds the fixed price and currency of each slot; the second is built from the first when it
 * opens and adds the item, quantity and bought flag of the day. A fetch writes the server's three
 * slots into the second list by position, which relies on both lists being sorted by code. A
 * purchase hands its reply to ObtainingItem and leaves the slots themselves as they were.
 */
#include "features/player/model/daily/daily_slot.h"

#include "core/data/model.h"
#include "foundation/time/time_extension.h"
#include "net/api/store_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Domain::Type::ItemType;

namespace {

// An item type that is no currency ends as None, the same value a slot keeps when its currency
// item is not found.
DailySlot::CurrencyType CurrencyOf(ItemType type) {
    switch (type) {
        case ItemType::Gold: return DailySlot::CurrencyType::Gold;
        case ItemType::Cash: return DailySlot::CurrencyType::Cash;
        case ItemType::Ticket: return DailySlot::CurrencyType::Ticket;
        case ItemType::RankTicket: return DailySlot::CurrencyType::RankTicket;
        case ItemType::FashionCoupon: return DailySlot::CurrencyType::FashionCoupon;
        default: return DailySlot::CurrencyType::None;
    }
}

// Called right before each request. The handled codes are shared state, so those of an earlier
// call are cleared before these three are declared.
void DeclareHandledCodes() {
    Core::ExceptHandler::ClearHandledApiCodes();
    for (const int32_t code : {ApiCode::NO_AVAILABLE_SHOP_ITEM, ApiCode::PURCHASE_COUNT_LIMIT_REACHED,
                               ApiCode::ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS}) {
        Core::ExceptHandler::SetHandledApiCode(code);
    }
}

}

DailySlot::DailySlot(Ref<Domain::Asset::DailyItemData> row) : assetModel(std::move(row)) {
    // A row without a currency is a free slot. Its currency type stays None, so IsFree is what
    // tells it from a slot whose currency item could not be found.
    if (!assetModel->currency) {
        isFree = true;
        return;
    }
    if (const Ref<Item> currency = Item::GetData(*assetModel->currency)) currencyType = CurrencyOf(currency->Type());
}

Ref<DailySlot> DailySlot::GetDataAtIndex(int index) { return Singleton().ContentsListBase::GetDataAtIndex(index); }
int DailySlot::DataCount() { return Singleton().ContentsListBase::DataCount(); }

void DailySlot::Service::OpenSingleton() {
    InitContents();
    for (const Ref<Domain::Asset::DailyItemData>& row : MVC::Model<int64_t, Domain::Asset::DailyItemData>::Values()) {
        if (row) BaseData().Add(MakeRef<DailySlot>(row));
    }
    // Ascending codes fix the position of each slot, and positions are what the server's slots are
    // matched by.
    Sort([](const Ref<DailySlot>& a, const Ref<DailySlot>& b) { return a->Code() < b->Code(); });
}

Ref<DailySlotItem> DailySlotItem::GetDataAtIndex(int index) {
    return Singleton().ContentsListBase::GetDataAtIndex(index);
}

DateTime DailySlotItem::EndAt() { return Singleton().endAt; }

void DailySlotItem::SetEntity(Ref<Item> value, int32_t quantity, bool purchased) {
    item = std::move(value);
    count = quantity;
    isPurchased = purchased;
}

void DailySlotItem::Dispose() {
    slot = nullptr;
    item = nullptr;
}

void DailySlotItem::HttpGetDailyItemSlots(Delegate<void(HttpResult)> callback) {
    DeclareHandledCodes();
    Api::Http::Store::GetDailyItemSlots([callback](Ref<HttpClient::Handler> handle,
                                                   Ref<Domain::Entity::DailyItemSlotEntity> slots) {
        const HttpResult result = Store::GetHttpResult(handle->Status());
        // The reply may arrive after the service has closed, and then there is nothing to write
        // into. The callback below still gets the result.
        if (result == HttpResult::OK && slots && IsOpened()) {
            // Gathers the numbered fields so that one loop can treat them alike: itemSlot1 goes to
            // index 0, itemSlot3 to index 2.
            const std::tuple<int64_t, int32_t, bool> entries[] = {{slots->itemSlot1, slots->quantity1, slots->buySlot1},
                                                                  {slots->itemSlot2, slots->quantity2, slots->buySlot2},
                                                                  {slots->itemSlot3, slots->quantity3, slots->buySlot3}};
            for (int index = 0; index < 3; ++index) {
                const auto& [code, quantity, bought] = entries[index];
                const Ref<DailySlotItem> slotItem = GetDataAtIndex(index);
                // A slot whose item the catalogue lacks keeps what it showed.
                if (const Ref<Item> item = Item::GetData(code); slotItem && item) slotItem->SetEntity(item, quantity, bought);
            }
            Singleton().endAt = Extension::TimeExtension::MsToDateTime(slots->endAt);
        }
        callback.CallIfSet(result);
    });
}

void DailySlotItem::HttpPurchaseDailyItem(int32_t slotIndex,
                                          Delegate<void(HttpResult, Ref<ObtainingItem::ObtainTransaction>)> callback) {
    DeclareHandledCodes();
    Api::Http::Store::PurchaseDailyItem(slotIndex, [callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = Store::GetHttpResult(handle->Status());
        // A failed purchase passes a null transaction, so the callback has to look at the result
        // before using it.
        if (result != HttpResult::OK) return callback.CallIfSet(result, nullptr);
        const Ref<Core::Web::HttpResponse> reply = handle->Response();
        const auto transaction = ObtainingItem::Parse(reply ? reply->Spms() : List<Core::Web::HttpSpm>());
        ObtainingItem::AddToClient(transaction);
        // Comes after AddToClient, which therefore still sees the entries with a minus quantity,
        // and before Push, which no longer does.
        ObtainingItem::RemoveMinusQuantity(transaction);
        ObtainingItem::Push(transaction);
        callback.CallIfSet(result, transaction);
    });
}

void DailySlotItem::Service::OpenSingleton() {
    InitContents();
    for (int index = 0; index < DailySlot::DataCount(); ++index) {
        if (const Ref<DailySlot> slot = DailySlot::GetDataAtIndex(index)) BaseData().Add(MakeRef<DailySlotItem>(slot));
    }
    // Code is read through the wrapped slot, so this repeats the order of the DailySlot list and
    // an index means the same slot in both.
    Sort([](const Ref<DailySlotItem>& a, const Ref<DailySlotItem>& b) { return a->Code() < b->Code(); });
}

}
