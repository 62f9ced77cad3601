#include <gtest/gtest.h>

#include "play/judge/judge_manager.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

using JudgeType = Note::JudgeType;
using NormalValueType = GameResult::NormalValueType;

/// A Perfect fills half the normal gauge and a quarter of the fever one; super fever lasts three seconds.
class Fever : public PlayFixture {
protected:
    Fever() : PlayFixture({{1000408, 500}, {1000412, 3}, {1000409, 1}}) {}

    void HitAt(double second, int lane) {
        PlayTo(second - FrameSeconds);
        touches->Press(lane);
        Frame();
    }
};

TEST_F(Fever, PerfectsRaiseTheLevelAndEachLevelMultipliesTheScore) {
    Open({{1.0, 0}, {1.5, 1}, {2.0, 2}, {2.5, 3}, {3.0, 0}, {3.5, 1}, {4.0, 2}, {7.0, 3}, {8.0, 0}});
    struct Step {
        FeverStatus after;
        double score;
    };
    // 300 for a Perfect of a 100-score cell; twice that in fever, where the note shows its family; four times in
    // super fever, where it is a rainbow. The judgement that fills a gauge is already judged in the next level.
    const Step steps[] = {{FeverStatus::Normal, 300}, {FeverStatus::Fever, 600},      {FeverStatus::Fever, 600},
                          {FeverStatus::Fever, 600},  {FeverStatus::Fever, 600},      {FeverStatus::SuperFever, 1200},
                          {FeverStatus::SuperFever, 1200}};
    for (int i = 0; i < 7; ++i) {
        HitAt(NoteAt(i)->TimeStart(), NoteAt(i)->ChannelId());
        EXPECT_EQ(Data().Dynamic()->feverStatus(), steps[i].after) << i;
        EXPECT_EQ(NoteAt(i)->JudgedStart().score, steps[i].score) << i;
    }
    EXPECT_EQ(NoteAt(6)->Family(), Note::FamilyType::Rainbow);
    EXPECT_EQ(Result(NormalValueType::Score), 5100);
    EXPECT_EQ(Result(NormalValueType::ActivateFeverCount), 1);
    EXPECT_EQ(Result(NormalValueType::ActivateSuperFeverCount), 1);

    // Three seconds after it began super fever falls back to fever, with an empty gauge.
    PlayTo(6.4);
    EXPECT_EQ(Data().Dynamic()->feverStatus(), FeverStatus::SuperFever);
    PlayTo(6.6);
    EXPECT_EQ(Data().Dynamic()->feverStatus(), FeverStatus::Fever);
    EXPECT_EQ(Data().Dynamic()->feverGauges[1], 0);
    EXPECT_NEAR(Data().Result()->GetFeverValue(GameResult::FeverValueType::PlayTime, FeverStatus::SuperFever), 3, 0.02);

    HitAt(7.0, 3);
    EXPECT_EQ(Data().Dynamic()->feverStatus(), FeverStatus::Fever);
    // A miss empties every gauge and ends the fever.
    PlayTo(8.4);
    EXPECT_EQ(NoteAt(8)->JudgedStart().judge, JudgeType::Miss);
    EXPECT_EQ(Data().Dynamic()->feverStatus(), FeverStatus::Normal);
    EXPECT_EQ(Data().Dynamic()->feverGauges, (std::array<double, 3>{}));
    EXPECT_EQ(Result(NormalValueType::BestComboCount), 8);
}

/// 1000 HP and a miss takes 500; one revive.
class Hp : public PlayFixture {
protected:
    Hp() : PlayFixture({{1010057, 1}, {1000412, 3}, {1000409, 1}}) { info->missPenalty = 500; }
};

TEST_F(Hp, RunningOutWhileHoldingALongNotePausesAndCountsTheFramesNotesOnce) {
    Open({{4.0, 0, 3.0}, {4.5, 2}, {5.0, 2}});
    PlayTo(4.0 - FrameSeconds);
    touches->Press(0);
    Frame();
    PlayUntilPaused();
    EXPECT_TRUE(Data().NoHp());
    EXPECT_NEAR(Data().Time()->Elapsed(), 5.0 + 0.258, FrameSeconds);
    // The pause closed the held note as a miss; the miss that emptied HP went through once.
    EXPECT_EQ(NoteAt(0)->JudgedEnd()->judge, JudgeType::Miss);
    const GameResult& result = *Data().Result();
    EXPECT_EQ(result.GetNoteValue(GameResult::NoteValueType::MissCount, Note::NoteType::BasicNote), 2);
    EXPECT_EQ(result.GetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Miss), 3);
    EXPECT_EQ(Data().Dynamic()->hp, 0);
    EXPECT_TRUE(Data().StillAlive()); // a revive is still on offer

    const double paused = Data().Time()->Elapsed();
    player->Revive(true);
    EXPECT_EQ(Data().Dynamic()->hp, 1000);
    EXPECT_EQ(Data().Dynamic()->feverStatus(), FeverStatus::SuperFever);
    EXPECT_EQ(Data().Dynamic()->feverGauges[2], 3 + 3 * 1); // filled, and three more seconds of decay
    EXPECT_NEAR(Data().Time()->Elapsed(), paused - 3, 1e-3);
    EXPECT_FALSE(player->IsPaused());
    EXPECT_FALSE(Data().Result()->Revive().CanRevive());
}

TEST_F(Hp, DeclinedOrUsedUpTheRevivesThePlayIsNoLongerAlive) {
    Open({{1.0, 0}, {1.5, 0}});
    PlayUntilPaused();
    ASSERT_TRUE(Data().NoHp());
    player->Revive(false);
    EXPECT_FALSE(Data().StillAlive());
}

TEST_F(Hp, TheFirstLessonCannotRunOutOfHp) {
    Open({{1.0, 0}, {1.5, 0}});
    Data().Dynamic()->isUndead = true;
    PlayTo(2.0);
    EXPECT_EQ(Data().Dynamic()->hp, 0);
    EXPECT_FALSE(Data().NoHp());
    EXPECT_FALSE(player->IsPaused());
}

TEST_F(Hp, TheSongsLengthDrainsTheStagesMinimumLife) {
    info->minLife = 100;
    song->playBackTime = 10000;
    Open({});
    PlayTo(5.0);
    EXPECT_NEAR(Data().Dynamic()->hp, 950, 0.5);
}

TEST_F(Hp, AnEmptyLaneBringsNoHpNoScoreAndNoSkill) {
    skills[1] = nullptr;
    cellCount = 2;
    Open({{1.0, 3}});
    EXPECT_EQ(Data().Static()->hp_Max, 500);
    EXPECT_EQ(Data().Dynamic()->avCellScores[3].Value(), 0);
    EXPECT_EQ(Data().Dynamic()->activateSkillRemainCounts[3], 0);
    PlayTo(1.0 - FrameSeconds);
    touches->Press(3);
    Frame();
    EXPECT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Perfect);
    EXPECT_EQ(NoteAt(0)->JudgedStart().score, 0);
    EXPECT_FALSE(NoteAt(0)->IsMatchedFamily());
}

class PauseAndRewind : public PlayFixture {};

TEST_F(PauseAndRewind, ResumingGoesBackThreeSecondsButNotBeforeTheStart) {
    Open({{8.0, 1, 1.0}});
    const std::pair<double, double> cases[] = {{1.2, 0}, {5.0, 2.0}};
    for (const auto& [at, back] : cases) {
        PlayTo(at);
        player->Pause();
        EXPECT_TRUE(player->IsPaused());
        Frames(1); // a second paused: the chart stands still
        EXPECT_NEAR(Data().Time()->Elapsed(), at, FrameSeconds);
        player->Resume(3.0);
        EXPECT_NEAR(Data().Time()->Elapsed(), back, FrameSeconds) << at;
    }
    // Pausing while holding a long note ends it as a miss.
    PlayTo(8.0 - FrameSeconds);
    touches->Press(1);
    Frame();
    ASSERT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Perfect);
    player->Pause();
    EXPECT_EQ(NoteAt(0)->JudgedEnd()->judge, JudgeType::Miss);
    EXPECT_EQ(Data().Dynamic()->currentComboCount, 0);
}

TEST_F(PauseAndRewind, ARankedMatchNeverStops) {
    info->gameMode = GameModeType::Rank;
    Open({{3.0, 1}, {3.5, 2}, {4.5, 3}});
    PlayTo(2.0);
    player->Pause();
    EXPECT_FALSE(player->IsPaused());
    Frames(0.5);
    EXPECT_NEAR(Data().Time()->Elapsed(), 2.5, FrameSeconds);
    EXPECT_FALSE(Data().StillAlive() && Data().Result()->Revive().CanRevive());

    // Back from a second in the background: the chart has gone on, and what passed the line meanwhile is missed.
    PlayTo(2.9);
    player->OnProcessResumeRank(1.0);
    EXPECT_NEAR(Data().Time()->Elapsed(), 3.9, FrameSeconds);
    EXPECT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Miss);
    EXPECT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::Miss);
    EXPECT_EQ(NoteAt(2)->JudgedStart().judge, JudgeType::NotYet);
}

}
}
