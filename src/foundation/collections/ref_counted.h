#pragma once

#include "runtime/delegate.h"

namespace Extension {

/// A target whose users are counted by hand, and the action that destroys it when the last one lets go.
template <class T>
class RefCounted : public Object {
public:
    RefCounted(T target, Delegate<void(T)> destroy) : target(std::move(target)), destroy(std::move(destroy)) {}

    const T& Target() const { return target; }
    int32_t ReferenceCount() const { return refCount; }
    operator T() const { return target; }
    explicit operator bool() const { return bool(target); }

    void AddRef() { ++refCount; }
    /// Also destroys a target that never had a user.
    void ReleaseRef() {
        if (--refCount > 0) return;
        refCount = 0;
        const Delegate<void(T)> action = std::exchange(destroy, nullptr);
        if (T last = std::exchange(target, T())) action.CallIfSet(std::move(last));
    }

private:
    T target;
    Delegate<void(T)> destroy;
    int32_t refCount = 0;
};

}
