/*
 * Keeps one handler for each event number and calls it when that event is raised.
 */
#include "view/base/event_table.h"

namespace Program::View {

void EventTable::BindEvent(EventKey key, EventHandler handler) { events[key.value] = std::move(handler); }

// FindEvent returns a copy, so a handler may unbind or replace its own key while it runs.
void EventTable::DoEvent(EventKey key, const Any& argument) const { FindEvent(key)(key.value, argument); }

bool EventTable::RemoveEvent(EventKey key) { return events.erase(key.value) > 0; }

EventHandler EventTable::FindEvent(EventKey key) const {
    const auto found = events.find(key.value);
    return found == events.end() ? EventHandler() : found->second;
}

void EventTable::RemoveEventAll() { events.clear(); }

}
