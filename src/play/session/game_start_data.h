#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "audio/sound/clip.h"
#include "content/domain/type/family_type.h"
#include "content/domain/type/rank_types.h"
#include "content/domain/type/stage_types.h"
#include "content/domain/type/tutorial_code.h"
#include "play/rules/skill.h"
#include "runtime/list.h"

namespace Program::InGame {

class SeqContextWrapper;

using GameModeType = Model::Domain::Type::GameModeType;
using RankModeType = Model::Domain::Type::RankModeType;
using TutorialCode = Model::Domain::Type::TutorialCode;

/// The rule set of a play, derived from its mode.
enum class InGameMode { Normal, Streaming, RankHp, RankScore, RankChange, RankLucky };

/// A song as the play reads it: where its installed audio file and its charts are, by difficulty.
struct PlaySong : Object {
    int64_t code = -1;
    int64_t playBackTime = 0; // milliseconds
    std::string audioUri;
    List<std::string> chartUris;
};

/// A cell that plays a lane. A lane may stay empty: it has no HP, no score and no skill.
struct PlayCell {
    int64_t code = -1;
    int32_t hp = 0;
    int32_t score = 0;
    Ref<Model::Service::Content::Skill> skill;

    /// The skill's family; Normal without a skill.
    Model::Domain::Type::FamilyType Family() const {
        return skill ? skill->FamilyType() : Model::Domain::Type::FamilyType::Normal;
    }
};

/// A bonus mission of a story stage, and whether it was cleared in an earlier play.
struct PlayBonusMission {
    int64_t code = -1;
    Model::Service::Content::CellSkill::SkillCheckTiming checkTiming;
    Model::Service::Content::CellSkill::SkillCondition condition;
    bool alreadyClear = false;
};

/// One piece of clothing that the heroine wears for a story stage's bonus missions.
struct PlayClothes {
    int64_t code = -1;
    /// Hair 0 to full set 7.
    int32_t part = -1;
    bool isDefault = false;
    int32_t style = 0;
    int64_t hashTag1 = -1;
    int64_t hashTag2 = -1;
};

/// A gimmick that a play may mix into its notes, as its row gives it.
struct PlayGimmick {
    int64_t code = -1;
    Model::Domain::Type::GimmickType type = Model::Domain::Type::GimmickType::Gold;
    double prob = 0;
    double increaseValue = 0;
    int32_t maxCount = 0;
    /// The chance that a Question turns out good.
    double goodProb = 0;
};

/// The gimmicks of the early and of the later part of a song; a place that names none stays empty.
struct PlayGimmickGroup {
    int64_t code = -1;
    std::array<std::optional<PlayGimmick>, 3> early{};
    std::array<std::optional<PlayGimmick>, 3> later{};
};

/// The parameters of one play, whichever mode starts it; the launching side fills it from its own rows.
struct PlayGameInfo : Object {
    int64_t code = 0;
    GameModeType gameMode = GameModeType::Normal;
    int32_t musicDifficult = 0;
    double noteDrop = 0;
    int32_t missPenalty = 0;
    int32_t minLife = 0;
    /// Health, Score, Convert and Lucky.
    List<double> familyProbs;
    int32_t limitedAutoBalance = 0;
    List<PlayBonusMission> bonusMissions;
    RankModeType rankMode = RankModeType::Health;
    int32_t grade = 0;
    /// The share of a ranked opponent's score that is life score, when the rules are a ranked match's balance row.
    std::optional<double> lifeScore;
    /// None when the rules mix no gimmicks in.
    std::optional<PlayGimmickGroup> gimmickGroup;
};

/// Everything a play needs before it starts. The play works on a copy.
class GameStartData : public Object {
public:
    /// The local player's side of a play.
    class PlayerInfo : public Object {
    public:
        void Init(Ref<PlayGameInfo> gameInfo, const List<PlayCell>& cells, int64_t musicCode, int32_t failCount,
                  int32_t objectiveScore);
        /// Copies the device settings.
        void SetGameOptions();
        /// The chart and the clips are shared, not copied.
        void CopyFrom(const PlayerInfo& target);
        void Close();
        /// The chart second at which the song starts: the chart's song-start event plus the player's offset.
        float BgmStartTime() const;
        /// Empty for an empty lane or one outside 0 to 3.
        const PlayCell& Cell(int lane) const;

        Ref<PlayGameInfo> gameInfo;
        int64_t musicCode = -1;
        Ref<PlaySong> song;
        Ref<SeqContextWrapper> context;
        Ref<Vorl::Extension::Clip> bgm;
        Ref<Vorl::Extension::Clip> key;
        std::array<PlayCell, 4> cells{};
        int32_t failCount = 0;
        int32_t objectiveScore = 0;
        double objectiveLifeToScoreRate = 0;
        std::array<PlayBonusMission, 3> bonusMissions{};
        /// The outfit chosen for the bonus missions, in the order the dress room lists it; none when no outfit is set.
        /// A story stage's launcher fills it from the dress room's bonus-mission slot.
        std::optional<List<PlayClothes>> bonusMissionOutfit;
        TutorialCode tutorialCode = TutorialCode::CREATE_ACCOUNT;
        bool vfx = true;
        int32_t screenReducePhase = 2;
        bool touchAssist = true;
        double syncBgm = 0;
        double syncTouch = 0;
    };

    GameStartData() : myPlayer(MakeRef<PlayerInfo>()) {}

    void SetReturnScene(std::string sceneType, std::any openArg);
    /// The mode and the rule set that follows from it.
    void SetGameMode(const PlayGameInfo& gameInfo);
    /// The rule set of a mode; `rankMode` counts for the ranked and concert modes only.
    static InGameMode InGameModeOf(GameModeType gameMode, RankModeType rankMode);
    /// Creates the player when missing.
    void CopyFrom(const GameStartData& target);
    void Close();

    std::string returnSceneType = "Stage";
    std::any returnOpenArg;
    GameModeType gameMode = GameModeType::Normal;
    InGameMode inGameMode = InGameMode::Normal;
    Ref<PlayerInfo> myPlayer;
    std::string myNickName;
    std::string matchNickName;
};

}
