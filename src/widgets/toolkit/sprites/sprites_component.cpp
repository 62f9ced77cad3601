/*
 * Keeps a list of sprite entries and, beside it, the shared mesh of each one. Entries come from
 * the file's sprites on first use or from Rebuild, whichever is first; RebuildCaches then counts
 * their sprites in the shared map and tells the listeners. Destruction empties the lists, gives
 * the counts back and sends the listeners a last call with false.
 */
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(SequentialUIComponent);
REGISTER_COMPONENT(SpritesComponent, Named("sprites", spriteFiles));

void SpritesComponent::AddRebuildCacheListener(RebuildListener listener) {
    ListenerUtility::Regist(onRebuildCaches, std::move(listener));
}

bool SpritesComponent::RemoveRebuildCacheListener(const RebuildListener& listener) {
    return ListenerUtility::Unregist(onRebuildCaches, listener);
}

Ref<SpriteRuntimeData> SpritesComponent::GetCachedRuntimeData(int index) const {
    // Count may make the entries here before any mesh was cached; the lookup then finds nothing
    // and gives null.
    return index < Count() ? cachedRuntimeDatas.GetOrDefault(index) : nullptr;
}

int SpritesComponent::FindIndex(const Ref<Sprite>& sprite) const {
    if (!sprite) return -1;
    return Made().FindIndex([&](const Ref<SpriteCache>& entry) { return entry && entry->GetSprite() == sprite; });
}

int SpritesComponent::FindIndex(const Ref<SpriteCache>& entry) const {
    if (!entry) return -1;
    return Made().FindIndex([&](const Ref<SpriteCache>& each) { return each.Get() == entry.Get(); });
}

void SpritesComponent::Rebuild(Entries newEntries) {
    // Set even when the lists are equal, so that an empty list handed over early stays empty and
    // is not filled from the file's sprites.
    made = true;
    if (newEntries == sprites) return;
    sprites = std::move(newEntries);
    RebuildCaches();
}

void SpritesComponent::RebuildCaches() {
    // The new counts are taken before the old ones are let go, so that a sprite that stays keeps its mesh. The old
    // ones are those that were taken, whatever the entries hold now, so that rebuilding twice counts nothing twice.
    const List<Ref<Sprite>> old = std::exchange(countedSprites, {});
    cachedRuntimeDatas.Clear();
    for (const Ref<SpriteCache>& entry : sprites) {
        const Ref<Sprite> sprite = SpriteCache::ToSprite(entry);
        // An empty entry still adds a null, which keeps mesh i beside entry i.
        cachedRuntimeDatas.Add(entry ? SpriteRuntimeData::Shared::Regist(sprite) : nullptr);
        countedSprites.Add(sprite);
    }
    // A sprite in both lists goes from 1 to 2 above and back to 1 here; in the other order it
    // would reach 0 and lose its shared entry.
    UnregistAll(old);
    if (onRebuildCaches.Count() > 0) ListenerUtility::Calls(onRebuildCaches, true);
}

void SpritesComponent::ResetPixelOffset() {
    for (int i = 0; i < sprites.Count(); ++i) {
        const Ref<SpriteCache>& entry = sprites[i];
        if (!entry) continue;
        const Ref<Sprite> sprite = entry->GetSprite();
        UsePixelOffset() ? entry->Assign(sprite, GetPixelOffset(i)) : entry->Assign(sprite);
    }
}

const SpritesComponent::Entries& SpritesComponent::Made() const {
    // After destruction the list has to stay empty, so a late reader must not make the entries
    // again.
    if (!made && !destroyed) {
        made = true;
        // A list handed over before this made its own stays.
        if (sprites.IsEmpty()) {
            for (const Ref<Sprite>& sprite : spriteFiles) sprites.Add(sprite ? MakeRef<SpriteCache>(sprite) : nullptr);
        }
    }
    return sprites;
}

void SpritesComponent::OnCreate() {
    Base::OnCreate();
    // RebuildCaches reads the list directly, so the entries have to exist first.
    Made();
    RebuildCaches();
}

void SpritesComponent::OnDestroy() {
    // Raised before the lists are emptied and the listeners called, so that a listener asking for
    // Count gets 0.
    destroyed = true;
    cachedRuntimeDatas.Clear();
    sprites.Clear();
    UnregistAll(std::exchange(countedSprites, {}));
    if (onRebuildCaches.Count() > 0) ListenerUtility::Calls(onRebuildCaches, false);
    Base::OnDestroy();
}

void SpritesComponent::OnRelease() {
    ListenerUtility::Clear(onRebuildCaches);
    Base::OnRelease();
}

void SpritesComponent::UnregistAll(const List<Ref<Sprite>>& counted) {
    for (const Ref<Sprite>& sprite : counted) SpriteRuntimeData::Shared::Unregist(sprite);
}

}
