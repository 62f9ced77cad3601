/*
 * Runs one play from its start call to its verdict, passing the screen's input to the local player
 * and telling the screen when to show a sequence. Open comes first, then CoroutineReadyGame, whose
 * outcome Ready reports, then StartGame. From there OnUpdate advances the player and any ranked
 * opponent, raises the revive popup and, once the song is done or the player is dead, ends the
 * play through OnFinishGame. OnUpdate and OnStop share isDoneProcessedOff, so the end is recorded
 * once.
 */
#include "play/session/in_game_manager.h"

#include "net/net_time.h"
#include "play/session/play_services.h"
#include "runtime/pending.h"
#include "runtime/wait.h"

namespace Program::InGame {

using Model::Domain::Type::AnalystClientErrorCode;

void InGameManager::Open(Ref<GameStartData> startData, Ref<ITouchSource> touches, Ref<ISkillRules> rules,
                         Ref<IInGameView> screen) {
    view = std::move(screen);
    player1 = MakeRef<PlayerManager>();
    player1->Open(startData, std::move(touches), std::move(rules));
    if (startData->gameMode == GameModeType::Rank) {
        // The opponent opens on the player's data manager, so the player has to be opened before
        // it.
        aiPlayer = MakeRef<AIPlayerManager>();
        aiPlayer->Open(player1->DataManager());
    }
    isDoneProcessedOff = false;
    inProcessRevive = false;
    readyState = ReadyState::NotReady;
}

void InGameManager::Close() {
    if (player1) player1->Close();
    if (aiPlayer) aiPlayer->Close();
    player1 = nullptr;
    aiPlayer = nullptr;
    view = nullptr;
}

// Taking the start data by value keeps it alive in the coroutine while the answer is awaited.
// `player` refers into it, so myPlayer must not be replaced in that time.
Task InGameManager::CoroutineReadyGame(Ref<GameStartData> startData) {
    const GameStartData::PlayerInfo& player = *startData->myPlayer;
    // Without a song, rules or a difficulty there is no start to ask for: the state turns Ready at
    // once, and OnReady is not called.
    if (player.musicCode < 0 || !player.gameInfo || player.gameInfo->musicDifficult < 0) {
        readyState = ReadyState::Ready;
        co_return;
    }
    auto fail = [this](AnalystClientErrorCode code, std::string text) {
        readyState = ReadyState::Failed;
        if (view) view->ReturnToPrevScene(code, std::move(text), {}, {});
    };
    if (!player.context) {
        fail(AnalystClientErrorCode::Ingame_FailedTo_Context_Null, {});
        co_return;
    }
    bool succeeded = false;
    std::string errorName;
    AnalystClientErrorCode errorCode = AnalystClientErrorCode(0);
    const Ref<IPlayServices>& services = PlayServices::Get();
    auto call = [&](AnalystClientErrorCode code) -> Pending<bool, std::string> {
        // Stored before the request goes out, so that a refusal is reported under the code of the
        // mode that asked.
        errorCode = code;
        Pending<bool, std::string> answer;
        // The game installs its services when it opens; a rule test that gives none starts without a call.
        if (services) services->HttpStart(startData->gameMode, player.gameInfo->code, player.musicCode, answer.Callback());
        else answer.Callback()(true, {});
        return answer;
    };
    std::optional<Pending<bool, std::string>> answer;
    // Each listed mode either settles `succeeded` on the spot or leaves an answer to wait for. A
    // mode that is not listed does neither, so it fails with error code 0 and an empty name.
    switch (startData->gameMode) {
        case GameModeType::Normal:
            if (player.tutorialCode == TutorialCode::IN_GAME_1) {
                succeeded = true;
                player1->DataManager()->Dynamic()->isUndead = true;
            } else {
                answer = call(AnalystClientErrorCode::Ingame_OnStateRetry_HttpResultFail_Story);
            }
            break;
        case GameModeType::Rank: succeeded = true; break;
        case GameModeType::Streaming: answer = call(AnalystClientErrorCode::Ingame_OnStateRetry_HttpResultFail_Raduv); break;
        case GameModeType::Radadudir:
            answer = call(AnalystClientErrorCode::Ingame_OnStateRetry_HttpResultFail_Radadudir);
            break;
        default: break;
    }
    if (answer) std::tie(succeeded, errorName) = co_await *answer;
    if (!succeeded) {
        fail(errorCode, errorName);
        co_return;
    }
    readyState = ReadyState::Ready;
    if (view) view->OnReady();
}

void InGameManager::StartGame() {
    if (player1) player1->Play();
}

void InGameManager::OnBack() {
    if (!player1) return;
    if (!player1->IsPaused()) player1->Pause();
    else player1->Resume(3.0);
}

void InGameManager::OnPause() {
    if (player1) player1->Pause();
}

void InGameManager::OnResume() {
    if (player1) player1->Resume(3.0);
}

void InGameManager::OnRevive(bool isRevive) {
    if (player1) player1->Revive(isRevive);
    // Lets OnUpdate raise the popup again at a later death, if the result still allows a revive.
    inProcessRevive = false;
}

void InGameManager::OnUpdate() {
    if (!player1) return;
    // The player goes first, so the checks below see this frame's clock and HP.
    player1->OnUpdate();
    if (aiPlayer) aiPlayer->OnUpdate();
    const Ref<DataManager>& data = player1->DataManager();
    if (player1->IsPaused() && !inProcessRevive && data->NoHp() && data->Result()->Revive().CanRevive()) {
        // Holds the popup to one call: the condition may stay true for many frames until OnRevive
        // answers.
        inProcessRevive = true;
        if (view) view->ActivePopRevive();
    }
    if (!isDoneProcessedOff && (data->Time()->IsDone() || !data->StillAlive())) {
        isDoneProcessedOff = true;
        OnFinishGame();
    }
}

void InGameManager::RecordEnd() {
    const Ref<DataManager>& data = player1->DataManager();
    GameResult& result = *data->Result();
    result.SetEndTime(Core::NetTime::Time());
    const double maxHp = data->Dynamic()->avHpMax.Value();
    // 150 HP of 200 gives 75. A maximum of 0 gives 0 instead of a division by zero.
    result.SetHpRatio(maxHp > 0 ? float(data->Dynamic()->hp / maxHp) * 100 : 0);
}

void InGameManager::OnFinishGame() {
    const Ref<DataManager>& data = player1->DataManager();
    GameResult& result = *data->Result();
    // The HP share is taken before the conversion below, so it shows the heart as the play left
    // it.
    RecordEnd();
    player1->Stop();
    // A survivor under RankHp has the remaining HP converted before the verdict is set. The outro
    // is not requested in this branch, because the end of the conversion sequence plays it.
    if (data->StartData()->inGameMode == InGameMode::RankHp && data->StillAlive()) {
        result.OnGameEndHpToScore(data->ConvertCurrentHpToScore());
        if (aiPlayer) aiPlayer->AddLifeScore();
        SetGameResultStatus();
        if (view) view->PlayHpToScore();
    } else {
        SetGameResultStatus();
        if (view) view->PlayOutro(result.ResultStatus());
    }
}

void InGameManager::OnStop() {
    if (!player1) return;
    // A play that has already ended keeps the end that it recorded; one given up ends here, and no later frame
    // judges it.
    if (!isDoneProcessedOff) RecordEnd();
    isDoneProcessedOff = true;
    // Set whether or not the play had already ended, so Stop replaces an earlier verdict.
    player1->DataManager()->Result()->SetResultStatus(ResultType::Stop);
}

// The order of the tests matters: a play without HP fails whatever its score, and Streaming
// succeeds without a look at the objective. Elsewhere reaching the objective is enough: with 1000
// asked, 999 gives Fail_Score and 1000 gives Success.
void InGameManager::SetGameResultStatus() {
    const Ref<DataManager>& data = player1->DataManager();
    GameResult& result = *data->Result();
    if (data->NoHp()) {
        result.SetResultStatus(ResultType::Fail_Hp);
    } else if (data->StartData()->inGameMode == InGameMode::Streaming) {
        result.SetResultStatus(ResultType::Success);
    } else if (result.GetNormalValue(GameResult::NormalValueType::Score) < data->StartData()->myPlayer->objectiveScore) {
        result.SetResultStatus(ResultType::Fail_Score);
    } else {
        result.SetResultStatus(ResultType::Success);
    }
}

void InGameManager::OnResize(double trackHeight, glm::vec2 laneLowerLeft, glm::vec2 laneUpperRight) {
    if (player1) player1->OnResize(trackHeight, laneLowerLeft, laneUpperRight);
}

}
