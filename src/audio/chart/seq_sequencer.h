#pragma once

#include "audio/chart/seq_context.h"
#include "native/sequencer/seq.h"

namespace SEQ {

/// The song clock: plays an open chart against real time. Its position changes only in Update and in the setters, and
/// counts from the chart's start. It stays open in the library until Close, even if this object goes.
class SeqSequencer : public Object {
public:
    /// Leaves it stopped at `tick`. Throws SeqException on failure.
    void Open(Ref<SeqContext> context, int tick, int viewEventCapacity);
    /// The context stays open: closing it is its owner's business.
    void Close();

    bool IsOpened() const { return seqId >= 0; }
    /// After a failed open, the library's code.
    int SeqId() const { return seqId; }
    const Ref<SeqContext>& Context() const { return context; }

    /// One of SEQ_STATE_*, or a code.
    int State() const { return seq_sequencer_state(seqId); }
    bool IsPlaying() const { return State() == SEQ_STATE_PLAYING; }
    bool IsPaused() const { return State() == SEQ_STATE_PAUSED; }
    bool IsStopped() const { return !IsPlaying() && !IsPaused(); }
    /// False without an open chart.
    bool IsEnd() const;

    bool Play() { return seq_is_ok(seq_sequencer_play(seqId)); }
    bool Pause() { return seq_is_ok(seq_sequencer_pause(seqId)); }
    bool Stop();
    /// Moves a playing sequencer on by the real time since its last update, play or seek.
    int Update() { return seq_sequencer_update(seqId); }

    int Tick() const { return seq_sequencer_get_cur_tick(seqId); }
    double TickReal() const { return seq_sequencer_get_cur_tick_real(seqId); }
    float Sec() const { return seq_sequencer_get_cur_sec(seqId); }
    int Ms() const { return seq_sequencer_get_cur_ms(seqId); }
    double NormalizedTime() const { return seq_sequencer_get_cur_normalized_time(seqId); }
    float Beat() const { return seq_sequencer_get_cur_beat(seqId); }
    float Measure() const { return seq_sequencer_get_cur_measure(seqId); }
    float Beat01() const { return seq_sequencer_get_cur_beat_timing_01(seqId); }
    float TickInBeat() const { return seq_sequencer_get_cur_tick_in_beat(seqId); }
    float Measure01() const { return seq_sequencer_get_cur_measure_timing_01(seqId); }
    float BeatInMeasure() const { return seq_sequencer_get_cur_beat_in_measure(seqId); }
    float TickInMeasure() const { return seq_sequencer_get_cur_tick_in_measure(seqId); }
    int TempoId() const { return seq_sequencer_get_cur_tempo_id(seqId); }

    /// All seek to a whole tick. A time before the chart's start leaves the position where it is.
    void SetTick(int value) { seq_sequencer_seek(seqId, value); }
    void SetTickReal(double value);
    void SetSec(float value);
    void SetMs(int value) { SetSec(static_cast<float>(value) * SEQ_TIME_SEC_PER_MS_REAL_F); }
    void SetNormalizedTime(double value);

    /// Fills ViewEventList with the ids of the events in that window.
    bool ViewEvent(int tickStart, int duration, bool isSkip, int beforeStartEventId);
    const List<int>& ViewEventList() const { return viewEventList; }

    double Speed() const { return seq_sequencer_get_speed(seqId); }
    void SetSpeed(double value) { seq_sequencer_set_speed(seqId, value); }
    double IncreaseBpm(double baseBpm, double deltaBpm) { return seq_sequencer_increase_bpm(seqId, baseBpm, deltaBpm); }
    double DecreaseBpm(double baseBpm, double deltaBpm) { return seq_sequencer_decrease_bpm(seqId, baseBpm, deltaBpm); }
    double CurrentTotalBpm() const { return seq_sequencer_get_cur_total_bpm(seqId); }

private:
    const SEQInfo* Info() const { return context ? context->Info() : nullptr; }

    int seqId = SEQ_INVALID;
    Ref<SeqContext> context;
    List<int> viewEventList;
};

}
