/*
 * Runs the stage select view and its parcel view on simulated time and checks when their callbacks
 * come and what the rows and slots show afterwards. The fixture sets up the coroutine host, loads
 * the view from its template and keeps a handle that the tests share. View data goes in through a
 * list, an animation is started with a callback, and StepSeconds moves the clock. A check placed
 * before the step covers what happens at the call itself, one placed after it what the animation
 * has done.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/stage/screens/views/parcel_view.h"
#include "features/stage/screens/views/stage_select_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/touch_test.h"

namespace {

using namespace Program::View::Content;
using Program::View::UILocale;
using Program::View::Content::Select::ItemView;
using Program::View::Content::StickerPack::ParcelSlotView;
using Program::View::Content::StickerPack::ParcelView;
using OpenType = ItemView::OpenType;

/// The stage page's select panel as it ships, with the task host that runs its transitions.
class StageSelectViewTest : public TouchTest {
protected:
    StageSelectViewTest() {
        // Created before the view is loaded, so a host already exists when the first transition
        // starts.
        Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>();
        Show("<Use template='stage/stage_select_view' name='select'/>");
        select = On<StageSelectView>("select");
    }

    void SetStages(List<std::pair<OpenType, bool>> states) {
        // The list ends with this call, so the tests read results back from the views and not from
        // the data.
        List<ItemView::ViewData> data;
        for (const auto& [state, openEvent] : states) {
            ItemView::ViewData entry;
            entry.LocaleMusic = UILocale::Data("노래");
            entry.LocaleArtist = UILocale::Data("가수");
            entry.State = state;
            entry.HasOpenEvent = openEvent;
            data.Add(entry);
        }
        select->SetStageViews(&data);
    }

    float ItemAlpha(int index) const {
        return select->Views()[index]->GetNode()->GetComponent<Engine::CanvasGroup>()->Alpha();
    }

    Handle<StageSelectView> select;
};

}

TEST_F(StageSelectViewTest, AFadeOfAllStagesCallsBackAlsoWhenItsTimeIsTooShortForThemAll) {
    int calls = 0;
    // Five items and 0.05 s between them leave no time for each in 0.1 s: none animates, the caller still hears.
    select->PlayFadeStageAll(false, 0.1f, 0.05f, [&] { ++calls; });
    StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    // Too short a fade leaves the row as it was: still fully visible, although the call asked for
    // it to go.
    EXPECT_FLOAT_EQ(ItemAlpha(0), 1);

    // Four gaps of 0.05 s take 0.2 s, which leaves 0.1 s of fading for each row. At 0.2 s the
    // callback is still due; by 0.5 s it has come.
    select->PlayFadeStageAll(false, 0.3f, 0.05f, [&] { ++calls; });
    StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    StepSeconds(0.3f);
    EXPECT_EQ(calls, 2);
    for (int index = 0; index < 5; ++index) EXPECT_FLOAT_EQ(ItemAlpha(index), 0) << index;
}

TEST_F(StageSelectViewTest, OnlyTheLastNewlyOpenedStagePlaysItsOpeningAndItsDifficultyAndIndexAreReported) {
    SetStages({{OpenType::Clear, false}, {OpenType::Open, true}, {OpenType::Open, true}, {OpenType::Lock, false}});
    // Starts at -2 because -1 is a real answer: it is what the callback reports when no stage
    // opens.
    std::pair<int, int> reported{-2, -2};
    select->PlayStageOpen(0.5f, [&](int level, int index) { reported = {level, index}; });
    EXPECT_EQ(reported, std::make_pair(-2, -2));
    StepSeconds(2);
    EXPECT_EQ(reported, std::make_pair(0, 2));
    EXPECT_FALSE(select->Views()[2]->HasOpenEvent());
    // Row 1 keeps its event, since playing uses up the flag of the row that was played and of no
    // earlier one.
    EXPECT_TRUE(select->Views()[1]->HasOpenEvent());

    SetStages({{OpenType::Clear, false}, {OpenType::Lock, true}});
    select->PlayStageOpen(0.5f, [&](int level, int index) { reported = {level, index}; });
    // A locked stage does not count as opened even with its event set, so there is nothing to
    // animate and the answer comes without a step.
    EXPECT_EQ(reported, std::make_pair(-1, -1));
}

TEST_F(StageSelectViewTest, AStagesTrophyShinesOnlyOnceItsThreeStarsHaveWonIt) {
    List<ItemView::ViewData> data;
    for (const int stars : {0, 2, 3}) {
        ItemView::ViewData entry;
        entry.State = OpenType::Clear;
        entry.AchievementCount = stars;
        data.Add(entry);
    }
    select->SetStageViews(&data);
    const auto trophy = [this](int index) {
        return select->Views()[index]->GetNode()->Find("trophyButton/icon")->GetComponent<Engine::Image>()->GetColor();
    };
    // Two stars are two missions met, not a trophy: that row looks like the one with none.
    EXPECT_EQ(trophy(0), trophy(1));
    EXPECT_NE(trophy(1), trophy(2));
    EXPECT_EQ(trophy(2), Engine::Color(Engine::Color32(255, 194, 60, 255)));
}

TEST_F(StageSelectViewTest, TheHighlightMovesBetweenStagesAndItsRemovalEndsWithNoStageFocused) {
    SetStages({{OpenType::Open, false}, {OpenType::Open, false}});
    int calls = 0;
    select->PlayFocusing(1, 0.175f, 0.125f, [&] { ++calls; });
    // The index changes at the call itself, before the highlight has had any time to move.
    EXPECT_EQ(select->FocusingIndex(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
    // The stage already focused answers at once.
    select->PlayFocusing(1, 0.175f, 0.125f, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // -1 stands for no stage. Taking the highlight away reports back through the callback as well.
    select->PlayFocusing(-1, 0.175f, 0.125f, [&] { ++calls; });
    StepSeconds(0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(select->FocusingIndex(), -1);
}

TEST_F(StageSelectViewTest, ABoxThatWasJustWonWaitsEmptyForItsArrivalAndTheArrivalsAreReportedInSlotOrder) {
    const Handle<ParcelView> parcels = select->GetParcelView();
    ParcelSlotView::ViewData arriving;
    arriving.State = ParcelSlotView::State::Openable;
    arriving.HasGetEvent = true;
    ParcelSlotView::ViewData kept;
    kept.State = ParcelSlotView::State::Have;
    parcels->SetView({arriving, kept, arriving});
    // The data says Openable, but the pending get event makes the slot show Empty until
    // PlayGetEvents has run.
    EXPECT_EQ(parcels->GetSlotView(0)->CurrentState(), ParcelSlotView::State::Empty);
    // Both -1 and 4 lie outside the three entries given; such an index answers false.
    EXPECT_FALSE(parcels->CheckOpenablePack(-1));
    EXPECT_FALSE(parcels->CheckOpenablePack(4));

    // Filled with -1 so that a callback that never came cannot pass for an empty list.
    List<int> played{-1};
    parcels->PlayGetEvents([&](List<int> slots) { played = slots; });
    StepSeconds(5);
    // Slot 1 was already held and had no event, so it is left out of the report.
    EXPECT_EQ(played, (List<int>{0, 2}));
    // After its arrival a box is held, not yet openable.
    EXPECT_EQ(parcels->GetSlotView(0)->CurrentState(), ParcelSlotView::State::Have);

    parcels->PlayGetEvents([&](List<int> slots) { played = slots; });
    // The first run used the events up. With none left the callback still comes, at once and with
    // an empty list.
    EXPECT_TRUE(played.IsEmpty());
}
