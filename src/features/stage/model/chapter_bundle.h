#pragma once

#include "core/data/limit_dictionary.h"
#include "core/services/contents_singleton.h"
#include "engine/assets/bundle.h"
#include "runtime/delegate.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {

namespace CdnHelper {
class CdnAssetBundle;
}

/// The loaded packages of the chapters' map scenes, one per difficulty, for at most three chapters at a time. The
/// developer tools build a chapter's map from them; each package holds the map object "{chapter}.{difficulty}.ct" and
/// is fetched from the chapter's folder as "{chapter}.{difficulty}.ct.and".
class ChapterBundle : public Core::ContentsSingleton<ChapterBundle> {
    friend InternalSingleton;
    class Service;

public:
    /// One chapter's packages, by difficulty.
    class BundleDatas : public Object {
    public:
        explicit BundleDatas(int64_t code) : code(code) {}

        int64_t Code() const { return code; }
        /// Gives back the files that the cache fetched itself; packages added from outside belong to whoever loaded
        /// them.
        void Dispose();

        List<Ref<Engine::Bundle>> dataList;
        List<Ref<CdnHelper::CdnAssetBundle>> files;

    private:
        int64_t code = 0;
    };

    static constexpr int32_t Capacity = 3;
    static constexpr int32_t MapCount = 3;

    /// Keeps a chapter's loaded packages, Easy first; an older chapter makes room when three are held.
    static void Add(int64_t code, List<Ref<Engine::Bundle>> bundles);
    /// Calls back at once when the chapter is held. Otherwise it fetches the chapter's three packages, has the
    /// chapter's atlas "ct.{code}" packed when there is none, and then calls back; a chapter whose packages cannot be
    /// fetched is logged and never calls back.
    static void Load(int64_t code, Delegate<void()> doneCallback);
    /// Calls back only when the chapter is held, and never fetches.
    static void LoadHeld(int64_t code, Delegate<void()> doneCallback);
    static const List<Ref<Engine::Bundle>>* Get(int64_t code);
    static Ref<Engine::Bundle> Get(int64_t code, int32_t difficult);
    /// True when nobody holds the chapter any more.
    static bool Release(int64_t code);
    static void Unload(int64_t code);
    static void UnloadUnusedAll();
    static void UnloadAll();
};

class ChapterBundle::Service : public Core::ISingleton {
public:
    void CloseSingleton() override;

    Core::LimitDictionary<int64_t, BundleDatas> map{Capacity};

private:
    friend ChapterBundle;

    /// One fetch a chapter; callers that ask while it runs wait for the same one.
    Task Fetch(int64_t code);

    OrderedMap<int64_t, List<Delegate<void()>>> waiting;
    List<TaskHandle> fetches;
};

}
