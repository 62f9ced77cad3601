#pragma once

#include <array>
#include <set>

#include "content/domain/entity/stage_entities.h"
#include "content/cdn/cdn_object.h"
#include "content/domain/type/stage_types.h"
#include "content/domain/type/text_id.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"

namespace Program::Model::Service::Content {

class Cell;
class Chapter;
class MapItem;
class ParcelBox;
class StageItem;

/// The player's progress on one chapter: its state, its three maps' progress and its trophies; and the chapter calls.
class ChapterItem : public Core::ContentsSingleton<ChapterItem> {
    friend InternalSingleton;
    class Service;

public:
    using OpenType = Domain::Type::OpenType;
    using DifficultType = Domain::Type::DifficultType;
    using ScoreEntity = Domain::Entity::StageGameScoreEntity;

    enum class HttpResult { OK, EXCEPT, NO_AVAILABLE_TROPHY_REWARD };
    using Callback = Delegate<void(HttpResult)>;

    /// Per chapter: how far the unlocking of each map's stages has been shown, and the story scenes watched.
    struct ChapterStatus {
        std::array<int32_t, 3> LastOpenStageNumbers{};
        std::array<bool, 5> WatchStories{};
    };

    /// What the client remembers of the signed-in player's chapters between sessions, in "data/clc.json".
    class LocalCache : public Object {
    public:
        static constexpr const char* FileName = "data/clc.json";

        /// Only the signed-in player's own file counts.
        void Load();
        void Save() const;

        ChapterStatus& GetStatus(int64_t code);
        int32_t GetLastOpenIndex(int64_t code, int32_t mapIndex);
        void SetLastOpenIndex(int64_t code, int32_t mapIndex, int32_t stageNumber);
        void SetStreakLoseCount(int64_t code, bool clear);
        int32_t GetStreakLoseCount(int64_t code);
        /// `watched` false leaves the scene owed again, as it was before it opened.
        void SetWatchStories(int64_t code, int32_t index, bool watched = true);
        bool GetWatchStories(int64_t code, int32_t index);

        int32_t LastSelectedChapterNumber() const { return lastSelectedChapterNumber; }
        int32_t LastSelectedDifficult() const { return lastSelectedDifficult; }
        int32_t LastSelectedStageIndex() const { return lastSelectedStageIndex; }
        void SetLastSelected(int32_t chapterNumber, int32_t difficult, int32_t stageIndex);
        void SetLastSelectedChapterNumber(int32_t value) { lastSelectedChapterNumber = value; }
        void SetLastSelectedDifficult(int32_t value) { lastSelectedDifficult = value; }
        void SetLastSelectedStageIndex(int32_t value) { lastSelectedStageIndex = value; }
        /// -1 when that chapter is gone.
        int64_t LastSelectedChapterCode() const;
        /// -1 when that stage is gone.
        int64_t LastSelectedStageCode() const;

    private:
        /// A chapter or difficulty that the content no longer has gives way to the first.
        void KeepSelectionInContent();

        OrderedMap<int64_t, ChapterStatus> map;
        OrderedMap<int64_t, int32_t> streakLoseCountMap;
        int32_t lastSelectedChapterNumber = 1;
        int32_t lastSelectedDifficult = 0;
        int32_t lastSelectedStageIndex = -1;
    };

    explicit ChapterItem(Ref<Content::Chapter> chapter);

    static int DataCount();
    static const List<Ref<ChapterItem>>& Datas();
    static Ref<ChapterItem> GetData(int64_t code);
    static Ref<ChapterItem> GetDataAtDataIndex(int index);
    static Ref<ChapterItem> GetDataAtChapterNumber(int32_t number);
    /// The chapter last played, as the cache remembers it; none when it is gone.
    static Ref<ChapterItem> GetLastSelectedData();
    /// The stages of that difficulty in the chapter last played; -1 when the chapter or the map is gone.
    static int GetStageCountAtLastSelectedMap(DifficultType levelType);
    static Ref<ChapterItem> GetNextData(int64_t code, bool next);
    static LocalCache& Cache();
    /// The number of the last chapter that the player may enter; -1 until the server has told.
    static int32_t AccessibleLastChapterNumber();
    static void SetAccessibleLastChapterNumber(int32_t number);
    /// The chapter that the story mode leads into: the last one that the player may enter (past the last chapter the
    /// server counts one more than there are) while the stage page has yet to show its opening, and otherwise the
    /// chapter last played; the first when neither is there.
    static int32_t StoryChapterNumber();
    static int32_t TotalTrophyCount();

    /// A stage cleared for the first time refreshes its map, and its chapter once the map is cleared.
    static void RefreshState(const StageItem& stageItem);
    /// "getLastChapterIndex" and "getTrophyCount" together; calls back once both have answered.
    static void HttpGetMyChapterData(Callback callback);
    /// The scores of the chapter and of its neighbours that have not been fetched yet.
    static void HttpGetScoresTogether(int64_t chapterCode, Callback callback);
    static void HttpGetScores(const List<int64_t>& chapterIds, Callback callback);
    static void HttpTakeTrophyReward(int64_t trophyCode, Callback callback);
    static HttpResult GetHttpResult(int32_t status);

    int64_t Code() const;
    const Ref<Content::Chapter>& GetChapter() const { return chapter; }
    int32_t ChapterNumber() const;
    Domain::TextId LocaleTitle() const;
    int32_t LimitedAutoBalance() const;
    int MapCount() const;
    Ref<CdnHelper::CdnSprite> CdnThumbnail() const;
    /// None without a chapter.
    const List<Ref<Cell>>* ObtainableCells() const;
    const List<Ref<ParcelBox>>* ObtainableBoxes() const;
    Ref<MapItem> GetMapItemAtLevel(DifficultType levelType) const { return mapItems.GetOrDefault(levelType); }
    /// The map exists and is not locked.
    bool IsAccessibleMapAtLevel(DifficultType levelType) const;
    /// From 0; none when the map or the stage is missing.
    Ref<StageItem> GetStageItemAtDataIndex(DifficultType levelType, int index) const;
    Ref<StageItem> GetStageItemAtStageNumber(DifficultType levelType, int number) const {
        return GetStageItemAtDataIndex(levelType, number - 1);
    }
    /// 0 when the map is missing.
    int GetStageCountAtMap(DifficultType levelType) const;
    int GetClearedStageCountAtMap(DifficultType levelType) const;
    int GetAllStageCount() const;
    OpenType OpenState() const { return openState; }
    OpenType OldOpenState() const { return oldOpenState; }
    bool IsDirty() const { return isDirty; }
    /// Reading clears it.
    bool IsFirstOpen();
    int32_t TrophyCount() const;
    bool HasOpenEvent() const;
    int GetAllClearedStageCount() const;

    void SetState(OpenType state);
    void RefreshState();
    /// The scores of this chapter's stages from the server.
    void SetEntity(const List<Ref<ScoreEntity>>& entities);
    void AchieveTropy(const StageItem& stageItem);
    void Dispose();

private:
    static void PrepareErrorPolicy();

    Ref<Content::Chapter> chapter;
    int32_t trophyCount = 0;
    std::set<int32_t> achieveTrophyStages;
    OrderedMap<DifficultType, Ref<MapItem>> mapItems;
    OpenType openState = OpenType::Lock;
    OpenType oldOpenState = OpenType::Lock;
    bool isDirty = true;
    bool isFirstOpen = false;
};

class ChapterItem::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, ChapterItem> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    void InitFirstChapter();

    OrderedMap<int32_t, Ref<ChapterItem>> chapterIndexMap;
    Ref<LocalCache> cache = MakeRef<LocalCache>();
    int32_t accessibleLastChapterNumber = -1;

protected:
    bool SortComparison(const ChapterItem& left, const ChapterItem& right) const override {
        return left.Code() < right.Code();
    }
};

}
