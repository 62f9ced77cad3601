#pragma once

#include "foundation/components/managed_component.h"

namespace Extension::Lumo3D::Pool {

class Pool;

/// One item of a Pool.
class PoolCache : public ManagedComponent {
    COMPONENT(PoolCache, ManagedComponent);

public:
    /// Its place in its pool; -1 until the pool is set up.
    int Index() const { return index; }
    Handle<Pool> GetPool() const { return pool; }
    void SetPool(Handle<Pool> owner, int place);

    bool Use() const { return use; }
    /// Tells one use of an item from every other in the process; 0 until its first.
    int64_t UniqueKey() const { return uniqueKey; }
    /// For the pool.
    void InternalSetUse(bool value);

    std::string ToString() const override;

private:
    static inline int64_t uniqueKeyCounter = 0;

    int index = -1;
    int64_t uniqueKey = 0;
    Handle<Pool> pool;
    bool use = false;
};

}
