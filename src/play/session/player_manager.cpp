/*
 * Ties the data manager, which holds the clock and the play's state, to the judge, which runs on
 * that clock. Open builds both and has to come before playing, pausing or reviving. Play, Stop and
 * OnUpdate move the clock first and then turn to the judge. In a ranked play Pause leaves the
 * clock alone, and Resume jumps ahead by the time spent away.
 */
#include "play/session/player_manager.h"

#include "net/net_time.h"
#include "play/session/play_services.h"
#include "play/skills/cell_skill_rules.h"
#include "runtime/time/clock.h"

namespace Program::InGame {

namespace {
float RealTime() { return float(Clock::ElapsedSeconds()); }
}

void PlayerManager::Open(Ref<GameStartData> startData, Ref<ITouchSource> touches, Ref<ISkillRules> rules) {
    dataManager = MakeRef<InGame::DataManager>();
    judge = MakeRef<JudgeManager>();
    std::optional<AutobalanceValues> autobalance;
    const GameStartData::PlayerInfo& player = *startData->myPlayer;
    if (const Ref<IPlayServices>& services = PlayServices::Get(); services && player.gameInfo) {
        autobalance = services->FindAutobalance(player.failCount, player.gameInfo->limitedAutoBalance);
    }
    // The start data is handed over here, so the autobalance lookup has to read the player before
    // this call.
    dataManager->Open(std::move(startData), autobalance, std::move(touches));
    // The cells' own rules unless the caller brings others.
    judge->Open(Ref(this), rules ? std::move(rules) : Ref<ISkillRules>(MakeRef<CellSkillRules>()));
    pauseTime = 0;
}

void PlayerManager::Close() {
    if (dataManager) dataManager->Close();
    if (judge) judge->Close();
    dataManager = nullptr;
    judge = nullptr;
}

bool PlayerManager::IsRank() const { return dataManager->StartData()->gameMode == GameModeType::Rank; }

void PlayerManager::Play() {
    dataManager->Result()->SetStartTime(Core::NetTime::Time());
    dataManager->Time()->Play();
    judge->OnPlayStart();
}

void PlayerManager::Stop() {
    dataManager->Time()->Stop();
    judge->OnPlayEnd();
}

bool PlayerManager::IsPaused() const { return dataManager && dataManager->Time()->IsPaused(); }

void PlayerManager::Pause() {
    if (IsRank()) {
        pauseTime = RealTime();
        return;
    }
    dataManager->Time()->Pause();
    judge->OnPlayPuase();
}

void PlayerManager::Resume(double rewindTime) {
    const Ref<TimeController>& time = dataManager->Time();
    if (IsRank()) {
        // Paused at real time 100 and resumed at 105, a clock that reads 40 jumps to 45. The
        // rewind does not apply here.
        time->JumpToTime(time->Elapsed() + (RealTime() - pauseTime));
        return;
    }
    DynamicData& state = *dataManager->Dynamic();
    if (state.feverStatus() == FeverStatus::SuperFever) {
        // Adds three decrease steps to the gauge: a step of 0.1 gives 0.3. The 3.0 is fixed and
        // does not follow rewindTime, so a caller with another rewind gets the same amount.
        state.feverGauges[size_t(FeverStatus::SuperFever)] += dataManager->Static()->gaugeDecStepSuperFever * 3.0;
    }
    time->Resume(rewindTime);
}

// Declining only records the choice. Accepting resumes before the switch to SuperFever, so the
// gauge bonus in Resume applies only to a player who was already in it. The bonus below is added
// after the switch, for every accepted revive.
void PlayerManager::Revive(bool isRevive) {
    GameResult::ReviveInfo& revive = dataManager->Result()->Revive();
    revive.reviveDeclined = !isRevive;
    if (!isRevive) return;
    if (IsPaused()) Resume(3.0);
    DynamicData& state = *dataManager->Dynamic();
    state.hp = state.avHpMax.Value();
    ++revive.reviveCount;
    judge->OnChangeFeverStatus(dataManager->Time()->Elapsed(), FeverStatus::SuperFever, nullptr, true);
    state.feverGauges[size_t(FeverStatus::SuperFever)] += dataManager->Static()->gaugeDecStepSuperFever * 3.0;
}

void PlayerManager::OnUpdate() {
    const Ref<TimeController>& time = dataManager->Time();
    time->OnUpdate();
    // The judge runs only while the clock plays, and on the time just updated.
    if (time->IsPlaying()) judge->OnUpdate(time->Elapsed());
}

void PlayerManager::OnProcessResumeRank(double deltaTime) {
    const Ref<TimeController>& time = dataManager->Time();
    time->JumpToTime(time->Elapsed() + deltaTime);
    judge->OnProcessResumeRank(deltaTime);
}

void PlayerManager::OnResize(double trackHeight, glm::vec2 laneLowerLeft, glm::vec2 laneUpperRight) {
    if (!dataManager) return;
    dataManager->Static()->areaInfo.OnResize(trackHeight, dataManager->Notes()->NoteDropTime());
    dataManager->Inputs()->OnResize(laneLowerLeft, laneUpperRight);
}

}
