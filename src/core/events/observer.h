#pragma once

#include "core/services/internal_singleton.h"
#include "runtime/any.h"
#include "runtime/delegate.h"

namespace Program::Core {

/// Named notices with an optional payload, such as "swipe.back". A receiver is kept once for each key. Removing is
/// harmless while the service is closed; everything else then throws.
class Observer : public InternalSingleton<Observer> {
public:
    static std::string Group() { return Singleton().group; }
    /// The registrations move along.
    static void SetGroup(const std::string& group);

    static void Add(const std::string& key, const Delegate<void()>& receiver);
    /// A payload that is no V throws in the notifier's call.
    template <class V>
    static void Add(const std::string& key, const Delegate<void(V)>& receiver) {
        if (IndexOf(key, receiver) < 0) DoAdd({key, receiver, [receiver](Any value) { receiver(value.As<V>()); }});
    }

    static void Remove(const std::string& key, const Delegate<void()>& receiver);
    template <class V>
    static void Remove(const std::string& key, const Delegate<void(V)>& receiver) {
        if (IsOpened()) DoRemove(IndexOf(key, receiver));
    }
    static void Clear();

    static void Notify(const std::string& key, const Any& value = {});
    /// `setFunc`, which may be empty, gets the value before any receiver does.
    template <class V>
    static void Notify(const std::string& key, const V& value, const Delegate<void(std::type_identity_t<V>)>& setFunc) {
        setFunc.CallIfSet(value);
        Notify(key, value);
    }
    /// Does nothing, and gives false, when the value has not changed.
    template <class V>
    static bool TryNotify(const std::string& key, const V& value, const V& oldValue,
                          const Delegate<void(std::type_identity_t<V>)>& setFunc = {}) {
        if (value == oldValue) return false;
        Notify(key, value, setFunc);
        return true;
    }

private:
    struct Registration {
        std::string key;
        Any receiver;
        Delegate<void(Any)> wrapper;
    };

    template <class Receiver>
    static int IndexOf(const std::string& key, const Receiver& receiver) {
        return Singleton().registrations.FindIndex([&](const Registration& known) {
            return known.key == key && known.receiver.Is<Receiver>() && known.receiver.As<Receiver>() == receiver;
        });
    }
    static void DoAdd(Registration registration);
    static void DoRemove(int index);

    void CloseSingleton() override { Clear(); }

    std::string group = "vantor.project";
    List<Registration> registrations;
};

}
