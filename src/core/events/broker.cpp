/*
 * Collects actions under a key and runs them together when that key is received.
 */
#include "core/events/broker.h"

namespace Program::Core {

bool Broker::Offer(const std::string& key, Delegate<void()> post) {
    Singleton().postBox.GetOrAdd(key).Add(std::move(post));
    return true;
}

bool Broker::Receive(const std::string& key) {
    // Holds the broker while the actions run.
    const Ref<Broker> broker = &Singleton();
    if (!broker->postBox.ContainsKey(key)) return false;
    broker->postBox[key]();
    broker->postBox.Remove(key);
    return true;
}

}
