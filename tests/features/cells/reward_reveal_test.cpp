/*
 * Checks a reward reveal from the order of its items to the numbers, auras, layout and balances it
 * shows. The free builders make ShowItems whose paramBase matches their showType, and the sorts,
 * the aura lookup and the recount are then judged on those items. The view tests put a template on
 * the screen, hand it a param through Open before StartAnim, and move it on with frames or
 * SkipToFinish. Both view fixtures create a coroutine task manager in their constructor, ahead of
 * any reveal.
 */
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/anim_box.h"
#include "features/cells/screens/reveal/anim_cell.h"
#include "features/cells/screens/reveal/anim_currency.h"
#include "features/cells/screens/reveal/simple_result_view.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/player/screens/reveal_balances.h"
#include "features/player/screens/take_all_result_pop.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/touch_test.h"
#include "widgets/common/topbar/balance_counter.h"

namespace {

using namespace Program::View::Content::ObtainingItem;
using Program::Model::Domain::Type::CellGradeType;
using Program::Model::Domain::Type::CellSpecialType;
using Program::Presents::PopupController::ObtainingItemPopInstance;
using Program::Presents::PopupController::RevealBalances;
using Program::Presents::PopupController::TakeAllResultPopView;

// Gives the cell a card of its own, since grade and special are read from stickerData while the
// amount sits on the param itself. An item built here answers As<CellParam>(), which the sort and
// balance checks depend on.
Ref<ShowItem> Cell(CellGradeType grade, int32_t amount, CellSpecialType special = CellSpecialType::Common) {
    const auto param = MakeRef<CellParam>();
    param->stickerData = MakeRef<CellViewData>();
    param->stickerData->grade = grade;
    param->stickerData->special = special;
    param->amount = amount;
    const auto item = MakeRef<ShowItem>();
    item->showType = ShowType::Cell;
    item->paramBase = param;
    return item;
}

// Gives a param of a special type to Currency alone. Other types get a bare ParamBase, which is
// enough where showType decides the outcome; a test that looks into a cell or a box needs Cell or
// Box instead. The explicit Ref<ParamBase> gives both branches of the conditional a common type.
Ref<ShowItem> Of(ShowType type) {
    const auto item = MakeRef<ShowItem>();
    item->showType = type;
    item->paramBase = type == ShowType::Currency ? Ref<ParamBase>(MakeRef<CurrencyParam>()) : MakeRef<ParamBase>();
    return item;
}

// Reduces the items to their types so that a whole order can be compared in one check. Items of
// equal type look the same here, so their order has to be checked apart.
List<ShowType> Types(const ShowItems& items) {
    return items.Map([](const Ref<ShowItem>& item) { return item->showType; });
}

}

// SortRadix ranks by type alone: cells, clothes, parcel box, simple package, then currency. The
// input mixes these and puts an Lv03 cell ahead of an Lv00 one, so a sort that also looked at the
// grade would swap the two cells and fail.
TEST(RewardRevealOrder, PackageContentsGoByTypeAndKeepTheirOrderWithinOne) {
    const Ref<ShowItem> firstGold = Of(ShowType::Currency), secondGold = Of(ShowType::Currency);
    ShowItems contents{firstGold, Cell(CellGradeType::Lv03, 1), Of(ShowType::Clothes), secondGold,
                       Of(ShowType::SimplePackage), Cell(CellGradeType::Lv00, 1), Of(ShowType::ParcelBox)};
    ObtainingItemPopInstance::SortRadix(contents);
    EXPECT_EQ(Types(contents), (List<ShowType>{ShowType::Cell, ShowType::Cell, ShowType::Clothes, ShowType::ParcelBox,
                                               ShowType::SimplePackage, ShowType::Currency, ShowType::Currency}));
    // Stable: the grade does not count here, only the order in which they were built.
    EXPECT_EQ(contents[0]->paramBase.As<CellParam>()->stickerData->grade, CellGradeType::Lv03);
    // The two golds have equal types, so comparing the items themselves is what shows that they
    // kept their order.
    EXPECT_EQ(contents[5], firstGold);
    EXPECT_EQ(contents[6], secondGold);
}

// SortQuick compares cells by grade, then by special, then by amount, each ascending, and puts
// other rewards behind them. The bonus cell with amount 2 lands after the common one with amount
// 5, because the family weighs more than the amount; the Lv02 cell comes after both although its
// amount is 1.
TEST(RewardRevealOrder, BoxContentsPutLowerGradesFamiliesAndAmountsOfCellsFirst) {
    ShowItems contents{Of(ShowType::Currency), Cell(CellGradeType::Lv02, 1), Cell(CellGradeType::Lv00, 5),
                       Cell(CellGradeType::Lv00, 2, CellSpecialType::Bonus), Cell(CellGradeType::Lv00, 3)};
    ObtainingItemPopInstance::SortQuick(contents);
    // Turns an item into the three values that the sort goes by. An item without a CellParam
    // becomes a triple of -1, which no cell here can give, so the currency stays recognisable in
    // the expected list.
    const auto key = [](const Ref<ShowItem>& item) {
        const Ref<CellParam> cell = item->paramBase.As<CellParam>();
        return cell ? std::tuple{static_cast<int>(cell->stickerData->grade), static_cast<int>(cell->stickerData->special),
                                 cell->amount}
                    : std::tuple{-1, -1, -1};
    };
    EXPECT_EQ(contents.Map(key), (List<std::tuple<int, int, int>>{{0, 0, 3}, {0, 0, 5}, {0, 1, 2}, {2, 0, 1}, {-1, -1, -1}}));
}

// The bare item is a Cell by type and by param, but no stickerData is assigned to it, so it has no
// grade to compare. It is put in first and has to move behind the Lv04 cell for the check to hold,
// which also shows that the sort copes with the absent card.
TEST(RewardRevealOrder, ACellWithoutItsCardGoesAfterTheOtherCells) {
    const auto bare = MakeRef<ShowItem>();
    bare->showType = ShowType::Cell;
    bare->paramBase = MakeRef<CellParam>();
    ShowItems contents{bare, Cell(CellGradeType::Lv04, 1)};
    ObtainingItemPopInstance::SortQuick(contents);
    EXPECT_EQ(contents[1], bare);
}

TEST(RewardRevealNumbers, TimingsScalesAndLayoutSlots) {
    // The gauge: 0.15 s for a copy, 0.75 s from ten on.
    EXPECT_FLOAT_EQ(AnimCell::GaugeTime(1), 0.21f);
    // The checked points fit 0.15 plus 0.06 for each copy: 0.21 for one and 0.75 for ten. Forty
    // copies give the same time as ten, so a large grant does not stretch the animation.
    EXPECT_FLOAT_EQ(AnimCell::GaugeTime(10), 0.75f);
    EXPECT_FLOAT_EQ(AnimCell::GaugeTime(40), 0.75f);
    // Numbers shrink for digits past four, at most three of them.
    EXPECT_FLOAT_EQ(ResultQuantityView::Scale(true, 9999), 0.45f);
    // Five digits are one past four and take a third of 0.1 off 0.45, which leaves 0.41667; the
    // tolerance is there for the rounded third. Eight digits are four past, but the limit of three
    // stops the scale at 0.35.
    EXPECT_NEAR(ResultQuantityView::Scale(true, 10000), 0.41667f, 1e-4);
    EXPECT_FLOAT_EQ(ResultQuantityView::Scale(true, 10000000), 0.35f);
    // With the flag off the scale is a different one: ten digits, close to the top of a 32-bit
    // int, come out at 0.31 and not at the 0.35 of the line before.
    EXPECT_FLOAT_EQ(ResultQuantityView::Scale(false, 2000000000), 0.31f);
    // One shown currency stands on slot 0, two on 1 and 2, three on 3 to 5, four on 6 to 9.
    EXPECT_EQ((List<int>{TakeAllResultPopView::FirstSlot(1), TakeAllResultPopView::FirstSlot(2),
                         TakeAllResultPopView::FirstSlot(3), TakeAllResultPopView::FirstSlot(4)}),
              (List<int>{0, 1, 3, 6}));
    // GradeSound returns a C string, so its text is compared and not its address. A grade without
    // a sound gives null, which a caller has to expect.
    EXPECT_STREQ(AnimCell::GradeSound(CellGradeType::Lv04), "gacha_get_cell_prime.a");
    EXPECT_EQ(AnimCell::GradeSound(CellGradeType::Lock), nullptr);
    // The index counts from 0 and the file names from 1, so 7 gives the sound ending in 08. The
    // next index, 8, has no sound and gives null.
    EXPECT_STREQ(AnimBoxView::ResultSound(7), "cellpack_result_08.a");
    EXPECT_EQ(AnimBoxView::ResultSound(8), nullptr);
}

// The aura index is the best cell's grade less one, with -1 for no aura. Box and package differ in
// two ways: a package never falls below 0 here, and it also searches the boxes among its contents,
// while a box looks at its own cells alone.
TEST(RewardRevealAura, ABoxLightsTheAuraOfItsBestCellAndNoneBelowTheFirstAura) {
    const auto box = MakeRef<AnimParcelBox>();
    const auto package = MakeRef<AnimPackage>();
    // The lowest grade has no aura: no index outside the list.
    EXPECT_EQ(box->AuraIndex({Cell(CellGradeType::Lv00, 1), Of(ShowType::Currency)}), -1);
    EXPECT_EQ(box->AuraIndex({Of(ShowType::Currency)}), -1);
    // Lv03 is the better of the two cells, and 3 less 1 gives index 2.
    EXPECT_EQ(box->AuraIndex({Cell(CellGradeType::Lv00, 1), Cell(CellGradeType::Lv03, 1)}), 2);
    // A package always glows, and looks into the boxes inside it.
    EXPECT_EQ(package->AuraIndex({Cell(CellGradeType::Lv00, 1)}), 0);
    // The contents hang on a ParcelBoxParam, so this item is built by hand: Of would give it a
    // bare ParamBase with nothing inside to search.
    const auto inner = MakeRef<ParcelBoxParam>();
    inner->ShowItems = {Cell(CellGradeType::Lv04, 1)};
    const auto innerBox = MakeRef<ShowItem>();
    innerBox->showType = ShowType::ParcelBox;
    innerBox->paramBase = inner;
    // The inner Lv04 cell gives 4 less 1, which is 3, and beats the Lv01 cell beside the box,
    // which would give 0.
    EXPECT_EQ(package->AuraIndex({Cell(CellGradeType::Lv01, 1), innerBox}), 3);
    // The same inner box handed to a box counts for nothing, as if there were no cell at all.
    EXPECT_EQ(box->AuraIndex({innerBox}), -1);
}

namespace {

// Puts one currency panel on the screen and reads back its number and its buff mark.
class CurrencyRevealTest : public TouchTest {
protected:
    // The manager lives on a node of its own and is made here, so it is in place before a test
    // body can open a panel.
    CurrencyRevealTest() { Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>(); }

    // Takes the balance before the grant and derives the end from it: 1000 and 250 give 1250. The
    // inner currencyParam is filled without being assigned first, because a new CurrencyParam
    // already brings one. The panel must have its param from Open before StartAnim runs.
    void Open(int32_t start, int32_t amount, bool buff, CurrencyType type = CurrencyType::Gold) {
        Show("<Use template='rewards/anim_currency' name='panel'/>");
        panel = On<AnimCurrency>("panel");
        const auto param = MakeRef<CurrencyParam>();
        param->currencyParam->currencyType = type;
        param->currencyParam->start = start;
        param->currencyParam->amount = amount;
        param->currencyParam->end = start + amount;
        param->currencyParam->IsBuffGoldGetUp = buff;
        panel->Open(param);
        panel->StartAnim();
    }

    // Gives the text as drawn, grouping commas included, so expectations are written as "1,250"
    // and not as numbers.
    std::string Balance() const { return On<Engine::Text>("number")->GetText(); }
    // Reads the node's own active flag, whatever the state of its parents.
    bool BuffShown() const { return Named("buff")->IsActiveSelf(); }

    // Set again by each Open, so it refers to the panel opened last.
    Handle<AnimCurrency> panel;
};

}

// Follows one count in time: the old balance at the start, a value in between after 0.7 seconds,
// and the sum after a full second.
TEST_F(CurrencyRevealTest, TheBalanceCountsUpFromBeforeTheGrantAndEndsOnTheSum) {
    Open(1000, 250, false);
    EXPECT_EQ(Balance(), "1,000");
    EXPECT_FALSE(panel->IsAnimFinished());
    StepSeconds(0.5f + 0.2f);
    // The exact number in mid-count depends on the frames, so the test asks merely that it is
    // neither the start nor the end.
    EXPECT_NE(Balance(), "1,000");
    EXPECT_NE(Balance(), "1,250");
    StepSeconds(0.3f);
    EXPECT_EQ(Balance(), "1,250");
    EXPECT_TRUE(panel->IsAnimFinished());
    EXPECT_FALSE(BuffShown());
}

// The number is a counter of the balance that the reveal is given, so that it can be held up against the account.
TEST_F(CurrencyRevealTest, TheNumberNamesTheBalanceThatItCounts) {
    // Opens a fresh panel for each currency with the same amounts, so the type is all that changes
    // between the rounds.
    for (const CurrencyType type : {CurrencyType::Cash, CurrencyType::Ticket, CurrencyType::Gold}) {
        Open(1200, 300, false, type);
        const auto counter = On<Program::View::Common::BalanceCounter>("number");
        // An assert, because the next line reads through the handle.
        ASSERT_TRUE(counter);
        // Both sides are compared as ints, so the numeric values of the currency types have to
        // agree.
        EXPECT_EQ(static_cast<int>(counter->Currency()), static_cast<int>(type));
        panel->SkipToFinish();
        EXPECT_EQ(Balance(), "1,500");
    }
}

// One frame in, the count has not begun. The skip must jump to 40 plus 60 and show the buff mark
// together with it.
TEST_F(CurrencyRevealTest, ASkipBeforeTheCountShowsTheEndAndTheBuffAtOnce) {
    Open(40, 60, true);
    Step();
    panel->SkipToFinish();
    EXPECT_EQ(Balance(), "100");
    EXPECT_TRUE(BuffShown());
    // A further second gives a count that was still pending the chance to run. The number staying
    // at 100 shows that the skip ended it for good.
    StepSeconds(1);
    EXPECT_EQ(Balance(), "100");
}

// RefreshData is built in two ways, from a whole transaction or from one currency with its amount,
// and takeAll tells which of the two it was.
TEST(TakeAllResultData, ATransactionCountsTheFourCurrenciesAndLeavesRankTicketsOut) {
    using Program::Model::Service::Content::ObtainingItem;
    using Program::Presents::PopupController::TakeAllResultPop;
    const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
    // Entry appears in no parameter and cannot be deduced, so the calls below name it through
    // add.operator()<...>. The entry's class is what tells the currency; the quantity is a plain
    // number.
    const auto add = [&transaction]<class Entry>(int32_t quantity) {
        const auto entry = MakeRef<Entry>();
        entry->quantity = quantity;
        transaction->Add(entry);
    };
    add.operator()<ObtainingItem::ObtainGold>(100);
    add.operator()<ObtainingItem::ObtainGold>(50);
    add.operator()<ObtainingItem::ObtainTicket>(2);
    add.operator()<ObtainingItem::ObtainRankTicket>(7);
    add.operator()<ObtainingItem::ObtainFashionCoupon>(3);
    const TakeAllResultPop::RefreshData data = TakeAllResultPop::RefreshData::From(transaction);
    EXPECT_TRUE(data.takeAll);
    // The two gold entries add up to 150, and cash, which had no entry, stays 0. The 7 rank
    // tickets show up in none of the four counts.
    EXPECT_EQ((std::array{data.ticketCount, data.goldCount, data.cashCount, data.couponCount}), (std::array{2, 150, 0, 3}));

    // One currency: a rank ticket shows no counter at all.
    using Currency = CurrencyType;
    // Returns the counts in the same order as above: ticket, gold, cash, coupon. The amount 9
    // should then stand in at most one place.
    const auto single = [](Currency type) {
        const auto one = TakeAllResultPop::RefreshData::From(type, 9, Program::View::UILocale::Data(std::string("!")));
        return std::array{one.ticketCount, one.goldCount, one.cashCount, one.couponCount};
    };
    EXPECT_EQ(single(Currency::Cash), (std::array{0, 0, 9, 0}));
    EXPECT_EQ(single(Currency::Ticket), (std::array{9, 0, 0, 0}));
    EXPECT_EQ(single(Currency::RankTicket), (std::array{0, 0, 0, 0}));
    EXPECT_FALSE(TakeAllResultPop::RefreshData::From(Currency::Gold, 1, {}).takeAll);
}

// Puts a parcel box on the screen and touches it through its states up to the list of results.
class BoxRevealTest : public TouchTest {
protected:
    BoxRevealTest() { Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>(); }

    // Takes the contents by value and moves them into the param, so a caller with a named list
    // hands it over with std::move. As with the currency panel, Open comes before StartAnim.
    void Open(ShowItems contents) {
        Show("<Use template='rewards/anim_parcel_box' name='reveal'/>");
        reveal = On<AnimParcelBox>("reveal");
        param = MakeRef<ParcelBoxParam>();
        param->ShowItems = std::move(contents);
        reveal->Open(param);
        reveal->StartAnim();
    }

    /// Touches until the reveal reaches that state, a second of frames apart; false when it never does.
    bool TouchUntil(AnimBoxView::State state) {
        // The state is looked at before each touch, so a reveal that is already there gets none.
        // Twelve touches are the limit, which makes a reveal that is stuck fail the test instead
        // of hanging it. A state that comes and goes within one second is missed, so this suits
        // states that last, such as Done.
        for (int touch = 0; touch < 12 && reveal->CurrentState() != state; ++touch) {
            reveal->SkipToFinish();
            StepSeconds(1);
        }
        // Looks once more, since the twelfth touch may be the one that got there.
        return reveal->CurrentState() == state;
    }

    int SlotsShown() const {
        int shown = 0;
        // Walks slot0 to slot7 by name and counts those whose own flag is on.
        for (int slot = 0; slot < 8; ++slot) shown += Named("slot" + std::to_string(slot))->IsActiveSelf() ? 1 : 0;
        return shown;
    }

    Handle<AnimParcelBox> reveal;
    // The param of the box opened last, held by the fixture for as long as the test runs.
    Ref<ParcelBoxParam> param;
};

TEST_F(BoxRevealTest, ABoxThatGaveNothingListsItselfAfterOneTouchInsteadOfAnEmptySummary) {
    Open({});
    // Waits out the box's patience for contents, with three seconds to spare, before it expects
    // the first touch to be awaited.
    StepSeconds(AnimBoxView::ContentsPatience + 3);
    ASSERT_EQ(reveal->CurrentState(), AnimBoxView::State::WaitFirstTouch);
    reveal->SkipToFinish();
    StepSeconds(1.5f);
    EXPECT_EQ(reveal->CurrentState(), AnimBoxView::State::Done);
    EXPECT_TRUE(Named("resultPanel")->IsActiveSelf());
    // The one slot is the box itself, standing in for the contents it does not have.
    EXPECT_EQ(SlotsShown(), 1);
}

TEST_F(BoxRevealTest, ABoxWithContentsListsThemAndNotItself) {
    Open({Of(ShowType::Currency), Of(ShowType::Currency)});
    ASSERT_TRUE(TouchUntil(AnimBoxView::State::Done));
    EXPECT_TRUE(Named("resultPanel")->IsActiveSelf());
    // Two rewards fill two slots; a third would mean that the box had listed itself as well.
    EXPECT_EQ(SlotsShown(), 2);
}

TEST_F(BoxRevealTest, TheResultsSitCentredInTheirRowsAndALoneRowClosesThePanelUp) {
    // How many came out; where the first and the last of them sit across; whether the panel closes up.
    const struct {
        int count;
        float firstX, lastX;
        bool shorter;
    } cases[] = {{1, 0, 0, true}, {2, -115, 115, true}, {5, -345, 0, false}};
    for (const auto& expected : cases) {
        ShowItems contents;
        for (int n = 0; n < expected.count; ++n) contents.Add(Of(ShowType::Currency));
        Open(std::move(contents));
        // The height is taken before the results are laid out, because a lone row makes the panel
        // smaller afterwards.
        const float fullHeight = Named("resultPanel")->Placement().Height();
        ASSERT_TRUE(TouchUntil(AnimBoxView::State::Done)) << expected.count;
        const auto at = [&](int slot) { return Named("slot" + std::to_string(slot))->GetTransform()->AnchoredPosition(); };
        EXPECT_FLOAT_EQ(at(0).x, expected.firstX) << expected.count;
        EXPECT_FLOAT_EQ(at(expected.count - 1).x, expected.lastX) << expected.count;
        // Compares two truths, so five results must also leave the height as it was.
        EXPECT_EQ(Named("resultPanel")->Placement().Height() < fullHeight, expected.shorter) << expected.count;
        if (expected.count <= 4) EXPECT_FLOAT_EQ(at(0).y, -5) << expected.count; // between the rows at 160 and -170
        // Takes this reveal away and runs a frame before the next round, since the nodes are
        // looked up by names that every round uses again.
        Named("reveal")->Destroy();
        Step();
    }
}

namespace {

// Makes a currency of any type, gold by default. Start and end are left alone, since filling them
// is the job of Recount.
Ref<ShowItem> Gold(int32_t amount, CurrencyType type = CurrencyType::Gold) {
    const auto item = Of(ShowType::Currency);
    item->paramBase.As<CurrencyParam>()->currencyParam->currencyType = type;
    item->paramBase.As<CurrencyParam>()->currencyParam->amount = amount;
    return item;
}

/// A cell already owned at its top level, turned into gold.
Ref<ShowItem> CellForGold(int32_t gold) {
    const Ref<ShowItem> item = Cell(CellGradeType::Lv00, 1);
    // The item stays a Cell by type, yet this amount counts towards the gold balance.
    item->paramBase.As<CellParam>()->replaceGoldAmount = gold;
    return item;
}

// Unlike Of(ShowType::ParcelBox), this gives the item a ParcelBoxParam, so the recount can reach
// the rewards inside.
Ref<ShowItem> Box(ShowItems contents) {
    const auto param = MakeRef<ParcelBoxParam>();
    param->ShowItems = std::move(contents);
    const auto item = MakeRef<ShowItem>();
    item->showType = ShowType::ParcelBox;
    item->paramBase = param;
    return item;
}

// Reads the start and end of a balance line from wherever the item keeps them: a currency in its
// inner param, a cell in its replace fields. It must be given one of these two; for a box, ask
// about its contents one by one.
std::pair<int32_t, int32_t> CountOf(const Ref<ShowItem>& item) {
    if (const Ref<CurrencyParam> currency = item->paramBase.As<CurrencyParam>()) {
        return {currency->currencyParam->start, currency->currencyParam->end};
    }
    const Ref<CellParam> cell = item->paramBase.As<CellParam>();
    return {cell->replaceStart, cell->replaceEnd};
}

}

// Every reward in a reveal has been applied by the time it shows, so a balance line ends on what the player holds
// less what the rewards still waiting bring, and a box's lines follow one another in the order it shows them.
TEST(RewardRevealBalances, ALineEndsOnTheBalanceLessWhatIsStillToComeAndBoxLinesFollowOneAnother) {
    // The balances held after everything was applied: 1600 gold, and 40 of any other currency.
    const auto balance = [](CurrencyType type) -> int64_t { return type == CurrencyType::Gold ? 1600 : 40; };
    {
        // Nothing waits, so the line ends on the full 1600 and starts 100 below it.
        const Ref<ShowItem> shown = Gold(100);
        RevealBalances::Recount(shown, {}, balance);
        EXPECT_EQ(CountOf(shown), std::pair(1500, 1600));
    }
    {
        const Ref<ShowItem> shown = Gold(100);
        // The waiting gold is 50 plus the 30 inside the box, so the line ends on 1600 less 80 and
        // starts at 1420. The 7 cash belong to another balance. A null list among the waiting ones
        // is passed over.
        const ShowItems waiting{Gold(50), Gold(7, CurrencyType::Cash), Box({CellForGold(30)})};
        RevealBalances::Recount(shown, {&waiting, nullptr}, balance);
        EXPECT_EQ(CountOf(shown), std::pair(1420, 1520));
    }
    {
        // The later 70 gold leave 1530 for the end of the box, which brings 130 gold itself. Its
        // lines therefore run 1400 to 1430 and then 1430 to 1530. Cash keeps its own chain and
        // ends on 40.
        const Ref<ShowItem> first = CellForGold(30), second = Gold(100), cash = Gold(5, CurrencyType::Cash);
        const Ref<ShowItem> box = Box({first, second, cash});
        const ShowItems later{Gold(70)};
        RevealBalances::Recount(box, {&later}, balance);
        EXPECT_EQ(CountOf(first), std::pair(1400, 1430));
        EXPECT_EQ(CountOf(second), std::pair(1430, 1530));
        EXPECT_EQ(CountOf(cash), std::pair(35, 40));
        // Adds up one currency over the contents: 30 from the cell and 100 from the gold, without
        // the 5 cash.
        EXPECT_EQ(RevealBalances::Brings(*box, CurrencyType::Gold), 130);
    }
    {
        // What the top bar keeps back for a later gift is kept off the line too.
        const Ref<ShowItem> shown = Gold(100);
        // The callback already answers with 1400, and the line ends there after starting at 1300.
        RevealBalances::Recount(shown, {}, [](CurrencyType) -> int64_t { return 1600 - 200; });
        EXPECT_EQ(CountOf(shown), std::pair(1300, 1400));
    }
}
