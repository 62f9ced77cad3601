/*
 * Keeps alarms in two maps, one from a time to its keys and one from a key to its action, so
 * Update finds due keys by time while Remove needs only the key.
 */
#include "core/app/alarm.h"

#include "core/app/game_clock.h"
#include "runtime/log.h"

namespace Program::Model::Service {

int32_t Alarm::Add(DateTime activeAt, Delegate<void()> action) {
    Alarm& self = Singleton();
    const int32_t key = self.nextKey++;
    self.registeredActions[key] = std::move(action);
    self.alarms[activeAt].Add(key);
    return key;
}

int32_t Alarm::AddElapsedOfSecs(float secs, Delegate<void()> action) {
    return Add(Core::GameClock::Now().AddSeconds(secs), std::move(action));
}

// The key stays in the time map; when its time comes, Run finds no action and does nothing.
void Alarm::Remove(int32_t key) { Singleton().registeredActions.erase(key); }

void Alarm::Clear() {
    Singleton().alarms.clear();
    Singleton().registeredActions.clear();
}

void Alarm::Update() {
    const Ref<Alarm> self(&Singleton());
    if (self->isLock || self->alarms.empty()) return;
    const DateTime now = Core::GameClock::Now();
    while (!self->alarms.empty() && self->alarms.begin()->first <= now) {
        // Taken out of the map first, so an action may add or clear alarms while this list is
        // being run.
        const auto due = self->alarms.extract(self->alarms.begin());
        for (const int32_t key : due.mapped()) self->Run(key);
    }
}

void Alarm::Run(int32_t key) {
    const auto action = registeredActions.extract(key);
    try {
        if (action) action.mapped().CallIfSet();
    } catch (const std::exception& exception) {
        Log::Warning(Describe(exception));
    }
}

}
