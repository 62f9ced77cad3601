#include <gtest/gtest.h>

#include "play/judge/judge_manager.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

using JudgeType = Note::JudgeType;
using NormalValueType = GameResult::NormalValueType;

class Judgement : public PlayFixture {};

TEST_F(Judgement, WindowsAreTheTracksPixelsOverItsHeightTimesTheDropTimeAndIncludeTheirEdges) {
    Open({});
    // 1000 pixels crossed in one second: the defaults are 48, 178 and 328 ms early, 53, 128 and 258 ms late.
    player->Judge()->ProcessMoveJudgeAreaByTime(0);
    const std::pair<double, JudgeType> cases[] = {
        {0, JudgeType::Perfect},       {0.048, JudgeType::Perfect},  {0.0481, JudgeType::Great},
        {0.178, JudgeType::Great},     {0.1781, JudgeType::Good},    {0.328, JudgeType::Good},
        {0.3281, JudgeType::NotYet},   {-0.053, JudgeType::Perfect}, {-0.0531, JudgeType::Great},
        {-0.128, JudgeType::Great},    {-0.1281, JudgeType::Good},   {-0.258, JudgeType::Good},
        {-0.2581, JudgeType::NotYet},
    };
    for (const auto& [noteTime, judge] : cases) EXPECT_EQ(player->Judge()->JudgeStartInput(noteTime), judge) << noteTime;

    // The player's touch offset moves the windows: a touch 50 ms early is on time.
    start->myPlayer->syncTouch = 0.05;
    player->Judge()->ProcessMoveJudgeAreaByTime(9.95);
    EXPECT_EQ(player->Judge()->JudgeStartInput(10.0), JudgeType::Perfect);
    EXPECT_EQ(player->Judge()->JudgeStartInput(10.0 + 0.048 + 0.0011), JudgeType::Great);
}

TEST_F(Judgement, AWindowFromALosingStreakWidensPerfectAndGreat) {
    Open({});
    StaticData::AreaInfo area;
    area.Open(AutobalanceValues{.topPerfectIncrease = 0.5, .bottomGreateIncrease = 0.2});
    EXPECT_EQ(area.judgeTopPixel, (std::array<int32_t, 4>{352, 352, 202, 72}));
    EXPECT_EQ(area.judgeBottomPixel, (std::array<int32_t, 4>{273, 273, 143, 53}));
}

TEST_F(Judgement, ATouchJudgesOnlyItsLanesFirstOpenNoteAndAPassedNoteIsMissed) {
    Open({{1.0, 1}, {1.02, 1}, {2.0, 2}});
    PlayTo(1.0 - FrameSeconds);
    touches->Press(1);
    touches->Press(1, 0.3f);
    Frame();
    EXPECT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Perfect);
    EXPECT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::NotYet); // one note a lane a frame
    PlayTo(2.3);
    EXPECT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::Miss);
    EXPECT_EQ(NoteAt(2)->JudgedStart().judge, JudgeType::Miss);
    EXPECT_EQ(Result(NormalValueType::JudgeValidCount), 1);
    EXPECT_EQ(Data().Dynamic()->currentComboCount, 0);
    EXPECT_EQ(Data().Dynamic()->hp, 1000); // no miss penalty in this stage
}

TEST_F(Judgement, ALongNoteHeldOrLetGoWithinGoodTakesItsStartsJudgementAndEarlierIsAMiss) {
    // Long notes in lane 0 from 1 s to 2 s; the Good window reaches 0.328 s ahead of the line.
    const std::pair<double, JudgeType> cases[] = {{0, JudgeType::Perfect}, {0.2, JudgeType::Perfect}, {0.5, JudgeType::Miss}};
    for (const auto& [early, end] : cases) {
        Open({{1.0, 0, 1.0}});
        PlayTo(1.0 - FrameSeconds);
        touches->Press(0);
        Frame();
        ASSERT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Perfect);
        EXPECT_FALSE(NoteAt(0)->IsJudgeDone());
        if (early > 0) {
            PlayTo(2.0 - early - FrameSeconds);
            touches->Release(0);
            Frame();
        } else {
            PlayTo(2.0 + FrameSeconds);
        }
        EXPECT_EQ(NoteAt(0)->JudgedEnd()->judge, end) << early;
        // Both ends count, so a held note is two judgements.
        EXPECT_EQ(Result(NormalValueType::JudgeValidCount), end == JudgeType::Perfect ? 2 : 1) << early;
        player->Close();
    }
}

TEST_F(Judgement, ALongNoteWhoseStartIsMissedIsFinishedAtOnce) {
    Open({{1.0, 3, 1.5}});
    PlayTo(1.5);
    EXPECT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Miss);
    EXPECT_EQ(NoteAt(0)->JudgedEnd()->judge, JudgeType::Miss);
    EXPECT_TRUE(NoteAt(0)->IsJudgeDone());
    // One judgement closes both ends, and goes through the statistics once.
    EXPECT_EQ(Data().Result()->GetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Miss), 1);
    EXPECT_EQ(Data().Result()->GetNoteValue(GameResult::NoteValueType::MissCount, Note::NoteType::LongNote), 1);
}

class TouchAssist : public PlayFixture {};

TEST_F(TouchAssist, HelpFromANeighbourIsHeldUntilTheMissLineAndThenCountsItsBestJudgement) {
    touchAssist = true;
    Open({{1.0, 1}, {1.0, 2}});
    PlayTo(1.0 - FrameSeconds);
    // Between lanes 1 and 2, a touch of lane 1 helps lane 2 as well.
    touches->Press(1, 0.9f);
    Frame();
    EXPECT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Perfect);
    EXPECT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::NotYet);
    EXPECT_EQ(Data().Dynamic()->deferredInputs[2].Count(), 1);
    PlayTo(1.0 + 0.258 + 2 * FrameSeconds);
    EXPECT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::Perfect);
    EXPECT_TRUE(NoteAt(1)->Assisted());
    EXPECT_EQ(Result(NormalValueType::JudgeValidCount), 2);
}

TEST_F(TouchAssist, AChordWithAnOuterLaneAndAHeldOuterLaneHelpTheOtherSide) {
    touchAssist = true;
    // A chord of lanes 0 and 2 (lane 0 is outer), hit on lane 2 alone, at its right edge, which helps lane 3 only.
    Open({{1.0, 0}, {1.0, 2}, {3.0, 3}});
    PlayTo(1.0 - FrameSeconds);
    touches->Press(2, 0.9f);
    Frame();
    ASSERT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::Perfect);
    PlayTo(1.4);
    EXPECT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Perfect);
    EXPECT_TRUE(NoteAt(0)->Assisted());

    // Holding lane 0 helps lane 3's next note, with the best judgement it reaches while held.
    PlayTo(2.5);
    touches->Press(0);
    PlayTo(3.4);
    EXPECT_EQ(NoteAt(2)->JudgedStart().judge, JudgeType::Perfect);
    EXPECT_TRUE(NoteAt(2)->Assisted());
}

TEST_F(TouchAssist, WithItOffANeighbourGetsNoHelp) {
    Open({{1.0, 1}, {1.0, 2}});
    PlayTo(1.0 - FrameSeconds);
    touches->Press(1, 0.9f);
    Frame();
    PlayTo(1.5);
    EXPECT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::Miss);
}

TEST(TouchLanes, ATouchKeepsTheLaneItBeganInAndHelpsTheNeighboursOnItsSide) {
    struct Case {
        float x;
        int lane; // -1: ignored
        std::array<bool, 4> helped;
    };
    const Case cases[] = {
        {-0.2f, -1, {}},
        {-0.1f, 0, {}},
        {0.125f, 0, {false, true, false, false}}, // the middle of lane 0 helps lane 1
        {0.1f, 0, {}},                            // its outer half helps none
        {0.375f, 1, {true, false, true, false}},
        {0.3f, 1, {true, false, false, false}},
        {0.5f, 2, {false, true, false, false}}, // on the boundary: lane 2, helping lane 1 only
        {0.99f, 3, {}},
    };
    for (const Case& c : cases) {
        Ref<FakeTouches> touches = MakeRef<FakeTouches>();
        InputDatas inputs;
        inputs.Open(touches);
        inputs.OnResize({0, 0}, {1, 1});
        touches->Press(0, 4 * c.x);
        inputs.OnUpdate(1);
        for (int lane = 0; lane < 4; ++lane) {
            EXPECT_EQ(inputs.CurrentFrameInputResult()[lane].start, lane == c.lane) << c.x << " " << lane;
            EXPECT_EQ(inputs.CurrentFrameInputResult()[lane].startAssist, c.helped[lane]) << c.x << " " << lane;
        }
        // Sliding on keeps the lane.
        touches->Touches()[0]->worldPosition = {0.9f, 0.5f};
        inputs.OnUpdate(1.1);
        if (c.lane >= 0) EXPECT_TRUE(inputs.CurrentFrameInputResult()[c.lane].press) << c.x;
    }
}

TEST(TouchLanes, EachKeyLandsInTheMiddleOfItsOwnLaneAtAnySize) {
    for (const auto& [lowerLeft, upperRight] : {std::pair{glm::vec2(0, 0), glm::vec2(1, 1)},
                                               std::pair{glm::vec2(-540, -960), glm::vec2(540, -400)}}) {
        InputDatas inputs;
        inputs.OnResize(lowerLeft, upperRight);
        for (const auto key : {InputDatas::Key::D, InputDatas::Key::F, InputDatas::Key::J, InputDatas::Key::K}) {
            const glm::vec2 at = inputs.ConvertWorldToNormalizePos(inputs.GetVirtualKeyWorldPos(key));
            EXPECT_EQ(int(4 * at.x), InputDatas::GetChannelIndexByKey(key));
            EXPECT_FLOAT_EQ(4 * at.x - int(4 * at.x), 0.5f);
        }
    }
    EXPECT_EQ(InputDatas::GetChannelIndexByKey(InputDatas::Key::None), -1);
}

}
}
