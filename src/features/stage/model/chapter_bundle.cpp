#include "features/stage/model/chapter_bundle.h"

#include "engine/assets/resources.h"

namespace Program::Model::Service::Content {

void ChapterBundle::Add(int64_t code, List<Ref<Engine::Bundle>> bundles) {
    auto datas = MakeRef<BundleDatas>(code);
    datas->dataList = std::move(bundles);
    Singleton().map.Add(code, datas);
}

void ChapterBundle::Load(int64_t code, Delegate<void()> doneCallback) {
    if (Singleton().map.CotainsKey(code) && doneCallback) doneCallback();
}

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
    map.RemoveAll();
    Engine::Resources::UnloadUnused();
}

}
