#pragma once

#include "content/images/sprite_packer_rt_manager.h"

namespace Program {

/// The chapters' map packages and the cells' small pictures, for the runtime atlases. Whatever is not open answers
/// with nothing.
class AtlasSources : public Model::Service::Content::IAtlasSources {
public:
    List<int64_t> ChapterCodes() override;
    void LoadChapterBundles(int64_t chapterCode, Delegate<void()> done) override;
    List<Ref<Engine::Bundle>> ChapterBundles(int64_t chapterCode) override;
    void ReleaseChapterBundles(int64_t chapterCode) override;
    void UnloadChapterBundles(int64_t chapterCode) override;
    int64_t LastSelectedChapterCode() override;
    List<CellPicture> CellPictures() override;
};

}
