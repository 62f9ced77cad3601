#pragma once

#include "core/services/internal_singleton.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/task.h"

namespace Engine {
class Bundle;
}

namespace Program::Model::Service::Content {

namespace CdnHelper {
class CdnSprite;
}

/// What the atlas builder needs of the story's chapters and of the cell collection. The application hands it in.
class IAtlasSources : public Object {
public:
    struct CellPicture {
        int64_t code = 0;
        /// Empty for a cell that has none.
        Ref<CdnHelper::CdnSprite> small;
    };

    virtual List<int64_t> ChapterCodes() = 0;
    /// Calls back at once when the chapter's map packages are held, and never otherwise.
    virtual void LoadChapterBundles(int64_t chapterCode, Delegate<void()> done) = 0;
    /// By difficulty; empty when the chapter's packages are not held.
    virtual List<Ref<Engine::Bundle>> ChapterBundles(int64_t chapterCode) = 0;
    virtual void ReleaseChapterBundles(int64_t chapterCode) = 0;
    virtual void UnloadChapterBundles(int64_t chapterCode) = 0;
    virtual int64_t LastSelectedChapterCode() = 0;
    /// Every cell in the collection's order.
    virtual List<CellPicture> CellPictures() = 0;
};

/// Builds the runtime atlases: one a chapter ("ct.{code}") of the pictures that its map packages name, and one of
/// every cell's small picture ("csa"). The builds load their pictures all at once and pack when the last has come.
class SpritePackerRTManager : public Core::InternalSingleton<SpritePackerRTManager> {
public:
    static constexpr const char* CellStickerKey = "csa";
    static constexpr int ChapterAtlasSize = 4096;
    static constexpr int CellStickerAtlasSize = 2048;
    static constexpr int Padding = 2;

    /// Without sources nothing is built.
    static void SetSources(Ref<IAtlasSources> value) { sources = std::move(value); }

    /// Rebuilds the atlas of every chapter whose map packages are held; the others keep theirs.
    static void CheckAllChapterAtlas();
    /// Packs the atlas of one chapter whose map packages are held, then calls back; the packages stay held.
    static void CheckChapterAtlas(int64_t chapterCode, Delegate<void()> done);
    /// Rebuilds the cell sticker atlas when a cell is missing from it or its picture has another version.
    static void CheckCellStickerAtlas();
    /// 0 to 1, for a loading screen.
    static float GetProgress() { return IsOpened() ? Singleton().progress : 0; }

    static std::string ChapterKey(int64_t chapterCode);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    /// With `done`, one chapter's atlas alone: its packages stay held and the overall progress is left as it is.
    void CheckChapterBundles(const std::string& key, int64_t chapterCode, float share, Delegate<void()> done = {});
    Task ChapterBuild(std::string key, int64_t chapterCode, List<int64_t> imageCodes, float share,
                      Delegate<void()> done);
    Task StickerBuild();
    void Start(Task task);

    int32_t chapterCount = 0;
    int32_t chapterDoneCount = 0;
    float progress = 0;
    List<TaskHandle> builds;

    [[clang::no_destroy]] static inline Ref<IAtlasSources> sources;
};

}
