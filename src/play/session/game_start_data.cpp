/*
 * Fills, copies and clears what a play starts from: the mode and rule set, the scene to return to,
 * and the local player's deck, song, clips and device settings. Init stores the launcher's values
 * and then reads the settings, but leaves the song, chart and clips alone. CopyFrom gives the
 * receiving object its own fields but the same referenced chart and clips, so closing one player
 * closes them for the other as well.
 */
#include "play/session/game_start_data.h"

#include "core/settings/app_settings.h"
#include "play/chart/seq_context_wrapper.h"

namespace Program::InGame {

namespace {
// Cell returns a reference, so a lane outside the range needs an object that outlives the call.
const PlayCell EmptyCell;
}

void GameStartData::PlayerInfo::Init(Ref<PlayGameInfo> info, const List<PlayCell>& deck, int64_t music,
                                     int32_t fails, int32_t objective) {
    // `info` is emptied here, so the steps below read the gameInfo member. It may be null, and the
    // missions then become defaults.
    gameInfo = std::move(info);
    musicCode = music;
    for (int lane = 0; lane < 4; ++lane) cells[lane] = deck.GetOrDefault(lane);
    for (int slot = 0; slot < 3; ++slot) {
        bonusMissions[slot] = gameInfo ? gameInfo->bonusMissions.GetOrDefault(slot) : PlayBonusMission{};
    }
    failCount = fails;
    objectiveScore = objective;
    if (gameInfo && gameInfo->gameMode == GameModeType::Rank && gameInfo->lifeScore) {
        objectiveLifeToScoreRate = *gameInfo->lifeScore;
    }
    SetGameOptions();
}

void GameStartData::PlayerInfo::SetGameOptions() {
    vfx = Core::AppSettings::VfxOn();
    screenReducePhase = Core::AppSettings::ScreenReductPhase();
    touchAssist = Core::AppSettings::TouchAssist();
    syncBgm = Core::AppSettings::SyncBgm();
    syncTouch = Core::AppSettings::SyncTouch();
}

// Copies field by field: a new field has to be added here too, or a session would start with its
// default value.
void GameStartData::PlayerInfo::CopyFrom(const PlayerInfo& target) {
    gameInfo = target.gameInfo;
    musicCode = target.musicCode;
    song = target.song;
    context = target.context;
    bgm = target.bgm;
    key = target.key;
    cells = target.cells;
    failCount = target.failCount;
    objectiveScore = target.objectiveScore;
    objectiveLifeToScoreRate = target.objectiveLifeToScoreRate;
    bonusMissions = target.bonusMissions;
    bonusMissionOutfit = target.bonusMissionOutfit;
    tutorialCode = target.tutorialCode;
    vfx = target.vfx;
    screenReducePhase = target.screenReducePhase;
    touchAssist = target.touchAssist;
    syncBgm = target.syncBgm;
    syncTouch = target.syncTouch;
}

void GameStartData::PlayerInfo::Close() {
    gameInfo = nullptr;
    if (context) context->Close();
    context = nullptr;
    if (bgm) bgm->Close();
    if (key) key->Close();
    bgm = key = nullptr;
    cells = {};
    bonusMissions = {};
}

float GameStartData::PlayerInfo::BgmStartTime() const {
    // With syncBgm at 0.25 and a start event at 2 seconds the result is 2.25; without a chart only
    // the offset, 0.25, remains.
    float start = static_cast<float>(syncBgm);
    if (context) start += context->BgmStartEvent().sec;
    return start;
}

const PlayCell& GameStartData::PlayerInfo::Cell(int lane) const {
    return lane >= 0 && lane < 4 ? cells[lane] : EmptyCell;
}

void GameStartData::SetReturnScene(std::string sceneType, std::any openArg) {
    returnSceneType = std::move(sceneType);
    returnOpenArg = std::move(openArg);
}

void GameStartData::SetGameMode(const PlayGameInfo& gameInfo) {
    gameMode = gameInfo.gameMode;
    inGameMode = InGameModeOf(gameInfo.gameMode, gameInfo.rankMode);
}

// Radadudir shares the ranked rule sets, so Convert gives RankChange there too. Health has no case
// of its own and reaches RankHp through the default.
InGameMode GameStartData::InGameModeOf(GameModeType gameMode, RankModeType rankMode) {
    switch (gameMode) {
        case GameModeType::Streaming: return InGameMode::Streaming;
        case GameModeType::Rank:
        case GameModeType::Radadudir:
            switch (rankMode) {
                case RankModeType::Score: return InGameMode::RankScore;
                case RankModeType::Convert: return InGameMode::RankChange;
                case RankModeType::Lucky: return InGameMode::RankLucky;
                default: return InGameMode::RankHp;
            }
        default: return InGameMode::Normal;
    }
}

void GameStartData::CopyFrom(const GameStartData& target) {
    returnSceneType = target.returnSceneType;
    returnOpenArg = target.returnOpenArg;
    gameMode = target.gameMode;
    inGameMode = target.inGameMode;
    myNickName = target.myNickName;
    matchNickName = target.matchNickName;
    // An existing player is filled in place, so references to it stay valid. If the target has no
    // player, this one keeps its values.
    if (!myPlayer) myPlayer = MakeRef<PlayerInfo>();
    if (target.myPlayer) myPlayer->CopyFrom(*target.myPlayer);
}

void GameStartData::Close() {
    if (myPlayer) myPlayer->Close();
    myPlayer = nullptr;
    returnOpenArg.reset();
}

}
