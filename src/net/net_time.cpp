/*
 * Keeps the server's time by adding the monotonic milliseconds since the last sync to the time the
 * server gave. Resync fetches that time and SyncTo stores it with the matching readings of the
 * local clocks. Time and its relatives stay fixed within a frame, since Applied computes them once
 * per frame, while the Real variants read the monotonic clock at each call. Update has to run
 * every frame: it advances the frame number, notices a new day and starts automatic syncs.
 */
#include "net/net_time.h"

#include "core/events/global_event_manager.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "native/sequencer/seq.h"
#include "net/api/platform_api.h"
#include "runtime/random.h"
#include "runtime/time/clock.h"

namespace Program::Core {

namespace {

constexpr float AutosyncSeconds = 30;

int64_t DaysOf(DateTime time) { return time.Ticks() / TimeSpan::TicksPerDay; }

Task AnnounceNewDay() {
    // The wait is 30 to 60 seconds, so clients that pass midnight together do not all notify at
    // once.
    co_await Seconds(30 + Random::Shared().Range(0.0f, 30.0f));
    GlobalEventManager::Notify(GlobalEvents::Category::System, GlobalEvents::SystemType::DayPassed);
}

}

DateTime NetTime::Time() { return IsSynced() ? Applied().currentTime : DateTime::MinValue; }
int64_t NetTime::TimeMs() { return IsSynced() ? Applied().currentTimeMs : -1; }
int64_t NetTime::LocalTimeMs() { return IsSynced() ? Applied().currentLocalTimeMs : -1; }
int64_t NetTime::Day() { return DaysOf(Time()); }
int32_t NetTime::DayOfMonth() { return IsSynced() ? Time().Day() : 0; }
DayOfWeek NetTime::DayOfWeek() { return IsSynced() ? Time().DayOfWeek() : ::DayOfWeek::Sunday; }

DateTime NetTime::RealTime() { return IsSynced() ? TimeExtension::MsToDateTime(RealTimeMs()) : DateTime::MinValue; }
int64_t NetTime::RealTimeMs() { return IsSynced() ? Singleton().serverRealTimeMs + RealLocalTimeMs() : -1; }
int64_t NetTime::RealLocalTimeMs() { return IsSynced() ? NativeMonotonicTimeMs() - Singleton().baseCpuTimeMs : -1; }
int64_t NetTime::RealDay() { return DaysOf(RealTime()); }
int32_t NetTime::RealDayOfMonth() { return IsSynced() ? RealTime().Day() : 0; }
DayOfWeek NetTime::RealDayOfWeek() { return IsSynced() ? RealTime().DayOfWeek() : ::DayOfWeek::Sunday; }

DateTime NetTime::RealTimeBySystem() {
    return IsSynced() ? Clock::UtcNow() + Singleton().systemTimeTerm : DateTime::MinValue;
}

int64_t NetTime::NativeMonotonicTimeMs() { return static_cast<int64_t>(seq_platform_time_ms()); }

// Results below zero become 0: with an offset of nine hours, one hour after the epoch gives 0 and
// not minus eight hours.
int64_t NetTime::ToUtcMs(int64_t ms) { return std::max<int64_t>(SaturatingSubtract(ms, UtcOffsetMs()), 0); }
int64_t NetTime::FromUtcMs(int64_t ms) { return std::max<int64_t>(SaturatingAdd(ms, UtcOffsetMs()), 0); }

Ref<HttpClient::Handler> NetTime::Resync(HttpClient::Callback callback, float timer) {
    const Ref<NetTime> self = &Singleton();
    // Until a reply succeeds, the getters give their unsynced values: MinValue, -1, 0 or Sunday. A
    // failed call leaves it that way.
    self->isSynced = false;
    const auto onReply = [self, callback](Ref<HttpClient::Handler> handle, int64_t serverMs) {
        if (handle->IsSucceed()) self->SyncTo(serverMs);
        callback.CallIfSet(handle);
    };
    return Model::Service::Api::Http::Platform::getTimestamp(onReply)->SetTimer(timer, timer);
}

bool NetTime::CheckDirty() {
    NetTime& self = Singleton();
    // Both times start equal at a sync and drift apart when the system clock is changed: moving it
    // ten minutes either way gives 600 seconds. Unsynced, both are MinValue and the gap is 0.
    if (std::abs((RealTime() - RealTimeBySystem()).TotalSeconds()) > self.syncThresholds) self.dirty = true;
    return self.dirty;
}

void NetTime::Update() {
    NetTime& self = Singleton();
    ++self.frame;
    const DateTime before = self.currentTime;
    // No time has been set yet. Automatic syncs wait for this too, so the first sync has to come
    // from a direct call to Resync.
    if (before == DateTime::MinValue) return;
    self.ApplyUpdate(false);
    if (before.Date() < self.currentTime.Date()) self.dayPassed = CoroutineTaskManager::AddTask(AnnounceNewDay());

    if (self.enableAutosync && (!self.isSynced || self.dirty) && !self.callAutosync) {
        // Set before the call, so that even an immediate reply can clear it in OnAutosync. It
        // keeps a second automatic sync from starting meanwhile.
        self.callAutosync = true;
        self.startAutosync.CallIfSet();
        Resync({&self, &NetTime::OnAutosync}, AutosyncSeconds);
    }
}

void NetTime::CloseSingleton() {
    isSynced = dirty = enableAutosync = callAutosync = false;
    startAutosync = nullptr;
    endAutosync = nullptr;
    CoroutineTaskManager::RemoveTask(dayPassed);
}

NetTime& NetTime::Applied() {
    Singleton().ApplyUpdate(false);
    return Singleton();
}

void NetTime::ApplyUpdate(bool force) {
    if (!force && frame == appliedFrame) return;
    appliedFrame = frame;
    currentLocalTimeMs = NativeMonotonicTimeMs() - baseCpuTimeMs;
    currentTimeMs = serverRealTimeMs + currentLocalTimeMs;
    currentTime = TimeExtension::MsToDateTime(currentTimeMs);
}

void NetTime::SyncTo(int64_t serverMs) {
    // Whatever the server says must give a date, or every later frame would throw.
    serverRealTimeMs = std::clamp(serverMs, TimeExtension::MinMs, TimeExtension::MaxMs / 2);
    baseCpuTimeMs = NativeMonotonicTimeMs();
    systemTimeTerm = TimeExtension::MsToDateTime(serverRealTimeMs) - Clock::UtcNow();
    // Forced, because this frame's values may already have been computed from the old base. With a
    // server time of 1000000 and a base of 5000, a monotonic reading of 5250 gives 1000250.
    ApplyUpdate(true);
    isSynced = true;
}

void NetTime::OnAutosync(Ref<HttpClient::Handler> handle) {
    // Only a successful automatic sync clears the mark here; after a failure the next Update tries
    // again if autosync is still on.
    if (handle->IsSucceed()) dirty = false;
    callAutosync = false;
    endAutosync.CallIfSet(handle->IsSucceed());
}

}
