/*
 * Converts between ticks, seconds, beats and measures, partly from plain numbers and partly from
 * an open chart. The chart-based calls go through WithChart, by way of WithTempo for a given tempo
 * or WithPosition for a place in the whole chart. Failures pass through Report or Fail, so the
 * code comes back in the caller's result type and also stays for seq_error.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "native/sequencer/library.h"
#include "native/sequencer/seq.h"

using namespace Sequencer;

namespace {

int32_t AsTick(double wholeTicks) {
    // The double is tested before the cast, since casting a value outside int32_t is undefined.
    // NaN fails the comparison and so is refused as well.
    const bool fits = std::abs(wholeTicks) <= std::numeric_limits<int32_t>::max();
    return fits ? static_cast<int32_t>(wholeTicks) : Report(SEQ_INVALID);
}

double TicksPerSec(int32_t tickPerBeat, double beatPerMinute) {
    // 480 ticks per beat at 120 beats per minute make 480 * 120 / 60 = 960 ticks per second.
    return tickPerBeat * beatPerMinute / SEQ_TIME_SEC_PER_MINUTE_REAL;
}

template <class Result>
Result WithTempo(int32_t contextId, int32_t tempoId, auto use) {
    return WithChart(contextId, [&](const Chart& chart) {
        const SEQTempo* tempo = chart.FindTempo(tempoId);
        return tempo ? static_cast<Result>(use(chart, *tempo)) : Fail<Result>(SEQ_ERROR_CONTEXT_BAD_SUB_ID);
    });
}

/// Fails for a position before the chart's start, and for one that is no number.
template <class Result>
Result WithPosition(int32_t contextId, double position, auto use) {
    return WithChart(contextId, [&](const Chart& chart) {
        return position >= 0 ? static_cast<Result>(use(chart)) : Fail<Result>(SEQ_ERROR_CONTEXT_TEMPO_NOT_FOUND);
    });
}

}

double seq_calc_round_usec(double sec) { return std::round(sec * 1e6) / 1e6; }

float seq_calc_round_usec_f(float sec) { return static_cast<float>(seq_calc_round_usec(sec)); }

bool seq_calc_is_power_of_2(int32_t x) { return x > 0 && std::has_single_bit(static_cast<uint32_t>(x)); }

int32_t seq_calc_upper_power_of_2(int32_t x) {
    // 5 gives 8, and 0 or a negative number gives 1. Above 1 << 30 the next power would be 1 <<
    // 31, which int32_t cannot hold.
    return x <= 1 << 30 ? static_cast<int32_t>(std::bit_ceil<uint32_t>(std::max(x, 1))) : Report(SEQ_INVALID);
}

int32_t seq_calc_lower_power_of_2(int32_t x) {
    return x > 0 ? static_cast<int32_t>(std::bit_floor<uint32_t>(x)) : Report(SEQ_INVALID);
}

double seq_calc_tick_in_tempo(int32_t contextId, int32_t tempoId, double tickReal) {
    // The result is not held within the tempo's span, so a tick before its start gives a negative
    // number.
    return WithTempo<double>(contextId, tempoId, [=](auto&, auto& tempo) { return tickReal - tempo.tick; });
}

float seq_calc_sec_in_tempo(int32_t contextId, int32_t tempoId, float sec) {
    return WithTempo<float>(contextId, tempoId, [=](auto&, auto& tempo) { return sec - tempo.sec; });
}

int32_t seq_calc_search_tempo_by_tick(int32_t contextId, int32_t tick) {
    return WithPosition<int32_t>(contextId, tick, [=](auto& chart) { return chart.TempoAtTick(tick).tempoId; });
}

int32_t seq_calc_search_tempo_by_sec(int32_t contextId, float sec) {
    return WithPosition<int32_t>(contextId, sec, [=](auto& chart) { return chart.TempoAtSec(sec).tempoId; });
}

float seq_calc_convert_tick_to_sec(int32_t contextId, int32_t tick) {
    return WithPosition<float>(contextId, tick, [=](auto& chart) { return chart.TickToSec(tick); });
}

int32_t seq_calc_convert_sec_to_tick(int32_t contextId, float sec) {
    return WithPosition<int32_t>(contextId, sec, [=](auto& chart) {
        // The cap is applied to the double, before WithPosition casts it to int32_t.
        return std::min<double>(std::round(chart.SecToTick(sec)), chart.Info().tickLength);
    });
}

float seq_calc_convert_tick_to_sec_by_tempo(int32_t contextId, int32_t tempoId, int32_t tick) {
    return WithTempo<float>(contextId, tempoId, [=](auto& chart, auto& tempo) { return chart.TickToSec(tick, tempo); });
}

int32_t seq_calc_convert_sec_to_tick_by_tempo(int32_t contextId, int32_t tempoId, float sec) {
    return WithTempo<int32_t>(
        contextId, tempoId, [=](auto& chart, auto& tempo) { return AsTick(std::round(chart.SecToTick(sec, tempo))); });
}

int32_t seq_calc_sec_to_tick_by_bpm(float sec, int32_t tickPerBeat, double beatPerMinute) {
    // At 960 ticks per second, 0.0016 s is 1.536 ticks: 1 here, 2 in the variants that round or
    // round up. Negative values go towards zero.
    return AsTick(std::trunc(sec * TicksPerSec(tickPerBeat, beatPerMinute)));
}

int32_t seq_calc_sec_to_tick_by_bpm_round(float sec, int32_t tickPerBeat, double beatPerMinute) {
    return AsTick(std::round(sec * TicksPerSec(tickPerBeat, beatPerMinute)));
}

int32_t seq_calc_sec_to_tick_by_bpm_ceil(float sec, int32_t tickPerBeat, double beatPerMinute) {
    return AsTick(std::ceil(sec * TicksPerSec(tickPerBeat, beatPerMinute)));
}

float seq_calc_tick_to_sec_by_bpm(int32_t tick, int32_t tickPerBeat, double beatPerMinute) {
    const double ticksPerSec = TicksPerSec(tickPerBeat, beatPerMinute);
    // Comparing with > 0 keeps out division by zero, negative rates and NaN.
    return ticksPerSec > 0 ? static_cast<float>(tick / ticksPerSec) : Fail<float>(SEQ_INVALID);
}

float seq_calc_beat_count(float tickReal, int32_t tickPerBeat) {
    return tickPerBeat > 0 ? tickReal / static_cast<float>(tickPerBeat) : Fail<float>(SEQ_INVALID);
}

float seq_calc_measure_count(float tickReal, int32_t tickPerBeat) {
    // Tested here as well, or the failure code of seq_calc_beat_count would be divided by the
    // beats per measure and no longer be a code.
    if (tickPerBeat <= 0) return Fail<float>(SEQ_INVALID);
    return seq_calc_measure_count_by_beat(seq_calc_beat_count(tickReal, tickPerBeat));
}

float seq_calc_measure_count_by_beat(float beatCount) { return beatCount / SEQ_DEFAULT_BEAT_PER_MEASURE_REAL_F; }
