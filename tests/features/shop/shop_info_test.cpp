/*
 * Checks ShopInfo, which sorts the shop's catalogues into the lists of its tabs, fills the view
 * records from them and keeps track of which goods are new. The fixture builds a small catalogue,
 * opens the store against a fake server and then opens the collector. Most tests call Collect
 * first, since the package, sticker and mall lists are read only after it; the view is then filled
 * by a Refresh call for one tab. What the player has seen and bought lies in the store's cache,
 * which the collector shares with the rest of the program, so it outlives a closed collector.
 */
#include "features/shop/screens/catalogue/shop_info.h"

#include <gmock/gmock.h>

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/item_data.h"
#include "content/images/folder.h"
#include "content/services/config.h"
#include "core/app/versions.h"
#include "core/data/model.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/player/model/item.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/view/shop_view_data.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "tests/net/net_fixture.h"
#include "tests/support/sheet_rows.h"

namespace {

using namespace Program::Model::Domain::Asset;
using namespace Program::Model::Service::Content;
using Program::Model::Domain::Type::ItemType;
using Program::Model::Domain::Type::ShopTabType;
using Program::Presents::Helper::FashionMallTabType;
using Program::Presents::Helper::ShopInfo;
using Program::Testing::SheetRows::Coded;
using Program::Testing::SheetRows::OpenStore;
using ShopType = Program::Model::Domain::Type::ShopType;
using Parts = Clothes::PartsType;

/// Items: 1 gold, 2 cash, 3 tickets, 30 and 31 clothes, 60-62 parcel boxes of grades Epic, Common, Rare; packages 70
/// (gold and clothes), 71 (gold only) and 72 (naming an unknown item); 80 a week of tickets, 81 an instalment naming
/// itself, 82 a package ending in the week of tickets. Goods: the currency rows 200000, 200001, 200100
/// and the cash row 10000; packages 300 (clothes), 301 (event), 302 (unknown content), 303 (hidden), 310 (instalment);
/// sticker packs 400-403 of chapter 1 over boxes Epic, none, Common, Rare, and 404 of chapter 2; fashion-mall rows over
/// a top and a one-piece.
class Collector : public Program::Core::Web::NetTest {
protected:
    // The tables are filled before the services that read them are opened, and the collector comes
    // last because it reads the goods and the store.
    Collector() {
        Program::Model::Service::Versions::Open();
        Program::Model::Service::Versions::SetChannel(0);
        Program::Core::ExceptHandler::Open();
        Program::Core::NetTime::Open();
        OpenStore<GameConfigData>({});
        if (!Config::IsOpened()) Config::Open();
        Folder::Open();
        // The option depends on the type. A package lists pairs of item and quantity: {1, 100, 30,
        // 1} is 100 gold and one piece of clothing. An instalment holds item, daily quantity and
        // days: {3, 2, 7} is 2 tickets a day for 7 days. Clothes and parcel boxes name the row of
        // their own table.
        OpenStore<ItemData>({Item(1, ItemType::Gold), Item(2, ItemType::Cash), Item(3, ItemType::Ticket),
                            Item(30, ItemType::Clothes, {500}), Item(31, ItemType::Clothes, {501}),
                            Item(60, ItemType::ParcelBox, {600}), Item(61, ItemType::ParcelBox, {601}),
                            Item(62, ItemType::ParcelBox, {602}), Item(70, ItemType::Package, {1, 100, 30, 1}),
                            Item(71, ItemType::Package, {1, 100}), Item(72, ItemType::Package, {999, 1}),
                            Item(80, ItemType::DailyInstallments, {3, 2, 7}), Item(81, ItemType::DailyInstallments, {81, 1, 3}),
                            Item(82, ItemType::Package, {1, 100, 3, 5, 80, 1})});
        using Grade = Program::Model::Domain::Type::ParcelBoxType;
        OpenStore<ParcelBoxData>({Box(600, Grade::Epic), Box(601, Grade::Common), Box(602, Grade::Rare)});
        Program::Model::Service::Content::Item::Open();
        OpenStore<ClothesData>({Clothing(500, Parts::Top), Clothing(501, Parts::Onepiece)});
        Clothes::Open();
        OpenStore<ShopItemData>({Good(200000, 1), Good(200001, 1), Good(200100, 3), Good(300, 70), Good(301, 71),
                                Good(302, 72), Good(303, 71, false), Good(310, 82), Sticker(400, 60, 1), Sticker(401, 1, 1),
                                Sticker(402, 61, 1), Sticker(403, 62, 1), Sticker(404, 60, 2)});
        OpenStore<ShopCashData>({Coded<ShopCashData>(10000, [](ShopCashData& row) {
            row.item = 2;
            row.expose = true;
            row.price = 1200;
            row.quantity = 60;
        })});
        OpenStore<ShopClothesData>({Mall(51, 30, 2), Mall(52, 31, 1), Mall(53, 30, 0)});
        ShopItem::Open();
        ShopCash::Open();
        ShopClothes::Open();
        ClothesItem::Open();
        Store::Open();
        // A player who has been here before: what is new is marked.
        for (ShopType type : {ShopType::Item, ShopType::Cash, ShopType::Clothes}) Store::Cache().checkSet.GetOrAdd(type);
        info->Open();
    }

    ~Collector() override {
        // The collector goes first, while the store and the catalogues it reads are still open.
        info->Close();
        Store::Close();
        ClothesItem::Close();
        ShopClothes::Close();
        ShopCash::Close();
        ShopItem::Close();
        Clothes::Close();
        Program::Model::Service::Content::Item::Close();
        Folder::Close();
        MVC::ModelDisposer::CloseAll();
        Program::Core::NetTime::Close();
        Program::Core::ExceptHandler::Close();
        Program::Model::Service::Versions::Close();
    }

    static Ref<ItemData> Item(int64_t code, ItemType type, List<int64_t> option = {}) {
        return Coded<ItemData>(code, [&](ItemData& row) {
            row.type = type;
            row.option = option;
        });
    }
    static Ref<ParcelBoxData> Box(int64_t code, Program::Model::Domain::Type::ParcelBoxType grade) {
        return Coded<ParcelBoxData>(code, [&](ParcelBoxData& row) { row.grade = grade; });
    }
    static Ref<ClothesData> Clothing(int64_t code, Parts part) {
        return Coded<ClothesData>(code, [&](ClothesData& row) { row.type = part; });
    }
    // Priced at 10 of item 2, which is cash, so these goods read as PriceType::Diamond. The
    // currency goods are built the same way, package tab included, and are told apart by their
    // codes.
    static Ref<ShopItemData> Good(int64_t code, int64_t item, bool expose = true) {
        return Coded<ShopItemData>(code, [&](ShopItemData& row) {
            row.item = item;
            row.expose = expose;
            row.currency = 2;
            row.price = 10;
            row.quantity = 100;
            row.tabLocation = ShopTabType::Package;
        });
    }
    static Ref<ShopItemData> Sticker(int64_t code, int64_t item, int32_t chapter) {
        return Coded<ShopItemData>(code, [&](ShopItemData& row) {
            row.item = item;
            row.expose = true;
            row.unlockChapter = chapter;
            row.endAt = 0; // long over: sticker packs have no sale window
        });
    }
    // The display number gives the order in the tab; the rows are made with it running against
    // their codes.
    static Ref<ShopClothesData> Mall(int64_t code, int64_t item, int32_t display) {
        return Coded<ShopClothesData>(code, [&](ShopClothesData& row) {
            row.item = item;
            row.currency = 7;
            row.expose = true;
            row.display = display;
        });
    }

    // The assertion ends only this helper, not the test that called it, so after a failure here
    // the expectations that follow may fail as well.
    void Collect() {
        bool done = false;
        info->CollectInfos([&done] { done = true; });
        Drain();
        ASSERT_TRUE(done);
    }

    /// Until the store's calls, one after another, have all been answered.
    void Drain() {
        // Each round answers the latest call and steps on, so that the next one can be sent. Four
        // rounds are the limit: a longer chain of calls would need more.
        for (int round = 0; round < 4; ++round) {
            if (const auto call = Program::Core::Web::HttpClient::LastCall()) Finish(call);
            Step(2);
        }
    }

    // A missing good becomes -1, which keeps the places of a fixed list visible in the comparison.
    static List<int64_t> Codes(const auto& goods) {
        List<int64_t> codes;
        for (const auto& good : goods) codes.Add(good ? good->Code() : -1);
        return codes;
    }

    Ref<ShopInfo> info = MakeRef<ShopInfo>();
};

TEST_F(Collector, SortsTheCataloguesIntoTheTabsLists) {
    // The currency goods are fixed codes; a missing one stands as none in its place.
    EXPECT_THAT(Codes(info->ShopItemCurrencyGold()), testing::ElementsAre(200000, 200001, -1, -1, -1, -1));
    // These lists are read before Collect: the currency goods need only the open catalogues, no
    // answer from the server.
    EXPECT_THAT(Codes(info->ShopItemCurrencyTicket()), testing::ElementsAre(200100, -1, -1));
    EXPECT_THAT(Codes(info->ShopCashCurrencyCash()), testing::ElementsAre(10000, -1, -1, -1, -1, -1));
    Collect();
    // Package 300 is a clothes package because item 30 is among its contents. Package 301 holds
    // gold alone, 303 is not exposed, and 310, which ends in an instalment, is in neither list.
    EXPECT_THAT(Codes(info->ShopItemPackages(ItemType::Clothes)), testing::ElementsAre(300));
    // A content the catalogue lacks leaves the package an event package.
    EXPECT_THAT(Codes(info->ShopItemPackages(ItemType::Package)), testing::ElementsAre(301, 302));
    // This chapter's packs, lowest grade first, the one without a box last.
    EXPECT_THAT(Codes(info->ShopItemCellStickerPack()), testing::ElementsAre(402, 403, 400));
    // A one-piece is sold beside the tops, by display order.
    const auto* tops = info->GetClothesList(FashionMallTabType::Top);
    ASSERT_TRUE(tops);
    // The display numbers 0, 1 and 2 belong to 53, 52 and 51; the one-piece is 52.
    EXPECT_THAT(Codes(*tops), testing::ElementsAre(53, 52, 51));
    EXPECT_FALSE(info->GetClothesList(FashionMallTabType::None));
    // The tab has three rows, so index 3 is just past the end and gives nothing.
    EXPECT_FALSE(info->GetShopClothes(FashionMallTabType::Top, 3));

    const ShopInfo::PackageRow row = info->GetPackageClothesItem(PriceType::Diamond, 0);
    EXPECT_EQ((std::tuple{row.shopId, row.price}), (std::tuple{int64_t{300}, 10.0}));
    // No match gives a row with shopId -1 instead of a null, so callers must test the id before
    // they use the price.
    EXPECT_EQ(info->GetPackageClothesItem(PriceType::Invalid, 0).shopId, -1); // no cash package
    // Index 2 is past the two event packages, 301 and 302.
    EXPECT_EQ(info->GetPackageEventItem(PriceType::Gold, 2).shopId, -1);
}

TEST_F(Collector, TheCurrencyTabShowsEachGoodItHasAndHidesTheRest) {
    Program::View::Content::Shop::ShopViewParams param;
    // Kept to see below that the refresh writes into the record already there; a view holding that
    // record would otherwise go on showing old values.
    const auto stale = param.currencyGold[1];
    info->RefreshCurrency(param);
    struct Case {
        const List<Ref<Program::View::Content::Shop::ShopCurrency>>& records;
        int index;
        std::string name;
        double price;
        PriceType priceType;
    };
    // Cash goods show their price in won and cannot be paid for here.
    const Case cases[] = {{param.currencyCash, 0, "60", 1200, PriceType::Invalid},
                          {param.currencyGold, 0, "100", 10, PriceType::Diamond},
                          {param.currencyTicket, 0, "100", 10, PriceType::Diamond}};
    for (const Case& c : cases) {
        const auto& record = c.records[c.index];
        ASSERT_TRUE(record);
        EXPECT_EQ((std::tuple{record->localeName.GetString(), record->price, record->priceType}),
                  (std::tuple{c.name, c.price, c.priceType}));
    }
    EXPECT_EQ(param.currencyGold[1], stale); // rewritten in place
    // The last place of each list has no good in this catalogue, so its record is taken away
    // rather than left with old contents.
    for (const auto& records : {param.currencyCash, param.currencyGold, param.currencyTicket}) {
        EXPECT_FALSE(records[records.Count() - 1]);
    }
}

TEST_F(Collector, TheCellTabOffersOnlyTheDailySlotsThatCanBeBought) {
    // Slot 0 is paid in gold, slot 1 in an item that is no currency, slot 2 is free.
    OpenStore<DailyItemData>({Coded<DailyItemData>(1, [](DailyItemData& row) {
                                 row.currency = 1;
                                 row.price = 10;
                             }),
                             Coded<DailyItemData>(2, [](DailyItemData& row) { row.currency = 404; }),
                             Coded<DailyItemData>(3, [](DailyItemData&) {})});
    // The slots are opened before the slot items, which are built on them, and closed the other
    // way round at the end.
    DailySlot::Open();
    DailySlotItem::Open();
    struct Case {
        int64_t item;
        int32_t quantity;
        bool crash;
    };
    // One case for each slot: item, quantity and whether the record is expected to be flagged.
    // Slot 1 fails although its item and quantity are good, since its currency is unknown; slot 2
    // holds a quantity of 0.
    const Case cases[] = {{3, 5, false}, {1, 100, true}, {1, 0, true}};
    for (int index = 0; index < 3; ++index) {
        DailySlotItem::GetDataAtIndex(index)->SetEntity(Program::Model::Service::Content::Item::GetData(cases[index].item),
                                                        cases[index].quantity, false);
    }
    Collect();
    Program::View::Content::Shop::ShopViewParams param;
    info->RefreshCell(param);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(param.dailySlots[index]->hasCrash, cases[index].crash) << index;
    // The currency code 1 of the row has become the slot's Gold type, and the quantity and the
    // item come from the entity set above.
    const auto& paid = *param.dailySlots[0];
    EXPECT_EQ((std::tuple{paid.itemType, paid.quantity, paid.price, paid.currencyType, paid.isFree}),
              (std::tuple{ItemType::Ticket, 5, 10, DailySlot::CurrencyType::Gold, false}));
    EXPECT_EQ(paid.nextPurchasableAt, DateTime::MinValue);
    // The three packs of this chapter fill the three places.
    for (int index = 0; index < 3; ++index) EXPECT_TRUE(param.packs[index]) << index;
    DailySlotItem::Close();
    DailySlot::Close();
}

TEST_F(Collector, ATabLookedAtIsNeverMarkedAgain) {
    Collect();
    // The sets of seen goods are still empty, so a tab is new as soon as it has goods. Hair has
    // none and stays unmarked, while the mall is marked through its Top tab.
    EXPECT_TRUE(info->HasNew(ShopTabType::Package));
    EXPECT_TRUE(info->HasNew(FashionMallTabType::Top));
    EXPECT_FALSE(info->HasNew(FashionMallTabType::Hair));
    EXPECT_TRUE(info->HasNew(ShopTabType::FashionMall));

    info->RefreshAlarmByFocus(ShopTabType::Package, FashionMallTabType::None);
    EXPECT_FALSE(info->HasNew(ShopTabType::Package));
    EXPECT_TRUE(info->HasNew()); // the mall is still new
    // Loads a second cache from what was saved, so the loop below shows that the seen goods were
    // written and not merely changed in memory.
    const auto stored = [] {
        Store::LocalCache file;
        file.Load();
        return file;
    };
    for (const int64_t code : {300, 301, 302}) {
        EXPECT_TRUE(Store::Cache().ContainsItem(ShopType::Item, code)) << code;
        EXPECT_TRUE(stored().ContainsItem(ShopType::Item, code)) << code;
    }

    // The three mall rows are all under Top, so looking at this one tab clears the whole mall, and
    // with it the last mark.
    info->RefreshAlarmByFocus(ShopTabType::FashionMall, FashionMallTabType::Top);
    EXPECT_FALSE(info->HasNew());
    // The cells' daily mark goes with the seen goods, in the one write of the tab.
    Store::Cache().dailyNew = true;
    // Saved as true first; otherwise the stored false below could simply be the value from before.
    Store::Cache().Save();
    info->RefreshAlarmByFocus(ShopTabType::Cell, FashionMallTabType::None);
    EXPECT_FALSE(stored().dailyNew);
    // Another screen's collector counts them as seen.
    info->Close();
    // Opening again makes the collector start afresh, so the marks stay away only because the seen
    // goods are kept in the store.
    info->Open();
    Collect();
    EXPECT_FALSE(info->HasNew());
}

TEST_F(Collector, ADailyRefreshAskedWhileOneRunsIsAnsweredByIt) {
    // The last value makes the server hold its answer until Release, which keeps the first refresh
    // running while the second is asked.
    server.Set("Store/getDailyItemSlots", {R"({"status":100,"result":{}})", 200, true});
    int answered = 0;
    info->RefreshDailyItem(true, [&answered] { ++answered; });
    info->RefreshDailyItem(true, [&answered] { ++answered; });
    for (int frame = 0; frame < 20; ++frame) Advance(0.02f);
    // Twenty frames pass without an answer, so neither callback may have run and the refresh still
    // counts as running.
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(info->IsRefreshingDailyItem());
    server.Release();
    Drain();
    // The second request sends no call of its own but its callback is kept, so the one answer
    // serves both.
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(info->IsRefreshingDailyItem());
    int asked = 0;
    // The comparison adds 1 for a matching call and 0 for another.
    for (const auto& call : server.Calls()) asked += call.call == "Store/getDailyItemSlots";
    EXPECT_EQ(asked, 1);
}

TEST_F(Collector, AClosedCollectorCallsNoOneBack) {
    server.Set("Store/getDailyItemSlots", {R"({"status":100,"result":{}})", 200, true});
    bool answered = false;
    info->RefreshDailyItem(true, [&answered] { answered = true; });
    // LastCall gives only the latest call, so each one is taken right after it is sent; after the
    // second, the first could no longer be reached.
    const auto refreshing = Program::Core::Web::HttpClient::LastCall();
    info->CollectInfos([&answered] { answered = true; });
    const auto collecting = Program::Core::Web::HttpClient::LastCall();
    // Closed before the server answers, so both answers arrive at a collector that has already
    // dropped its callbacks.
    info->Close();
    server.Release();
    Finish(refreshing);
    Finish(collecting);
    // Also answers whatever call might follow from the two, so that a late callback would still be
    // noticed.
    Drain();
    EXPECT_FALSE(answered);
}

}

// A package naming a good the catalogue lacks is left out of its tab rather than shown half empty.
TEST_F(Collector, APackageTabListsItsPackagesInOrderAndLeavesOutOneNamingAnUnknownGood) {
    Collect();
    Program::View::Content::Shop::ShopViewParams param;
    // The list runs through the kinds of package: clothes 300, event 301, instalment 310. Package
    // 302 names item 999 and is left out here, although ShopItemPackages still lists it.
    info->RefreshPackage(param, ShopTabType::Package);
    List<int64_t> shown;
    for (const auto& package : *param.package_PackageTab) shown.Add(package->shopId);
    EXPECT_THAT(shown, testing::ElementsAre(300, 301, 310));
    const auto& event = (*param.package_PackageTab)[1];
    // Item 71 has the single pair {1, 100}, hence one entry of 100 gold.
    ASSERT_EQ(event->infos.Count(), 1);
    EXPECT_EQ(event->infos[0]->itemType, ItemType::Gold);
    EXPECT_EQ(event->infos[0]->quantity, 100);
    // Only package tabs have package lists.
    info->RefreshPackage(param, ShopTabType::FashionMall);
    // The call for another tab leaves the three packages of the earlier one as they were; it does
    // not clear them.
    EXPECT_EQ(param.package_PackageTab->Count(), 3);
}

// An instalment shows what it pays out each day; one that names an instalment keeps only its type and amount
// instead of following itself for ever.
TEST_F(Collector, AnInstalmentContentShowsItsDailyGoodAndOneNamingAnInstalmentStops) {
    Program::View::Content::Shop::ShopPackage package;
    Program::View::Content::Shop::ShopPackageInfo week, loop;
    // Item 80 is {3, 2, 7}, so the entry shows item 3, the tickets, with the daily 2 in place of
    // the quantity 1 passed in, and the 7 days go to the package.
    ShopInfo::PackageSpriteAndLocale(package, week, Program::Model::Service::Content::Item::GetData(80), 1, true, 0);
    EXPECT_EQ((std::tuple{week.itemType, week.quantity, week.isDaily, package.days}), (std::tuple{ItemType::Ticket, 2, true, 7}));
    // Item 81 names itself as its daily good. The entry keeps the type and the quantity 1 passed
    // in, and is not marked daily.
    ShopInfo::PackageSpriteAndLocale(package, loop, Program::Model::Service::Content::Item::GetData(81), 1, true, 0);
    EXPECT_EQ((std::tuple{loop.itemType, loop.quantity, loop.isDaily}), (std::tuple{ItemType::DailyInstallments, 1, false}));
}

// The tables number their goods apart: a cash good's purchase does not start the instalment of the same number.
TEST_F(Collector, AnInstalmentsPeriodIsReadFromThePurchaseOfItsOwnTable) {
    // The last pair of item 82 is one of item 80, which is where the period of 7 days comes from.
    const auto package = Program::Model::Service::Content::Item::GetData(82);
    // A fixed time is passed in, so the days counted do not depend on the clock.
    const DateTime now(2024, 3, 15, 12);
    bool running = true;
    int32_t left = -1;
    // The only purchase is cash good 310, so item good 310 counts as not started. The call still
    // returns true, and running, which was true before, has to be set to false.
    Store::Cache().purchaseStatuses = {{ShopType::Cash, 310, 1, now}};
    EXPECT_TRUE(ShopInfo::IsPurchasedAndRemainDays(ShopType::Item, 310, package, running, left, now));
    EXPECT_FALSE(running);
    Store::Cache().purchaseStatuses.Add({ShopType::Item, 310, 1, now.AddDays(-2)});
    EXPECT_TRUE(ShopInfo::IsPurchasedAndRemainDays(ShopType::Item, 310, package, running, left, now));
    // Bought 2 days ago with a period of 7, which leaves 5.
    EXPECT_EQ((std::tuple{running, left}), (std::tuple{true, 5}));
    Store::Cache().purchaseStatuses = {{ShopType::Item, 310, 1, now.AddDays(-7)}};
    // After 7 days nothing is left and the result turns false, which differs from the true of an
    // instalment not yet bought.
    EXPECT_FALSE(ShopInfo::IsPurchasedAndRemainDays(ShopType::Item, 310, package, running, left, now));
    // Package 71 holds only gold, so it has no period and gives false whatever was bought.
    EXPECT_FALSE(ShopInfo::IsPurchasedAndRemainDays(ShopType::Item, 301, Program::Model::Service::Content::Item::GetData(71),
                                                    running, left, now));
}
