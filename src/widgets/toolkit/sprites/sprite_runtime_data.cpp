/*
 * Builds a four-corner mesh for a sprite and shares it through one map keyed by sprite. Regist and
 * Unregist keep a count in each entry, so every Regist needs its own Unregist before the entry
 * leaves the map. Find looks an entry up without counting it.
 */
#include "widgets/toolkit/sprites/sprite_runtime_data.h"

#include "runtime/ordered_map.h"

namespace Extension::Lumo3D::UI {

namespace {

OrderedMap<Ref<Sprite>, Ref<SpriteRuntimeData>>& Map() {
    static OrderedMap<Ref<Sprite>, Ref<SpriteRuntimeData>> map;
    return map;
}

}

void SpriteRuntimeData::Update(const Ref<Sprite>& sprite) {
    vertices.clear();
    uv.clear();
    triangles.clear();
    if (!sprite) return;
    // A sprite's mesh is always its rectangle, even where it overhangs a texture that kept only its painted block.
    const Rect bounds = sprite->Bounds();
    const Rect uvRect = sprite->UvRect();
    vertices = {{bounds.XMin(), bounds.YMax()},
                {bounds.XMax(), bounds.YMax()},
                {bounds.XMin(), bounds.YMin()},
                {bounds.XMax(), bounds.YMin()}};
    uv = {{uvRect.XMin(), uvRect.YMax()},
          {uvRect.XMax(), uvRect.YMax()},
          {uvRect.XMin(), uvRect.YMin()},
          {uvRect.XMax(), uvRect.YMin()}};
    // Both triangles share the edge from right-top to left-bottom and wind the same way.
    triangles = {0, 1, 2, 2, 1, 3};
}

Ref<SpriteRuntimeData> SpriteRuntimeData::Shared::Regist(const Ref<Sprite>& sprite) {
    if (!sprite) return nullptr;
    if (const Ref<SpriteRuntimeData>* entry = Map().Find(sprite)) {
        ++(*entry)->refCount;
        return *entry;
    }
    // A new entry already starts at a count of 1, which stands for this first caller.
    auto entry = MakeRef<SpriteRuntimeData>(sprite);
    Map().Add(sprite, entry);
    return entry;
}

bool SpriteRuntimeData::Shared::Unregist(const Ref<Sprite>& sprite) {
    if (!sprite) return true;
    const Ref<SpriteRuntimeData>* entry = Map().Find(sprite);
    if (!entry) return true;
    // After two Regist calls the first Unregist goes from 2 to 1 and returns false; the second
    // reaches 0 and removes the entry.
    if (--(*entry)->refCount > 0) return false;
    Map().Remove(sprite);
    return true;
}

void SpriteRuntimeData::Shared::Clear() { Map().Clear(); }

void SpriteRuntimeData::Shared::UpdateAll() {
    // Entries are refilled in place, so components that hold one see the new arrays without asking
    // again.
    for (auto& [sprite, entry] : Map()) entry->Update(sprite);
}

int SpriteRuntimeData::Shared::Count() { return Map().Count(); }

Ref<SpriteRuntimeData> SpriteRuntimeData::Shared::Find(const Ref<Sprite>& sprite) {
    return sprite ? Map().GetOrDefault(sprite) : nullptr;
}

}
