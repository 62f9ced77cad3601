/*
 * Builds the chapters from their data rows and hands them out by code, by number or by position.
 * Each chapter gets its three maps in the constructor; stages arrive afterwards through
 * Chapter::AddStage, which passes them to the map of their difficulty. Cells and boxes are
 * collected the same way but sorted only when somebody reads them. The progress questions of a map
 * are answered from the StageItem of each stage, so they need those items to exist.
 */
#include "features/stage/model/chapter.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"
#include "features/cells/model/cell.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/stage/model/stage.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Domain::Asset::ChapterData;
using Implement::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;

int Map::StageCount() const {
    // An unset list differs from an empty one: it means that AddStage has not run since
    // construction or since Dispose.
    if (!stages) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Map_StageCount_Null_Stages, code);
        return 0;
    }
    return stages->Count();
}

Ref<Stage> Map::GetStageAtIndex(int index) const { return stages ? stages->GetOrDefault(index) : nullptr; }

List<Ref<Stage>> Map::GetSortedIndex() const {
    // Sorts a copy, so the caller can change the result without disturbing the order that
    // GetStageAtIndex depends on.
    List<Ref<Stage>> sorted = stages.value_or(List<Ref<Stage>>());
    sorted.Sort([](const Ref<Stage>& left, const Ref<Stage>& right) { return left->StageNumber() < right->StageNumber(); });
    return sorted;
}

// Walks the stages by number and moves on while the stage it stands on is cleared and the
// following one is not locked. With Clear, Clear, Open, Lock it stops on the third; with Clear,
// Clear, Lock it stays on the second. The first stage that has an item is returned even when it is
// locked.
Ref<Stage> Map::GetLastOpendStage() const {
    using OpenType = Domain::Type::OpenType;
    Ref<StageItem> last;
    for (const Ref<Stage>& stage : GetSortedIndex()) {
        const Ref<StageItem> item = StageItem::GetData(stage->Code());
        if (!item) continue;
        if (!last) last = item;
        if (last->OpenState() != OpenType::Clear || item->OpenState() == OpenType::Lock) break;
        last = item;
    }
    return last ? last->GetStage() : nullptr;
}

int Map::GetLastOpendStageIndex() const {
    if (!stages || stages->IsEmpty()) return -1;
    int count = 0;
    // Clear, Open, Lock gives 2, and a locked first stage gives 0. A stage without an item ends
    // the count here, while GetLastOpendStage steps over it.
    for (const Ref<Stage>& stage : GetSortedIndex()) {
        const Ref<StageItem> item = StageItem::GetData(stage->Code());
        if (!item || item->OpenState() == Domain::Type::OpenType::Lock) break;
        ++count;
    }
    return count;
}

void Map::AddStage(const Ref<Stage>& stage) {
    if (!stages) stages.emplace();
    stages->Add(stage);
    // Sorting on every add lets stages arrive in any order and still be found by position. The
    // stage must not be null, as the comparison reads its number.
    stages->Sort([](const Ref<Stage>& left, const Ref<Stage>& right) { return left->StageNumber() < right->StageNumber(); });
}

void Map::Dispose() {
    stages.reset();
    chapterCode = -1;
    mapLevelType = DifficultType::Easy;
}

Chapter::Chapter(Ref<ChapterData> row) : assetModel(std::move(row)) {
    // The row must not be null; OpenSingleton filters such rows out. The prefix increment makes
    // the first map number 1, so the second chapter built gets 4, 5 and 6.
    for (const auto level : {DifficultType::Easy, DifficultType::Normal, DifficultType::Hard}) {
        maps.Add(level, MakeRef<Map>(++mapInstId, assetModel->code, level));
    }
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    cdnThumbnail = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteChapter, assetModel.Get()));
    cdnContents->Add(cdnThumbnail);
}

int Chapter::DataCount() { return Singleton().DataCount(); }
const List<Ref<Chapter>>& Chapter::Datas() { return Singleton().Datas(); }
Ref<Chapter> Chapter::GetData(int64_t code) { return IsOpened() ? Singleton().GetData(code) : nullptr; }
Ref<Chapter> Chapter::GetDataAtDataIndex(int index) { return Singleton().GetDataAtIndex(index); }

Ref<Chapter> Chapter::GetDataAtChapterNumber(int32_t number) {
    return Singleton().chapterNumberMap.GetOrDefault(number);
}

Ref<Chapter> Chapter::GetNextData(int64_t code, bool next) {
    const Ref<Chapter> chapter = GetData(code);
    if (!chapter) return nullptr;
    const int32_t number = chapter->ChapterNumber();
    // Numbers start at 1 and positions at 0, so chapter 3 sits at position 2: the next one is at 3
    // and the previous one at 1. This holds only while the order by code matches gapless chapter
    // numbers.
    return GetDataAtDataIndex(next ? number : number - 2);
}

void Chapter::AddStage(const Ref<Stage>& stage) {
    if (const Ref<Map> map = GetMapAtLevel(stage->GetDifficultType())) map->AddStage(stage);
}

void Chapter::AddCell(const Ref<Cell>& cell) {
    if (!cell) return;
    obtainableCells.Add(cell);
    sortCells = false;
}

const List<Ref<Cell>>& Chapter::ObtainableCells() {
    // The flag is true while the list is in order. AddCell clears it, so a run of adds costs one
    // sort at the next read.
    if (!sortCells) {
        obtainableCells.Sort([](const Ref<Cell>& left, const Ref<Cell>& right) {
            return left->GradeType() < right->GradeType();
        });
        sortCells = true;
    }
    return obtainableCells;
}

void Chapter::AddBox(const Ref<ParcelBox>& box) {
    if (!box) return;
    obtainableBoxes.Add(box);
    sortBoxes = false;
}

const List<Ref<ParcelBox>>& Chapter::ObtainableBoxes() {
    if (!sortBoxes) {
        obtainableBoxes.Sort([](const Ref<ParcelBox>& left, const Ref<ParcelBox>& right) {
            return left->GradeType() < right->GradeType();
        });
        sortBoxes = true;
    }
    return obtainableBoxes;
}

void Chapter::Dispose() {
    obtainableCells.Clear();
    obtainableBoxes.Clear();
    // Maps are emptied one by one because others may still hold a Ref to them after the chapter
    // lets go.
    for (const auto& [level, map] : maps) map->Dispose();
    maps.Clear();
    if (cdnContents) cdnContents->Release();
    assetModel = nullptr;
}

void Chapter::Service::OpenSingleton() {
    for (const Ref<ChapterData>& row : MVC::Model<int64_t, ChapterData>::Values()) {
        // The first row with a code wins; later duplicates and null rows are skipped.
        if (!row || ContainsKey(row->code)) continue;
        const auto chapter = MakeRef<Chapter>(row);
        CheckAddData(row->code, chapter);
        chapterNumberMap.TryAdd(chapter->ChapterNumber(), chapter);
    }
    Sort();
    InitContents();
    const double averageSize = Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_CHAPTER, 51, true);
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, Chapter>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                List<std::pair<int64_t, Ref<Chapter>>> pairs;
                                                if (self) {
                                                    for (const Ref<Chapter>& chapter : self->Datas()) {
                                                        pairs.Add({chapter->Code(), chapter});
                                                    }
                                                }
                                                return pairs;
                                            }));
}

void Chapter::Service::CloseSingleton() {
    downloadContents->Release();
    Dispose();
    // This map holds its own Refs to the chapters, so it has to be cleared separately.
    chapterNumberMap.Clear();
}

}
