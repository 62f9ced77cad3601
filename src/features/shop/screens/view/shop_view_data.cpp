/*
 * Builds the fixed sections of the shop's parameters with one record for each slot and empties
 * everything on closing. The package lists are handed out by tab as shared references.
 */
#include "features/shop/screens/view/shop_view_data.h"

namespace Program::View::Content::Shop {

namespace {

template <class Record>
List<Ref<Record>> Records(int count) {
    List<Ref<Record>> records;
    records.Reserve(count);
    for (int index = 0; index < count; ++index) records.Add(MakeRef<Record>());
    return records;
}

}

ShopViewParams::ShopViewParams()
    : dailySlots(Records<ShopDailyItem>(DailySlotCount)),
      packs(Records<ShopCellStickerPack>(StickerPackCount)),
      currencyCash(Records<ShopCurrency>(CashCount)),
      currencyGold(Records<ShopCurrency>(GoldCount)),
      currencyTicket(Records<ShopCurrency>(TicketCount)) {}

Ref<List<Ref<ShopPackage>>> ShopViewParams::PackagesOf(Model::Domain::Type::ShopTabType tab) const {
    using Model::Domain::Type::ShopTabType;
    switch (tab) {
        case ShopTabType::Package: return package_PackageTab;
        case ShopTabType::Cell: return package_CellTab;
        case ShopTabType::Currency: return package_CurrencyTab;
        default: return nullptr;
    }
}

void ShopViewParams::Close() {
    for (const auto& packages : {package_PackageTab, package_CellTab, package_CurrencyTab}) {
        // The loop works on copies of the references, but they point to the same lists, so
        // clearing empties them for other holders too.
        if (packages) packages->Clear();
    }
    package_PackageTab = package_CellTab = package_CurrencyTab = nullptr;
    clothesInfos.Clear();
    dailySlots.Clear();
    packs.Clear();
    currencyCash.Clear();
    currencyGold.Clear();
    currencyTicket.Clear();
}

}
