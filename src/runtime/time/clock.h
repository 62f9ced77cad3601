#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "runtime/time/date_time.h"

/// Where the time comes from. It is asked from any thread.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual TimeSpan Elapsed() const = 0;
    virtual DateTime UtcNow() const = 0;
    /// How far the device's time zone is ahead of UTC at that instant.
    virtual TimeSpan LocalOffset(DateTime utc) const = 0;
};

/// The only reader of the system's clocks, so that a test can replace them all at once. Any thread.
class Clock {
public:
    /// The time since the program started. It never goes back, whatever happens to the device's date.
    static TimeSpan Elapsed();
    static double ElapsedSeconds() { return Elapsed().TotalSeconds(); }
    static int64_t ElapsedMs() { return Elapsed().Ticks() / TimeSpan::TicksPerMillisecond; }

    static DateTime UtcNow();
    static DateTime LocalNow() { return ToLocal(UtcNow()); }
    static int64_t UnixMs() { return (UtcNow() - DateTime::UnixEpoch).Ticks() / TimeSpan::TicksPerMillisecond; }

    /// A value that already has the wanted kind is returned as it is.
    static DateTime ToLocal(DateTime utc);
    static DateTime ToUtc(DateTime local);

    /// An empty source restores the system's clocks.
    static void SetSource(std::shared_ptr<ClockSource> source);
    /// Whatever needs real time, such as a sound device, stays off while this holds.
    static bool IsReplaced();
};

/// Time that moves only when it is told to.
class VirtualClock : public ClockSource {
public:
    explicit VirtualClock(DateTime utcStart = DateTime(2024, 3, 15, 3), TimeSpan localOffset = TimeSpan(9, 0, 0));

    /// Makes one and sets it as the source of Clock.
    static std::shared_ptr<VirtualClock> Install(DateTime utcStart = DateTime(2024, 3, 15, 3));

    void Advance(TimeSpan span) { elapsedTicks += span.Ticks(); }
    /// Changes the date without time passing, as a player does in the device's settings.
    void SetUtcNow(DateTime utc) { startTicks = utc.Ticks() - elapsedTicks; }

    TimeSpan Elapsed() const override { return TimeSpan(elapsedTicks); }
    DateTime UtcNow() const override { return DateTime(startTicks + elapsedTicks, DateTimeKind::Utc); }
    TimeSpan LocalOffset(DateTime) const override { return localOffset; }

private:
    std::atomic<int64_t> startTicks;
    std::atomic<int64_t> elapsedTicks = 0;
    TimeSpan localOffset;
};
