/*
 * Fills the shop screen's view parameters with daily slots, sticker packs and three currency
 * lists. RefreshCell and RefreshCurrency are separate entry points, and both write into the
 * ShopViewParams the caller passes. No list is resized here, so its length decides how many
 * entries can be filled. Daily and currency records are updated in place where they exist, while
 * packs are built anew. An entry that cannot be built does not stop the rest: a daily record is
 * flagged through hasCrash, and a pack or currency entry becomes null.
 */
#include "core/analytics/client_error_log_handler.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/player/model/account.h"
#include "features/player/model/item.h"
#include "features/shop/screens/catalogue/shop_info.h"
#include "features/shop/screens/view/shop_view_data.h"

namespace Program::Presents::Helper {

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Content::DailySlot;
using Model::Service::Content::DailySlotItem;
using Model::Service::Content::Item;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Content::Shop::ShopCellStickerPack;
using View::Content::Shop::ShopCurrency;
using View::Content::Shop::ShopDailyItem;
using View::Content::Shop::ShopViewParams;

namespace {

/// False, logged, when the slot cannot be shown; the record then only says so.
bool FillDailySlot(ShopDailyItem& record, int index) {
    // The early returns leave the remaining fields as they were, so a reused record can still hold
    // values from an earlier refresh. Readers must look at hasCrash before using the rest.
    const Ref<DailySlotItem> slot = DailySlotItem::GetDataAtIndex(index);
    if (!slot) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_RefreshCell_SlotItem, index);
        return false;
    }
    const Ref<Item>& item = slot->GetItem();
    if (!item) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_RefreshCell_Item, index);
        return false;
    }
    record.itemType = item->Type();
    if (item->Type() == ShopInfo::ItemType::Cell) {
        const auto cell = item->GetCell();
        if (!cell) {
            // The number logged from here on is a code, not the slot index: the item's code when
            // it has no cell, the cell's code when no CellItem is found for it.
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_RefreshCell_Cell, item->Code());
            return false;
        }
        const auto owned = Model::Service::Content::CellItem::GetData(cell->code);
        if (!owned) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_RefreshCell_CellItem, cell->code);
            return false;
        }
        // A slot is drawn either from cell view data or from a thumbnail. Each branch clears the
        // other field, because the record may have held the other kind of item before.
        record.cellViewData = CellInventory::CreateViewData(*owned, true, true);
        record.thumbnail = nullptr;
    } else {
        record.thumbnail = item->GetCdnSprite();
        record.cellViewData = nullptr;
    }
    record.localeName = View::UILocale::Data(item->GetLocaleName());
    record.quantity = slot->Count();
    record.isFree = slot->IsFree();
    record.isPurchased = slot->IsPurchased();
    // Only a free slot that has already been taken carries a time for the next one; in the other
    // cases MinValue stands for no waiting time.
    record.nextPurchasableAt = slot->IsFree() && slot->IsPurchased() ? Model::Service::Content::Account::NextFreePurchasableAt()
                                                                      : DateTime::MinValue;
    record.currencyType = slot->GetCurrencyType();
    record.price = slot->Price();
    // A free slot passes with currency None, but a priced one does not. For example, quantity 3,
    // not free and None gives false, as does quantity 0 even when free.
    return record.quantity != 0 && (slot->IsFree() || slot->GetCurrencyType() != DailySlot::CurrencyType::None);
}

template <class Good>
Ref<ShopCurrency> CurrencyRecord(Ref<ShopCurrency> record, const Ref<Good>& good) {
    // Returning null for a missing good also drops a record left from an earlier refresh, since
    // the caller stores the result back into the same place.
    if (!good) return nullptr;
    if (!record) record = MakeRef<ShopCurrency>();
    record->image = good->CdnSprite();
    record->localeName = View::UILocale::Data(std::to_string(good->Quantity()));
    record->price = good->Price();
    record->priceType = good->PriceType();
    record->bonusQuantity = good->BonusQuantity();
    return record;
}

template <class Good>
void FillCurrency(List<Ref<ShopCurrency>>& records, const List<Ref<Good>>& goods) {
    // The loop follows the records, not the goods: with 6 records and 8 goods, goods 6 and 7 are
    // not read.
    for (int index = 0; index < records.Count(); ++index) records[index] = CurrencyRecord(records[index], goods.GetOrDefault(index));
}

}

void ShopInfo::RefreshCell(ShopViewParams& param) const {
    param.dailyTimeEnd = DailySlotItem::EndAt();
    for (int index = 0; index < ShopViewParams::DailySlotCount; ++index) {
        const Ref<ShopDailyItem> record = param.dailySlots.GetOrDefault(index);
        if (!record) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_RefreshCell_slot, index);
            continue;
        }
        record->hasCrash = !FillDailySlot(*record, index);
    }
    // Stops at the shorter list: with 3 rows and 5 packs, only packs 0 to 2 are written.
    for (int index = 0; index < shopItemCellStickerPack.Count() && index < param.packs.Count(); ++index) {
        const Ref<ShopItem>& row = shopItemCellStickerPack[index];
        const Ref<Item> item = row ? row->Item() : nullptr;
        if (!row || !item || item->Type() != ItemType::ParcelBox) {
            // The tests run from the outermost cause inwards. A missing row also leaves item null,
            // so the row must be tested first for the right code to be logged.
            ClientErrorLogHandler::OnErrorLog(!row    ? AnalystClientErrorCode::ShopInfo_RefreshCell_info
                                              : !item ? AnalystClientErrorCode::ShopInfo_RefreshCell_item
                                                      : AnalystClientErrorCode::ShopInfo_RefreshCell_itemType,
                                              index);
            param.packs[index] = nullptr;
            continue;
        }
        const auto pack = MakeRef<ShopCellStickerPack>();
        pack->spriteTarget = row->CdnSprite();
        pack->localeName = View::UILocale::Data(row->Name());
        pack->price = row->Price();
        param.packs[index] = pack;
    }
}

void ShopInfo::RefreshCurrency(ShopViewParams& param) const {
    FillCurrency(param.currencyCash, shopCashCurrencyCash);
    FillCurrency(param.currencyGold, shopItemCurrencyGold);
    FillCurrency(param.currencyTicket, shopItemCurrencyTicket);
}

}
