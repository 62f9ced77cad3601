/*
 * Passes events to the listeners of a category and type pair, and lets a BackupHelper store events
 * for a later replay.
 */
#include "core/events/global_event_manager.h"

namespace Program::Core {

void GlobalEventManager::Add(Key key, CallbackGlobalEvent callback) {
    if (IsOpened()) Singleton().events[key].Add(std::move(callback));
}

void GlobalEventManager::Remove(Key key, const CallbackGlobalEvent& callback) {
    if (IsOpened()) Singleton().events[key].Remove(callback);
}

void GlobalEventManager::Call(Key key, const EventValues& values) {
    if (IsOpened()) Singleton().events[key](values);
}

void GlobalEventManager::BackupHelper::OnBackup(const EventValues& values, CallbackGlobalEvent callback) {
    events.Add({std::move(callback), values});
}

void GlobalEventManager::BackupHelper::DoBackupEventsAll() {
    // The list is cleared only after the loop, so an exception from a callback keeps every stored
    // event.
    for (Data event : events) event.callback.CallIfSet(event.values);
    Clear();
}

}
