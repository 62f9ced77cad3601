/*
 * Opens sequencers on charts, passes commands to them by id and reads out their position. Each
 * sequencer is a Playhead in the library's table, and most calls find it through WithPlayhead,
 * which reports a closed library or an unknown id. The position is computed on opening, seek and
 * update, so getters called in between give values of the same moment. Events are viewed in two
 * steps: seq_sequencer_view_event fills a list in the Playhead, and the count, id and get calls
 * read it until it is filled again or the sequencer is stopped.
 */
#include <algorithm>
#include <limits>

#include "native/sequencer/library.h"
#include "native/sequencer/seq.h"

using namespace Sequencer;

namespace {

float TimingOf(double distance, double up, double down) {
    // Distance 240 with `up` 480 gives 0.5, and -240 with `down` 120 gives -2, held at -1. Zero
    // has to leave first, since 0 divided by an empty span is NaN; another distance over such a
    // span is infinite and ends at 1 or -1.
    if (distance == 0) return 0;
    const double span = std::max(distance > 0 ? up : down, 0.0);
    return static_cast<float>(std::clamp(distance / span, -1.0, 1.0));
}

float WithEvent(int32_t seqId, int32_t eventId, auto use) {
    return WithPlayhead(seqId, [&](auto& head) {
        const SEQEvent* event = head.PlayedChart().FindEvent(eventId);
        return event ? use(*event) : Fail<float>(SEQ_ERROR_SEQUENCER_BAD_SUB_ID);
    });
}

}

int32_t seq_sequencer_open(int32_t contextId, int32_t tick, int32_t viewEventCapacity) {
    if (!library) return Report(SEQ_ERROR_SEQUENCER_NOT_OPENED);
    const auto chart = library->contexts.Find(contextId);
    if (!chart) return Report(SEQ_ERROR_CONTEXT_BAD_ID);
    // The Playhead takes its own share of the chart. It starts stopped at speed 1, with `tick`
    // clamped to the chart.
    return Report(
        library->sequencers.Add(std::make_shared<Playhead>(chart, tick, viewEventCapacity), SEQ_ERROR_SEQUENCER_FULL));
}

int32_t seq_sequencer_close(int32_t seqId) {
    if (!library) return Report(SEQ_ERROR_SEQUENCER_NOT_OPENED);
    return library->sequencers.Remove(seqId) ? SEQ_OK : Report(SEQ_ERROR_SEQUENCER_BAD_ID);
}

int32_t seq_sequencer_close_all() {
    if (!library) return Report(SEQ_ERROR_SEQUENCER_NOT_OPENED);
    library->sequencers.Clear();
    return SEQ_OK;
}

int32_t seq_sequencer_close_all_by_context(int32_t contextId) {
    return WithChart(contextId, [](const Chart& chart) -> int32_t {
        // Charts are compared by address, so a context opened from the same text under another id
        // keeps its sequencers.
        library->sequencers.RemoveIf([&](const Playhead& head) { return &head.PlayedChart() == &chart; });
        return SEQ_OK;
    });
}

bool seq_sequencer_is_opened(int32_t seqId) { return library && library->sequencers.Find(seqId); }

int32_t seq_sequencer_seek(int32_t seqId, int32_t tick) {
    // Seek and Update answer SEQ_OK in every case, so unlike play, stop and pause they need no
    // Report.
    return WithPlayhead(seqId, [=](auto& head) { return head.Seek(tick); });
}

int32_t seq_sequencer_play(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return Report(head.Play()); });
}

int32_t seq_sequencer_stop(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return Report(head.Stop()); });
}

int32_t seq_sequencer_pause(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return Report(head.Pause()); });
}

int32_t seq_sequencer_state(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.State(); });
}

int32_t seq_sequencer_update(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Update(); });
}

bool seq_sequencer_view_event(int32_t seqId, int32_t tickStart, int32_t duration, bool isSkip,
                              int32_t beforeStartEventId) {
    // Only ids after `beforeStartEventId` are wanted, so 7 gives 8. The cap at the largest int32_t
    // minus 1 keeps the + 1 from overflowing.
    const int32_t firstId = isSkip ? std::min(beforeStartEventId, std::numeric_limits<int32_t>::max() - 1) + 1 : 0;
    // A window without events still answers true; a sequencer opened with a view capacity of 0
    // answers false.
    return WithPlayhead(
        seqId, [=](auto& head) { return seq_is_ok(Report(head.CollectViewEvents(tickStart, duration, firstId))); });
}

int32_t seq_sequencer_view_event_count(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return static_cast<int32_t>(head.ViewEvents().size()); });
}

int32_t seq_sequencer_view_event_id(int32_t seqId, int32_t index) {
    return WithPlayhead(seqId, [=](auto& head) {
        const auto ids = head.ViewEvents();
        return index >= 0 && index < std::ssize(ids) ? ids[index] : Report(SEQ_ERROR_SEQUENCER_BAD_SUB_ID);
    });
}

const SEQEvent* seq_sequencer_view_event_get(int32_t seqId, int32_t index) {
    // A bad index is reported in this call, and the negative code then goes on as an id. That
    // relies on FindEvent answering null for negative ids.
    const int32_t eventId = seq_sequencer_view_event_id(seqId, index);
    return WithPlayhead(seqId, [=](auto& head) { return head.PlayedChart().FindEvent(eventId); });
}

float seq_sequencer_event_timing_by_tick(int32_t seqId, int32_t eventId, int32_t tickStart, int32_t durationUp,
                                         int32_t durationDown) {
    return WithEvent(seqId, eventId, [=](const SEQEvent& event) {
        // Widening first keeps the difference of two distant ticks from overflowing int32_t. An
        // event after `tickStart` is measured against `durationUp`, one before it against
        // `durationDown`.
        return TimingOf(static_cast<double>(event.tick) - tickStart, durationUp, durationDown);
    });
}

float seq_sequencer_event_timing_by_sec(int32_t seqId, int32_t eventId, float secStart, float secUp, float secDown) {
    return WithEvent(seqId, eventId,
                     [=](const SEQEvent& event) { return TimingOf(event.sec - secStart, secUp, secDown); });
}

int32_t seq_sequencer_get_cur_tick(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Times().tick; });
}

double seq_sequencer_get_cur_tick_real(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Times().tickReal; });
}

float seq_sequencer_get_cur_sec(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Times().sec; });
}

int32_t seq_sequencer_get_cur_ms(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Times().ms; });
}

double seq_sequencer_get_cur_normalized_time(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Times().normalizedTime; });
}

const SEQTimes* seq_sequencer_get_cur_times(int32_t seqId) {
    // This points at the Playhead's own record: a later seek or update changes the values behind
    // the pointer, and it must not be used once the sequencer is closed.
    return WithPlayhead(seqId, [](auto& head) { return &head.Times(); });
}

float seq_sequencer_get_cur_beat(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Rhythms().beat; });
}

float seq_sequencer_get_cur_measure(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Rhythms().measure; });
}

float seq_sequencer_get_cur_beat_timing_01(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Rhythms().beat01; });
}

float seq_sequencer_get_cur_tick_in_beat(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Rhythms().tickInBeat; });
}

float seq_sequencer_get_cur_measure_timing_01(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Rhythms().measure01; });
}

float seq_sequencer_get_cur_beat_in_measure(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Rhythms().beatInMeasure; });
}

float seq_sequencer_get_cur_tick_in_measure(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Rhythms().tickInMeasure; });
}

const SEQRhythms* seq_sequencer_get_cur_rhythms(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return &head.Rhythms(); });
}

int32_t seq_sequencer_get_cur_tempo_id(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Tempo().tempoId; });
}

const SEQTempo* seq_sequencer_get_cur_tempo(int32_t seqId) {
    // This is the chart's record, so the pointer goes on naming the old tempo after the position
    // enters another one.
    return WithPlayhead(seqId, [](auto& head) { return &head.Tempo(); });
}

int32_t seq_sequencer_set_speed(int32_t seqId, double speed) {
    return WithPlayhead(seqId, [=](auto& head) { return Report(head.SetSpeed(speed)); });
}

double seq_sequencer_get_speed(int32_t seqId) {
    return WithPlayhead(seqId, [](auto& head) { return head.Speed(); });
}

double seq_sequencer_increase_bpm(int32_t seqId, double baseBpm, double deltaBpm) {
    return WithPlayhead(seqId, [=](auto& head) {
        // With base 120 and delta 30 the speed rises by 0.25, from 1 to 1.25 and on the next call
        // to 1.5. A base of 0 gives no finite speed, and SetSpeed refuses that as it does a
        // negative one, keeping the old speed.
        const int32_t result = head.SetSpeed(head.Speed() + deltaBpm / baseBpm);
        return result < 0 ? Fail<double>(result) : head.Speed();
    });
}

double seq_sequencer_decrease_bpm(int32_t seqId, double baseBpm, double deltaBpm) {
    return seq_sequencer_increase_bpm(seqId, baseBpm, -deltaBpm);
}

double seq_sequencer_get_cur_total_bpm(int32_t seqId) {
    // The state plays no part: a paused sequencer in a tempo of 120 at speed 1.5 still answers
    // 180.
    return WithPlayhead(seqId, [](auto& head) { return head.Tempo().beatPerMinute * head.Speed(); });
}
