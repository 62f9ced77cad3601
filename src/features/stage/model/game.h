/*
 * Static getters and setters work on one shared instance, so what one page sets is what the next
 * one reads. A write stores the value as given, with no range check and no notice to anyone. The
 * clip is the one value that needs closing, which UnloadAll does, also when the singleton closes.
 */
#pragma once

#include "audio/sound/clip.h"
#include "content/domain/type/rank_types.h"
#include "content/domain/type/stage_types.h"
#include "core/services/internal_singleton.h"

namespace Program::Model::Service::Content {

class IInGameInfo;

/// The choices of the next play, kept across pages: the mode, the players, the rules and song, the sync offsets and
/// the switches. Each opening starts afresh.
class Game : public Core::InternalSingleton<Game> {
public:
    using GameModeType = Domain::Type::GameModeType;
    using RankModeType = Domain::Type::RankModeType;

    static GameModeType GameMode() { return Singleton().gameMode; }
    static void SetGameMode(GameModeType value) { Singleton().gameMode = value; }
    static RankModeType RankMode() { return Singleton().rankMode; }
    static void SetRankMode(RankModeType value) { Singleton().rankMode = value; }
    // Refers to the stored field itself, so a later SetNickname changes what the caller sees; copy
    // it to keep the old value.
    static const std::optional<std::string>& Nickname() { return Singleton().nickname; }
    static void SetNickname(std::optional<std::string> value) { Singleton().nickname = std::move(value); }
    static int64_t OpponentUserId() { return Singleton().opponentUserId; }
    static void SetOpponentUserId(int64_t value) { Singleton().opponentUserId = value; }
    static const std::optional<std::string>& OpponentNickname() { return Singleton().opponentNickname; }
    static void SetOpponentNickname(std::optional<std::string> value) { Singleton().opponentNickname = std::move(value); }
    static const Ref<IInGameInfo>& SelectGame() { return Singleton().selectGame; }
    static void SetSelectGame(Ref<IInGameInfo> value) { Singleton().selectGame = std::move(value); }
    static float MusicSyncOffset() { return Singleton().musicSyncOffset; }
    static void SetMusicSyncOffset(float value) { Singleton().musicSyncOffset = value; }
    static float TouchSyncOffset() { return Singleton().touchSyncOffset; }
    static void SetTouchSyncOffset(float value) { Singleton().touchSyncOffset = value; }
    static bool IsAutoPlay() { return Singleton().isAutoPlay; }
    static void SetIsAutoPlay(bool value) { Singleton().isAutoPlay = value; }
    static bool OnGuideView() { return Singleton().onGuideView; }
    static void SetOnGuideView(bool value) { Singleton().onGuideView = value; }
    static const Ref<Vorl::Extension::Clip>& Bgm() { return Singleton().bgm; }
    // Replaces the reference without calling Close on the clip held before; UnloadAll closes just
    // the clip held when it is called.
    static void SetBgm(Ref<Vorl::Extension::Clip> value) { Singleton().bgm = std::move(value); }
    /// Closes and forgets the clip that is held.
    static void UnloadAll();

    // These two have no static accessors and are read and written on the instance.
    int64_t MatchScore = 0;
    int64_t MusicCode = 0;

private:
    // UnloadAll goes through Singleton(), so the instance must still be reachable while this runs.
    void CloseSingleton() override { UnloadAll(); }

    GameModeType gameMode = GameModeType::Normal;
    RankModeType rankMode = RankModeType::Health;
    // Without a value until one is set, which differs from an empty name.
    std::optional<std::string> nickname;
    int64_t opponentUserId = 0;
    std::optional<std::string> opponentNickname;
    Ref<IInGameInfo> selectGame;
    float musicSyncOffset = 0;
    float touchSyncOffset = 0;
    bool isAutoPlay = false;
    bool onGuideView = false;
    // Null while no clip is held, which UnloadAll tests first.
    Ref<Vorl::Extension::Clip> bgm;
};

}
