#pragma once

#include "foundation/collections/cached_list.h"
#include "foundation/pool/pool_cache.h"

namespace Extension::Lumo3D::Pool {

/// A fixed set of prepared nodes that are shown and hidden instead of being made and destroyed.
class Pool : public ManagedComponent {
    COMPONENT(Pool, ManagedComponent);

public:
    using ShownList = AntiGC::CachedList<Handle<PoolCache>>;

    /// Numbers and hides the items, once. It happens by itself at creation, or at the first show.
    void Setup();

    Handle<RectTransform> CacheBase() const { return cacheBase; }
    int Count() const { return caches.Count(); }
    /// Empty outside the pool.
    Handle<PoolCache> operator[](int index) const { return caches.GetOrDefault(index); }
    auto begin() const { return caches.begin(); }
    auto end() const { return caches.end(); }

    int VisibledCount() const { return visibledList ? visibledList->Count() : 0; }
    int RemainCount() const { return Count() - VisibledCount(); }
    /// The item that has been shown longest; the others follow it.
    Ref<ShownList::Node> VisibledFirstNode() const { return visibledList ? visibledList->First() : nullptr; }

    /// The next free place, round-robin; -1 when there is none.
    int NextIndex();
    /// The next place, free or not.
    int NextIndexForce();

    /// With `force` it may hand out an item that is still in use, which keeps its key.
    Handle<PoolCache> ShowCache(bool force = false) { return ShowCache(force ? NextIndexForce() : NextIndex()); }
    Handle<PoolCache> ShowCache(int index);
    /// Whether the item was in use.
    bool HideCache(int index);
    void HideAll();

    std::string ToString() const override;

    void OnCreate() override { Setup(); }
    void OnDestroy() override;

protected:
    virtual void OnSetup() {}

    /// Where the items are parked. A file that lists no `caches` gets every PoolCache among its children.
    Handle<RectTransform> cacheBase;
    List<Handle<PoolCache>> caches;

private:
    int nextIndexCounter = 0;
    Ref<ShownList> visibledList;
};

}
