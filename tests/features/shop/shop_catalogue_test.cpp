/*
 * Checks how the shop's content services turn table rows into goods, memberships, bubbles and
 * currency pictures, and how the store counts purchases and seen goods. The fixture fills the
 * item, clothes and goods tables by hand and opens a service over them; the tests then read
 * through the static getters. Those services are shared by the whole process, so a test that wants
 * other rows must close the service, replace the table and open it again. Most expectations are
 * about rows with something missing: an unset column, an unknown code, a good of another channel.
 */
#include <gmock/gmock.h>

#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/item_data.h"
#include "content/images/folder.h"
#include "content/services/config.h"
#include "core/app/versions.h"
#include "core/data/model.h"
#include "features/cells/model/cell.h"
#include "features/dressroom/model/bubble.h"
#include "features/player/model/buffs/buff.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/model/subscription.h"
#include "tests/support/app_test.h"
#include "tests/support/sheet_rows.h"

namespace {

using namespace Program::Model::Domain::Asset;
using Program::Testing::SheetRows::Coded;
using Program::Testing::SheetRows::OpenStore;
using namespace Program::Model::Service::Content;
using Program::Model::Domain::Entity::PurchaseStatusEntity;
using Program::Model::Domain::Type::ItemType;
using ShopType = Program::Model::Domain::Type::ShopType;

/// Items 1 gold, 2 cash, 7 coupons, 5 tickets, 30 a piece of clothing (clothes 300) and 40 the membership. This build
/// sells in channel 0; the cash goods 11 and 12 are its own, 21 another channel's counterpart of 11, 22 one of no
/// counterpart.
class ShopTables : public AppTest {
protected:
    // The order matters: the channel is set before the cash goods are opened, since it decides
    // which of them are hidden, and the items and clothes are there before the goods that refer to
    // them by code.
    ShopTables() {
        Start();
        Program::Model::Service::Versions::SetChannel(0);
        OpenStore<GameConfigData>({});
        // Config may still be open from an earlier fixture, because the destructor below leaves it
        // open.
        if (!Config::IsOpened()) Config::Open();
        Folder::Open();
        // The option of a clothes item holds the code of its clothes row, so item 30 leads to
        // clothes 300. Items without an option need no second table here.
        OpenStore<ItemData>({Item(1, ItemType::Gold), Item(2, ItemType::Cash), Item(7, ItemType::FashionCoupon),
                            Item(5, ItemType::Ticket), Item(30, ItemType::Clothes, {300}),
                            Item(40, ItemType::Subscription)});
        Program::Model::Service::Content::Item::Open();
        OpenStore<ClothesData>({Coded<ClothesData>(300, [](ClothesData& row) {
            row.name = 9300;
            row.type = Clothes::PartsType::Accessory_Hand;
        })});
        Clothes::Open();
        // Each row sets only the columns that a test reads, so that the others show their
        // fallbacks. Rows 1, 2 and 3 cover the detail flag unset, 0 and 1.
        OpenStore<ShopItemData>({Coded<ShopItemData>(1, [](ShopItemData& row) { row.currency = 1; }),
                                Coded<ShopItemData>(2, [](ShopItemData& row) {
                                    row.currency = 2;
                                    row.hasDetail = 0;
                                    row.location = 1;
                                }),
                                Coded<ShopItemData>(3, [](ShopItemData& row) { row.hasDetail = 1; })});
        // The arguments are code, channel, group, limit and chapter. Goods of the same group in
        // different channels are counterparts: 11 and 21 share group 1, while group 9 of good 22
        // has no member in channel 0. Good 13 has no group at all.
        OpenStore<ShopCashData>({Cash(11, 0, 1, 3, {}), Cash(12, 0, 2, {}, 4), Cash(13, 0, {}, {}, 4),
                                Cash(21, 3, 1, {}, {}), Cash(22, 3, 9, {}, {})});
        // Row 51 has no name of its own and must borrow one, row 52 brings its own texts and
        // picture, and row 53 names an item and a currency that no table holds.
        OpenStore<ShopClothesData>({Coded<ShopClothesData>(51, [](ShopClothesData& row) {
                                       row.item = 30;
                                       row.currency = 7;
                                       row.backgroundLocation = 1;
                                   }),
                                   Coded<ShopClothesData>(52, [](ShopClothesData& row) {
                                       row.item = 30;
                                       row.name = 9400;
                                       row.description = 9401;
                                       row.currency = 5;
                                       row.goodsLocation = 1;
                                       row.goodsThumbnail = "g.svg";
                                   }),
                                   Coded<ShopClothesData>(53, [](ShopClothesData& row) {
                                       row.item = 999;
                                       row.currency = 404;
                                   })});
        ShopItem::Open();
        ShopCash::Open();
        ShopClothes::Open();
    }

    // Closes in the reverse order of opening, goods first, so that the items and clothes outlive
    // the services that refer to them.
    ~ShopTables() override {
        ShopClothes::Close();
        ShopCash::Close();
        ShopItem::Close();
        Clothes::Close();
        Program::Model::Service::Content::Item::Close();
        Folder::Close();
    }

    // The lambda holds the parameters by reference, which is sound only while Coded runs it before
    // returning.
    static Ref<ItemData> Item(int64_t code, ItemType type, List<int64_t> option = {}) {
        return Coded<ItemData>(code, [&](ItemData& row) {
            row.type = type;
            row.option = option;
        });
    }
    // An empty optional leaves the column without a value, which is not the same as 0: no limit
    // means uncapped, no group means no counterpart. The item and the expose flag are the same for
    // all cash goods.
    static Ref<ShopCashData> Cash(int64_t code, int32_t channel, std::optional<int64_t> group,
                                  std::optional<int32_t> limit, std::optional<int32_t> chapter) {
        return Coded<ShopCashData>(code, [&](ShopCashData& row) {
            row.channel = channel;
            row.group = group;
            row.buyLimit = limit;
            row.unlockChapter = chapter;
            row.item = 2;
            row.expose = true;
        });
    }
    // One purchase record as MergeStatuses takes it; the shop type is part of its identity, as the
    // tables number their goods apart.
    static Ref<PurchaseStatusEntity> Status(ShopType type, int64_t id, int32_t count) {
        auto record = MakeRef<PurchaseStatusEntity>();
        record->shopType = type;
        record->shopId = id;
        record->count = count;
        return record;
    }
};

TEST_F(ShopTables, AnotherChannelsGoodIsHiddenButCountsForItsCounterpart) {
    // A hidden good is absent from the lookup as well as from the list, which leaves 11, 12 and
    // 13.
    EXPECT_FALSE(ShopCash::GetData(21));
    EXPECT_EQ(ShopCash::Datas().Count(), 3);
    // Good 21 converts to 11 through group 1. A code with nothing to convert to comes back
    // unchanged, whether it is a good without a counterpart, an unknown code, zero or negative, so
    // callers need no check of their own.
    const std::pair<int64_t, int64_t> conversions[] = {{21, 11}, {22, 22}, {11, 11}, {404, 404}, {0, 0}, {-5, -5}};
    for (const auto& [from, to] : conversions) EXPECT_EQ(ShopCash::ConvertChannel(from), to) << from;
    // Chapter goods, by their chapter.
    ASSERT_EQ(ShopCash::ChapterCashDatas().Count(), 2);
    for (const Ref<ShopCash>& good : ShopCash::ChapterCashDatas()) EXPECT_EQ(good->UnlockChapter(), 4);

    // Counts of one good in two channels add up, to its limit; a good without a limit is never capped.
    const auto statuses = Store::MergeStatuses({Status(ShopType::Cash, 11, 2), Status(ShopType::Cash, 21, 2),
                                                Status(ShopType::Cash, 12, 5), Status(ShopType::Cash, 12, 1)});
    Store::LocalCache cache;
    cache.purchaseStatuses = statuses;
    // The four records become two, one for each good of this channel. For good 11, 2 and 2 make 4,
    // cut to its limit of 3; for good 12, 5 and 1 stay 6.
    EXPECT_EQ(statuses.Count(), 2);
    EXPECT_EQ(cache.GetPurchaseCount(ShopType::Cash, 11), 3);
    EXPECT_EQ(cache.GetPurchaseCount(ShopType::Cash, 12), 6);
}

TEST_F(ShopTables, GoodsReadTheirRowsWithTheirFallbacks) {
    const Ref<ShopItem> forGold = ShopItem::GetData(1), forCash = ShopItem::GetData(2), plain = ShopItem::GetData(3);
    // The price type comes from the item that the currency code names, not from the code itself:
    // item 1 is of type Gold, and item 2 of type Cash reads as Diamond.
    EXPECT_EQ(forGold->PriceType(), PriceType::Gold);
    EXPECT_EQ(forCash->PriceType(), PriceType::Diamond);
    // The flag reads the other way round from what one might expect: 0 gives a detail, while 1 and
    // an unset column give none.
    EXPECT_EQ((std::tuple{forGold->HasDetail(), forCash->HasDetail(), plain->HasDetail()}),
              (std::tuple{false, true, false}));
    // Row 1 has no location and so no picture; row 2 has a location and gets one even though it
    // names no image.
    EXPECT_FALSE(forGold->CdnSprite());
    EXPECT_TRUE(forCash->CdnSprite());
    // Unset numbers read as -1, which must not be mistaken for a limit of 0. Unset sale dates give
    // the widest window, so a good without dates is never out of season.
    EXPECT_EQ((std::tuple{forGold->BuyLimit(), forGold->UnlockChapter(), forGold->Description()}),
              (std::tuple{-1, -1, int64_t{-1}}));
    EXPECT_EQ(forGold->StartAt(), DateTime::MinValue);
    EXPECT_EQ(forGold->EndAt(), DateTime::MaxValue);
    EXPECT_EQ(forGold->GetPriceLocationType(), PriceLocationType::None);
    // A cash good has a picture without any location in its row, unlike the item goods above.
    EXPECT_TRUE(ShopCash::GetData(11)->CdnSprite());

    const Ref<ShopClothes> own = ShopClothes::GetData(51), named = ShopClothes::GetData(52);
    const Ref<ShopClothes> unknown = ShopClothes::GetData(53);
    EXPECT_EQ(own->LocaleName(), 9300); // the clothes' name
    EXPECT_EQ(own->LocaleDesc(), -1);
    EXPECT_EQ(named->LocaleName(), 9400);
    EXPECT_EQ(named->LocaleDesc(), 9401);
    // Reached in two steps: the good names item 30, whose option names clothes 300.
    EXPECT_EQ(own->PartsType(), Clothes::PartsType::Accessory_Hand);
    EXPECT_EQ(own->Clothes(), Clothes::GetData(300));
    EXPECT_FALSE(own->BackgroundSprite()); // a location without a file
    EXPECT_TRUE(named->GoodsSprite());
    EXPECT_FALSE(unknown->Clothes());
    // Hair is also a real part, so this fallback does not show that the clothes are missing; only
    // an empty Clothes() does.
    EXPECT_EQ(unknown->PartsType(), Clothes::PartsType::Hair);
    EXPECT_EQ(unknown->LocaleName(), -1);
    // Code 30 is a known item that is no currency, and it gives Invalid just as the unknown code
    // 404 does.
    const std::pair<int64_t, PriceType> prices[] = {{1, PriceType::Gold},          {2, PriceType::Diamond},
                                                    {7, PriceType::FashionCoupon}, {5, PriceType::Ticket},
                                                    {30, PriceType::Invalid},      {404, PriceType::Invalid}};
    for (const auto& [currency, price] : prices) EXPECT_EQ(ShopClothes::PriceTypeOf(currency), price) << currency;
}

TEST_F(ShopTables, AMembershipListsOnlyTheBenefitsItsRowCompletes) {
    // Only buffs 33 and 55 exist, and they are opened before the memberships that name them.
    OpenStore<Program::Model::Domain::Asset::BuffData>({Coded<Program::Model::Domain::Asset::BuffData>(33, [](auto&) {}),
                                       Coded<Program::Model::Domain::Asset::BuffData>(55, [](auto&) {})});
    Buff::Open();
    // A benefit is spread over numbered columns, and counts only when both its code and its value
    // or quantity are set. Slots 3 and 5 are complete here; slot 6 has a code alone.
    OpenStore<SubscriptionData>({Coded<SubscriptionData>(1, [](SubscriptionData& row) {
                                    row.buffType3 = 33;
                                    row.buffValue3 = 1.5;
                                    row.buffType5 = 55;
                                    row.buffValue5 = 2;
                                    row.buffType6 = 66; // no value
                                    row.welcomeItem1 = 2;
                                    row.welcomeItem2 = 404; // unknown
                                    row.welcomeQuantity2 = 5;
                                    row.limiteItem1 = 30;
                                    row.limiteQuantity1 = 0;
                                    row.limiteItem2 = 7; // no quantity
                                }),
                                Coded<SubscriptionData>(2, [](SubscriptionData& row) {
                                    row.welcomeItem1 = 7;
                                    row.welcomeQuantity1 = 3;
                                })});
    Subscription::Open();
    const Ref<Subscription> first = Subscription::GetData(1), second = Subscription::GetData(2);
    ASSERT_TRUE(first->Buffs());
    // The list is packed: slots 3 and 5 become entries 0 and 1, so an index in the list is not the
    // slot's number.
    ASSERT_EQ(first->Buffs()->Count(), 2);
    ASSERT_TRUE((*first->Buffs())[0]->GetBuff());
    EXPECT_EQ((*first->Buffs())[0]->GetBuff()->Code(), 33);
    EXPECT_EQ((*first->Buffs())[1]->Value(), 2);
    EXPECT_TRUE((*first->Buffs())[1]->IsSpecial());
    EXPECT_FALSE(first->WelcomeItems()); // one lacks its quantity, the other names no item
    ASSERT_TRUE(first->LimiteItems());
    // A quantity of 0 is still a quantity, so item 30 stays in the list; item 7, whose quantity is
    // unset, drops out.
    ASSERT_EQ(first->LimiteItems()->Count(), 1);
    EXPECT_EQ((*first->LimiteItems())[0]->Quantity(), 0);
    // With no complete benefit the list itself is missing rather than empty, so it has to be
    // tested before it is counted or indexed.
    EXPECT_FALSE(second->Buffs());
    ASSERT_TRUE(second->WelcomeItems());
    EXPECT_EQ((*second->WelcomeItems())[0]->GetItem()->Code(), 7);
    EXPECT_FALSE(Subscription::GetData(3));
    Subscription::Close();
}

TEST_F(ShopTables, BubblesKeepTheirRowsAndNoneIsPickedFromNothing) {
    // An empty table is opened first: a random draw over no rows must give nothing instead of
    // indexing into an empty list.
    OpenStore<BubbleData>({});
    Bubble::Open();
    EXPECT_FALSE(Bubble::GetRandomData());
    EXPECT_FALSE(Bubble::GetRandomCellSprite());
    Bubble::Close();
    // Bubble 1 has only a message, to show the fallbacks. Bubble 2 names a menu, a face and cell
    // 404, which does not exist yet.
    OpenStore<BubbleData>({Coded<BubbleData>(1, [](BubbleData& row) { row.message = 77; }),
                          Coded<BubbleData>(2, [](BubbleData& row) {
                              row.iconMenu = 4;
                              row.nuvoFace = 2;
                              row.iconCell = 404;
                          })});
    Bubble::Open();
    const List<Ref<Bubble>> bubbles = Bubble::Datas();
    ASSERT_EQ(bubbles.Count(), 2);
    // An unset menu reads as None and an unset face as -1; menu 4 in the second bubble reads as
    // Shop.
    EXPECT_EQ((std::tuple{bubbles[0]->Message(), bubbles[0]->ContentsType(), bubbles[0]->FaceType()}),
              (std::tuple{int64_t{77}, Bubble::ContentType::None, -1}));
    EXPECT_EQ((std::tuple{bubbles[1]->ContentsType(), bubbles[1]->FaceType()}),
              (std::tuple{Bubble::ContentType::Shop, 2}));
    EXPECT_FALSE(bubbles[1]->CellSprite()); // no such cell
    // Neither bubble has a picture at this point, so there is none to draw although there are two
    // bubbles.
    EXPECT_FALSE(Bubble::GetRandomCellSprite());
    // The pick is random, so it is repeated to make it likely that both rows are drawn.
    for (int draw = 0; draw < 8; ++draw) EXPECT_TRUE(Bubble::GetRandomData());
    Bubble::Close();

    // A bubble that names a cell of the catalogue shows its large picture, and the tip draws from those.
    OpenStore<CellData>({Coded<CellData>(404, [](CellData& row) {
        row.locationLarge = 1;
        row.imageLarge = "cell_404_large.png";
    })});
    // The cells are opened before the bubbles, so that bubble 2 now finds cell 404.
    Cell::Open();
    Bubble::Open();
    ASSERT_TRUE(Bubble::Datas()[1]->CellSprite());
    EXPECT_EQ(Bubble::Datas()[1]->CellSprite(), Cell::GetData(404)->CdnSpriteLarge());
    // Only bubble 2 has a picture, which leaves the random draw a single outcome and lets the test
    // compare it exactly.
    EXPECT_EQ(Bubble::GetRandomCellSprite(), Cell::GetData(404)->CdnSpriteLarge());
    Bubble::Close();
    Cell::Close();
}

TEST_F(ShopTables, AFirstVisitCountsThisChannelsGoodsOnSaleAsSeen) {
    Store::Open();
    // With no earlier visit on record, the goods on sale are put down as seen, so that a new
    // player does not meet a shop where everything is marked new.
    Store::LoadLocalCache();
    const Store::LocalCache& cache = Store::Cache();
    for (const int64_t own : {11, 12, 13}) EXPECT_TRUE(cache.ContainsItem(ShopType::Cash, own)) << own;
    EXPECT_FALSE(cache.ContainsItem(ShopType::Cash, 21)); // another channel's
    EXPECT_FALSE(cache.ContainsItem(ShopType::Item, 1));  // not offered
    EXPECT_TRUE(Store::CdnSprite_Character());
    EXPECT_TRUE(Store::CdnSprite_FashionCharacter());

    // The trace runs from the not-enough-currency dialog until it is ended; a refresh that is not forced asks nothing.
    EXPECT_FALSE(Store::Trace().Enabled());
    Store::Trace().Start(Store::TraceData::FromType::NeedMoreCurrencyPopup);
    EXPECT_TRUE(Store::Trace().Enabled());
    Store::Trace().End();
    EXPECT_FALSE(Store::Trace().Enabled());
    // Starts empty so that a callback that never came differs from any result. The value is read
    // straight after the call, which means the callback has to run before HttpRefreshInfos
    // returns.
    std::optional<Store::HttpResult> refreshed;
    Store::HttpRefreshInfos(false, [&refreshed](Store::HttpResult result) { refreshed = result; });
    EXPECT_EQ(refreshed, Store::HttpResult::OK);
    Store::Close();
}

TEST_F(ShopTables, AnAmountOfACurrencyShowsTheSmallestOfferThatReachesIt) {
    // The fixture's goods are closed to make room for the rows below; the destructor closes the
    // new ones.
    ShopItem::Close();
    // Gold offers of 500, 100 and 1000 with pictures, one of 50 without, and tickets.
    const auto offer = [](int64_t code, int64_t item, int32_t quantity, bool picture) {
        return Coded<ShopItemData>(code, [=](ShopItemData& row) {
            row.item = item;
            row.quantity = quantity;
            if (picture) row.location = 1;
            row.imageThumb = "offer.png";
        });
    };
    OpenStore<ShopItemData>({offer(61, 1, 500, true), offer(62, 1, 100, true), offer(63, 1, 1000, true),
                            offer(64, 1, 50, false), offer(65, 5, 10, true)});
    ShopItem::Open();
    using Catalogue = Program::Model::Service::Content::Item;
    struct Case {
        ItemType type;
        int64_t quantity;
        int64_t offer;
    };
    // For 10 gold the offer of 50 would be nearer, but it has no picture, so 100 is shown. An
    // exact match counts as reached: 100 stays with 62, and 101 moves on to the 500 of 61. Beyond
    // the largest offer, as with 5000, the largest is shown. Offers of another item are not
    // considered, so tickets give 65.
    for (const Case& c : {Case{ItemType::Gold, 10, 62}, Case{ItemType::Gold, 100, 62}, Case{ItemType::Gold, 101, 61},
                          Case{ItemType::Gold, 1000, 63}, Case{ItemType::Gold, 5000, 63},
                          Case{ItemType::Ticket, 3, 65}}) {
        const auto sprite = Catalogue::GetCurrencySprite(c.type, c.quantity);
        ASSERT_TRUE(sprite) << c.quantity;
        EXPECT_EQ(sprite, ShopItem::GetData(c.offer)->CdnSprite()) << c.quantity;
    }
    // No cash good of this channel reaches it: the last of the largest.
    EXPECT_EQ(Catalogue::GetCurrencySprite(ItemType::Cash, 10), ShopCash::GetData(13)->CdnSprite());
}

}
