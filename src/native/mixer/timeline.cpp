/*
 * Turns elapsed clock time into mixed frames. CatchUp mixes or skips what has become due since
 * mixedUntil, and the queue holds the result until Pull or Take collects it. The queue's limit
 * settles which of the two happens: zero skips everything, and the largest integer keeps
 * everything. Pull also paces the mix, nudging voices.rate so that the queue keeps a small
 * surplus.
 */
#include "native/mixer/timeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/time/clock.h"

namespace Mixer {
namespace {

constexpr int SilentRate = 48000;

// In seconds.
constexpr double DeviceQueueLength = 0.25;
constexpr double PacingWindow = 0.25;
constexpr double WantedSurplus = 0.002;
/// An error of the surplus is trimmed away in about this time...
constexpr double TrimTime = 2;
/// ...unless it is this large, as after a stall or while the device first fills its buffers: that is mended at once.
constexpr double MaxTrimmedError = 0.010;

/// Under 2 cents of pitch, which nobody hears.
constexpr double MaxTrim = 0.001;

}

Timeline::Timeline(VoiceBank& bank) : voices(bank), now(Clock::ElapsedSeconds()), mixedUntil(now) { SendNowhere(); }

void Timeline::SendNowhere() { Route(SilentRate, 0); }

void Timeline::SendToDevice(int rate) {
    Route(rate, static_cast<int64_t>(rate * DeviceQueueLength));
    // Room for the whole limit in both channels, 24000 floats at 48000 Hz, lets the queue grow
    // during Pull without allocating.
    queue.reserve(2 * queueLimit);
}

void Timeline::SendToMemory(int rate) { Route(rate, std::numeric_limits<int64_t>::max()); }

void Timeline::Route(int rate, int64_t limit) {
    // Time up to now is settled at the old rate and limit before either changes.
    CatchUp();
    queue.clear();
    queueLimit = limit;
    voices.rate = nominalRate = rate;
    windowFrames = 0;
    leastSurplus = std::numeric_limits<double>::max();
}

void Timeline::CatchUp() {
    now = Clock::ElapsedSeconds();
    const int64_t due = std::llround((now - mixedUntil) * voices.rate);
    if (due <= 0) return;

    const int64_t kept = std::min(due, queueLimit - QueuedFrames());
    // What does not fit is skipped before the rest is mixed, so the queue ends with the newest
    // frames.
    if (kept < due) {
        voices.Skip(due - kept);
        mixedUntil += static_cast<double>(due - kept) / voices.rate;
    }
    if (kept > 0) MixMore(kept);
}

double Timeline::TimeOf(const Voice& voice) const {
    const double mixed = voice.Position() / voice.source->Rate();
    // A running voice mixed to 2.000 s, with the mix 10 ms ahead of the clock, is at 1.990 s.
    return voices.IsRunning(voice) ? std::max(mixed - std::max(mixedUntil - now, 0.0), 0.0) : mixed;
}

void Timeline::Pull(std::span<float> stereo) {
    const int64_t frames = std::ssize(stereo) / 2;
    CatchUp();
    Pace(frames);

    const size_t queued = std::min(stereo.size(), queue.size());
    std::copy_n(queue.begin(), queued, stereo.begin());
    queue.erase(queue.begin(), queue.begin() + queued);
    // A short queue makes the mix run ahead of the clock; CatchUp then adds nothing until the
    // clock has passed mixedUntil.
    if (const auto missing = stereo.subspan(queued); !missing.empty()) {
        voices.Mix(missing);
        mixedUntil += static_cast<double>(missing.size() / 2) / voices.rate;
    }
}

std::vector<float> Timeline::Take() {
    CatchUp();
    return std::exchange(queue, {});
}

void Timeline::MixMore(int64_t frames) {
    queue.resize(queue.size() + 2 * frames);
    voices.Mix(std::span(queue).last(2 * frames));
    mixedUntil += static_cast<double>(frames) / voices.rate;
}

void Timeline::Pace(int64_t blockFrames) {
    // The scheduler can only make a pull late, so the least surplus of a window is the one without jitter.
    const double surplus = static_cast<double>(QueuedFrames() - blockFrames) / nominalRate - (mixedUntil - now);
    leastSurplus = std::min(leastSurplus, surplus);
    windowFrames += blockFrames;
    if (static_cast<double>(windowFrames) < nominalRate * PacingWindow) return;

    double error = std::exchange(leastSurplus, std::numeric_limits<double>::max()) - WantedSurplus;
    windowFrames = 0;
    if (std::abs(error) > MaxTrimmedError) {
        const int64_t frames = std::llround(std::abs(error) * nominalRate);
        if (error > 0) {
            queue.erase(queue.begin(), queue.begin() + 2 * std::min(frames, QueuedFrames()));
        } else {
            // Bounded by the limit, so the silence fits the reserved capacity.
            queue.insert(queue.begin(), 2 * std::min(frames, queueLimit - QueuedFrames()), 0.0f);
        }
        error = 0;
    }
    // Too much surplus slows the mix: 2.5 ms is 0.5 ms over, so 48000 frames a second become
    // 47988.
    voices.rate = nominalRate * (1 - std::clamp(error / TrimTime, -MaxTrim, MaxTrim));
}

}
