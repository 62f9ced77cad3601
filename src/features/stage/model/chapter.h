#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/chapter_data.h"
#include "content/domain/type/stage_types.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

class Cell;
class ParcelBox;
class Stage;

/// The stages of one difficulty of a chapter, in the order of their numbers.
class Map : public Object {
public:
    using DifficultType = Domain::Type::DifficultType;

    Map(int64_t code, int64_t chapterCode, DifficultType levelType)
        : code(code), chapterCode(chapterCode), mapLevelType(levelType) {}

    int64_t Code() const { return code; }
    int64_t ChapterCode() const { return chapterCode; }
    DifficultType LevelType() const { return mapLevelType; }
    /// 0, with a client error, for a map that never had a stage.
    int StageCount() const;
    /// None outside the stages.
    Ref<Stage> GetStageAtIndex(int index) const;
    List<Ref<Stage>> GetSortedIndex() const;
    /// Where the player goes on in this map: the first stage not cleared, but the last cleared one when that one is
    /// still locked, and the last stage when all are cleared.
    Ref<Stage> GetLastOpendStage() const;
    /// The number of leading stages that are not locked; -1 without stages.
    int GetLastOpendStageIndex() const;
    void AddStage(const Ref<Stage>& stage);
    void Dispose();

private:
    int64_t code = 0;
    int64_t chapterCode = 0;
    DifficultType mapLevelType = DifficultType::Easy;
    std::optional<List<Ref<Stage>>> stages;
};

/// A chapter of the story: three maps, one per difficulty, and its thumbnail.
class Chapter : public Core::ContentsSingleton<Chapter>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    using DifficultType = Domain::Type::DifficultType;
    static constexpr const char* BasePath = "chapter/";

    explicit Chapter(Ref<Domain::Asset::ChapterData> row);

    static int DataCount();
    /// In the order of the codes.
    static const List<Ref<Chapter>>& Datas();
    static Ref<Chapter> GetData(int64_t code);
    static Ref<Chapter> GetDataAtDataIndex(int index);
    static Ref<Chapter> GetDataAtChapterNumber(int32_t number);
    /// The chapter after (or before) that one, by number; none past either end.
    static Ref<Chapter> GetNextData(int64_t code, bool next);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int32_t ChapterNumber() const { return assetModel ? assetModel->chapterIndex : 0; }
    Domain::TextId LocaleTitle() const { return assetModel ? assetModel->title : 0; }
    int32_t LimitedAutoBalance() const { return assetModel ? assetModel->limitedAutoBalance : 0; }
    int64_t Location() const { return assetModel ? assetModel->location : 0; }
    std::string ThumbnailString() const { return assetModel ? assetModel->thumbnail : std::string(); }
    int MapCount() const { return maps.Count(); }
    const Ref<CdnHelper::CdnSprite>& CdnThumbnail() const { return cdnThumbnail; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    /// None for a difficulty without a map.
    Ref<Map> GetMapAtLevel(DifficultType levelType) const { return maps.GetOrDefault(levelType); }
    /// Into the map of the stage's difficulty.
    void AddStage(const Ref<Stage>& stage);
    void AddCell(const Ref<Cell>& cell);
    /// The cells that playing the chapter unlocks, by grade.
    const List<Ref<Cell>>& ObtainableCells();
    void AddBox(const Ref<ParcelBox>& box);
    /// The parcel boxes that the chapter's information lists, by grade.
    const List<Ref<ParcelBox>>& ObtainableBoxes();
    void Dispose();

private:
    /// Maps are numbered across all chapters, and on when the service opens again.
    static inline int64_t mapInstId = 0;

    Ref<Domain::Asset::ChapterData> assetModel;
    OrderedMap<DifficultType, Ref<Map>> maps;
    List<Ref<Cell>> obtainableCells;
    bool sortCells = true;
    List<Ref<ParcelBox>> obtainableBoxes;
    bool sortBoxes = true;
    Ref<CdnHelper::CdnSprite> cdnThumbnail;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class Chapter::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, Chapter> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int32_t, Ref<Chapter>> chapterNumberMap;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Chapter>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Chapter>>("Chapter");

protected:
    bool SortComparison(const Chapter& left, const Chapter& right) const override {
        return left.Code() < right.Code();
    }
};

}
