/*
 * Keeps the loaded map packages of a few chapters and fetches the missing ones in a coroutine.
 * Load answers at once for a held chapter, joins a fetch that is already running, or starts a new
 * one. Fetch loads one package per difficulty, puts the set into the limited map, sees to the
 * chapter's atlas and then calls everyone who waited. The waiting map ties these steps together:
 * an entry in it means that a fetch for that chapter is under way.
 */
#include "features/stage/model/chapter_bundle.h"

#include "content/cdn/cdn_object.h"
#include "content/images/sprite_packer_rt.h"
#include "content/images/sprite_packer_rt_manager.h"
#include "content/params/cdn_download_file_helper.h"
#include "engine/assets/resources.h"
#include "features/stage/model/chapter.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/pending.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnAssetBundle;
using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnObject;
using Extension::Lumo3D::CoroutineTaskManager;

void ChapterBundle::BundleDatas::Dispose() {
    // The list is swapped for an empty one before unloading, so a second Dispose has no files left
    // to unload.
    for (const Ref<CdnAssetBundle>& file : std::exchange(files, {})) file->Unload();
    dataList.Clear();
}

void ChapterBundle::Add(int64_t code, List<Ref<Engine::Bundle>> bundles) {
    auto datas = MakeRef<BundleDatas>(code);
    // The files list stays empty here, which is how Dispose knows that these packages are not its
    // own to unload.
    datas->dataList = std::move(bundles);
    Singleton().map.Add(code, datas);
}

void ChapterBundle::LoadHeld(int64_t code, Delegate<void()> doneCallback) {
    if (Singleton().map.CotainsKey(code) && doneCallback) doneCallback();
}

void ChapterBundle::Load(int64_t code, Delegate<void()> doneCallback) {
    auto& self = Singleton();
    if (self.map.CotainsKey(code)) {
        if (doneCallback) doneCallback();
        return;
    }
    if (List<Delegate<void()>>* callers = self.waiting.Find(code)) {
        callers->Add(std::move(doneCallback));
        return;
    }
    // The entry goes in before the task is added, because Fetch takes its callers from it and a
    // second Load must find it to join instead of fetching again.
    self.waiting.Add(code, {std::move(doneCallback)});
    // Handles that no longer refer to a task are dropped here, so the list does not grow with each
    // chapter loaded.
    self.fetches.RemoveAll([](const TaskHandle& fetch) { return !fetch; });
    self.fetches.Add(CoroutineTaskManager::AddTask(self.Fetch(code)));
}

Task ChapterBundle::Service::Fetch(int64_t code) {
    const Ref<Chapter> chapter = Chapter::IsOpened() ? Chapter::GetData(code) : nullptr;
    const auto fail = [this, code](const std::string& why) {
        // Removing the entry discards the waiting callbacks uncalled and lets a later Load try the
        // chapter again.
        waiting.Remove(code);
        Log::Warning(Format("CHAPTER_BUNDLE:NOT_LOADED:{0}:{1}", code, why));
    };
    if (!chapter) {
        fail("no chapter");
        co_return;
    }
    List<Ref<CdnAssetBundle>> files;
    for (int32_t difficult = 0; difficult < MapCount; ++difficult) {
        const std::string name = Format("{0}.{1}.ct.{2}", code, difficult, CdnDownloadFileHelper::GetExt());
        files.Add(MakeRef<CdnAssetBundle>(CdnObject::CreateParam(
            Format("ctb.{0}.{1}", code, difficult), Format("R.1:ct.{0}.{1}", code, difficult),
            CdnDownloadFileHelper::MakeUri(chapter->Location(), name), Chapter::BasePath, name,
            CdnObject::FileType::Binary)));
    }
    auto loaded = MakeRef<List<bool>>();
    for (const Ref<CdnAssetBundle>& file : files) {
        file->Load(nullptr, [loaded](bool success) { loaded->Add(success); });
    }
    while (loaded->Count() < files.Count()) co_await NextFrame();

    List<Ref<Engine::Bundle>> bundles;
    for (const Ref<CdnAssetBundle>& file : files) bundles.Add(file->AssetBundle());
    // A load can report success and still yield no bundle, so both are checked. One gap fails the
    // whole chapter, and no partial set from a fetch enters the cache.
    if (loaded->Contains(false) || bundles.Contains(nullptr)) {
        for (int index = 0; index < files.Count(); ++index) {
            if ((*loaded)[index]) files[index]->Unload();
        }
        fail("a map package did not come");
        co_return;
    }
    auto datas = MakeRef<BundleDatas>(code);
    datas->dataList = std::move(bundles);
    datas->files = std::move(files);
    map.Add(code, datas);

    const std::string key = SpritePackerRTManager::ChapterKey(code);
    const bool hasAtlas = SpritePackerRT::IsOpened() && SpritePackerRT::Load(key);
    if (hasAtlas) {
        // The Load above serves as a test for the atlas, so its hold is given back right away.
        SpritePackerRT::Release(key);
    } else if (SpritePackerRTManager::IsOpened()) {
        Pending<bool> packed;
        SpritePackerRTManager::CheckChapterAtlas(code, [done = packed.Callback()] { done(true); });
        // Callers are kept waiting until the atlas check reports back, so they do not build a map
        // before it has ended.
        co_await packed;
    }
    // The callers are called once each, after the entry is gone, so that one of them may ask again.
    List<Delegate<void()>> callers = waiting.Find(code) ? waiting[code] : List<Delegate<void()>>();
    waiting.Remove(code);
    for (const Delegate<void()>& caller : callers) caller.CallIfSet();
}

// The pointer leads into the cached entry. Do not keep it across calls that may drop the chapter,
// such as Unload or an Add that makes room.
const List<Ref<Engine::Bundle>>* ChapterBundle::Get(int64_t code) {
    auto& map = Singleton().map;
    if (!map.CotainsKey(code)) return nullptr;
    for (const auto& [key, entry] : map) {
        if (key == code) return &entry.Data()->dataList;
    }
    return nullptr;
}

Ref<Engine::Bundle> ChapterBundle::Get(int64_t code, int32_t difficult) {
    const List<Ref<Engine::Bundle>>* list = Get(code);
    return list ? list->GetOrDefault(difficult) : nullptr;
}

bool ChapterBundle::Release(int64_t code) { return Singleton().map.Release(code); }
void ChapterBundle::Unload(int64_t code) { Singleton().map.Remove(code); }
void ChapterBundle::UnloadUnusedAll() { Singleton().map.RemoveUnusedAll(); }
void ChapterBundle::UnloadAll() { Singleton().map.RemoveAll(); }

void ChapterBundle::Service::CloseSingleton() {
    // Fetches are stopped first, since a resumed one would write to the waiting list and the map.
    // Unused resources are unloaded last, once the cache has let go of its packages.
    for (const TaskHandle& fetch : std::exchange(fetches, {})) CoroutineTaskManager::RemoveTask(fetch);
    waiting.Clear();
    map.RemoveAll();
    Engine::Resources::UnloadUnused();
}

}
