#pragma once

#include <memory>
#include <vector>

#include "runtime/delegate.h"

template <class Signature>
class Listeners;

/// An ordered list of delegates that are called together. A call walks a snapshot and allocates nothing: listeners that
/// are added or removed meanwhile count from the next call on, and one of them may free the list itself.
template <class... Args>
class Listeners<void(Args...)> {
public:
    using Listener = Delegate<void(Args...)>;

    /// A listener added twice is called twice. An empty one is ignored.
    void Add(Listener listener) {
        if (listener) Editable().push_back(std::move(listener));
    }

    /// Removes the newest listener that equals this one.
    bool Remove(const Listener& listener) {
        int index = LastIndexOf(listener);
        if (index < 0) return false;
        Chain& listeners = Editable();
        listeners.erase(listeners.begin() + index);
        return true;
    }

    void Clear() { chain.reset(); }
    bool Contains(const Listener& listener) const { return LastIndexOf(listener) >= 0; }
    int Count() const { return chain ? static_cast<int>(chain->size()) : 0; }
    bool IsEmpty() const { return Count() == 0; }

    /// An exception from a listener reaches the caller, and the later listeners are not called.
    void operator()(Args... args) const {
        if (const std::shared_ptr<const Chain> snapshot = chain) {
            for (const Listener& listener : *snapshot) listener(args...);
        }
    }

private:
    using Chain = std::vector<Listener>;

    int LastIndexOf(const Listener& listener) const {
        int index = Count() - 1;
        while (index >= 0 && (*chain)[index] != listener) --index;
        return index;
    }

    Chain& Editable() {
        if (!chain) {
            chain = std::make_shared<Chain>();
        } else if (chain.use_count() > 1) {
            chain = std::make_shared<Chain>(*chain);
        }
        return *chain;
    }

    std::shared_ptr<Chain> chain;
};
