#include <gtest/gtest.h>

#include "play/session/in_game.h"
#include "play/session/play_services.h"
#include "runtime/system/program_folder.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

using JudgeType = Note::JudgeType;
using NormalValueType = GameResult::NormalValueType;

/// Notes what the session asks of the screen.
class RecordingView : public Object, public IInGameView {
public:
    void PlayTutorial(TutorialCode) override {}
    void PlayIntro() override {}
    void PlayHpToScore() override { ++hpToScore; }
    void PlayOutro(ResultType result) override { outro = result; }
    void ActivePopRevive() override { ++revives; }
    void OnReady() override { ++ready; }
    void ReturnToPrevScene(AnalystClientErrorCode code, std::string value1, std::string, std::string) override {
        returned = code;
        detail = value1;
    }

    // Stays empty until an outro is asked for, so a test can tell "no outro" from any verdict.
    std::optional<ResultType> outro;
    std::optional<AnalystClientErrorCode> returned;
    std::string detail;
    int hpToScore = 0, revives = 0, ready = 0;
};

/// The game's start calls, answering as told.
class Services : public Object, public IPlayServices {
public:
    std::optional<AutobalanceValues> FindAutobalance(int32_t, int32_t) override { return {}; }
    // Answers before it returns, so the coroutine that makes the call needs no waiting. An empty
    // refusal means success; any other text is passed on as the error. The code is recorded in
    // both cases.
    void HttpStart(GameModeType, int64_t code, int64_t, StartCallback callback) override {
        started.push_back(code);
        callback(refusal.empty(), refusal);
    }
    bool IsTutorialCleared(TutorialCode) override { return false; }

    std::vector<int64_t> started;
    std::string refusal;
};

class Session : public PlayFixture {
protected:
    Session() { PlayServices::Set(services); }
    // The game closes while the services are still set, and only then are they taken away. The
    // game is null when a test ended before OpenSession.
    ~Session() override {
        if (game) game->Close();
        PlayServices::Set(nullptr);
    }

    void OpenSession() {
        game = MakeRef<InGameManager>();
        game->Open(start, touches, rules, view);
        game->OnResize(1000, {0, 0}, {1, 1});
        Task ready = game->CoroutineReadyGame(start);
        // Steps the coroutine until it has no more to do. The clock stands still meanwhile, so
        // getting ready must not depend on time passing.
        while (ready.Step()) {
        }
    }

    /// Hits every note in its lane at its time, holding long notes to their end.
    void PlayEveryNote() {
        // One slot per lane for the long note now being held; null means that nothing is held
        // there.
        std::array<Ref<Note>, 4> held{};
        const auto& notes = Data().Notes()->PrebuiltNotes();
        for (int guard = 0; !game->IsDoneProcessedOff(); ++guard) {
            // Stops a play that never ends after 36,000 frames. The assertion leaves only this
            // helper, so the calling test goes on to its own checks.
            ASSERT_LT(guard, 60 * 600);
            const double next = Data().Time()->Elapsed() + FrameSeconds;
            for (const Ref<Note>& note : notes) {
                // Half a frame to either side picks the frame nearest to the note's start. With
                // frames of 1/60 s, a note at 1.005 s is pressed in the frame at 1.0 s. When a
                // note lies exactly between two frames, the NotYet test keeps it from being
                // pressed again once judged.
                if (note->JudgedStart().judge == JudgeType::NotYet && std::abs(note->TimeStart() - next) <= FrameSeconds / 2) {
                    touches->Press(note->ChannelId());
                    if (note->Type() == Note::NoteType::LongNote) held[note->ChannelId()] = note;
                }
            }
            for (int lane = 0; lane < 4; ++lane) {
                if (held[lane] && held[lane]->IsJudgeDone()) {
                    touches->Release(lane);
                    held[lane] = nullptr;
                } else if (!held[lane]) {
                    // Reached in the same pass as the press of a basic note, so its lane does not
                    // stay down into the next note.
                    touches->Release(lane);
                }
            }
            // Touches are set before the clock moves, as the update judges them at the new time.
            // The frame's data and touches are cleared only after the update has used them.
            clock->Advance(TimeSpan(std::llround(FrameSeconds * TimeSpan::TicksPerSecond)));
            game->OnUpdate();
            Data().InitFrame();
            touches->Forget();
        }
    }

    // Hides the fixture's accessor of the same name: the fixture's player is closed by now, and
    // the play under test belongs to the manager. Valid only after OpenSession.
    DataManager& Data() const { return *game->Player1()->DataManager(); }

    Ref<Services> services = MakeRef<Services>();
    Ref<RecordingView> view = MakeRef<RecordingView>();
    Ref<InGameManager> game;
};

class FirstSong : public Session, public testing::WithParamInterface<int> {};

TEST_P(FirstSong, PlayedOnTimeIsAllPerfectFromTheInstalledChart) {
    song->code = 1;
    song->playBackTime = 60000;
    // The parameter picks the chart file alone: 2 gives mp.1.2.d, while musicDifficult stays 0 for
    // all three.
    song->chartUris = {(ProgramFolder() / ("content/builtin/music_ogg/mp.1." + std::to_string(GetParam()) + ".d")).string()};
    info->musicDifficult = 0;
    objectiveScore = 1000;
    OpenChart();
    player->Close();
    OpenSession();
    ASSERT_EQ(game->Ready(), InGameManager::ReadyState::Ready);
    EXPECT_EQ(services->started, std::vector<int64_t>{0});
    game->StartGame();
    PlayEveryNote();

    const GameResult& result = *Data().Result();
    const double basic = result.GetNoteValue(GameResult::NoteValueType::TotalNoteCount, Note::NoteType::BasicNote);
    const double longs = result.GetNoteValue(GameResult::NoteValueType::TotalNoteCount, Note::NoteType::LongNote);
    // Keeps the equalities below from passing on an empty chart. The least that gets through, 21
    // basic notes and one long, is 23 points or 6900, well over the objective of 1000.
    ASSERT_GT(basic, 20);
    ASSERT_GT(longs, 0);
    // Every point is Perfect: a long note is judged at both ends. Without fever each is 3 × the cell's 100.
    EXPECT_EQ(result.GetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Perfect), basic + 2 * longs);
    EXPECT_EQ(result.GetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Miss), 0);
    EXPECT_EQ(result.GetNormalValue(NormalValueType::Score), 300 * (basic + 2 * longs));
    EXPECT_EQ(result.GetNormalValue(NormalValueType::BestComboCount), basic + 2 * longs);
    EXPECT_EQ(result.ResultStatus(), ResultType::Success);
    EXPECT_EQ(view->outro, ResultType::Success);
    EXPECT_FLOAT_EQ(result.HpRatio(), 100);
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, FirstSong, testing::Values(0, 1, 2));

TEST_F(Session, ARefusedStartGoesBackWithItsErrorAndClosesCleanly) {
    services->refusal = "NOT_ENOUGH_TICKET";
    Open({{1.0, 0}});
    player->Close();
    OpenSession();
    EXPECT_EQ(game->Ready(), InGameManager::ReadyState::Failed);
    EXPECT_EQ(view->returned, Model::Domain::Type::AnalystClientErrorCode::Ingame_OnStateRetry_HttpResultFail_Story);
    EXPECT_EQ(view->detail, "NOT_ENOUGH_TICKET");
    EXPECT_EQ(view->ready, 0);
    // Closing must bear repetition: with the fixture's destructor this game is closed three times.
    game->Close();
    game->Close();
    game->OnUpdate(); // closed: nothing happens
}

TEST_F(Session, TheFirstLessonMakesNoCallAndItsCodeIsClearedWhenThePlayCloses) {
    tutorial = TutorialCode::IN_GAME_1;
    Open({{1.0, 0}});
    player->Close();
    OpenSession();
    EXPECT_TRUE(services->started.empty());
    EXPECT_TRUE(Data().Dynamic()->isUndead);

    InGame::StartData()->CopyFrom(*start);
    // Closing the play resets the code on the shared record, not on the fixture's start data, and
    // keeps the result as the last one.
    InGame::OnClosePlay(start, Data().Result());
    EXPECT_EQ(InGame::StartData()->myPlayer->tutorialCode, TutorialCode::CREATE_ACCOUNT);
    EXPECT_EQ(InGame::LastGameResult(), Data().Result());
    // The launching page sets the code on the record, and the play's copy takes it.
    InGame::StartData()->myPlayer->tutorialCode = TutorialCode::IN_GAME_2;
    EXPECT_EQ(InGame::CopyStartData()->myPlayer->tutorialCode, TutorialCode::IN_GAME_2);
}

TEST_F(Session, EndingAliveInTheHpRuleSetTurnsHpIntoScoreBeforeTheVerdict) {
    info->gameMode = GameModeType::Radadudir;
    info->rankMode = RankModeType::Health;
    objectiveScore = 500;
    // Without notes no score can come from playing, so reaching the objective of 500 rests on the
    // HP alone.
    Open({}, 0, 2);
    player->Close();
    OpenSession();
    game->StartGame();
    for (int guard = 0; !game->IsDoneProcessedOff(); ++guard) {
        ASSERT_LT(guard, 600);
        clock->Advance(TimeSpan(std::llround(FrameSeconds * TimeSpan::TicksPerSecond)));
        game->OnUpdate();
    }
    // 1000 HP left at one point each (the HP factor's default): enough for the objective.
    EXPECT_EQ(Data().Result()->GetNormalValue(NormalValueType::Score), 1000);
    EXPECT_EQ(Data().Result()->ResultStatus(), ResultType::Success);
    EXPECT_EQ(view->hpToScore, 1);
}

TEST_F(Session, AQuitEndsThePlayAsItStandsWithTheHeartThatWasLeftAndNoVerdict) {
    objectiveScore = 100;
    // Two notes let pass cost half the heart; the quit comes before the last one.
    info->missPenalty = 250;
    Open({{1.0, 0}, {2.0, 1}, {8.0, 2}});
    player->Close();
    OpenSession();
    game->StartGame();
    // At 60 frames a second this is four seconds: past the notes at 1 s and 2 s, short of the one
    // at 8 s.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        clock->Advance(TimeSpan(std::llround(FrameSeconds * TimeSpan::TicksPerSecond)));
        game->OnUpdate();
        Data().InitFrame();
    }
    const double hp = Data().Dynamic()->hp, maxHp = Data().Dynamic()->avHpMax.Value();
    ASSERT_EQ(hp, maxHp / 2);
    game->OnPause();
    game->OnStop();

    const GameResult& result = *Data().Result();
    EXPECT_EQ(result.ResultStatus(), ResultType::Stop);
    EXPECT_FLOAT_EQ(result.HpRatio(), 50);
    // The play is over: frames that follow, up to the chart's end, neither judge it nor play its outro.
    for (int frame = 0; frame < 10 * 60; ++frame) {
        clock->Advance(TimeSpan(std::llround(FrameSeconds * TimeSpan::TicksPerSecond)));
        game->OnUpdate();
    }
    EXPECT_EQ(result.ResultStatus(), ResultType::Stop);
    EXPECT_FALSE(view->outro.has_value());
}

}
}
