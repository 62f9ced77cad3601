/*
 * Keeps a pooled item's link to its pool and its in-use flag, and stamps each new use with a key.
 */
#include "foundation/pool/pool_cache.h"

#include "runtime/format.h"
#include "runtime/type_name.h"

namespace Extension::Lumo3D::Pool {

REGISTER_COMPONENT(PoolCache);

void PoolCache::SetPool(Handle<Pool> owner, int place) {
    pool = std::move(owner);
    index = place;
}

void PoolCache::InternalSetUse(bool value) {
    // Marking an item that is already in use keeps its key.
    if (value && !use) uniqueKey = ++uniqueKeyCounter;
    use = value;
}

std::string PoolCache::ToString() const {
    return Format("{{Type:{0}, Index:{1}, UniqueKey:{2}, Used:{3}}}", ShortTypeName(typeid(*this)), index, uniqueKey,
                  use);
}

}
