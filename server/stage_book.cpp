/*
 * Loads the story sheets into a book that callers then query without changing it. Read turns a
 * failure in ReadSheets into an empty book, whose lookups find nothing. ReadSheets fills the
 * chapters before the stages, since each stage takes its number from its chapter, and joins
 * missions and gimmick groups to stages by code. The stage pointers handed out belong to the book,
 * so the book must outlive them.
 */
#include "server/stage_book.h"

#include "content/domain/asset/gimmick_data.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "server/content_sheets.h"

namespace Program::Server {

namespace {

using namespace Model::Domain::Asset;
namespace MissionRule = Model::Service::Content::MissionRule;
namespace fs = std::filesystem;

// Indexes rows for the joins in ReadSheets; null rows are dropped, and the first row of a repeated
// code is kept.
template <class Row>
OrderedMap<int64_t, Ref<Row>> ByCode(const List<Ref<Row>>& rows) {
    OrderedMap<int64_t, Ref<Row>> map;
    for (const Ref<Row>& row : rows) {
        if (row) map.TryAdd(row->code, row);
    }
    return map;
}

/// What the gold gimmicks of a group can give at most: each gives its amount as often as it may appear.
int32_t GimmickGoldCap(const Ref<GimmickGroupData>& group, const OrderedMap<int64_t, Ref<GimmickData>>& gimmicks) {
    if (!group) return 0;
    // Summed as a double, so that large sheet values cannot overflow an integer before the limit
    // below applies.
    double cap = 0;
    for (const auto& code : {group->earlyGimmick1, group->earlyGimmick2, group->earlyGimmick3, group->laterGimmick1,
                             group->laterGimmick2, group->laterGimmick3}) {
        const Ref<GimmickData> gimmick = code ? gimmicks.GetOrDefault(*code) : nullptr;
        if (gimmick && gimmick->type == Model::Domain::Type::GimmickType::Gold) {
            // A gimmick worth 50 with a maxCount of 3 adds 150; a negative maxCount adds nothing.
            // One named in two slots counts twice.
            cap += gimmick->increaseValue * std::max(gimmick->maxCount, 0);
        }
    }
    // Limited before the cast, because converting a double beyond the range of int32_t is
    // undefined.
    return static_cast<int32_t>(std::min(cap, 1e9));
}

}

std::shared_ptr<const StageBook> StageBook::Read(const fs::path& contentFolder) {
    if (contentFolder.empty()) return std::make_shared<StageBook>();
    try {
        return ReadSheets(contentFolder);
    } catch (const Exception& error) {
        Log::Warning(Format("STAND-IN: the stage sheets of {0} cannot be read, so it knows no stages: {1}",
                            contentFolder.string(), error));
        return std::make_shared<StageBook>();
    }
}

std::shared_ptr<StageBook> StageBook::ReadSheets(const fs::path& contentFolder) {
    auto book = std::make_shared<StageBook>();
    for (const Ref<ChapterData>& chapter : ContentSheets::Rows<ChapterData>(contentFolder, "ChapterData")) {
        // The list takes only chapters that the map accepted, so a repeated code appears in
        // neither twice.
        if (chapter && book->chapters.TryAdd(chapter->code, chapter)) book->chaptersInOrder.Add(chapter);
    }
    book->chaptersInOrder.Sort(
        [](const Ref<ChapterData>& left, const Ref<ChapterData>& right) { return left->chapterIndex < right->chapterIndex; });
    const auto missions = ByCode(ContentSheets::Rows<BonusMissionData>(contentFolder, "BonusMissionData"));
    const auto gimmicks = ByCode(ContentSheets::Rows<GimmickData>(contentFolder, "GimmickData"));
    const auto groups = ByCode(ContentSheets::Rows<GimmickGroupData>(contentFolder, "GimmickGroupData"));
    for (const Ref<StageData>& row : ContentSheets::Rows<StageData>(contentFolder, "StageData")) {
        if (!row || book->stages.ContainsKey(row->code)) continue;
        Stage stage{.row = row};
        if (const Ref<ChapterData> chapter = book->FindChapter(row->chapterId)) stage.chapterNumber = chapter->chapterIndex;
        for (const int32_t code : {row->bonusMission1, row->bonusMission2, row->bonusMission3}) {
            // An unused slot takes no place, so later missions move up: codes 5, 0, 7 give a list
            // of two.
            if (code <= 0) continue;
            // As in the game, a mission that the sheet lacks takes no place in the stage's list.
            const Ref<BonusMissionData> mission = missions.GetOrDefault(code);
            if (!mission) continue;
            Model::Service::Content::CellSkill::SkillCondition condition;
            condition.Parse(mission->conditionText);
            // A mission without conditions still adds an empty entry, which keeps the missions
            // after it in their places.
            stage.missions.Add(condition.Conditions().IsEmpty() ? Mission() : Mission(condition.Conditions()[0]));
        }
        stage.gimmickGoldCap = GimmickGoldCap(groups.GetOrDefault(row->useGimmick), gimmicks);
        book->stages.Add(row->code, std::move(stage));
    }
    book->trophyRewards = ContentSheets::Rows<TrophyRewardData>(contentFolder, "TrophyRewardData");
    return book;
}

const StageBook::Stage* StageBook::FindStage(int64_t code) const {
    const auto* found = stages.Find(code);
    return found;
}

List<const StageBook::Stage*> StageBook::MapStages(int64_t chapterId, int32_t difficult) const {
    List<const Stage*> found;
    for (const auto& [code, stage] : stages) {
        // The row is never null here, since ReadSheets skips null rows. An unknown map yields an
        // empty list.
        if (stage.row->chapterId == chapterId && static_cast<int32_t>(stage.row->stageDifficult) == difficult) {
            found.Add(&stage);
        }
    }
    found.Sort([](const Stage* left, const Stage* right) { return left->row->index < right->row->index; });
    return found;
}


}
