#pragma once

#include "foundation/events/listener_utility.h"
#include "foundation/pictures/sprite_cache.h"
#include "widgets/managed_ui_component.h"
#include "widgets/toolkit/sprites/sprite_runtime_data.h"

namespace Extension::Lumo3D::UI {

/// The base of components that step through a sequence and live in a rectangle.
class SequentialUIComponent : public SequentialComponent {
    COMPONENT(SequentialUIComponent, SequentialComponent);

public:
    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }
};

/// An ordered set of sprites that other components pick from by index: the digits of a number, the frames of an
/// animation, the faces of an icon. It holds the outline mesh of each one, so that images need not read it again.
///
///     <SpritesComponent sprites="digit/0, digit/1, digit/2"/>
class SpritesComponent : public SequentialUIComponent {
    COMPONENT(SpritesComponent, SequentialUIComponent);

public:
    /// Called with true after the meshes were rebuilt, and with false when the list goes.
    using RebuildListener = Delegate<void(bool)>;
    using Entries = List<Ref<SpriteCache>>;

    /// Empty outside the list.
    Ref<SpriteCache> operator[](int index) const { return Made().GetOrDefault(index); }
    int Count() const { return Made().Count(); }
    /// Never below 0.
    int Last() const { return std::max(Count() - 1, 0); }
    bool IsValid() const { return Count() > 0; }
    const Entries& Elements() const { return Made(); }

    void AddRebuildCacheListener(RebuildListener listener);
    bool RemoveRebuildCacheListener(const RebuildListener& listener);

    /// Empty outside the list, and for an empty entry.
    Ref<SpriteRuntimeData> GetCachedRuntimeData(int index) const;
    /// The first entry that shows the sprite; -1 when none does.
    int FindIndex(const Ref<Sprite>& sprite) const;
    /// The entry that is this very object; -1 when none is.
    int FindIndex(const Ref<SpriteCache>& entry) const;

    /// Takes another list. The new sprites are counted before the old ones are let go, so that a sprite in both keeps
    /// its mesh. The same entries in the same order change nothing.
    void Rebuild(Entries newEntries);
    void RebuildCaches();
    /// Works out every entry's UV rectangle again.
    void ResetPixelOffset();

    void OnCreate() override;
    void OnDestroy() override;
    void OnRelease() override;

protected:
    /// Whether ResetPixelOffset insets each entry by GetPixelOffset.
    virtual bool UsePixelOffset() const { return false; }
    virtual Rect GetPixelOffset(int /*index*/) const { return {}; }

private:
    static void UnregistAll(const List<Ref<Sprite>>& counted);
    /// The entries, made from the file's sprites when first asked for: one under a node that has never been active
    /// is not created yet, and must still lend its sprites to the images and numbers that are set meanwhile.
    const Entries& Made() const;

    /// What a file names; made into entries when first needed.
    List<Ref<Sprite>> spriteFiles;
    mutable Entries sprites;
    mutable bool made = false;
    bool destroyed = false;
    ListenerUtility::ListenerList<void(bool)> onRebuildCaches;
    List<Ref<SpriteRuntimeData>> cachedRuntimeDatas;
    /// The sprites whose counts the cached meshes hold.
    List<Ref<Sprite>> countedSprites;
};

}
