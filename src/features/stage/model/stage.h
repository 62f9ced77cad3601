/*
 * Splits a story stage in two: Stage holds the fixed data of the sheet and offers it to a play
 * through IInGameInfo, while StageItem holds what the player reached on it and talks to the
 * server. Each has a nested Service with a map by stage code, which the static lookups read.
 * StageItem passes questions about the rules on to its Stage. Both test for dropped data and
 * answer with fallbacks, so a Ref that outlives Dispose() can still be asked. The running session
 * belongs to StageItem's service and not to an item, so there is one at a time.
 */
#pragma once

#include <set>

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/entity/stage_entities.h"
#include "content/domain/type/family_type.h"
#include "features/player/model/obtaining_item.h"
#include "features/stage/model/play_rules.h"
#include "net/transport/http_response.h"

namespace Program::Model::Service::Content {

// Named here only as the target of a Ref, so a declaration is enough; the source file includes the
// full types before it calls them.
class Chapter;
class ChapterItem;
class Music;

/// A story stage: one song under fixed rules in a map of a chapter. It is also the rules of its play.
class Stage : public Core::ContentsSingleton<Stage>, public IInGameInfo, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    using DifficultType = Domain::Type::DifficultType;
    using FamilyType = Domain::Type::FamilyType;
    static constexpr const char* BasePath = "stage/";
    static constexpr const char* StoryPath = "story/";

    explicit Stage(Ref<Domain::Asset::StageData> row);

    static int DataCount();
    static List<Ref<Stage>> Datas();
    static Ref<Stage> GetData(int64_t code);

    // The row is null after Dispose(), which is why this and the getters below test it. Here the
    // fallback is -1, for most others 0.
    int64_t Code() const override { return assetModel ? assetModel->code : -1; }
    int32_t StageNumber() const { return assetModel ? assetModel->index : 0; }
    Domain::TextId TitleCode() const { return assetModel ? assetModel->title : 0; }
    GameModeType GameMode() const override { return GameModeType::Normal; }
    double NoteDrop() const override { return assetModel ? assetModel->noteDrop : 0; }
    int32_t MissPenalty() const override { return assetModel ? assetModel->missPenalty : 0; }
    int32_t MinLife() const override { return assetModel ? assetModel->minLife : 0; }
    int32_t UseGimmick() const { return assetModel ? assetModel->useGimmick : 0; }
    int32_t ClearType() const { return assetModel ? assetModel->clearType : 0; }
    int32_t ClearValue() const { return assetModel ? assetModel->clearValue : 0; }
    // Null if no chapter was found when the stage was built. ChapterId() reads the row and does
    // not depend on that lookup.
    const Ref<Content::Chapter>& GetChapter() const { return chapter; }
    int64_t ChapterId() const { return assetModel ? assetModel->chapterId : 0; }
    /// The song's code.
    int64_t GetMusic() const { return assetModel ? assetModel->music : 0; }
    int32_t MusicDifficult() const override { return assetModel ? assetModel->musicDifficult : 0; }
    DifficultType GetDifficultType() const { return assetModel ? assetModel->stageDifficult : DifficultType::None; }
    /// The chapter's; -1 without a chapter.
    int32_t LimitedAutoBalance() const override;
    // Fixed for story stages, like the grade below; neither comes from the row.
    RankModeType RankMode() const override { return RankModeType::Health; }
    int32_t Grade() const override { return -1; }
    int64_t LocationStory() const { return assetModel ? assetModel->locationStory : 0; }
    std::string StoryAssetBundle() const { return assetModel ? assetModel->storyAssetBundle : std::string(); }
    List<Ref<BonusMission>> BonusMissions() const override { return bonusMissions; }
    // A reference into the stage: it must not outlive the stage, and Dispose() empties the set
    // behind it.
    const std::set<FamilyType>& AppearFamilySet() const { return appearFamilySet; }
    std::array<double, 4> FamilyProbs() const override { return familyProbs; }
    /// The fraction of notes of that family; 0 outside Health to Lucky.
    double GetFamilyProb(FamilyType familyType) const;
    Ref<GimmickGroup> GimmickGroupModel() const override { return gimmickGroupModel; }
    // Null for a stage whose row names no story bundle.
    const Ref<CdnHelper::CdnAssetBundle>& StoryBundle() const { return storyBundle; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    /// None outside the missions.
    Ref<BonusMission> GetBonusMission(int index) const { return bonusMissions.GetOrDefault(index); }
    void Dispose();

private:
    // Set by the constructor and dropped by Dispose(), so null means disposed.
    Ref<Domain::Asset::StageData> assetModel;
    Ref<Content::Chapter> chapter;
    Ref<GimmickGroup> gimmickGroupModel;
    List<Ref<BonusMission>> bonusMissions;
    // Indexed by the numeric FamilyType, as fractions of 1.
    std::array<double, 4> familyProbs{};
    // Derived once from familyProbs: fractions of 0.5, 0.5, 0 and 0 leave the first two families
    // in it.
    std::set<FamilyType> appearFamilySet;
    // Also added to cdnContents, so the stage's download covers it.
    Ref<CdnHelper::CdnAssetBundle> storyBundle;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

// Holds the stages between opening and closing. Opening reads the sheet, so the rows must be
// loaded by then.
class Stage::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<Stage>> map;
    // Made together with the service, but it knows the stages only once OpenSingleton() has called
    // Init() with a source that lists the map.
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Stage>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Stage>>("Stage");
};

/// The player's progress on one stage, and the three server calls of a story play.
class StageItem : public Core::ContentsSingleton<StageItem> {
    friend InternalSingleton;
    class Service;

public:
    using OpenType = Domain::Type::OpenType;
    using DifficultType = Domain::Type::DifficultType;
    using SessionEntity = Domain::Entity::StageGameSessionEntity;
    using ScoreEntity = Domain::Entity::StageGameScoreEntity;

    // Each mission has its own bit, so one number holds the whole set: 5 means the first and the
    // third. GetMissionFlag() turns the indexes 0, 1 and 2 into 1, 2 and 4.
    static constexpr int32_t AchieveFirst = 1;
    static constexpr int32_t AchieveSecond = 2;
    static constexpr int32_t AchieveThird = 4;
    // The bits do not overlap, so the sum, 7, is the full set. SetEntity() stops merging at this
    // value; a further flag would have to enter the sum, GetMissionFlag() and the loop there.
    static constexpr int32_t AchieveAll = AchieveFirst + AchieveSecond + AchieveThird;

    // What callbacks get in place of the raw status. EXCEPT stands for every status without a case
    // of its own and also for failures found before sending, such as an unknown stage.
    enum class HttpResult {
        OK,
        EXCEPT,
        NOT_ENOUGH_TICKET,
        NOT_EXISTS_GAME_SESSION,
        NO_AVAILABLE_STAGE,
        NO_AVAILABLE_STAGE_REWARD,
        INVALID_GAME_SESSION
    };
    using ObtainTransaction = Ref<ObtainingItem::ObtainTransaction>;
    using Callback = Delegate<void(HttpResult)>;
    using CompleteCallback = Delegate<void(HttpResult, ObtainTransaction)>;

    // Needs a non-null stage, as it asks it for its music at once.
    explicit StageItem(Ref<Stage> stage);

    static int DataCount();
    static List<Ref<StageItem>> Datas();
    static Ref<StageItem> GetData(int64_t code);
    /// The play that was started and not completed yet; none between plays.
    static Ref<SessionEntity> Session();

    static bool IsTutorialStage_Skill(int64_t code);
    static bool IsTutorialStage_LongNote(int64_t code);
    static bool IsTutorialStage_Clothes_Mission(int64_t code);
    static bool IsTutorialStage_Gimmick_Surprise(int64_t code);

    // Has to succeed before HttpComplete(), which sends nothing without a session.
    static void HttpStart(int64_t stageId, Callback callback);
    /// One mission value per bonus mission, as the play measured it.
    static void HttpComplete(int32_t score, const List<double>& missionValues, int32_t gimmickGold,
                             CompleteCallback callback);
    // Changes the client's items on success, but not the item's progress or the session.
    static void HttpRevive(Callback callback);
    /// The result of a reply's status.
    static HttpResult GetHttpResult(int32_t status);

    const Ref<Content::Stage>& GetStage() const { return stage; }
    int64_t Code() const { return stage ? stage->Code() : -1; }
    int32_t StageNumber() const { return stage ? stage->StageNumber() : 0; }
    Domain::TextId TitleCode() const { return stage ? stage->TitleCode() : 0; }
    double NoteDrop() const { return stage ? stage->NoteDrop() : 0; }
    int32_t MissPenalty() const { return stage ? stage->MissPenalty() : 0; }
    int32_t UseGimmick() const { return stage ? stage->UseGimmick() : 0; }
    int32_t ClearType() const { return stage ? stage->ClearType() : 0; }
    int32_t ClearValue() const { return stage ? stage->ClearValue() : 0; }
    DifficultType GetDifficultType() const { return stage ? stage->GetDifficultType() : DifficultType::None; }
    int32_t MusicDifficult() const { return stage ? stage->MusicDifficult() : 0; }
    /// Looked up on each call.
    Ref<ChapterItem> GetChapterItem() const;
    int32_t AchievementCount() const { return achievementCount; }
    int32_t MissionClear() const { return missionClear; }
    int32_t Score() const { return score; }
    OpenType OpenState() const { return openState; }
    OpenType OldOpenState() const { return oldOpenState; }
    const Ref<Content::Music>& GetMusic() const { return music; }
    // Inside this class the name BonusMission means this method, so the type in the body needs the
    // Content:: in front.
    List<Ref<BonusMission>> BonusMission() const { return stage ? stage->BonusMissions() : List<Ref<Content::BonusMission>>(); }
    // Returned by value, unlike in Stage, because without a stage there is no set to refer to.
    std::set<Stage::FamilyType> AppearFamilySet() const { return stage ? stage->AppearFamilySet() : std::set<Stage::FamilyType>(); }
    double GetColorProb(Stage::FamilyType familyType) const { return stage ? stage->GetFamilyProb(familyType) : 0; }

    // Both kinds of entity go through the same merge, so applying one twice, or an older one late,
    // cannot lower the missions or the score.
    void SetEntity(const SessionEntity& entity) { SetEntity(entity.missionClear, entity.score); }
    void SetEntity(const ScoreEntity& entity) { SetEntity(entity.missionClear, entity.score); }
    /// Adds the new mission bits, keeps the better score and clears the stage.
    void SetEntity(int32_t newMissionClear, int32_t newScore);
    bool GetMissionCleared(int index) const { return GetMissionCleared(missionClear, index); }
    // Works on any value, also one not yet merged into an item: for 5, index 1 gives false and
    // index 2 gives true.
    static bool GetMissionCleared(int32_t value, int index) { return (value & GetMissionFlag(index)) != 0; }
    static int32_t GetMissionFlag(int index);
    void SetState(OpenType state);
    void Dispose();

private:
    // One attempt of HttpComplete(); retryCount is the number of automatic repeats still allowed
    // after it.
    static void Complete(int32_t score, List<double> missionValues, int32_t gimmickGold, CompleteCallback callback,
                         int32_t retryCount);
    static void PrepareErrorPolicy();

    Ref<Content::Stage> stage;
    Ref<Content::Music> music;
    // A set of the Achieve bits, from 0 to AchieveAll.
    int32_t missionClear = 0;
    // The number of bits set in missionClear, recounted by SetEntity() whenever it merges: 5 gives
    // 2.
    int32_t achievementCount = 0;
    int32_t score = 0;
    OpenType openState = OpenType::Lock;
    // The state before the last SetState(), so that a change can be told from the current state.
    OpenType oldOpenState = OpenType::Lock;
};

// Holds one item per loaded stage. It must be opened after Stage, because its map is filled from
// the stages present at that moment.
class StageItem::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<StageItem>> map;
    // Set by a successful start. A successful completion or a final refusal clears it, while a
    // rejected session stays here for the repeats.
    Ref<SessionEntity> session;
    // These codes are 0 until OpenSingleton() reads them from the config; the IsTutorialStage
    // methods compare with them.
    int64_t Tutorial_Skill_Ez = 0, Tutorial_Skill_Nm = 0, Tutorial_Skill_Hd = 0;
    int64_t Tutorial_Long_Ez = 0, Tutorial_Long_Nm = 0, Tutorial_Long_Hd = 0;
    int64_t Tutorial_Clothes_Ez = 0, Tutorial_Clothes_Nm = 0, Tutorial_Clothes_Hd = 0;
    int64_t Tutorial_Gimmick_Surprise_Ez = 0, Tutorial_Gimmick_Surprise_Nm = 0, Tutorial_Gimmick_Surprise_Hd = 0;
};

}
