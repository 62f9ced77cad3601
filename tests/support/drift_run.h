#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "native/mixer/timeline.h"
#include "native/sequencer/playhead.h"
#include "runtime/time/clock.h"

/// Plays a 90 s song of clicks beside its chart, with a pause half way, on an imagined sound card whose crystal is off
/// and whose requests come late. The tests and the benchmarks both use it. Times are in seconds.
class DriftRun {
public:
    struct Result {
        int clickCount = 0;
        /// From a click's time on the chart to its leaving the mixer: the least, and how much that varied.
        double latency = 0;
        double drift = 0;
        /// The worst gap between the play's reported time and the chart's.
        double reportedError = 0;
        /// How far a click after the pause strays from the least latency of the song.
        double driftAfterPause = 0;
    };

    static constexpr int SongSeconds = 90;

    static Result Measure(double crystalError) { return DriftRun().Play(crystalError); }

private:
    static constexpr int SongRate = 44100;
    static constexpr int DeviceRate = 48000;
    static constexpr int BlockFrames = 512;
    static constexpr double StartAt = 1, PauseAt = 46.2, ResumeAt = 49.2;

    DriftRun() {
        std::vector<int16_t> clicks(SongSeconds * SongRate);
        for (size_t i = SongRate / 2; i < clicks.size(); i += SongRate) std::fill_n(&clicks[i], 4, 30000);
        song.source = std::make_shared<Mixer::BufferSource>(std::move(clicks), 1, SongRate, 0);
        timeline.SendToDevice(DeviceRate);
    }
    ~DriftRun() { Clock::SetSource(nullptr); }

    Result Play(double crystalError) {
        const double cardRate = DeviceRate * (1 + crystalError);
        std::mt19937 random(1);
        std::uniform_real_distribution<double> lateness(0, 0.004);
        int frame = 0;
        for (double due = 0; due < SongSeconds + StartAt + ResumeAt - PauseAt; due += BlockFrames / cardRate) {
            const double pulledAt = due + lateness(random);
            for (; frame / 60.0 < pulledAt; ++frame) GameFrame(frame / 60.0);
            AdvanceTo(pulledAt);
            std::array<float, 2 * BlockFrames> block;
            timeline.Pull(block);
            for (int i = 0; i < BlockFrames; ++i) {
                if (block[2 * i] > 0.4f) Heard(due + i / cardRate);
            }
        }
        const auto [least, most] = std::ranges::minmax(lags);
        double afterPause = 0;
        for (size_t click = firstAfterPause; click < lags.size(); ++click) {
            afterPause = std::max(afterPause, lags[click] - least);
        }
        return {static_cast<int>(lags.size()), least, most - least, reportedError, afterPause};
    }

    void GameFrame(double now) {
        AdvanceTo(now);
        timeline.CatchUp();
        playhead.Update();
        const bool shouldPlay = now >= StartAt && (now < PauseAt || now >= ResumeAt);
        if (shouldPlay && playhead.Play() == SEQ_OK) voices.Start(song, song.Position());
        if (!shouldPlay && playhead.Pause() == SEQ_OK) voices.Pause(song);
        if (!voices.IsRunning(song)) return;
        chartZero = now - playhead.Times().sec;
        reportedError = std::max(reportedError, std::abs(timeline.TimeOf(song) - playhead.Times().sec));
    }

    void Heard(double at) {
        const double lag = at - chartZero - (static_cast<double>(lags.size()) + 0.5);
        // The later samples of a click that has been counted seem a whole second early.
        if (lag > -0.5) lags.push_back(lag);
        if (at < ResumeAt) firstAfterPause = lags.size();
    }

    void AdvanceTo(double now) {
        clock->Advance(TimeSpan(std::llround(now * TimeSpan::TicksPerSecond)) - Clock::Elapsed());
    }

    std::shared_ptr<VirtualClock> clock = VirtualClock::Install();
    Mixer::VoiceBank voices{1};
    Mixer::Voice& song = voices.Voices()[0];
    Mixer::Timeline timeline{voices};
    Sequencer::Playhead playhead{
        std::make_shared<Sequencer::Chart>(Sequencer::ChartFile{.length = 100000, .tempos = {{}}}, ""), 0, 0};
    double chartZero = 0;
    double reportedError = 0;
    std::vector<double> lags;
    size_t firstAfterPause = 0;
};
