#pragma once

#include <memory>
#include <span>
#include <vector>

#include "native/sequencer/chart.h"
#include "native/sequencer/seq_codes.h"

namespace Sequencer {

/// One sequencer: a position in a chart that follows the clock while it plays. Commands answer with a result code.
class Playhead {
public:
    /// It shares the chart, so closing the context first is harmless.
    Playhead(std::shared_ptr<const Chart> chart, int32_t tick, int32_t viewEventCapacity);

    int32_t Play();
    int32_t Pause();
    int32_t Stop();
    int32_t Seek(int32_t tick);
    int32_t Update();
    int32_t SetSpeed(double value);
    int32_t CollectViewEvents(int32_t tickStart, int32_t duration, int32_t firstEventId);

    const Chart& PlayedChart() const { return *chart; }
    int32_t State() const { return state; }
    double Speed() const { return speed; }
    const SEQTimes& Times() const { return times; }
    const SEQRhythms& Rhythms() const { return rhythms; }
    const SEQTempo& Tempo() const { return chart->TempoAtTick(times.tickReal); }
    std::span<const int32_t> ViewEvents() const { return viewEvents; }

private:
    void MoveTo(double newSec, double tick);

    std::shared_ptr<const Chart> chart;
    int32_t state = SEQ_STATE_STOP;
    double speed = 1;
    double sec = 0;
    /// The clock's reading when the position was last right.
    double reference = 0;
    SEQTimes times{};
    SEQRhythms rhythms{};
    size_t viewEventCapacity;
    std::vector<int32_t> viewEvents;
};

}
