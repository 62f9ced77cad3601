/*
 * Moves a position through a chart by measured clock time. Play and Seek set `reference` to the
 * present clock reading, and Update turns the time since then, times the speed, into a new
 * position. Seek and Update both go through MoveTo, which refreshes the time and rhythm values
 * together, so the getters read matching ones. Pause and Stop leave the position where it is.
 */
#include "native/sequencer/playhead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "runtime/time/clock.h"

namespace Sequencer {

// A negative capacity becomes 0 before it is stored as size_t, where it would turn into a huge
// number.
Playhead::Playhead(std::shared_ptr<const Chart> played, int32_t tick, int32_t capacity)
    : chart(std::move(played)), viewEventCapacity(std::max(capacity, 0)) {
    viewEvents.reserve(std::min(viewEventCapacity, chart->Events().size()));
    Seek(tick);
}

int32_t Playhead::Play() {
    if (state == SEQ_STATE_PLAYING) return SEQ_ERROR_SEQUENCER_PLAY_ALREADY;
    state = SEQ_STATE_PLAYING;
    // Time spent stopped or paused must not count, so the next Update measures from here.
    reference = Clock::ElapsedSeconds();
    return SEQ_OK;
}

int32_t Playhead::Pause() {
    if (state == SEQ_STATE_PAUSED) return SEQ_ERROR_SEQUENCER_PAUSE_ALREADY;
    if (state == SEQ_STATE_STOP) return SEQ_ERROR_SEQUENCER_NOT_PLAYING;
    state = SEQ_STATE_PAUSED;
    return SEQ_OK;
}

int32_t Playhead::Stop() {
    if (state == SEQ_STATE_STOP) return SEQ_ERROR_SEQUENCER_STOP_ALREADY;
    state = SEQ_STATE_STOP;
    viewEvents.clear();
    return SEQ_OK;
}

int32_t Playhead::Seek(int32_t tick) {
    tick = std::clamp(tick, 0, chart->Info().tickLength);
    MoveTo(chart->TickToSec(tick), tick);
    // A caller that seeks past time it has counted itself must not be given that time again by the next update.
    reference = Clock::ElapsedSeconds();
    return SEQ_OK;
}

int32_t Playhead::Update() {
    if (state != SEQ_STATE_PLAYING) return SEQ_OK;
    const double now = Clock::ElapsedSeconds();
    // With `sec` at 10, 0.5 s passed and speed 2, this reaches 11. `reference` moves on even at
    // speed 0, so that time is not made up later.
    const double reached = sec + (now - std::exchange(reference, now)) * speed;
    const SEQInfo& info = chart->Info();
    if (reached >= info.secLength) {
        MoveTo(info.secLength, info.tickLength);
    } else if (reached > sec) {
        MoveTo(reached, chart->SecToTick(reached));
    }
    return SEQ_OK;
}

int32_t Playhead::SetSpeed(double value) {
    if (!std::isfinite(value) || value < 0) return SEQ_INVALID;
    speed = value;
    return SEQ_OK;
}

int32_t Playhead::CollectViewEvents(int32_t tickStart, int32_t duration, int32_t firstEventId) {
    viewEvents.clear();
    if (viewEventCapacity == 0) return SEQ_ERROR_SEQUENCER_NOT_SUPPORT_VIEW_EVENT;
    const int64_t tickEnd = int64_t{tickStart} + duration;
    for (const SEQEvent& event : chart->Events()) {
        // Stopping at the first late event relies on rising start ticks. The window from 100 to
        // 150 takes in an event that ends at 100, but not one that starts at 150.
        if (event.tick >= tickEnd || viewEvents.size() == viewEventCapacity) break;
        if (event.tickEnd >= tickStart && event.eventId >= firstEventId) viewEvents.push_back(event.eventId);
    }
    return SEQ_OK;
}

void Playhead::MoveTo(double newSec, double tick) {
    constexpr double TicksPerBeat = ChartFile::TicksPerBeat;
    constexpr double TicksPerMeasure = TicksPerBeat * SEQ_DEFAULT_BEAT_PER_MEASURE;
    constexpr double MaxMs = std::numeric_limits<int32_t>::max();

    sec = newSec;
    times = {.tickReal = tick,
             .normalizedTime = tick / chart->Info().tickLength,
             .tick = static_cast<int32_t>(tick),
             .ms = static_cast<int32_t>(std::min(std::round(sec * SEQ_TIME_MS_PER_SEC), MaxMs)),
             .sec = static_cast<float>(sec)};

    // With 480 ticks per beat and 4 beats per measure, tick 2640 would give beat 5.5, tickInBeat
    // 240, measure 1.375 and beatInMeasure 1.5.
    const double tickInBeat = std::fmod(tick, TicksPerBeat);
    const double tickInMeasure = std::fmod(tick, TicksPerMeasure);
    rhythms = {.beat = static_cast<float>(tick / TicksPerBeat),
               .measure = static_cast<float>(tick / TicksPerMeasure),
               .beat01 = static_cast<float>(tickInBeat / TicksPerBeat),
               .tickInBeat = static_cast<float>(tickInBeat),
               .measure01 = static_cast<float>(tickInMeasure / TicksPerMeasure),
               .beatInMeasure = static_cast<float>(tickInMeasure / TicksPerBeat),
               .tickInMeasure = static_cast<float>(tickInMeasure)};
}

}
