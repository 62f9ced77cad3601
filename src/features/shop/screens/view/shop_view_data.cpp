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

void ShopViewParams::Close() {
    dailySlots.Clear();
    packs.Clear();
    currencyCash.Clear();
    currencyGold.Clear();
    currencyTicket.Clear();
}

}
