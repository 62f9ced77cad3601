/*
 * Hands out a fixed set of prepared items and takes them back, without creating or destroying any.
 * Setup runs once, on first need, and gives each item its index; a caller then asks for an index
 * and passes it to ShowCache, and later to HideCache. An item's use flag and its place in the list
 * of shown items change together.
 */
#include "foundation/pool/pool.h"

#include "runtime/type_name.h"

namespace Extension::Lumo3D::Pool {

REGISTER_COMPONENT(Pool, Own(cacheBase), Optional(caches));

void Pool::Setup() {
    // The list doubles as the mark that setup is done, so repeated calls cost nothing.
    if (visibledList) return;
    // Items assigned beforehand win; otherwise the direct children of cacheBase that carry a
    // PoolCache are taken.
    if (caches.IsEmpty() && cacheBase) {
        for (const Handle<Node>& child : cacheBase->GetNode()->Children()) {
            if (const Handle<PoolCache> item = child->GetComponent<PoolCache>()) caches.Add(item);
        }
    }
    visibledList = MakeRef<ShownList>(Count());
    for (int index = 0; index < Count(); ++index) {
        if (caches[index]) caches[index]->SetPool(this, index);
        HideCache(index);
    }
    OnSetup();
}

int Pool::NextIndex() {
    Setup();
    // Starts at the counter itself and tries each slot at most once. The counter stays on the free
    // slot found, so asking twice without showing the item gives the same index.
    for (int tried = 0; tried < Count(); ++tried, ++nextIndexCounter) {
        if (nextIndexCounter >= Count()) nextIndexCounter = 0;
        const Handle<PoolCache>& item = caches[nextIndexCounter];
        if (item && !item->Use()) return nextIndexCounter;
    }
    return -1;
}

// Moves on by one in turn, whether or not that item is in use or even present.
int Pool::NextIndexForce() {
    Setup();
    if (++nextIndexCounter >= Count()) nextIndexCounter = 0;
    return nextIndexCounter;
}

Handle<PoolCache> Pool::ShowCache(int index) {
    Setup();
    const Handle<PoolCache> item = (*this)[index];
    if (!item) return nullptr;
    item->SetActive(true);
    // Showing an item that is already in use must not add it to the list twice.
    if (!item->Use()) {
        item->InternalSetUse(true);
        visibledList->AddLast(item);
    }
    return item;
}

bool Pool::HideCache(int index) {
    const Handle<PoolCache> item = (*this)[index];
    if (!item) return false;
    item->SetActive(false);
    // The item is deactivated in either case, but false tells that it was not in use.
    if (!item->Use()) return false;
    item->InternalSetUse(false);
    visibledList->Remove(item);
    return true;
}

void Pool::HideAll() {
    for (int index = 0; index < Count(); ++index) {
        if (caches[index] && caches[index]->Use()) HideCache(index);
    }
    // The next search begins at the first item again.
    nextIndexCounter = 0;
}

std::string Pool::ToString() const {
    return Format("{{Type:{0}, Name:{1}, Count:{2}, Remain:{3}}}", ShortTypeName(typeid(*this)),
                  GetNode() ? NodeName() : "", Count(), RemainCount());
}

void Pool::OnDestroy() {
    cacheBase = nullptr;
    caches.Clear();
    if (visibledList) visibledList->Purge();
}

}
