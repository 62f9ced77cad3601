#include <gtest/gtest.h>

#include "content/pipeline/asset.h"
#include "content/services/locale.h"
#include "engine/preferences.h"
#include "engine/scene/rect_transform.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/player/model/account.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/player/model/obtaining_item.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/confirm/fashion_mall_confirm_pop.h"
#include "features/shop/screens/confirm/shop_confirm_pop.h"
#include "features/shop/screens/offers/chapter_package_pop.h"
#include "features/shop/screens/offers/subscription_pop.h"
#include "features/shop/screens/offers/subscription_reward_pop.h"
#include "features/shop/screens/shop.h"
#include "features/stage/model/chapter_item.h"
#include "features/title_lobby/model/login_helper.h"
#include "net/net_stat.h"
#include "net/net_time.h"
#include "popup/system/system_pop.h"
#include "server/stand_in.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/sight.h"
#include "tests/support/app_test.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Model::Service::Content {
namespace {

using Presents::PopupController::ChapterPackagePop;
using Presents::PopupController::FashionMallConfirmPop;
using Presents::PopupController::ShopConfirmPop;
using Presents::PopupController::SubscriptionClosePop;
using Presents::PopupController::SubscriptionPop;
using Presents::PopupController::SubscriptionRewardPop;
using ViewType = ShopConfirmPop::RefreshData::ViewType;
using CurrencyType = DailySlot::CurrencyType;

// The purchase test repeats this row's numbers by hand, as the price 10 in its request and the
// 1000 it expects to gain, so they must change together.
constexpr int64_t GoldForCash = 200000;    // 1,000 gold for 10 cash
// The mall test needs a good with a promotion sprite that the new account can afford, and it reads
// the 800 from the confirm button's text.
constexpr int64_t RibbonForGold = 1400005; // a piece of the mall for 800 gold, with a promotion banner

/// The whole game against the stand-in, signed in as a new player with the content downloaded; the shop's popups are
/// opened directly, as the shop's handlers open them, and answered through the screen.
class ShopPopupsTest : public AppTest {
protected:
    // Each step starts a job that finishes later and runs the game until it reports, because the
    // next step builds on it. The callbacks write to locals by reference, so each wait must end
    // before the constructor returns.
    ShopPopupsTest() : server(Driver::LocalServer(game)) {
        Start();
        Presents::PopupController::SystemPop::OpenForGame();
        Core::NetStat::Start();
        game.WaitWhile([] { return Core::NetStat::IsDone() ? "" : "the network check runs"; });
        Asset::Start(true);
        game.WaitWhile([] { return Asset::IsDone() ? "" : "the content is downloading"; });
        std::optional<Account::HttpResult> created;
        Account::CreateNewAccount("상점손님", [&created](Account::HttpResult result) { created = result; });
        game.WaitWhile([&] { return created ? "" : "no account yet"; });
        // An optional around the bool keeps "no answer yet" apart from "refused": the wait ends on
        // either answer, and the check after it looks at the value.
        std::optional<bool> signedIn;
        LoginHelper::TryLogin(nullptr, nullptr, [&signedIn](bool result, bool) { signedIn = result; });
        game.WaitWhile([&] { return signedIn ? "" : "the login runs"; });
        // GoogleTest's fatal ASSERT macros can't be used in a constructor, so a refused login is
        // recorded as a failure and the set-up goes on.
        EXPECT_EQ(signedIn, true);
        // Part of the set-up because the daily sticker test looks up slot 0 without asking the
        // server for it first.
        std::optional<Store::HttpResult> refreshed;
        Store::HttpRefreshInfos(true, [&refreshed](Store::HttpResult result) { refreshed = result; });
        game.WaitWhile([&] { return refreshed ? "" : "the shop reads its slots"; });
    }
    // Runs before the base class is torn down, so the game still stands while the popups close. It
    // is also reached when an ASSERT leaves a test early with a popup open. The closing question
    // goes before the offer it stands over.
    ~ShopPopupsTest() override {
        ShopConfirmPop::Close();
        FashionMallConfirmPop::Close();
        ChapterPackagePop::Close();
        SubscriptionRewardPop::Close();
        SubscriptionClosePop::Close();
        SubscriptionPop::Close();
    }

    /// Visible on screen now, without waiting.
    static bool Shown(std::string_view path) { return !Driver::Sight::Find(path).IsEmpty(); }
    float PanelHeight(std::string_view path) { return game.Find(path)->GetTransform()->SizeDelta().y; }
    // Tests compare this with a count taken beforehand, not with a fixed number. Daily goods are
    // bought through Store/purchaseDailyItem and are counted under that name.
    int Purchases() const { return server.CarriedOut("Store/purchase"); }
    // Waits for the count of indicators to fall to zero, so overlapping requests are waited out
    // together. With no indicator up it has nothing to wait for, so call it after the tap or call
    // that starts the request.
    void WaitForIndicator() {
        game.WaitWhile([] { return View::SimpleIndicatorView::ShowCount() > 0 ? "a request runs" : ""; });
    }

    // Not owned here. It is bound from the base's game in the initializer list, before the
    // constructor's body makes the first request.
    Server::StandIn& server;
};

// Every case fills the view data of all the kinds and leaves the choice to Type and IsDaily, so a
// wrong choice shows up as a block that should be hidden. Gold, for example, must draw "currency"
// at height 634 as a plain good and "dailyCurrency" at 758 as a daily one.
TEST_F(ShopPopupsTest, EachKindOfGoodShowsItsContentAtItsHeightClearOfTheBuyButtonAndAFreeOneItsFreeButton) {
    struct Case {
        ViewType type;
        bool daily;
        int32_t price;
        const char* content;
        float height;
        /// The line that says how much is bought, which the buy button must leave readable.
        const char* amount;
        // Passed on as Has2Row. The pack that sets it expects a height of 1405 where the other
        // expects 1152.
        bool twoRows = false;
    };
    // Both sides of each choice occur: gold as a currency and as a daily good, daily goods at
    // price 0 and above it, a pack of one row and one of two.
    const Case cases[] = {
        {ViewType::Gold, false, 10, "currency", 634, "amounts/main"},
        {ViewType::Ticket, false, 10, "currency", 634, "amounts/main"},
        {ViewType::Cash, false, 10, "currency", 634, "amounts/main"},
        {ViewType::Gold, true, 0, "dailyCurrency", 758, "dailyCurrency/quantity"},
        {ViewType::FashionCoupon, true, 5, "dailyCurrency", 758, "dailyCurrency/quantity"},
        {ViewType::Sticker, true, 0, "sticker", 758, "sticker/name"},
        {ViewType::StickerPack, false, 30, "pack", 1152, "head/name"},
        {ViewType::StickerPack, true, 30, "pack", 1405, "head/name", true},
    };
    // Which cell this is doesn't matter, since it only fills the sticker's view; the list must not
    // be empty, though.
    const Ref<CellItem> cell = CellItem::Datas()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // A reference to the request the popup itself reads, not a copy. Assigning {} clears what
        // an earlier showing left there, such as a PurchaseCallback, which this test never sets.
        ShopConfirmPop::RefreshData& request = ShopConfirmPop::GetRefreshData();
        request = {};
        // A daily good is named by its slot's place instead of a product code: the daily sticker
        // test passes 0 for the slot it got from GetDataAtIndex(0).
        request.Code = c.daily ? 1 : GoldForCash;
        request.IsDaily = c.daily;
        request.Type = c.type;
        request.CurrencyViewData = MakeRef<View::Content::Shop::CurrencyInfoView::ViewData>();
        request.CurrencyViewData->QuantityMain = 1000;
        request.CurrencyViewData->QuantityBonus = 100;
        request.DailyCurrencyViewData = MakeRef<View::Content::Shop::DailyCurrencyInfoView::ViewData>();
        request.StickerViewData = MakeRef<View::Content::Shop::StickerInfoView::ViewData>();
        request.StickerViewData->CellViewData = Presents::Helper::CellInventory::CreateViewData(*cell, true, true);
        request.StickerViewData->LocaleData = View::UILocale::Data("셀");
        request.StickerViewData->Quantity = 1;
        // Unlike the Ref members above, this one is built in place, and must be before its fields
        // are set.
        request.StickerPackViewData.emplace();
        request.StickerPackViewData->LocaleName = View::UILocale::Data("스티커 팩");
        request.StickerPackViewData->Has2Row = c.twoRows;
        request.LocaleTitle = View::UILocale::Data("구매");
        request.Currency = CurrencyType::Cash;
        request.HasMoney = true;
        request.Price = c.price;
        ASSERT_TRUE(ShopConfirmPop::Show());
        game.Wait(0.5f);
        for (const char* content : {"currency", "dailyCurrency", "sticker", "pack"}) {
            // The pack's block lies deeper, at pack/head/pack, so its path gets a suffix. One side
            // of each comparison is a std::string because two char pointers would compare by
            // address, not by text.
            EXPECT_EQ(Shown(std::string("ShopConfirmPopView/panel/") + content +
                            (content == std::string("pack") ? "/head/pack" : "")),
                      content == std::string(c.content))
                << content;
        }
        // Exact comparison is fine here, as whole numbers of this size have exact float values.
        EXPECT_EQ(PanelHeight("ShopConfirmPopView/panel"), c.height);
        const std::optional<Engine::Rect> amount = Driver::Sight::VisibleRect(*game.Find(c.amount));
        const std::optional<Engine::Rect> button =
            Driver::Sight::VisibleRect(*game.Find("ShopConfirmPopView/panel/buttonOK"));
        // Both optionals must hold a rectangle before they are dereferenced below, so this check
        // has to be a fatal one.
        ASSERT_TRUE(amount && button);
        EXPECT_FALSE(amount->Overlaps(*button)) << c.amount << " spans " << amount->YMin() << " to " << amount->YMax()
                                                << ", the button " << button->YMin() << " to " << button->YMax();
        EXPECT_EQ(Shown("ShopConfirmPopView/panel/ribbon"), c.type != ViewType::StickerPack);
        // The free face and the price face exclude each other: a price of 0 shows the first, a
        // price of 5 the second.
        EXPECT_EQ(Shown("buttonOK/free"), c.price < 1);
        EXPECT_EQ(Shown("buttonOK/price"), c.price >= 1);
        // The currency's icon keeps its own width beside a price of any length.
        if (c.price >= 1)
            EXPECT_FLOAT_EQ(game.Find("ShopConfirmPopView/panel/buttonOK/price/icon")->GetTransform()->SizeDelta().x, 72);
        if (c.type == ViewType::Gold && !c.daily) EXPECT_TRUE(Shown("amounts/bonus"));
        ShopConfirmPop::Hide();
        game.Wait(0.5f);
    }
}

// One count taken at the start serves both halves: it stands at before + 1 after the paid tap and
// must still stand there after the tap without money.
TEST_F(ShopPopupsTest, TheFirstTouchBuysOnceAndTheSecondOnlyClosesAndAShortPriceSendsNothing) {
    // ASSERT_TRUE returns from this lambda only, so if Show fails the failure is recorded but the
    // test carries on with its taps.
    const auto ask = [](bool hasMoney) {
        ShopConfirmPop::RefreshData& request = ShopConfirmPop::GetRefreshData();
        request = {};
        request.Code = GoldForCash;
        request.Type = ViewType::Gold;
        request.CurrencyViewData = MakeRef<View::Content::Shop::CurrencyInfoView::ViewData>();
        request.LocaleTitle = View::UILocale::Data("골드");
        request.Currency = CurrencyType::Cash;
        request.HasMoney = hasMoney;
        request.Price = 10;
        ASSERT_TRUE(ShopConfirmPop::Show());
    };
    const int32_t gold = Account::Gold();
    const int before = Purchases();
    ask(true);
    game.Wait(0.5f);
    game.Tap("buttonOK");
    WaitForIndicator();
    game.Wait(0.5f);
    EXPECT_EQ(Purchases(), before + 1);
    // A bought currency closes the popup and says so.
    EXPECT_FALSE(ShopConfirmPop::IsShown());
    EXPECT_EQ(game.TextOf("messageText"), "산 상품이 바로 들어왔어요.");
    game.Tap("yesBtn");
    game.Wait(1.0f);
    // The 1000 comes from the catalogue's row for this code: the request's view data was left
    // without quantities.
    EXPECT_EQ(Account::Gold(), gold + 1000);

    // Only the request's HasMoney changes. The popup goes by that flag, so the same good at the
    // same price now counts as too dear, whatever the account holds.
    ask(false);
    game.Wait(0.5f);
    game.Tap("buttonOK");
    game.Wait(0.5f);
    EXPECT_EQ(Purchases(), before + 1);
    EXPECT_FALSE(ShopConfirmPop::IsShown());
}

TEST_F(ShopPopupsTest, ADailyStickerIsCountedInInThePopupWhichTheNextTouchCloses) {
    const Ref<DailySlotItem> slot = DailySlotItem::GetDataAtIndex(0);
    // The conditions run left to right and stop at the first that fails, so each pointer is
    // checked before the next call goes through it.
    ASSERT_TRUE(slot && slot->IsFree() && slot->GetItem() && slot->GetItem()->GetCell());
    const int64_t code = slot->GetItem()->GetCell()->code;
    // A player who has no copy yet may have no item for this code. The zero item then gives the
    // view something to draw and makes the starting count 0.
    Ref<CellItem> cell = CellItem::GetData(code);
    if (!cell) cell = CellItem::CreateZeroItem(code);
    const int32_t copies = cell->Count();
    bool called = false;
    ShopConfirmPop::RefreshData& request = ShopConfirmPop::GetRefreshData();
    request = {};
    request.Code = 0;
    request.IsDaily = true;
    request.Type = ViewType::Sticker;
    request.StickerViewData = MakeRef<View::Content::Shop::StickerInfoView::ViewData>();
    request.StickerViewData->CellViewData = Presents::Helper::CellInventory::CreateViewData(*cell, true, true);
    request.StickerViewData->Quantity = 1;
    request.LocaleTitle = View::UILocale::Data("오늘의 셀");
    request.HasMoney = true;
    request.Price = 0;
    request.PurchaseCallback = [&called] { called = true; };
    ASSERT_TRUE(ShopConfirmPop::Show());
    game.Wait(0.5f);
    game.Tap("buttonOK");
    WaitForIndicator();
    // Checked as soon as the reply is in, with no further wait, because the skip cover is up only
    // while the copies count in and is gone a second later.
    EXPECT_TRUE(called);
    EXPECT_TRUE(ShopConfirmPop::IsShown());
    EXPECT_TRUE(Shown("buttonOK/purchased"));
    // While the copies count in, only the skip answers; the free gift's countdown has begun.
    EXPECT_TRUE(Shown("skipTouch"));
    // The bound is 23 hours and not 24 to leave room for the time the test itself takes.
    EXPECT_GT(Account::NextFreePurchasableAt(), Core::NetTime::Time().AddHours(23));
    game.Wait(1.0f);
    EXPECT_FALSE(Shown("skipTouch"));
    // Looked up again by code, since the cell above may be the zero item made for this test and
    // not the player's own.
    EXPECT_EQ(CellItem::GetData(code)->Count(), copies + 1);
    // Taken after the purchase, so an unchanged count below proves that the closing tap sent
    // nothing.
    const int purchases = server.CarriedOut("Store/purchaseDailyItem");
    game.Tap("buttonOK");
    game.Wait(0.5f);
    EXPECT_FALSE(ShopConfirmPop::IsShown());
    EXPECT_EQ(server.CarriedOut("Store/purchaseDailyItem"), purchases);
    while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
}

TEST_F(ShopPopupsTest, AFashionMallPurchaseBlocksASecondTapAndAnswersEvenOnceThePopupHasGone) {
    const Ref<ShopClothes> ribbon = ShopClothes::GetData(RibbonForGold);
    ASSERT_TRUE(ribbon && ribbon->PromotionSprite());
    // The tap below is meant to buy, so a new account that couldn't pay must stop the test here
    // instead of failing later as a missing purchase.
    ASSERT_GE(Account::Gold(), ribbon->Price());
    ASSERT_TRUE(FashionMallConfirmPop::Show(ribbon));
    game.Wait(0.5f);
    EXPECT_TRUE(Shown("FashionMallConfirmPopView/panel/banner"));
    EXPECT_EQ(game.TextOf("confirm/price/amount"), "800");
    EXPECT_FLOAT_EQ(game.Find("confirm/price/icon")->GetTransform()->SizeDelta().x, 72);

    // The reply is slow: the first tap covers the screen, so the second lands on the cover and buys nothing.
    server.Faults().Delay("Store/purchase", TimeSpan::FromSeconds(3), 1);
    const int before = Purchases();
    // Kept as a point so that the second tap lands on the same spot whatever lies over the button
    // by then.
    const Engine::Vector2 confirm = game.Reach("FashionMallConfirmPopView/panel/confirm");
    game.TapAt(confirm);
    // Long enough for the first tap to be handled and the cover to go up, yet far short of the
    // three-second reply.
    game.Step(2);
    game.TapAt(confirm);
    // The popup goes before the answer comes; the answer still names what was bought.
    FashionMallConfirmPop::Hide();
    WaitForIndicator();
    game.Wait(0.5f);
    EXPECT_EQ(Purchases(), before + 1);
    // The shop's entry and the garment it sells are separate objects, and the player's clothes are
    // looked up by the garment's code.
    EXPECT_TRUE(ClothesItem::GetData(ribbon->Clothes()->Code()));
    EXPECT_NE(game.TextOf("messageText").find(Locale::Get(static_cast<Domain::TextId>(ribbon->LocaleName()))),
              std::string::npos);
}

// The page regains focus while the daily slots are still being read for an expired slot: the focus waits for that
// read instead of asking again, and its cover goes when the read answers.
TEST_F(ShopPopupsTest, AFocusDuringADailyRefreshIsAnsweredByTheRunningRefresh) {
    const Ref<Presents::Helper::Shop> shop = MakeRef<Presents::Helper::Shop>();
    // The delay keeps the first read unanswered while the focus arrives; with a quick reply there
    // might be no running read to join.
    server.Faults().Delay("Store/getDailyItemSlots", TimeSpan::FromSeconds(3), 1);
    const int reads = server.CarriedOut("Store/getDailyItemSlots");
    bool expiredAnswered = false;
    shop->Info()->RefreshDailyItem(true, [&expiredAnswered] { expiredAnswered = true; });
    // Follows the refresh with no game step between. Had the focus asked on its own, the count
    // below would be reads + 2.
    shop->SetFocus(true);
    // Gives the next wait its meaning: with no cover up, that wait would end at once and show
    // nothing.
    EXPECT_GT(View::SimpleIndicatorView::ShowCount(), 0);
    WaitForIndicator();
    EXPECT_TRUE(expiredAnswered);
    EXPECT_EQ(server.CarriedOut("Store/getDailyItemSlots"), reads + 1);
    shop->Close();
}

TEST_F(ShopPopupsTest, TheChapterPackageOffersTheReachedChaptersPackageInTheLayoutOfItsContents) {
    // A new player may enter the first chapter only, which sells no package.
    EXPECT_FALSE(ChapterPackagePop::Show());
    // Sets the reached chapter straight on the model instead of playing up to it. The popup picks
    // its package from this number, hence the chapter 2 title below.
    ChapterItem::SetAccessibleLastChapterNumber(2);
    ASSERT_TRUE(ChapterPackagePop::Show());
    game.Wait(0.5f);
    // The number of rewards goes with the layout: three of them show the "three" node and leave
    // "two" hidden.
    EXPECT_EQ(ChapterPackagePop::Current()->RewardItems().Count(), 3);
    EXPECT_TRUE(Shown("ChapterPackagePopView/panel/three"));
    EXPECT_FALSE(Shown("ChapterPackagePopView/panel/two"));
    EXPECT_EQ(game.TextOf("ChapterPackagePopView/panel/chapter"), "챕터 2");
    // Its price, as the package tab that sells it shows it.
    EXPECT_EQ(game.TextOf("ChapterPackagePopView/panel/price"), "₩3,300");
    bool hidden = false;
    ChapterPackagePop::OnHideEvent()->Add([&hidden] { hidden = true; });
    // Its box opens the box's detail over it.
    game.Tap("three/r0");
    game.Wait(0.5f);
    EXPECT_TRUE(Shown("CellPackInfoPopView"));
    // The full path matters, because the detail and the offer beneath it both have a
    // panel/closeButton.
    game.Tap("CellPackInfoPopView/panel/closeButton");
    game.Wait(0.5f);
    game.Tap("ChapterPackagePopView/panel/closeButton");
    game.Wait(0.5f);
    EXPECT_TRUE(hidden);
}

TEST_F(ShopPopupsTest, AnOfferThatCameByItselfAsksBeforeItClosesAndKeepsItsNextDate) {
    // A date stored earlier would spoil the cancel check. With the key gone, NextAutoShowAt gives
    // DateTime::MinValue, and cancelling must leave it so.
    Engine::Preferences::DeleteKey(SubscriptionPop::NextAutoShowKey);
    // The second argument marks an offer that came by itself: with true, closing asks first; with
    // false, as further down, it closes at once.
    SubscriptionPop::Show(false, true);
    game.Wait(0.5f);
    EXPECT_FALSE(Shown("SubscriptionPopView/panel/thumbnail/subscribed"));
    // Closing asks; cancel leaves the offer where it was.
    game.Tap("SubscriptionPopView/panel/closeButton");
    game.Wait(0.5f);
    // The question's own close button is its cancel.
    game.Tap("SubscriptionClosePopView/panel/closeButton");
    game.Wait(0.5f);
    EXPECT_TRUE(SubscriptionPop::IsShown());
    EXPECT_EQ(SubscriptionPop::NextAutoShowAt(), DateTime::MinValue);
    // Yes with the week ticked: a week from the start of today.
    game.Tap("SubscriptionPopView/panel/closeButton");
    game.Wait(0.5f);
    game.Tap("toggleRow/toggle");
    game.Tap("SubscriptionClosePopView/panel/yes");
    game.Wait(0.5f);
    EXPECT_FALSE(SubscriptionPop::IsShown());
    // Date() drops the time of day, so a yes at 23:59 on 15 March would give 22 March at 00:00.
    EXPECT_EQ(SubscriptionPop::NextAutoShowAt(), Core::NetTime::Time().Date().AddDays(7));

    // Opened from the settings it closes at once, and its picture opens the benefits.
    SubscriptionPop::Show(false, false);
    game.Wait(0.5f);
    game.Tap("SubscriptionPopView/panel/thumbnail");
    game.Wait(0.5f);
    EXPECT_TRUE(Shown("SubscriptionRewardPopView/panel/frames/first"));
    EXPECT_TRUE(Shown("SubscriptionRewardPopView/panel/frames/buffs/b1"));
    EXPECT_FALSE(Shown("SubscriptionRewardPopView/panel/frames/buffs/b2"));
    game.Tap("SubscriptionRewardPopView/panel/confirm");
    game.Wait(0.5f);
    game.Tap("SubscriptionPopView/panel/closeButton");
    game.Wait(0.5f);
    EXPECT_FALSE(SubscriptionPop::IsShown());
    EXPECT_FALSE(SubscriptionClosePop::IsShown());
}

TEST(SubscriptionFrames, ABuffFrameIsAsTallAsItsRowsAndTheNextOffer) {
    EXPECT_EQ(View::Content::Shop::BuffFrameView::FrameHeight(2, 100, false, 33), 279);
    // The flag adds the last argument to the height: 279 + 33 = 312.
    EXPECT_EQ(View::Content::Shop::BuffFrameView::FrameHeight(2, 100, true, 33), 312);
    // Without the week ticked the offer waits only for the next midnight, here one minute away.
    EXPECT_EQ(SubscriptionPop::NextAutoShowAfter(DateTime(2024, 3, 15, 23, 59, 0), false), DateTime(2024, 3, 16));
    // Adds the 24 hours and moves up to the next full minute, but keeps the milliseconds:
    // 10:15:30.250 becomes 10:16:00.250 a day later.
    EXPECT_EQ(Presents::PopupController::ShopConfirmPopInstance::NextFreePurchasableAt(
                  DateTime(2024, 3, 15, 10, 15, 30).AddMilliseconds(250), 24),
              DateTime(2024, 3, 16, 10, 16, 0).AddMilliseconds(250));
}

}
}
