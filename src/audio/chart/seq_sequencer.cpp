/*
 * Ties a library sequencer to the chart it plays and keeps the event ids of the latest view query.
 * Open must succeed before the rest is useful; seeks by seconds or by fraction are turned into
 * whole ticks and end in SetTick.
 */
#include "audio/chart/seq_sequencer.h"

#include "runtime/format.h"
#include "runtime/numeric.h"

namespace SEQ {

// The chart must not be null. It is taken by value, so passing this object's own Context()
// survives the Close below.
void SeqSequencer::Open(Ref<SeqContext> chart, int tick, int viewEventCapacity) {
    Close();
    seqId = seq_sequencer_open(chart->ContextId(), tick, viewEventCapacity);
    if (!IsOpened()) {
        throw SeqException(seqId, Format("SEQ:SEQUENCER:OPEN_FAILED:RET:{0}, CTX:{1}, TICK:{2}, VECAP:{3}", seqId,
                                         chart, tick, viewEventCapacity));
    }
    // Stored after success, so a failed open leaves no context behind.
    context = std::move(chart);
    viewEventList.Reserve(viewEventCapacity);
}

void SeqSequencer::Close() {
    if (IsOpened()) seq_sequencer_close(seqId);
    seqId = SEQ_INVALID;
    context = nullptr;
    viewEventList.Clear();
}

bool SeqSequencer::IsEnd() const {
    const SEQInfo* info = Info();
    return info && Tick() >= info->tickLength;
}

bool SeqSequencer::Stop() {
    viewEventList.Clear();
    return seq_is_ok(seq_sequencer_stop(seqId));
}

// Drops the fraction: 10.9 seeks to tick 10.
void SeqSequencer::SetTickReal(double value) { SetTick(TruncateToInt<int>(value)); }

void SeqSequencer::SetSec(float value) {
    if (!context) return;
    if (const int tick = context->SecToTick(value); tick >= 0) SetTick(tick);
}

void SeqSequencer::SetNormalizedTime(double value) {
    if (const SEQInfo* info = Info()) SetTickReal(Clamp01(value) * info->tickLength);
}

// Clears the list first, so a false result leaves it empty.
bool SeqSequencer::ViewEvent(int tickStart, int duration, bool isSkip, int beforeStartEventId) {
    viewEventList.Clear();
    if (!seq_sequencer_view_event(seqId, tickStart, duration, isSkip, beforeStartEventId)) return false;
    const int count = seq_sequencer_view_event_count(seqId);
    for (int i = 0; i < count; ++i) viewEventList.Add(seq_sequencer_view_event_id(seqId, i));
    return true;
}

}
