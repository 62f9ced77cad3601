#pragma once

#include "core/services/internal_singleton.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/task.h"
#include "runtime/time/date_time.h"

namespace Program::Core {

namespace Web {
class HttpHandler;
}

/// The game clock: the server's time, advanced by the monotonic clock, so that the device's date plays no part. Dates
/// show Korean wall-clock time. Before the first synchronisation, and during each later one, dates read as
/// DateTime::MinValue, milliseconds as -1 and days as 0.
class NetTime : public InternalSingleton<NetTime> {
public:
    /// These give every reader in a frame the same value.
    static DateTime Time();
    static int64_t TimeMs();
    /// Since the synchronisation.
    static int64_t LocalTimeMs();
    /// Whole days since the year 1.
    static int64_t Day();
    static int32_t DayOfMonth();
    static ::DayOfWeek DayOfWeek();

    /// These are computed at each reading.
    static DateTime RealTime();
    static int64_t RealTimeMs();
    static int64_t RealLocalTimeMs();
    static int64_t RealDay();
    static int32_t RealDayOfMonth();
    static ::DayOfWeek RealDayOfWeek();
    /// The device's own clock, shifted by its difference from the server's at the synchronisation.
    static DateTime RealTimeBySystem();
    /// Also works while the service is closed.
    static int64_t NativeMonotonicTimeMs();

    static bool IsSynced() { return Singleton().isSynced; }
    static bool IsDirty() { return Singleton().dirty; }
    static bool IsCallAutosync() { return Singleton().callAutosync; }

    static int64_t UtcOffsetMs() { return Singleton().utcOffsetMs; }
    static void SetUtcOffsetMs(int64_t value) { Singleton().utcOffsetMs = value; }
    /// Never negative.
    static int64_t ToUtcMs(int64_t ms);
    static int64_t FromUtcMs(int64_t ms);

    /// The seconds by which the two local clocks may drift apart before the clock is dirty.
    static float SyncThresholds() { return Singleton().syncThresholds; }
    static void SetSyncThresholds(float seconds) { Singleton().syncThresholds = seconds; }
    /// While on, a clock that is dirty or not synchronised asks the server by itself.
    static bool EnableAutosync() { return Singleton().enableAutosync; }
    static void SetEnableAutosync(bool value) { Singleton().enableAutosync = value; }
    static Delegate<void()> StartAutosync() { return Singleton().startAutosync; }
    static void SetStartAutosync(Delegate<void()> action) { Singleton().startAutosync = std::move(action); }
    static Delegate<void(bool)> EndAutosync() { return Singleton().endAutosync; }
    static void SetEndAutosync(Delegate<void(bool)> action) { Singleton().endAutosync = std::move(action); }

    /// Waits `timer` seconds for the server's time, or the default when that is negative.
    static Ref<Web::HttpHandler> Resync(Delegate<void(Ref<Web::HttpHandler>)> callback, float timer = -1);
    static bool CheckDirty();

    /// Begins a frame. DayPassed is raised 30 to 60 seconds after midnight, so that not all players call at once.
    static void Update();
    static void AppSuspend() { Singleton(); }
    static void AppResume() { CheckDirty(); }

private:
    void CloseSingleton() override;

    static NetTime& Applied();
    void ApplyUpdate(bool force);
    void SyncTo(int64_t serverMs);
    void OnAutosync(Ref<Web::HttpHandler> handle);

    int64_t utcOffsetMs = 0;
    bool isSynced = false;
    float syncThresholds = 10;
    bool dirty = false;
    bool enableAutosync = false;
    Delegate<void()> startAutosync;
    bool callAutosync = false;
    Delegate<void(bool)> endAutosync;
    uint64_t frame = 0;
    uint64_t appliedFrame = UINT64_MAX;
    int64_t serverRealTimeMs = 0;
    int64_t baseCpuTimeMs = 0;
    TimeSpan systemTimeTerm;
    int64_t currentLocalTimeMs = 0;
    int64_t currentTimeMs = 0;
    DateTime currentTime;
    TaskHandle dayPassed;
};

}
