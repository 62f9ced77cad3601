#pragma once

#include <map>

#include "core/events/global_events.h"
#include "core/services/internal_singleton.h"
#include "runtime/any.h"
#include "runtime/listeners.h"

namespace Program::Core {

using EventValues = List<Any>;
using CallbackGlobalEvent = Delegate<void(const EventValues&)>;

/// The process-wide event bus. Listeners run at once, oldest first, and are held until they are unregistered or the bus
/// closes. While it is closed every operation does nothing.
class GlobalEventManager : public InternalSingleton<GlobalEventManager> {
public:
    /// Keeps the events of a listener that cannot act just now, and replays them later.
    class BackupHelper {
    public:
        void OnBackup(const EventValues& values, CallbackGlobalEvent callback);
        void DoBackupEventsAll();
        void Clear() { events.Clear(); }

    private:
        struct Data {
            CallbackGlobalEvent callback;
            EventValues values;
        };

        List<Data> events;
    };

    /// A listener registered twice is called twice.
    template <class T>
    static void Regist(GlobalEvents::Category category, T type, CallbackGlobalEvent callback) {
        Add({category, static_cast<int32_t>(type)}, std::move(callback));
    }

    template <class T>
    static void Unregist(GlobalEvents::Category category, T type, const CallbackGlobalEvent& callback) {
        Remove({category, static_cast<int32_t>(type)}, callback);
    }

    /// A listener's exception reaches the caller, and the later listeners are not called.
    template <class T>
    static void Notify(GlobalEvents::Category category, T type, const EventValues& values = {}) {
        Call({category, static_cast<int32_t>(type)}, values);
    }

private:
    using Key = std::pair<GlobalEvents::Category, int32_t>;

    static void Add(Key key, CallbackGlobalEvent callback);
    static void Remove(Key key, const CallbackGlobalEvent& callback);
    static void Call(Key key, const EventValues& values);

    void CloseSingleton() override { events.clear(); }

    std::map<Key, Listeners<void(const EventValues&)>> events;
};

}
