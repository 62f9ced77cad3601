/*
 * Answers what the elapsed, UTC and local time is from one replaceable source, by default the
 * system's clocks. A query copies the shared pointer under the mutex and calls the source after
 * the lock is released, so a source that is replaced meanwhile lives until the query ends.
 */
#include "runtime/time/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

template <class Duration>
TimeSpan ToTimeSpan(Duration duration) {
    return TimeSpan(std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count() / 100);
}

class SystemClock : public ClockSource {
public:
    TimeSpan Elapsed() const override { return ToTimeSpan(std::chrono::steady_clock::now() - start); }

    DateTime UtcNow() const override {
        return DateTime::UnixEpoch + ToTimeSpan(std::chrono::system_clock::now().time_since_epoch());
    }

    TimeSpan LocalOffset(DateTime utc) const override {
        // Whole seconds are enough for looking up an offset; tm_gmtoff is in seconds east of UTC
        // and includes summer time.
        const std::time_t seconds = (utc - DateTime::UnixEpoch).Ticks() / TimeSpan::TicksPerSecond;
        std::tm local{};
        localtime_r(&seconds, &local);
        return TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

struct Sources {
    std::mutex mutex;
    std::shared_ptr<ClockSource> system = std::make_shared<SystemClock>();
    // Has to be declared after `system`, from which it is initialized.
    std::shared_ptr<ClockSource> current = system;
};

// Never destroyed: workers and static destructors may still ask the time at exit.
Sources& TheSources() {
    static Sources* sources = new Sources;
    return *sources;
}

std::shared_ptr<ClockSource> Source() {
    std::lock_guard lock(TheSources().mutex);
    return TheSources().current;
}

}

TimeSpan Clock::Elapsed() { return Source()->Elapsed(); }

DateTime Clock::UtcNow() { return Source()->UtcNow(); }

DateTime Clock::ToLocal(DateTime utc) {
    // An unspecified kind counts as UTC here, and as local time in ToUtc.
    if (utc.Kind() == DateTimeKind::Local) return utc;
    return (utc + Source()->LocalOffset(utc)).WithKind(DateTimeKind::Local);
}

DateTime Clock::ToUtc(DateTime local) {
    if (local.Kind() == DateTimeKind::Utc) return local;
    // The offset depends on the answer, so the first guess is refined once for the days when summer time changes.
    const auto source = Source();
    // Take a zone that goes from -5 to -4 hours at 07:00 UTC. Local 03:30, looked up as if it were
    // UTC, gives -5 and the guess 08:30; the offset there is -4, so the answer is 07:30.
    const DateTime guess = local - source->LocalOffset(local);
    return (local - source->LocalOffset(guess)).WithKind(DateTimeKind::Utc);
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
    std::lock_guard lock(TheSources().mutex);
    TheSources().current = source ? std::move(source) : TheSources().system;
}

// `system` is not reassigned after construction, so it is read without the lock.
bool Clock::IsReplaced() { return Source() != TheSources().system; }

VirtualClock::VirtualClock(DateTime utcStart, TimeSpan localOffset)
    : startTicks(utcStart.Ticks()), localOffset(localOffset) {}

std::shared_ptr<VirtualClock> VirtualClock::Install(DateTime utcStart) {
    auto clock = std::make_shared<VirtualClock>(utcStart);
    Clock::SetSource(clock);
    return clock;
}
