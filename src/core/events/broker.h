#pragma once

#include "core/services/internal_singleton.h"
#include "runtime/listeners.h"
#include "runtime/ordered_map.h"

namespace Program::Core {

/// A one-shot post box: it hands an action to whichever page next asks for its key.
class Broker : public InternalSingleton<Broker> {
public:
    /// The action runs after those already offered under the key.
    static bool Offer(const std::string& key, Delegate<void()> post);
    /// Runs and forgets what was offered under the key; false when there is nothing. An exception leaves it in place.
    static bool Receive(const std::string& key);

private:
    void CloseSingleton() override { postBox.Clear(); }

    OrderedMap<std::string, Listeners<void()>> postBox;
};

}
