#include "features/player/model/account.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/stage/model/chapter_item.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Test {

using namespace Model::Service::Content;
using View::Common::TopView;

namespace {

struct CurrencyPack {
    int64_t shopId;
    const char* label;
};

/// The gold and ticket packs that a new player buys first, cheapest first.
constexpr CurrencyPack CurrencyPacks[] = {
    {200000, "Gold1000"},  {200001, "Gold3000"},   {200002, "Gold5000"},
    {200003, "Gold10000"}, {200004, "Gold30000"}, {200005, "Gold100000"},
    {200100, "Ticket10"},  {200101, "Ticket30"},   {200102, "Ticket50"},
};

/// Cell packs sit three to a hundred from here, the chapter of each hundred rising.
constexpr int64_t FirstCellPackId = 400100;
constexpr int CellPacksAHundred = 3;
constexpr int MostCellPacks = 3;
constexpr float AnotherCellPackRun = 0.33f;

}

Task StressBot::StoreRefreshInfo() {
    SetStatus("Store.RefreshInfo");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    Store::HttpRefreshInfos(false, [marks, bot = Handle(this)](Store::HttpResult result) {
        if (result == Store::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Store.RefreshInfo Except", EnumName(result));
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Store.RefreshInfo Complete");
    Complete();
}

Task StressBot::StorePurchaseCurrency() {
    SetStatus("Store.Purchase Currency");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (const CurrencyPack& pack : CurrencyPacks) {
        const std::string line = Format("Store.Purchase {0}", pack.label);
        const Ref<ShopItem> item = ShopItem::GetData(pack.shopId);
        // Only cash is looked at: every pack of the list is sold for cash.
        if (!item || Account::Cash() < item->Price()) {
            SetWarning(line, item ? "Need More Cash" : "No Such Item", {Format("Id : {0}", pack.shopId)});
            continue;
        }
        marks->done = false;
        SetStatus(line);
        const int64_t shopId = pack.shopId;
        Store::HttpPurchase(shopId, Store::ShopType::Item, [marks, bot = Handle(this), line, shopId](Store::HttpResult result) {
            if (!bot) return;
            if (result == Store::HttpResult::OK) {
                bot->SetStatus(line + " Complete");
                marks->done = true;
            } else {
                bot->SetError("Store.Purchase Currency Except", EnumName(result), {shopId});
            }
        });
        while (!marks->done) co_await NextFrame();
        TopView::UpdateAllCurrency(nullptr);
        co_await Seconds(1);
    }
    SetStatus("Store.Purchase Currency Complete");
    Complete();
}

Task StressBot::StorePurchaseCellPack() {
    SetStatus("Store.Purchase CellPack");
    const int32_t chapter = ChapterItem::AccessibleLastChapterNumber();
    List<Ref<ShopItem>> packs;
    for (int64_t hundred = FirstCellPackId; packs.Count() < MostCellPacks; hundred += 100) {
        bool searched = false;
        for (int64_t id = hundred; id < hundred + CellPacksAHundred && packs.Count() < MostCellPacks; ++id) {
            const Ref<ShopItem> item = ShopItem::GetData(id);
            if (!item) {
                searched = true;
                if (!packs.IsEmpty()) break;
                SetError("Store.Puchase CellPack Except", "CellPack is Not Founded !",
                         {Format("LastChapterIndex : {0} / LastFindId : {1}", chapter, id)});
                co_return;
            }
            if (item->UnlockChapter() == chapter) packs.Add(item);
        }
        if (searched) break;
    }

    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    do {
        for (int k = 1; k <= packs.Count(); ++k) {
            const Ref<ShopItem>& pack = packs[k - 1];
            marks->done = false;
            if (Account::Cash() < pack->Price()) {
                SetWarning("Store.Purchase CellPack", "Need More Cash", {Format("Code : {0}", pack->Code())});
                continue;
            }
            SetStatus(Format("Store.Purchase CellPack {0}", k));
            const int64_t code = pack->Code();
            Store::HttpPurchase(code, Store::ShopType::Item, [marks, bot = Handle(this), k, code](Store::HttpResult result) {
                if (result == Store::HttpResult::OK) {
                    marks->done = true;
                } else if (bot) {
                    bot->SetError(Format("Store.Purchase CellPack {0} Except", k), EnumName(result),
                                  {Format("Code : {0}", code)});
                }
            });
            while (!marks->done) co_await NextFrame();
            SetStatus(Format("Store.Purchase CellPack {0} Complete", k));
            co_await Seconds(static_cast<float>(Random(0.05, 0.5)));
        }
    } while (Random(AnotherCellPackRun));
    SetStatus("Store.Purchase CellPack Complete");
    Complete();
}

}
