/*
 * Checks what the screens around a stage compute: the handler for each kind of play, the rewards,
 * records and notices of a result, and the placing of trophy bars, pack bubbles, chapter rows and
 * map decorations. Most tests hand literal numbers to static functions and compare the view data
 * that comes back. Texts are compared by their locale codes, not by their wording, and where an
 * entry has a callback it must run first, since it writes the text and its values. The map
 * decorations are real nodes and run on the EngineTest fixture.
 */
#include <gtest/gtest.h>

#include "features/ranking/screens/result/ranking_result.h"
#include "features/season/screens/concert/result/radadudir_concert_result.h"
#include "features/season/screens/result/raduv_result.h"
#include "features/stage/screens/chapter/cell_pack_tooltip_pop.h"
#include "features/stage/screens/chapter/chapter_select_views.h"
#include "features/stage/screens/chapter/map/stage_map_views.h"
#include "features/stage/screens/result/result.h"
#include "features/stage/screens/result/story_result.h"
#include "features/stage/screens/trophy/trophy_reward_pop.h"
#include "tests/support/engine_test.h"

namespace Program::Presents {
namespace {

using Model::Service::Content::ObtainingItem;
using ErrorCode = StoryResult::ErrorCode;
using Program::InGame::GameResult;
using Program::InGame::Note;
using View::UILocale;

// Flattens a locale entry into one string, the text first and then each value after a space, so
// that one comparison covers both. Raw parts are taken as they are and others by their number:
// code 50002111 with the values 2 and 10 gives "50002111 2 10". The entry's callback is not run
// here.
std::string TextOf(UILocale::Data data) {
    std::string values;
    if (data.values) {
        for (const UILocale::Value& value : *data.values) values += " " + (value.Raw() ? value.Text() : std::to_string(value.Code()));
    }
    return (data.text.Raw() ? data.text.Text() : std::to_string(data.text.Code())) + values;
}

// Makes one reward with nothing but its quantity set. The other fields keep their defaults, which
// is why a parcel box made this way points to no row.
template <class T>
Ref<T> Entry(int32_t quantity) {
    const Ref<T> entry = MakeRef<T>();
    entry->quantity = quantity;
    return entry;
}

// The number is the kind of play. The values just outside the range, 4 and -1, must give an empty
// reference and not some default handler.
TEST(ResultPageTest, EveryKindOfPlayHasAHandlerAndAHandlerStartsWithoutAStateAndLetsTheBackKeyThrough) {
    EXPECT_TRUE(Result::CreateContentsResult(0).As<StoryResult>());
    EXPECT_TRUE(Result::CreateContentsResult(1).As<RankingResult>());
    EXPECT_TRUE(Result::CreateContentsResult(2).As<RaduvResult>());
    EXPECT_TRUE(Result::CreateContentsResult(3).As<RadadudirConcertResult>());
    for (const int other : {4, -1}) EXPECT_FALSE(Result::CreateContentsResult(other)) << other;
    // The same four kinds are asked for by name as well, so the query and the factory above have
    // to agree.
    for (const auto kind : {Result::ContentsType::Story, Result::ContentsType::Ranking, Result::ContentsType::Streaming,
                            Result::ContentsType::Radadudir}) {
        EXPECT_TRUE(Result::HasContentsResult(kind)) << static_cast<int>(kind);
    }

    // State -1 means that none was set yet. The base takes the states of any result as plain
    // values, here those of StoryResult, and only compares them.
    const Ref<BaseResult> handler = MakeRef<BaseResult>();
    EXPECT_EQ(handler->State(), -1);
    // True lets the back key through to whoever handles it next; a handler that wants to hold the
    // player on its page has to override this.
    EXPECT_TRUE(handler->OnBack());
    handler->SetState(StoryResult::State::Reward);
    EXPECT_TRUE(handler->IsCurrentState(StoryResult::State::Reward));
    EXPECT_FALSE(handler->IsCurrentState(StoryResult::State::Done));
}

/// A result of a kind whose screen is a plain view: it keeps what it was opened with.
class PlainResult : public ContentsResult<View::BaseView> {
public:
    // Runs the base opening first and then records the call. The count and the argument let a test
    // see that OpenUnseen comes through this override once, with the caller's argument unchanged.
    void OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) override {
        ContentsResult::OnOpen(baseView, openArg);
        ++opened;
        argument = openArg;
    }
    // Reduces the outcome of TellUnseen to whether there is anything to tell, so a test needs no
    // knowledge of the message itself.
    bool TellsThePlayer() const { return static_cast<bool>(TellUnseen()); }

    int opened = 0;
    Any argument;
};

TEST(ResultPageTest, AResultWithoutItsScreenGoesOnUntilItsPageClosesAndThenTellsThePlayerOnTheNextPage) {
    // Opened on a screen that has gone, a result takes no late reply, and the next page has nothing to say.
    const auto seen = MakeRef<PlainResult>();
    // An empty handle given to OnOpen is not the same as OpenUnseen: this result neither runs nor
    // counts as unseen.
    seen->OnOpen({}, 5);
    EXPECT_FALSE(seen->IsUnseen());
    EXPECT_FALSE(seen->IsRunning());
    EXPECT_FALSE(seen->TellsThePlayer());

    const auto unseen = MakeRef<PlainResult>();
    // The opening argument 7 still reaches OnOpen, together with an empty view, and the second
    // argument gives the reason as text. Unlike the result above, this one is running, so its work
    // can finish without a screen.
    unseen->OpenUnseen(7, "std::bad_alloc");
    EXPECT_EQ(unseen->opened, 1);
    EXPECT_EQ(unseen->argument.As<int>(), 7);
    EXPECT_FALSE(unseen->View());
    EXPECT_TRUE(unseen->IsUnseen());
    EXPECT_TRUE(unseen->IsRunning());
    EXPECT_TRUE(unseen->TellsThePlayer());
    // The closing of the page ends the run here, as there is no view whose end could do it.
    unseen->OnClose(Core::PresentType("Stage"));
    EXPECT_FALSE(unseen->IsRunning());
}

TEST(StoryResultTest, AQuitIsToldAsAQuitAndOnlyAnEmptyHeartAsAKnockOut) {
    using ViewType = StoryResult::ViewType;
    using ResultType = StoryResult::ResultType;
    // Each loss names what ended it in the first bubble and what to try in the second; a play given up from the pause
    // is not a heart run dry, however full the heart was.
    const struct {
        ResultType result;
        ViewType type;
        // Locale codes of the two bubbles. A win has -1 in both, and the loop leaves it before it
        // looks at any bubble.
        int64_t reporter, answerer;
        // How many values the second bubble's text takes once its callback has run.
        size_t answerValues;
    } cases[] = {{ResultType::Success, ViewType::Win, -1, -1, 0},
                 {ResultType::Fail_Score, ViewType::Lose_Score, 50002001, 50002002, 2},
                 {ResultType::Fail_Hp, ViewType::Lose_Hp, 50002005, 50002006, 1},
                 {ResultType::Stop, ViewType::Quit, 50002008, 50002009, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.result));
        // The background's data is made from the view type alone, so telling a quit from a
        // knock-out rests entirely on this mapping.
        const ViewType type = StoryResult::ToViewType(test.result);
        EXPECT_EQ(type, test.type);
        View::Content::StoryResult::BackgroundView::ViewData data = StoryResult::CreateBackgroundViewData(type);
        EXPECT_EQ(data.Type, test.type);
        if (test.reporter == -1) continue;
        // Code has a meaning only while the text is not raw, hence the check before it is read.
        ASSERT_FALSE(data.LocaleReporter.text.Raw());
        EXPECT_EQ(data.LocaleReporter.text.Code(), test.reporter);
        // Taken by reference, so that the callback below writes into the entry inside data and not
        // into a copy.
        UILocale::Data& answer = data.LocaleAnswerer;
        ASSERT_TRUE(answer.callback);
        answer.callback(answer);
        ASSERT_FALSE(answer.text.Raw());
        EXPECT_EQ(answer.text.Code(), test.answerer);
        ASSERT_TRUE(answer.values);
        EXPECT_EQ(static_cast<size_t>(answer.values->Count()), test.answerValues);
    }
}

TEST(StoryResultTest, TheRewardsAddUpAndTheLastInconsistencyIsKept) {
    // A missing transaction is reported in errorCode, and the caller still gets a Rewards value
    // back.
    EXPECT_EQ(StoryResult::CalculateObtainingItems(nullptr).errorCode,
              ErrorCode::StageResult_CalculateObtainingItems_Null_Items);

    const auto rewards = MakeRef<ObtainingItem::ObtainTransaction>();
    // Entries of one type share a list and are added up: 100 + 50 = 150 gold.
    rewards->Add(Entry<ObtainingItem::ObtainGold>(100));
    rewards->Add(Entry<ObtainingItem::ObtainGold>(50));
    rewards->Add(Entry<ObtainingItem::ObtainFashionCoupon>(2));
    // Cash has no total among the checks below; it is here to show that a further type of reward
    // raises no error.
    rewards->Add(Entry<ObtainingItem::ObtainCash>(9));
    StoryResult::Rewards counted = StoryResult::CalculateObtainingItems(rewards);
    EXPECT_EQ(counted.gold, 150);
    EXPECT_EQ(counted.fashionCoupon, 2);
    // With no parcel box in the transaction the code stays at -1, the same value that
    // CreateRewardViewData takes for no box.
    EXPECT_EQ(counted.boxCode, -1);
    EXPECT_EQ(counted.errorCode, ErrorCode::None);

    // A box that names no row, then an empty list of gold: both are reported, the last one kept, the rest counted.
    rewards->Add(Entry<ObtainingItem::ObtainParcelBox>(1));
    // The empty list replaces the one with 100 and 50, so the gold drops from 150 to 0 while the 2
    // coupons stay. The code that is kept is the box's, so the box must be examined after the
    // gold.
    rewards->Lists().Set(ObtainingItem::ObtainItemType::Gold, {});
    counted = StoryResult::CalculateObtainingItems(rewards);
    EXPECT_EQ(counted.gold, 0);
    EXPECT_EQ(counted.fashionCoupon, 2);
    EXPECT_EQ(counted.errorCode, ErrorCode::StageResult_CalculateObtainingItems_Null_ParcelBoxItem);
}

TEST(StoryResultTest, FeverTimeIsInSecondsBelowAMinuteAndInMinutesAndSecondsAbove) {
    // Below 60 the text has one value, the seconds. From 60 on another text takes two: 130 / 60 =
    // 2 minutes and 130 % 60 = 10 seconds.
    EXPECT_EQ(TextOf(StoryResult::CreateFeverTime(45)), "50002112 45");
    EXPECT_EQ(TextOf(StoryResult::CreateFeverTime(130)), "50002111 2 10");
    // The limit itself already belongs to the longer form, and its zero seconds are still passed.
    EXPECT_EQ(TextOf(StoryResult::CreateFeverTime(60)), "50002111 1 0");
}

TEST(StoryResultTest, TheRecordsNameAFullComboOnlyWithoutAMiss) {
    // Without a result there are no records at all, rather than eight empty ones.
    EXPECT_TRUE(StoryResult::CreateRecordDatas(nullptr).IsEmpty());
    // A full combo needs two things at once: a best combo equal to the number of notes, and no
    // miss. A combo of 300 out of 301 notes fails the first, and one miss fails the second; both
    // then show the plain number.
    const struct {
        double best, notes, misses;
        std::string combo;
    } cases[] = {{300, 300, 0, "50002106"}, {300, 301, 0, "{0} 300"}, {300, 300, 1, "{0} 300"}};
    for (const auto& test : cases) {
        const Ref<GameResult> played = MakeRef<GameResult>();
        played->SetNormalValue(GameResult::NormalValueType::BestComboCount, test.best);
        played->SetNormalValue(GameResult::NormalValueType::TotalNoteCount, test.notes);
        played->SetJudgeValue(GameResult::JudgeValueType::JudgeCount, Note::JudgeType::Miss, test.misses);
        // The fraction is there to show that a count is cut and not rounded: 290.9 is shown as
        // 290.
        played->SetJudgeValue(GameResult::JudgeValueType::JudgeCount, Note::JudgeType::Perfect, 290.9);
        // The heart ratio keeps one decimal and is rounded, with the half going up: 72.25 is shown
        // as 72.3.
        played->SetHpRatio(72.25f);
        const List<UILocale::Data> records = StoryResult::CreateRecordDatas(played);
        // The records are told apart by position alone: the perfect count at 0, the combo at 4 and
        // the heart ratio at 7. The assertion stops the test before an index could run past the
        // list.
        ASSERT_EQ(records.Count(), 8);
        EXPECT_EQ(TextOf(records[0]), "{0} 290");
        EXPECT_EQ(TextOf(records[4]), test.combo) << test.notes;
        EXPECT_EQ(TextOf(records[7]), "50002108 72.3");
    }
}

TEST(StoryResultTest, GoldAloneFillsTheMiddleSlotAndLeavesTheOthersEmpty) {
    // The first amount is the gold and goes to slot 1, the second goes to slot 2, and -1 means no
    // box. A slot without a reward stays in the list as an empty optional, so the others keep
    // their places on the screen.
    const auto data = StoryResult::CreateRewardViewData(150, 0, -1);
    ASSERT_EQ(data.Datas.Count(), 3);
    EXPECT_FALSE(data.Datas[0].has_value());
    ASSERT_TRUE(data.Datas[1].has_value());
    EXPECT_EQ(data.Datas[1]->Value, 150u);
    EXPECT_FALSE(data.Datas[2].has_value());
    EXPECT_EQ(StoryResult::CreateRewardViewData(0, 3, -1).Datas[2]->Value, 3u);
}

TEST(StoryResultTest, TheNoticeWhereTheBoxWouldBeTellsWhyThereIsNone) {
    using Reason = StoryResult::NoBoxReason;
    // A replay wins no box whatever the slots hold; only a first clear is kept from one by full slots.
    const struct {
        // Code of the box that was won, or -1 for none.
        int64_t box;
        bool clearedBefore, slotsFull;
        Reason reason;
        // Locale code of the expected notice, or -1 where no notice is expected.
        int64_t notice;
    } cases[] = {{-1, true, false, Reason::Replay, 50003006},   {-1, true, true, Reason::Replay, 50003006},
                 {-1, false, true, Reason::SlotsFull, 50003003}, {-1, false, false, Reason::None, -1},
                 {1200001, false, false, Reason::None, -1},      {1200001, true, true, Reason::None, -1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.box << " " << test.clearedBefore << " " << test.slotsFull);
        // A box in hand is looked at first: 1200001 gives no reason even for a replay with full
        // slots. After that comes the earlier clear and then the slots, so a replay is never
        // blamed on full slots.
        const Reason reason = StoryResult::NoBoxReasonOf(test.box, test.clearedBefore, test.slotsFull);
        EXPECT_EQ(reason, test.reason);
        // The box is -1 in each case here, so the notice depends on the reason alone.
        UILocale::Data notice = StoryResult::CreateRewardViewData(100, 0, -1, reason).Locale;
        // An entry without anything to fill in has no callback, and calling an empty one would
        // fail.
        if (notice.callback) notice.callback(notice);
        if (test.notice == -1) {
            ASSERT_TRUE(notice.text.Raw());
            EXPECT_EQ(notice.text.Text(), "");
        } else {
            ASSERT_FALSE(notice.text.Raw());
            EXPECT_EQ(notice.text.Code(), test.notice);
            ASSERT_TRUE(notice.values && notice.values->Count() == 1);
        }
    }
}

}
}

namespace Program::View {
namespace {

TEST(TrophyGaugeTest, TheBarEndsBetweenTheMarksOfTheStepsAroundTheTotal) {
    using Pop::Content::TrophyReward::StepGaugeView;
    // The two lists go together by index: a total of 5 ends at mark 100, 10 at 200 and 20 at 300.
    const List<int32_t> values{5, 10, 20};
    const List<float> marks{100, 200, 300};
    // Between two steps the width grows evenly: 12 lies 2/10 of the way from 10 to 20, so 200 +
    // 0.2 * 100 = 220.
    EXPECT_FLOAT_EQ(StepGaugeView::BarWidth(12, values, marks), 220);
    // Below the first step the bar grows from zero: 3/5 of the first mark at 100 is 60.
    EXPECT_FLOAT_EQ(StepGaugeView::BarWidth(3, values, marks), 60);
    EXPECT_FLOAT_EQ(StepGaugeView::BarWidth(20, values, marks), 300);
    // A total above the last step must not push the bar past the end of its track.
    EXPECT_FLOAT_EQ(StepGaugeView::BarWidth(25, values, marks), 300);
    EXPECT_FLOAT_EQ(StepGaugeView::BarWidth(0, values, marks), 0);
}

TEST(TrophyGaugeTest, NoRewardLeftShowsTheWholeTrackTaken) {
    // An empty reward is also what TrophyReward::NextToTake gives after the last one, so the view
    // data has to cope with it.
    const auto main = Presents::PopupController::TrophyRewardPopInstance::CreateMainInfoViewData(nullptr);
    EXPECT_TRUE(main.IsAllCleared);
    EXPECT_FALSE(main.HasDetail);
}

// Measure takes the number of lines, the lines in a row, the pack's index, the grid's columns, the
// sizes and last the tail's padding. The index runs on over the rows of the grid: index 5 of three
// columns is column 5 % 3 = 2, the last one.
TEST(PackTooltipTest, TheBubbleGrowsWithItsLinesAndItsTailFollowsThePacksColumn) {
    using Pop::Content::CellPack::CellPackTooltipPopView;
    const Engine::Padding padding{.left = 20, .right = 20, .top = 10, .bottom = 50};
    const Engine::Vector2 spacing{10, 8}, cell{200, 60};
    // One line: a single cell wide, the tail in the middle.
    auto layout = CellPackTooltipPopView::Measure(1, 2, 0, 3, padding, spacing, cell, 60);
    // Width is 20 + 200 + 20 = 240 and height 10 + 60 + 50 = 120. No spacing is added, as it
    // counts only between cells.
    EXPECT_FLOAT_EQ(layout.size.x, 240);
    EXPECT_FLOAT_EQ(layout.size.y, 120);
    EXPECT_FLOAT_EQ(layout.tailX, 0);
    EXPECT_FLOAT_EQ(layout.pivotX, 0.5f);
    // Three lines in two rows; for the first column of three the pivot keeps the tail's padding from the left side.
    layout = CellPackTooltipPopView::Measure(3, 2, 0, 3, padding, spacing, cell, 60);
    // Two cells and the gap between them: 20 + 200 + 10 + 200 + 20 = 450. The two rows give 10 +
    // 60 + 8 + 60 + 50 = 188.
    EXPECT_FLOAT_EQ(layout.size.x, 450);
    EXPECT_FLOAT_EQ(layout.size.y, 188);
    // The pivot is a share of the width, whereas the tail is measured from the bubble's middle at
    // 225: 60 from the left side is 60 / 450 for the one and 60 - 225 = -165 for the other.
    EXPECT_FLOAT_EQ(layout.pivotX, 60 / 450.0f);
    EXPECT_FLOAT_EQ(layout.tailX, -(225 - 60));
    EXPECT_FLOAT_EQ(layout.pivotDelta, 60 - 225);
    // The last column mirrors it.
    EXPECT_FLOAT_EQ(CellPackTooltipPopView::Measure(2, 2, 5, 3, padding, spacing, cell, 60).pivotX, 1 - 60 / 450.0f);

    // A bubble too far out is pulled back, from 400 to 260 on the right and from -400 to -100 on
    // the left.
    EXPECT_FLOAT_EQ(CellPackTooltipPopView::ClampX(400, 1, 2), 260);
    EXPECT_FLOAT_EQ(CellPackTooltipPopView::ClampX(-400, 2, 2), -100);
}

// The position is the row's offset divided by the length that can scroll, 0 at the top and 1 at
// the bottom. The last check has 10 + 200 + 20 + 200 + 10 = 440 of content in 600, which leaves
// nothing to scroll, so the answer is 0 without a division.
TEST(ChapterGridTest, TheFocusedRowComesToTheTopOrTheLastRowsEndToTheBottom) {
    using Content::ChapterSelect::ItemListView;
    // Three rows of 300 with 20 between and 10 of padding each side: 960 of content in a viewport of 600.
    EXPECT_FLOAT_EQ(ItemListView::FocusPosition(0, 3, 300, 20, 10, 10, 600), 10 / 360.0f);
    // Row 1 starts at 10 + 300 + 20 = 330, and 960 - 600 = 360 can scroll.
    EXPECT_FLOAT_EQ(ItemListView::FocusPosition(1, 3, 300, 20, 10, 10, 600), 330 / 360.0f);
    // Row 2 starts at 650, which is more than the 360 that can scroll, so the position stops at 1.
    EXPECT_FLOAT_EQ(ItemListView::FocusPosition(2, 3, 300, 20, 10, 10, 600), 1);
    // Content no taller than the viewport starts at its top.
    EXPECT_FLOAT_EQ(ItemListView::FocusPosition(1, 2, 200, 20, 10, 10, 600), 0);
}

// The decorations are nodes whose active flags are checked, so these tests need the engine.
class StageMapViewsTest : public EngineTest {};

TEST_F(StageMapViewsTest, DecorationsShowDuringTheirStagesAndTheNextStageSortsThem) {
    using Content::StageMap::ContentPair;
    using Content::StageMap::StageContentView;
    const Handle<Engine::Node> root = Load("<Node name='map'><StageMap.StageContentView/><Node name='a'/><Node name='b'/>"
                                           "<Node name='c'/></Node>");
    const Handle<StageContentView> contents = root->GetComponentInChildren<StageContentView>(true);
    List<ContentPair> pairs;
    // NumberSet names the stages during which an object shows: a in 0 and 1, b in 1 and 2, c in 2.
    pairs.Add({.Object = root->FindDescendant("a"), .NumberSet = {0, 1}});
    pairs.Add({.Object = root->FindDescendant("b"), .NumberSet = {1, 2}});
    pairs.Add({.Object = root->FindDescendant("c"), .NumberSet = {2}});
    // The view knows its decorations only from this call, so it has to come before SetContent.
    contents->OnInitialize(pairs);
    contents->SetContent(1);
    EXPECT_TRUE(root->FindDescendant("a")->IsActiveSelf());
    EXPECT_FALSE(root->FindDescendant("c")->IsActiveSelf());
    // Compares the current stage 1 with stage 2: a ends and is to hide, c begins and is to show,
    // and b belongs to both and is in neither list.
    const auto [toHide, toShow] = contents->GetSortiedContent(2);
    ASSERT_EQ(toHide.Count(), 1);
    EXPECT_EQ(toHide[0].Object, root->FindDescendant("a"));
    ASSERT_EQ(toShow.Count(), 1);
    EXPECT_EQ(toShow[0].Object, root->FindDescendant("c"));
    // Empty lists for stage 1 also show that the question about stage 2 did not change the current
    // stage.
    const auto [none, nothing] = contents->GetSortiedContent(1);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(nothing.IsEmpty());
}

}
}
