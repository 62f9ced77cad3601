/*
 * Feeds the runtime atlases from static content services and keeps no state of its own. Each
 * method first asks whether its service is open and otherwise gives an empty list, does nothing or
 * answers -1, so the atlases may ask before the content has opened.
 */
#include "app/atlas_sources.h"

#include "features/cells/model/cell.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_bundle.h"
#include "features/stage/model/chapter_item.h"

namespace Program {

using namespace Model::Service::Content;

List<int64_t> AtlasSources::ChapterCodes() {
    List<int64_t> codes;
    if (!Chapter::IsOpened()) return codes;
    for (const Ref<Chapter>& chapter : Chapter::Datas()) {
        if (chapter) codes.Add(chapter->Code());
    }
    return codes;
}

void AtlasSources::LoadChapterBundles(int64_t chapterCode, Delegate<void()> done) {
    if (ChapterBundle::IsOpened()) ChapterBundle::LoadHeld(chapterCode, std::move(done));
}

List<Ref<Engine::Bundle>> AtlasSources::ChapterBundles(int64_t chapterCode) {
    // Get may give no list, so a null pointer becomes an empty list; otherwise the caller receives
    // a copy.
    const List<Ref<Engine::Bundle>>* bundles = ChapterBundle::IsOpened() ? ChapterBundle::Get(chapterCode) : nullptr;
    return bundles ? *bundles : List<Ref<Engine::Bundle>>();
}

void AtlasSources::ReleaseChapterBundles(int64_t chapterCode) {
    if (ChapterBundle::IsOpened()) ChapterBundle::Release(chapterCode);
}

void AtlasSources::UnloadChapterBundles(int64_t chapterCode) {
    if (ChapterBundle::IsOpened()) ChapterBundle::Unload(chapterCode);
}

int64_t AtlasSources::LastSelectedChapterCode() {
    return ChapterItem::IsOpened() ? ChapterItem::Cache().LastSelectedChapterCode() : -1;
}

List<IAtlasSources::CellPicture> AtlasSources::CellPictures() {
    List<CellPicture> cells;
    if (!Cell::IsOpened()) return cells;
    for (const Ref<Cell>& cell : Cell::Datas()) {
        // Unlike in ChapterCodes, a null row is not skipped: it becomes -1 with no picture, so
        // entry 5 here is still row 5 of the cells.
        if (cell) cells.Add({cell->Code(), cell->CdnSpriteSmall()});
        else cells.Add({-1, nullptr});
    }
    return cells;
}

}
