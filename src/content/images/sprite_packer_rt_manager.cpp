/*
 * Collects pictures for chapter and cell sticker atlases, waits for their textures and passes them
 * to SpritePackerRT. A check looks up what is needed and starts a coroutine; the load callbacks
 * fill a shared Gathered object, and the coroutine goes on once its count is full. Pictures stay
 * loaded until packing is over and are unloaded afterwards. The generation number keeps late
 * callbacks from touching a service that was closed or opened anew.
 */
#include "content/images/sprite_packer_rt_manager.h"

#include "content/cdn/cdn_loader.h"
#include "content/cdn/cdn_object.h"
#include "content/images/image_resource.h"
#include "content/images/sprite_packer_rt.h"
#include "content/records/managed_asset_bundle.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnLoader;
using Extension::Lumo3D::CoroutineTaskManager;

namespace {

/// The records of a chapter's map that name its pictures by file name.
constexpr int32_t PictureRecords = 0;

/// What a build's loads have gathered so far; shared with their callbacks, which may come after the build ended.
struct Gathered : Object {
    // Makes a slot per picture in advance, because the callbacks write by index and may come in
    // any order.
    explicit Gathered(int count) {
        for (int index = 0; index < count; ++index) textures.Add(nullptr);
    }
    List<Ref<Engine::Texture>> textures;
    SpritePackerRT::SpriteInfoMap infos;
    // Counts finished attempts, failed ones included; the builds wait for this number, so a
    // callback that skipped it would leave them waiting forever.
    int done = 0;
};

}

// Chapter 12 has the key "ct.12".
std::string SpritePackerRTManager::ChapterKey(int64_t chapterCode) { return Format("ct.{0}", chapterCode); }

void SpritePackerRTManager::OpenSingleton() { progress = 0; }

void SpritePackerRTManager::CloseSingleton() {
    // The builds use members of this service after their waits, so they are removed before it
    // goes. The list is emptied first, so the loop runs over its own copy.
    for (const TaskHandle& build : std::exchange(builds, {})) CoroutineTaskManager::RemoveTask(build);
    Engine::Resources::UnloadUnused();
}

void SpritePackerRTManager::Start(Task task) {
    // Handles that test false are dropped here, so the list does not grow with each new build.
    builds.RemoveAll([](const TaskHandle& build) { return !build; });
    builds.Add(CoroutineTaskManager::AddTask(std::move(task)));
}

void SpritePackerRTManager::CheckAllChapterAtlas() {
    auto& self = Singleton();
    if (!sources) return;
    const List<int64_t> chapters = sources->ChapterCodes();
    self.chapterCount = chapters.Count();
    // Besides saving work, this keeps the division below from dividing by zero.
    if (self.chapterCount == 0) return;
    const float share = 1.0f / static_cast<float>(self.chapterCount);
    const int32_t generation = Generation();
    for (const int64_t code : chapters) {
        const std::string key = ChapterKey(code);
        // The atlas files carry no version of the packages, so every held chapter is packed again.
        if (SpritePackerRT::CheckHasVersion(key)) continue;
        sources->LoadChapterBundles(code, [key, code, share, generation] {
            // The callback holds no pointer to the service and looks it up again, after checking
            // that it is open and still the same generation.
            if (IsOpened() && Generation() == generation) Singleton().CheckChapterBundles(key, code, share);
        });
    }
}

// The callback has to be set: ChapterBuild tells a single chapter from a run over all chapters by
// it, and without it would release or unload the packages and count the chapter as done. Without
// sources it is called at once.
void SpritePackerRTManager::CheckChapterAtlas(int64_t chapterCode, Delegate<void()> done) {
    if (!sources) return done.CallIfSet();
    Singleton().CheckChapterBundles(ChapterKey(chapterCode), chapterCode, 0, std::move(done));
}

// Gathers the codes of the pictures named in the chapter's maps and starts the build. The build
// starts even when no picture was found, so the callback or the progress is still served.
void SpritePackerRTManager::CheckChapterBundles(const std::string& key, int64_t chapterCode, float share,
                                                Delegate<void()> done) {
    List<int64_t> imageCodes;
    const List<Ref<Engine::Bundle>> bundles = sources ? sources->ChapterBundles(chapterCode) : List<Ref<Engine::Bundle>>();
    for (int index = 0; index < bundles.Count(); ++index) {
        const Ref<Engine::Bundle>& bundle = bundles[index];
        // An empty entry is skipped but keeps its index, which is part of the next asset names:
        // the second package of chapter 7 is asked for "7.1.ct".
        if (!bundle) continue;
        const Ref<Engine::Template> map = bundle->Load<Engine::Template>(Format("{0}.{1}.ct", chapterCode, index));
        if (!map || !map->Root()) continue;
        const Handle<ManagedAssetBundle> records = map->Root()->GetComponent<ManagedAssetBundle>();
        if (!records) continue;
        for (int32_t at = 0; at < records->GetCount(); ++at) {
            const ManagedAsset* record = records->GetAsset(at);
            if (!record || record->Type() != PictureRecords) continue;
            for (int32_t value = 0; value < record->GetCount(); ++value) {
                const Ref<ImageResource> image = ImageResource::GetDataAtFilename(record->GetData(value)->GetValue());
                // Several maps may name the same picture. It is taken once, because a code has one
                // entry in the atlas and a second copy would only waste space.
                if (image && !imageCodes.Contains(image->Code())) imageCodes.Add(image->Code());
            }
        }
    }
    Start(ChapterBuild(key, chapterCode, std::move(imageCodes), share, std::move(done)));
}

// The parameters are taken by value because the coroutine runs on after its caller has returned,
// when references to the caller's variables would dangle.
Task SpritePackerRTManager::ChapterBuild(std::string key, int64_t chapterCode, List<int64_t> imageCodes, float share,
                                         Delegate<void()> done) {
    const auto gathered = MakeRef<Gathered>(imageCodes.Count());
    for (int index = 0; index < imageCodes.Count(); ++index) {
        const int64_t code = imageCodes[index];
        const Ref<ImageResource> image = ImageResource::GetData(code);
        // The flag is ignored: what counts is whether the loader has a texture for the code. The
        // version is copied now and stored as text, so 12 becomes "?v=12".
        const auto finish = [gathered, index, code, version = image ? image->Version() : -1](bool) {
            gathered->textures[index] = CdnLoader::GetResource<Ref<Engine::Texture>>(CdnLoader::SupportType::Texture, code);
            gathered->infos.Set(code, {index, Format("?v={0}", version)});
            ++gathered->done;
        };
        if (!image || !image->CdnSprite()) {
            // A picture that cannot be loaded still counts as done, or the wait below would not
            // end.
            finish(false);
            continue;
        }
        CdnLoader::Load(CdnLoader::SupportType::Texture, code, image->CdnSprite()->WWWPath(), finish);
    }
    while (gathered->done < imageCodes.Count()) co_await NextFrame();

    // A picture that did not come leaves its slot empty, and the atlas names no code for it.
    SpritePackerRT::SpriteInfoMap infos;
    // Indexes stay as they are because the full list, empty slots included, goes to the packer.
    // With three pictures and the second missing, the entries keep 0 and 2.
    for (const auto& [code, info] : gathered->infos) {
        if (gathered->textures[info.Index]) infos.Set(code, info);
    }
    bool created = false;
    // The local result may be captured by reference because Create calls back before it returns.
    SpritePackerRT::Create(key, gathered->textures, infos, false, Padding, ChapterAtlasSize, false,
                           [&created](bool success) { created = success; });
    // The packer reads these textures, so they are let go only after Create has returned.
    for (const int64_t code : imageCodes) CdnLoader::Unload(CdnLoader::SupportType::Texture, code, false);
    if (!created) Log::Info("SPRITE_PACKER:CHAPTER_NOT_PACKED:" + key);
    if (done) {
        // A single chapter ends here, whether or not it was packed, and leaves the packages and
        // the shared progress alone.
        done();
        co_return;
    }

    if (sources) {
        if (sources->LastSelectedChapterCode() == chapterCode) {
            // The chapter that the player will open next keeps its atlas in the cache, held by nobody.
            sources->ReleaseChapterBundles(chapterCode);
            // Load followed by Release leaves the atlas cached without a reference. Coming right
            // after Create, the load can take over the texture kept in memory instead of decoding
            // the file.
            if (SpritePackerRT::IsOpened() && SpritePackerRT::Load(key)) SpritePackerRT::Release(key);
        } else {
            sources->UnloadChapterBundles(chapterCode);
        }
    }
    progress += share;
    // The last chapter sets exactly 1, since added shares such as ten times 0.1 can miss it by a
    // rounding error.
    if (++chapterDoneCount == chapterCount) progress = 1;
}

// Compares the stored atlas with the present cells and starts one full rebuild at the first
// difference. Cells without a picture are passed over, and an atlas entry whose cell no longer
// exists does not cause a rebuild.
void SpritePackerRTManager::CheckCellStickerAtlas() {
    auto& self = Singleton();
    self.progress = 0;
    if (!sources) return;
    // This reference is the check's own; the builds empty the cache when they are done.
    const Ref<SpritePackerRT::Atlas> atlas = SpritePackerRT::Load(CellStickerKey);
    if (!atlas) return self.Start(self.StickerBuild());
    for (const IAtlasSources::CellPicture& cell : sources->CellPictures()) {
        if (!cell.small || !cell.small->WWWPath()) continue;
        const SpritePackerRT::SpriteInfo* info = atlas->InfoMap.Find(cell.code);
        // Versions are compared as text, in the form in which StickerBuild stored them from the
        // same path.
        if (!info || info->Version != cell.small->WWWPath()->Version()) return self.Start(self.StickerBuild());
    }
    self.progress = 1;
}

Task SpritePackerRTManager::StickerBuild() {
    const List<IAtlasSources::CellPicture> cells = sources ? sources->CellPictures() : List<IAtlasSources::CellPicture>();
    // Loading fills the first nine tenths of the progress and the rest is for packing: with 20
    // cells each load adds 0.045. An empty list gets 0 to avoid a division by zero.
    const float share = cells.IsEmpty() ? 0 : 0.9f / static_cast<float>(cells.Count());
    const auto gathered = MakeRef<Gathered>(cells.Count());
    const int32_t generation = Generation();
    // A cell without a picture makes no atlas at all. It is looked for first, so that no load is left held.
    for (const IAtlasSources::CellPicture& cell : cells) {
        if (!cell.small || !cell.small->WWWPath()) {
            progress = 1;
            co_return;
        }
    }
    for (int index = 0; index < cells.Count(); ++index) {
        const IAtlasSources::CellPicture& cell = cells[index];
        const Ref<CdnHelper::CdnSprite> picture = cell.small;
        const int64_t cellCode = cell.code;
        // The callback holds its own reference to the picture and to the gathered data, so both
        // are still there if it comes after the build was removed.
        picture->Load(nullptr, [gathered, index, picture, cellCode, share, generation](bool loaded) {
            if (loaded && picture->Sprite()) {
                gathered->textures[index] = picture->Sprite()->GetTexture();
                // Set only together with the texture, so unlike in ChapterBuild the entries need
                // no filtering before packing.
                gathered->infos.Set(cellCode, {index, picture->WWWPath()->Version()});
            }
            // A failed load moves the progress as well. The service is checked first because the
            // callback may come after it was closed; the count below belongs to the shared object
            // and needs no such check.
            if (IsOpened() && Generation() == generation) Singleton().progress += share;
            ++gathered->done;
        });
    }
    while (gathered->done < cells.Count()) co_await NextFrame();

    // No callback is passed, so a failure does not stop the build: the pictures are still unloaded
    // and the progress still reaches 1.
    SpritePackerRT::Create(CellStickerKey, gathered->textures, gathered->infos, false, Padding, CellStickerAtlasSize,
                           false, nullptr);
    // The first loop made sure that no cell lacks a picture, so there is no null check here.
    for (const IAtlasSources::CellPicture& cell : cells) cell.small->Unload();
    // Create leaves a cached atlas as it is, so an older sticker atlas has to go for the next Load
    // to read the new files. This empties the cache of chapter atlases too, and of the reference
    // taken by CheckCellStickerAtlas.
    SpritePackerRT::UnloadAll();
    progress = 1;
}

}
