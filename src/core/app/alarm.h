#pragma once

#include <map>

#include "core/services/internal_singleton.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service {

/// Runs actions once, in the first frame at or after a moment of the server's time.
class Alarm : public Core::InternalSingleton<Alarm> {
public:
    /// Gives the key for Remove. Keys start at 0 each time that the service opens.
    static int32_t Add(DateTime activeAt, Delegate<void()> action);
    static int32_t AddElapsedOfSecs(float secs, Delegate<void()> action);
    static void Remove(int32_t key);
    static void Clear();

    /// Due alarms wait while it is set, as they must during a song.
    static bool Lock() { return Singleton().isLock; }
    static void SetLock(bool value) { Singleton().isLock = value; }

    /// Earliest first, and those of one time in the order of their adding. An action's exception is logged.
    static void Update();

private:
    void CloseSingleton() override { Clear(); }
    void Run(int32_t key);

    std::map<DateTime, List<int32_t>> alarms;
    std::map<int32_t, Delegate<void()>> registeredActions;
    int32_t nextKey = 0;
    bool isLock = false;
};

}
