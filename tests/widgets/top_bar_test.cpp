#include <gtest/gtest.h>

#include "core/events/global_event_manager.h"
#include "engine/ui/text.h"
#include "tests/support/app_test.h"
#include "widgets/common/topbar/account_label.h"
#include "widgets/common/topbar/balance_counter.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::View::Common {
namespace {

using Type = CurrencyEffect::CurrencyType;
using Event = Core::GlobalEvents::CurrencyType;

/// The top bar as the game places it, over a blank page, with its counters listening to the bus.
class TopBarTest : public AppTest {
protected:
    TopBarTest() {
        Start();
        label = TopView::GetAccountLabel();
        label->RegistEvent();
    }

    static void SetReal(Event event, int32_t value) {
        Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::UpdateCurrency, event, {value});
    }
    std::string TextOf(const std::string& counter) { return game.TextOf("accountLabel/" + counter + "/amount"); }
    /// Runs frames until nothing flies or counts any more.
    void Settle() { StepSeconds(4); }

    Handle<AccountLabel> label;
};

TEST_F(TopBarTest, AFrozenShowOrHideLastsUntilTheThaw) {
    const struct {
        bool asked, frozen;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& test : cases) {
        TopView::Show(test.asked, false);
        TopView::Show(test.frozen, true);
        EXPECT_EQ(TopView::GetShown(), test.asked);
        EXPECT_EQ(TopView::GetAccountLabel()->GetNode()->IsActiveInHierarchy(), test.frozen);
        TopView::Thaw();
        EXPECT_EQ(TopView::GetAccountLabel()->GetNode()->IsActiveInHierarchy(), test.asked);
    }
}

TEST_F(TopBarTest, CountersStopAtTheirCapsWhileTheShownValueKeepsTheWhole) {
    TopView::Show(true);
    SetReal(Event::SetRealGold, 12345678);
    SetReal(Event::SetRealTicket, 1200);
    SetReal(Event::SetRealCash, -5);
    TopView::UpdateAllCurrencyImmediate();
    Step();
    EXPECT_EQ(label->Shown(Type::Gold), 12345678u);
    EXPECT_EQ(TextOf("gold"), "9999999");
    EXPECT_EQ(TextOf("ticket"), "999");
    EXPECT_EQ(TextOf("cash"), "0");
    game.Shot("top_bar");
}

/// The ticket's line under its counter: "full", or the time to the next one; the rank tickets tick in the same place.
TEST_F(TopBarTest, OnlyTheShownKindOfTicketWritesTheLineUnderItsCounter) {
    using Core::GlobalEvents::SystemType;
    TopView::Show(true);
    const auto tick = [](SystemType kind, int32_t seconds) {
        Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::System, kind, {seconds});
    };
    const auto visible = [this](const char* line) {
        return label->GetNode()->FindDescendant("ticket")->FindDescendant(line)->IsActiveInHierarchy();
    };
    const struct {
        bool rank;
        int32_t ticketSeconds, rankSeconds;
        bool full, time, rankFull, rankTime;
    } cases[] = {
        {false, 125, -1, false, true, false, false},
        {false, -1, 30, true, false, false, false},
        {true, 125, -1, false, false, true, false},
        {true, -1, 30, false, false, false, true},
    };
    for (const auto& test : cases) {
        label->SetIsRankTicket(test.rank);
        tick(SystemType::UpdateTicketMs, test.ticketSeconds);
        tick(SystemType::UpdateRankTicketMs, test.rankSeconds);
        Step();
        EXPECT_EQ(visible("full"), test.full) << test.rank << " " << test.ticketSeconds;
        EXPECT_EQ(visible("time"), test.time) << test.rank << " " << test.ticketSeconds;
        EXPECT_EQ(visible("rankFull"), test.rankFull) << test.rank << " " << test.ticketSeconds;
        EXPECT_EQ(visible("rankTime"), test.rankTime) << test.rank << " " << test.ticketSeconds;
    }
    label->SetIsRankTicket(false);
    tick(SystemType::UpdateTicketMs, 125);
    EXPECT_EQ(game.TextOf("accountLabel/ticket/time"), "02:05");
    // A full count ticks no more, so a switch of kind, as the ranking tab makes, must show each kind's line as it
    // was last told, under that kind's own icon and count.
    tick(SystemType::UpdateTicketMs, -1);
    tick(SystemType::UpdateRankTicketMs, 523);
    for (const bool rank : {true, false, true}) {
        label->SetIsRankTicket(rank);
        Step();
        EXPECT_EQ(visible("icon"), !rank) << rank;
        EXPECT_EQ(visible("amount"), !rank) << rank;
        EXPECT_EQ(visible("full"), !rank) << rank;
        EXPECT_EQ(visible("time"), false) << rank;
        EXPECT_EQ(visible("rankIcon"), rank) << rank;
        EXPECT_EQ(visible("rankAmount"), rank) << rank;
        EXPECT_EQ(visible("rankFull"), false) << rank;
        EXPECT_EQ(visible("rankTime"), rank) << rank;
    }
    EXPECT_EQ(game.TextOf("accountLabel/ticket/rankTime"), "08:43");
}

TEST_F(TopBarTest, AnimatedUpdatesCallBackOnceAndAFallOrALockIsWrittenAtOnce) {
    TopView::Show(true);
    int calls = 0;
    const auto count = [&calls] { ++calls; };

    // Nothing changed: at once.
    TopView::UpdateAllCurrency(count);
    EXPECT_EQ(calls, 1);

    // Gold and cash rise: once, after both have counted up.
    SetReal(Event::SetRealGold, 500);
    SetReal(Event::SetRealCash, 30);
    TopView::UpdateAllCurrency(count);
    EXPECT_EQ(calls, 1);
    Settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TextOf("gold"), "500");
    EXPECT_EQ(TextOf("cash"), "30");

    // A fall, and a rise while the bar is locked: written at once.
    SetReal(Event::SetRealGold, 100);
    TopView::UpdateCurrency(Type::Gold, count);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(TextOf("gold"), "100");
    TopView::SetLockLabel(true);
    SetReal(Event::SetRealGold, 900);
    TopView::UpdateCurrency(Type::Gold, count);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(TextOf("gold"), "900");

    // Outside the five balances: a call back and nothing else.
    TopView::UpdateCurrency(static_cast<Type>(7), count);
    EXPECT_EQ(calls, 5);
}

TEST_F(TopBarTest, AnOlderCountUpNeverWritesItsStaleTotalOverANewerBalance) {
    TopView::Show(true);
    int calls = 0;
    // The first gain flies from the middle of the screen; the second starts on the icon and so ends first.
    SetReal(Event::SetRealGold, 20000);
    TopView::UpdateCurrency(Type::Gold, [&calls] { ++calls; });
    StepSeconds(0.1f);
    SetReal(Event::SetRealGold, 20010);
    const Vector3 icon =
        CurrencyEffect::GetWorldPosOfCenter(game.Find("accountLabel/gold/icon")->GetComponent<RectTransform>());
    TopView::UpdateCurrency(Type::Gold, icon, [&calls] { ++calls; });
    Settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(label->Shown(Type::Gold), 20010u);
    EXPECT_EQ(TextOf("gold"), "20010");
}

// A gain counts up over a second or two; a balance written at once meanwhile, such as a reward held back for a show
// and given when a download ends, or a fall, stays on the counter after the count-up's end.
TEST_F(TopBarTest, ABalanceWrittenAtOnceDuringACountUpStaysWhenTheCountUpEnds) {
    TopView::Show(true);
    const struct {
        int32_t later;
        bool asShown;
    } cases[] = {{1600, false}, {900, false}, {1500, true}};
    for (const auto& test : cases) {
        SetReal(Event::SetRealGold, 1000);
        TopView::UpdateCurrencyImmediate(Type::Gold);
        SetReal(Event::SetRealGold, 1400);
        bool counted = false;
        TopView::UpdateCurrency(Type::Gold, [&counted] { counted = true; });
        StepSeconds(0.3f);
        if (test.asShown) {
            SetReal(Event::SetExposedGold, test.later);
        } else {
            SetReal(Event::SetRealGold, test.later);
            TopView::UpdateCurrency(Type::Gold, nullptr);
        }
        if (!test.asShown && test.later > 1400) TopView::UpdateCurrencyImmediate(Type::Gold);
        Settle();
        EXPECT_TRUE(counted);
        EXPECT_EQ(label->Shown(Type::Gold), static_cast<uint32_t>(test.later)) << test.later;
        EXPECT_EQ(TextOf("gold"), std::to_string(test.later));
    }
}

// What a counter reads follows the real balance: a loss shows as soon as it is told, so that nothing spent stays on the
// bar, and a gain waits for the update that counts it up.
TEST_F(TopBarTest, ACounterShowsALossAtOnceAndAGainOnceItIsCountedUp) {
    TopView::Show(true);
    const struct {
        int32_t before, after;
        const char *told, *counted;
    } cases[] = {
        {1500, 1200, "1200", "1200"}, {1200, 1500, "1200", "1500"}, {1500, 1500, "1500", "1500"}, {300, -20, "0", "0"}};
    for (const auto& test : cases) {
        SetReal(Event::SetRealGold, test.before);
        TopView::UpdateCurrencyImmediate(Type::Gold);
        SetReal(Event::SetRealGold, test.after);
        Step();
        EXPECT_EQ(TextOf("gold"), test.told) << test.before << " to " << test.after;
        TopView::UpdateCurrency(Type::Gold, nullptr);
        Settle();
        EXPECT_EQ(TextOf("gold"), test.counted) << test.before << " to " << test.after;
    }
}

// The first guides keep the upgrade guide's gift off the counter: every count ends that much below the real balance,
// a loss still shows at once, and once it is handed over the next count ends on the whole.
TEST_F(TopBarTest, AWithheldGiftStaysOffEveryCountUntilItIsHandedOver) {
    TopView::Show(true);
    SetReal(Event::SetRealGold, 1500);
    TopView::UpdateAllCurrencyImmediate();
    TopView::SetWithheld(Type::Gold, 200);
    EXPECT_EQ(TextOf("gold"), "1300");
    SetReal(Event::SetExposedGold, 1200);
    SetReal(Event::SetRealGold, 1600);
    TopView::UpdateAllCurrency(nullptr);
    Settle();
    EXPECT_EQ(TextOf("gold"), "1400");
    TopView::UpdateAllCurrencyImmediate();
    EXPECT_EQ(TextOf("gold"), "1400");
    SetReal(Event::SetRealGold, 1450);
    EXPECT_EQ(TextOf("gold"), "1250");
    TopView::SetWithheld(Type::Gold, 0);
    EXPECT_EQ(TopView::Withheld(Type::Gold), 0);
    EXPECT_EQ(TextOf("gold"), "1250");
    bool counted = false;
    TopView::UpdateCurrency(Type::Gold, [&counted] { counted = true; });
    Settle();
    EXPECT_TRUE(counted);
    EXPECT_EQ(TextOf("gold"), "1450");
}

TEST_F(TopBarTest, EachCounterNamesItsBalanceAndWritesItAsTheBarDoes) {
    TopView::Show(true);
    const struct {
        const char* path;
        Type currency;
        int64_t value;
        const char* text;
    } cases[] = {{"ticket/amount", Type::Ticket, 1500, "999"},
                 {"ticket/rankAmount", Type::RankTicket, 12, "12"},
                 {"gold/amount", Type::Gold, 12345, "12345"},
                 {"cash/amount", Type::Cash, 20000000, "9999999"},
                 {"coupon/amount", Type::FashionCoupon, 7, "7"}};
    for (const auto& test : cases) {
        const Handle<Engine::Node> node = label->GetNode()->Find(test.path);
        ASSERT_TRUE(node) << test.path;
        const auto counter = node->GetComponent<BalanceCounter>();
        ASSERT_TRUE(counter) << test.path;
        EXPECT_EQ(counter->Currency(), test.currency) << test.path;
        EXPECT_EQ(counter->TextOf(test.value), test.text) << test.path;
    }
}

// A ticket that the timer brings flies from the countdown to its counter while the bar is on screen. Over a page that
// has the bar hidden (the club tab, a song) it is counted at once, and the bar stays hidden.
TEST_F(TopBarTest, ARechargedTicketFliesOnlyToABarOnScreen) {
    using Core::GlobalEvents::SystemType;
    const auto bar = [this] { return label->GetNode()->IsActiveInHierarchy(); };
    for (const bool shown : {false, true}) {
        TopView::Show(shown);
        SetReal(Event::SetRealTicket, 5);
        TopView::UpdateAllCurrencyImmediate();
        SetReal(Event::SetRealTicket, 6);
        Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::System, SystemType::ChargeTicket);
        EXPECT_EQ(label->Shown(Type::Ticket), shown ? 5u : 6u) << shown;
        bool everShown = false;
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            everShown = everShown || bar();
        }
        EXPECT_EQ(everShown, shown) << shown;
        EXPECT_EQ(bar(), shown) << shown;
        EXPECT_EQ(label->Shown(Type::Ticket), 6u) << shown;
    }
}

TEST(CurrencyEffectTest, TheGainDecidesHowManyCoinsLeaveAndForHowLong) {
    const struct {
        Type type;
        int64_t quantity;
        int count;
        float seconds;
    } cases[] = {
        {Type::Gold, 3, 3, 0.235f},   {Type::Gold, 5, 5, 0.325f},    {Type::Cash, 100, 20, 1.0f},
        {Type::Ticket, 1, 1, 0.145f}, {Type::Gold, 20000, 40, 1.0f}, {Type::FashionCoupon, 50, 25, 1.0f},
    };
    for (const auto& test : cases) {
        const int count = CurrencyEffect::ParticleCount(test.type, test.quantity);
        EXPECT_EQ(count, test.count) << test.quantity;
        EXPECT_NEAR(CurrencyEffect::EmissionLength(count), test.seconds, 1e-5f) << test.quantity;
    }
}

TEST_F(TopBarTest, ACoinThatStartsOnItsTargetArrivesAtOnce) {
    TopView::Show(true);
    const Handle<CurrencyEffect> effect = CurrencyEffect::Instance();
    ASSERT_TRUE(effect);
    const Vector3 target =
        CurrencyEffect::GetWorldPosOfCenter(game.Find("accountLabel/gold/icon")->GetComponent<RectTransform>());
    bool finished = false;
    effect->Play(Type::Gold, target, 1, false, [&finished] { finished = true; });
    StepSeconds(1.5f);
    EXPECT_TRUE(finished);
}

}
}

namespace Program::View::Common {
namespace {

TEST(CurrencyTextMoveTest, ShowsTheGainWithItsSign) {
    const struct {
        int64_t quantity;
        const char* text;
    } cases[] = {{120, "+120"}, {-5, "-5"}, {0, "0"}};
    for (const auto& test : cases) EXPECT_EQ(CurrencyTextMove::Signed(test.quantity), test.text);
}

TEST_F(TopBarTest, AFloatingGainRisesAndEndsAfterASecond) {
    TopView::Show(true);
    CurrencyEffect::Instance()->Play(CurrencyEffect::CurrencyType::Gold, {540, 960, 0}, 120, true, nullptr);
    Step();
    EXPECT_EQ(game.TextOf("texts/text2"), "+120");
    StepSeconds(1.2f);
    EXPECT_FALSE(CurrencyEffect::Instance()->GetNode()->Find("texts")->GetComponentInChildren<CurrencyTextMove>());
}

}
}
