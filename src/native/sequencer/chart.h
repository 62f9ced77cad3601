#pragma once

#include <string>
#include <vector>

#include "native/sequencer/chart_file.h"
#include "native/sequencer/seq_records.h"

namespace Sequencer {

/// An open chart: the records that the library hands out, and its tempo map.
class Chart {
public:
    /// `file` must be valid and its events in tick order, as ChartFile::Read gives them.
    Chart(const ChartFile& file, std::string path);
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    const SEQInfo& Info() const { return info; }
    const std::vector<SEQEvent>& Events() const { return events; }
    const SEQTempo* FindTempo(int32_t tempoId) const;
    const SEQChannel* FindChannel(int32_t channelId) const;
    const SEQEvent* FindEvent(int32_t eventId) const;

    /// The first span reaches back, and the last one on, without end.
    const SEQTempo& TempoAtTick(double tick) const;
    const SEQTempo& TempoAtSec(double sec) const;

    double TickToSec(double tick) const { return TickToSec(tick, TempoAtTick(tick)); }
    double SecToTick(double sec) const { return SecToTick(sec, TempoAtSec(sec)); }
    double TickToSec(double tick, const SEQTempo& tempo) const;
    double SecToTick(double sec, const SEQTempo& tempo) const;

private:
    void BuildTempos(const ChartFile& file);
    void BuildEvents(const ChartFile& file);

    std::string path;
    SEQInfo info{};
    std::vector<SEQTempo> tempos;
    /// The records hold their start as a float, whose error would add up from span to span.
    std::vector<double> tempoStarts;
    std::vector<SEQEvent> events;
    std::vector<SEQChannel> channels;
    std::vector<std::vector<const SEQEvent*>> eventsByChannel;
};

}
