/*
 * Exercises the bar at the top of the play screen: heart, scores, messages, missions and the layer
 * that differs by mode. Open loads a fresh bar from its template, and the tests feed it scores or
 * ratios as a play would. Animated values move only when OnUpdate is called, so Frames pairs it
 * with each engine step. Results are read from the digit boxes, the image fills and the active
 * nodes of the layer.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/ingame/screens/top/game_top_info.h"
#include "features/ingame/screens/top/game_top_rank.h"
#include "features/ingame/screens/top/game_top_stage.h"
#include "features/ingame/screens/top/game_top_streaming.h"
#include "tests/support/engine_test.h"

namespace Program::View::InGameUI {
namespace {

using Mode = GameTopInfo::GameModeType;

class TopInfoTest : public EngineTest {
protected:
    // Each call loads a new bar and points top at it, so Shown and Frames refer to the latest one.
    // The callbacks count into the fixture.
    Handle<GameTopInfo> Open(Mode mode, GameTopInfo::BonusMissionData missions = {}) {
        top = Load<GameTopInfo>(R"(<Use template="ingame/top_info"/>)");
        top->Open(true, mode, missions, "나", "너", {[this] { ++pauses; }}, {[this] { ++drained; }});
        return top;
    }
    /// The number that a box of digits shows, or -1 without one.
    int64_t Shown(std::string_view name) const {
        const Handle<Engine::Node> node = top->GetNode()->FindDescendant(name);
        const Handle<ScoreDigits> digits = node ? node->GetComponent<ScoreDigits>() : nullptr;
        return digits ? static_cast<int64_t>(digits->Value()) : -1;
    }

    /// Frames of the play screen, which updates the top bar once each.
    void Frames(float seconds) {
        // The time is rounded to whole frames, and OnUpdate runs after the engine step, once per
        // frame.
        for (int frame = 0; frame < std::lround(seconds / FrameSeconds); ++frame) {
            Step();
            top->OnUpdate();
        }
    }

    Handle<GameTopInfo> top;
    int pauses = 0, drained = 0;
};

TEST_F(TopInfoTest, TheHeartsBandsCloseOnTheirUpperEdge) {
    // A band includes its upper edge: 0.2 is still Per20, while 0.2001 is already Per40. Ratios
    // below zero count as Zero, and NaN, which compares false with every bound, comes out as Full.
    const std::pair<float, HpType> cases[] = {{-1, HpType::Zero},   {0, HpType::Zero},     {0.0001f, HpType::Per20},
                                              {0.2f, HpType::Per20}, {0.2001f, HpType::Per40}, {0.6f, HpType::Per60},
                                              {0.8f, HpType::Per80}, {0.81f, HpType::Full},  {NAN, HpType::Full}};
    for (const auto& [ratio, band] : cases) EXPECT_EQ(GameTopInfo::HpToHpType(ratio), band) << ratio;
}

TEST_F(TopInfoTest, EachModeGetsItsOwnLayerAndAnotherPlayReplacesIt) {
    EXPECT_TRUE(dynamic_cast<GameTop_Stage*>(Open(Mode::Normal)->Layer().Get()));
    EXPECT_TRUE(dynamic_cast<GameTop_Rank*>(Open(Mode::Rank)->Layer().Get()));
    EXPECT_TRUE(dynamic_cast<GameTop_Streaming*>(Open(Mode::Streaming)->Layer().Get()));
    EXPECT_TRUE(dynamic_cast<GameTop_Streaming*>(Open(Mode::Radadudir)->Layer().Get()));
    // This time the same bar is opened again. The handle to the old layer's node turns false once
    // that node is destroyed, which shows that the layer was replaced and not kept beside the new
    // one.
    const Handle<Engine::Node> first = top->Layer()->Object();
    top->Open(true, Mode::Normal, {}, "", "", nullptr, nullptr);
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(top->GetNode()->GetComponentsInChildren<GameTop_Stage>(true).Count(), 1);
}

TEST_F(TopInfoTest, TheScoreCountsUpInASecondAndAChangeRestartsFromWhatIsShown) {
    Open(Mode::Normal);
    top->PlayScoring_Player01(1000);
    Frames(0.5f);
    // Halfway through the one second count, the score is near 500; the tolerance allows for whole
    // frames and rounding.
    EXPECT_NEAR(Shown("score"), 500, 40);
    Frames(0.6f);
    EXPECT_EQ(Shown("score"), 1000);
    top->PlayScoring_Player01(2000);
    Frames(1.1f);
    EXPECT_EQ(Shown("score"), 2000);

    NumberingValue value;
    value.Set(100);
    EXPECT_TRUE(value.OnUpdate(0.5f));
    EXPECT_FLOAT_EQ(value.CurrentValue(), 50);
    // The value stands at 50, so the new distance is 50 and the rate 50 a second: half a second
    // later it is at 25. A step of 2 s would overshoot and stops at 0 exactly, and the next update
    // returns false because nothing is left to move.
    value.Set(0); // back down at the rate of the new distance
    EXPECT_TRUE(value.OnUpdate(0.5f));
    EXPECT_FLOAT_EQ(value.CurrentValue(), 25);
    EXPECT_TRUE(value.OnUpdate(2));
    EXPECT_FLOAT_EQ(value.CurrentValue(), 0);
    EXPECT_FALSE(value.OnUpdate(1));
}

TEST_F(TopInfoTest, MessagesShowOneAfterAnotherAndNoneIsLost) {
    Open(Mode::Normal);
    const int fever = top->PrepareMessage("피버!");
    // Preparing the same text again gives the same id instead of a second entry.
    EXPECT_EQ(top->PrepareMessage("피버!"), fever);
    top->PutMessageIntoQueue(fever);
    top->PutMessageIntoQueue("미션 성공!");
    top->PutMessageIntoQueue(fever);
    top->PutMessageIntoQueue(99); // never prepared
    top->OnUpdate();
    EXPECT_EQ(top->ShownMessage(), "피버!");
    // Three messages were accepted, and the first has left the queue to be shown. The unknown id
    // 99 added nothing.
    EXPECT_EQ(top->QueuedMessages(), 2);
    std::vector<std::string> shown{top->ShownMessage()};
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        top->OnUpdate();
        // Only changes of text are recorded. The repeated message still counts twice, because
        // another one is shown between its two turns.
        if (top->ShownMessage() != shown.back()) shown.push_back(top->ShownMessage());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"피버!", "미션 성공!", "피버!"}));
    EXPECT_FALSE(top->IsMessageRunning());
}

TEST_F(TopInfoTest, TheHeartDrainsIntoTheScoreOnceAndThenStaysEmpty) {
    Open(Mode::Rank);
    top->ChangeHpRatio(0.5f);
    top->PlayHpBonusFx();
    Frames(1.5f);
    EXPECT_EQ(drained, 1);
    EXPECT_FLOAT_EQ(top->ShownHpRatio(), 0);
    // After the drain the bar ignores new ratios, so a late heart update cannot refill what has
    // already gone into the score.
    top->ChangeHpRatio(1);
    EXPECT_FLOAT_EQ(top->ShownHpRatio(), 0);
}

TEST_F(TopInfoTest, TheRankBarStartsInTheMiddleAndNeverDrawsPastATenth) {
    Open(Mode::Rank);
    // The cast picks the layer's concrete type and gives null if the mode made another one.
    const auto layer = Handle<GameTop_Rank>(dynamic_cast<GameTop_Rank*>(top->Layer().Get()));
    const auto leftFill = [&] {
        return layer->GetNode()->FindDescendant("leftBar")->GetComponent<Engine::Image>()->FillAmount();
    };
    Frames(0.5f);
    EXPECT_FLOAT_EQ(layer->ProgressBar(), 0.5f); // 0 against 0 is no share at all
    top->PlayScoring_Player01(300);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(layer->ProgressBar(), 1);
    // The bar's value is 1, as the whole score is on one side, but the drawn fill stops at 0.9 so
    // that a tenth is left for the other side.
    EXPECT_FLOAT_EQ(leftFill(), 0.9f);
    // NaN and infinity are ignored, and the bar keeps its last good value.
    layer->SetProgressBar(NAN);
    layer->SetProgressBar(INFINITY);
    EXPECT_FLOAT_EQ(layer->ProgressBar(), 1);
    top->PlayScoring_Player02(900);
    Frames(0.5f);
    // The share is 300 / (300 + 900) = 0.25, which is below the cap, so value and fill agree.
    EXPECT_FLOAT_EQ(layer->ProgressBar(), 0.25f);
    EXPECT_FLOAT_EQ(leftFill(), 0.25f);
}

TEST_F(TopInfoTest, TheObjectiveMarkPlaysOnceAndTheMissionsShowWhatTheStageHas) {
    GameTopInfo::BonusMissionData missions;
    // Mission 0 is already cleared, mission 1 is open, and the stage has no mission 2.
    missions.exists = {true, true, false};
    missions.isClear = {true, false, false};
    Open(Mode::Normal, missions);
    const auto layer = Handle<GameTop_Stage>(dynamic_cast<GameTop_Stage*>(top->Layer().Get()));
    // Without a child name this looks at the node itself. IsActiveSelf ignores the parents, so it
    // reads the node's own switch.
    const auto active = [&](std::string_view name, std::string_view child = {}) {
        Handle<Engine::Node> node = layer->GetNode()->FindDescendant(name);
        if (node && !child.empty()) node = node->FindDescendant(child);
        return node && node->IsActiveSelf();
    };
    EXPECT_TRUE(active("mission0", "checkMark"));
    EXPECT_FALSE(active("mission1", "checkMark"));
    EXPECT_FALSE(active("mission2"));
    top->ShowBonusMissionClear(1);
    top->ShowBonusMissionClear(7); // no such mission
    EXPECT_TRUE(active("mission1", "checkMark"));

    top->PlayClearScoreFx(30000);
    EXPECT_TRUE(layer->IsObjectiveAttained());
    EXPECT_TRUE(active("objScoreAttainedFx"));
    // The effect is hidden by hand so that a second start could be seen. A higher score leaves it
    // hidden, because the objective was already attained; a score of 0 takes that state back.
    top->HideFxAll();
    top->PlayClearScoreFx(31000);
    EXPECT_FALSE(active("objScoreAttainedFx"));
    top->PlayClearScoreFx(0);
    EXPECT_FALSE(layer->IsObjectiveAttained());
}

TEST_F(TopInfoTest, ThePauseButtonCallsThePlay) {
    Open(Mode::Normal);
    const auto layer = Handle<GameTop_Stage>(dynamic_cast<GameTop_Stage*>(top->Layer().Get()));
    layer->BtnPause()->OnClick()();
    EXPECT_EQ(pauses, 1);
    // Closing the bar also removes its mode layer, so the handle is empty afterwards.
    top->Close();
    EXPECT_FALSE(top->Layer());
}

}
}
