#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sequencer {

/// A chart as it is stored. The file is JSON and is recognised by its "format" key, whatever its extension:
///
///     {"format": "nuvo-chart", "version": 1, "ticksPerBeat": 480, "length": 76800,
///      "tempos": [{"tick": 0, "bpm": 120}],
///      "events": [{"tick": 1920, "channel": 4}, {"tick": 3840, "channel": 0, "duration": 480}]}
///
/// Times count from the start of the chart, not of the song: the song starts at the first event on SongChannel.
struct ChartFile {
    static constexpr int32_t TicksPerBeat = 480;
    /// Channels 0 to 3 are the lanes, left to right.
    static constexpr int32_t LaneCount = 4;
    static constexpr int32_t SongChannel = 4;
    static constexpr int32_t MaxChannelCount = 64;

    struct Tempo {
        int32_t tick = 0;
        double bpm = 120;

        bool operator==(const Tempo&) const = default;
    };

    struct Event {
        int32_t tick = 0;
        int32_t channel = 0;
        /// In ticks; 0 for a tap.
        int32_t duration = 0;

        bool operator==(const Event&) const = default;
    };

    /// In ticks, lead-in and tail included. No event ends after it.
    int32_t length = 0;
    /// The first is at tick 0 and the ticks rise; each from 1 to 10,000 beats a minute.
    std::vector<Tempo> tempos;
    /// In any order: Read sorts them by tick, and an event's id is then its index.
    std::vector<Event> events;

    /// Nothing if the text is not a chart or breaks one of the rules above.
    static std::optional<ChartFile> Read(std::string_view text);
    std::string Write() const;

    /// Whether the rules above hold, so that Read would accept what Write gives.
    bool IsValid() const;

    bool operator==(const ChartFile&) const = default;
};

} // namespace Sequencer
