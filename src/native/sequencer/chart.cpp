/*
 * Turns a ChartFile into records timed in both ticks and seconds, and looks them up. The
 * constructor builds the tempo spans first, because times in seconds are worked out from them,
 * then the events and channels, and last the summary that counts them. Ids are positions in the
 * lists, so finding a record is plain indexing. Channels and summary point into the chart's own
 * lists and path, so they are valid only as long as the chart.
 */
#include "native/sequencer/chart.h"

#include <algorithm>

#include "native/sequencer/seq_codes.h"

namespace Sequencer {
namespace {

template <class T>
const T* RecordAt(const std::vector<T>& records, int32_t index) {
    return index >= 0 && index < std::ssize(records) ? &records[index] : nullptr;
}

}

Chart::Chart(const ChartFile& file, std::string chartPath) : path(std::move(chartPath)) {
    BuildTempos(file);
    BuildEvents(file);
    info = {.layout = SEQ_DATA_LAYOUT_VER_LAST_SEQUENCIAL,
            .tickLength = file.length,
            .secLength = TickToSec(file.length),
            .tickPerBeat = ChartFile::TicksPerBeat,
            .beatPerTick = 1.0 / ChartFile::TicksPerBeat,
            .tempoCount = static_cast<int32_t>(tempos.size()),
            .channelCount = static_cast<int32_t>(channels.size()),
            .eventCount = static_cast<int32_t>(events.size()),
            .pathLen = static_cast<int32_t>(path.size()),
            .path = path.c_str()};
}

// Each span starts where the one before ended, summed in double. At 120 bpm a span from tick 0 to
// 1920 runs at 960 ticks a second and lasts 2 s, so the next starts at 2.
void Chart::BuildTempos(const ChartFile& file) {
    double start = 0;
    for (size_t i = 0; i < file.tempos.size(); ++i) {
        const auto [tick, bpm] = file.tempos[i];
        const int32_t tickEnd = i + 1 < file.tempos.size() ? file.tempos[i + 1].tick : file.length;
        const double beatPerSec = bpm / SEQ_TIME_SEC_PER_MINUTE_REAL;
        const double tickPerSec = beatPerSec * ChartFile::TicksPerBeat;
        const double end = start + (tickEnd - tick) / tickPerSec;
        tempos.push_back({.beatPerMinute = bpm,
                          .minutePerBeat = 1 / bpm,
                          .beatPerSec = beatPerSec,
                          .secPerBeat = 1 / beatPerSec,
                          .tickPerSec = tickPerSec,
                          .secPerTick = 1 / tickPerSec,
                          .tick = tick,
                          .tickEnd = tickEnd,
                          .sec = static_cast<float>(start),
                          .secEnd = static_cast<float>(end),
                          .beat = static_cast<float>(tick) / ChartFile::TicksPerBeat,
                          .beatEnd = static_cast<float>(tickEnd) / ChartFile::TicksPerBeat,
                          .tempoId = static_cast<int32_t>(i)});
        tempoStarts.push_back(start);
        start = end;
    }
}

void Chart::BuildEvents(const ChartFile& file) {
    // The channels point into this list, so it must not move while it grows.
    events.reserve(file.events.size());
    for (const auto& [tick, channel, duration] : file.events) {
        // Channels skipped over get empty lists, so that a channel's id stays its index: a first
        // event on channel 4 makes lists 0 to 4. FindChannel treats the empty ones as missing.
        if (channel >= std::ssize(eventsByChannel)) eventsByChannel.resize(channel + 1);
        events.push_back({.tick = tick,
                          .duration = duration,
                          .channelId = channel,
                          .objectId = SEQ_INVALID,
                          .eventId = static_cast<int32_t>(events.size()),
                          .tickEnd = tick + duration,
                          .sec = static_cast<float>(TickToSec(tick)),
                          .secEnd = static_cast<float>(TickToSec(tick + duration)),
                          .indexInChannel = static_cast<int32_t>(eventsByChannel[channel].size())});
        eventsByChannel[channel].push_back(&events.back());
    }
    // Pointers to the member lists are taken only now, when none of them can grow and move any
    // more.
    for (const auto& members : eventsByChannel) {
        channels.push_back({.eventCount = static_cast<int32_t>(members.size()),
                            .channelId = static_cast<int32_t>(channels.size()),
                            .events = members.data()});
    }
}

const SEQTempo* Chart::FindTempo(int32_t tempoId) const { return RecordAt(tempos, tempoId); }

const SEQEvent* Chart::FindEvent(int32_t eventId) const { return RecordAt(events, eventId); }

const SEQChannel* Chart::FindChannel(int32_t channelId) const {
    const SEQChannel* channel = RecordAt(channels, channelId);
    return channel && channel->eventCount > 0 ? channel : nullptr;
}

// The search begins at the second span, so stepping back one never leaves the list, and a negative
// tick gets the first span. A tick right on a boundary belongs to the later span.
const SEQTempo& Chart::TempoAtTick(double tick) const {
    auto isBefore = [](double at, const SEQTempo& tempo) { return at < tempo.tick; };
    return *(std::upper_bound(tempos.begin() + 1, tempos.end(), tick, isBefore) - 1);
}

const SEQTempo& Chart::TempoAtSec(double sec) const {
    // tempoStarts runs parallel to tempos, so a position found in one is an index into the other.
    return tempos[std::upper_bound(tempoStarts.begin() + 1, tempoStarts.end(), sec) - tempoStarts.begin() - 1];
}

// The tempo must be one of this chart's, as its id picks the exact start. If a span at 240 bpm
// starts at tick 1920 and 2 s, tick 2400 comes 480 / 1920 s later, at 2.25 s.
double Chart::TickToSec(double tick, const SEQTempo& tempo) const {
    return tempoStarts[tempo.tempoId] + (tick - tempo.tick) / tempo.tickPerSec;
}

double Chart::SecToTick(double sec, const SEQTempo& tempo) const {
    return tempo.tick + (sec - tempoStarts[tempo.tempoId]) * tempo.tickPerSec;
}

}
