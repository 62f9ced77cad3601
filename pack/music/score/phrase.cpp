/*
 * Collects the bars of step notation and works them out into timed strokes. Each bar is checked as
 * it comes in, so that Strokes can divide a bar's ticks by its number of steps. Fill has to come
 * before EndWith, or the ending would be repeated along with the rest.
 */
#include "pack/music/score/phrase.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "pack/music/score/notation_error.h"
#include "pack/music/score/score.h"
#include "runtime/text/strings.h"

namespace Pack::Music {

void Phrase::Append(std::span<const std::string> words, bool byLetter, int line) {
    Bar bar{.line = line};
    for (const std::string& word : words) {
        if (word == "|") {
            AddBar(std::exchange(bar, {.line = line}));
        } else if (byLetter) {
            for (char letter : word) bar.steps.emplace_back(1, letter);
        } else {
            bar.steps.push_back(word);
        }
    }
    // No '|' follows the last bar, so a line that ends in '|' leaves an empty bar here and is
    // refused.
    AddBar(std::move(bar));
}

void Phrase::AddBar(Bar bar) {
    const int steps = static_cast<int>(bar.steps.size());
    if (steps == 0) throw NotationError("a bar is empty; write '.' for a bar of rest");
    // With 4 beats, 2 steps fit and so do 12, as triplets; 6 do not, nor do 20, as 24 % 5 is not
    // 0.
    if (steps == 1 && bar.steps[0] == "%") {
        if (bars.empty()) throw NotationError("'%' has no bar to repeat");
        // The copy keeps the repeated bar's line, so errors point to where its steps were written.
        bar = bars.back();
    } else if (beatsPerBar % steps != 0 && (steps % beatsPerBar != 0 || 24 % (steps / beatsPerBar) != 0)) {
        throw NotationError(
            fmt::format("bar {} has {} steps, which do not fit {} beats", bars.size() + 1, steps, beatsPerBar));
    }
    bars.push_back(std::move(bar));
}

void Phrase::Fill(int count) {
    const int written = BarCount();
    if (count % written != 0)
        throw NotationError(fmt::format("{} bars do not repeat evenly over the section's {}", written, count));
    bars.reserve(count);
    for (int bar = written; bar < count; ++bar) bars.push_back(bars[bar - written]);
}

void Phrase::EndWith(const Phrase& ending) {
    if (ending.BarCount() > BarCount()) throw NotationError("the ending is longer than the section");
    std::ranges::copy(ending.bars, bars.end() - ending.BarCount());
}

std::vector<Phrase::Stroke> Phrase::Strokes() const {
    std::vector<Stroke> strokes;
    bool sounding = false;
    int tick = 0;
    for (const Bar& bar : bars) {
        const int stepLength = beatsPerBar * TicksPerBeat / static_cast<int>(bar.steps.size());
        for (const std::string& step : bar.steps) {
            const List<std::string> parts = Split(step, ',');
            const int count = parts.Count();
            for (int part = 0; part < count; ++part) {
                // Both ends count from the step's start, so rounding leaves no gap: 10 ticks in 3
                // parts give 0-3, 3-6 and 6-10.
                const int start = tick + stepLength * part / count;
                const int end = tick + stepLength * (part + 1) / count;
                if (parts[part] != "-") {
                    sounding = parts[part] != ".";
                    if (sounding) strokes.push_back({parts[part], start, 0, bar.line});
                }
                // A hold lengthens the last stroke, even across bars; after a rest it stays
                // silent.
                if (sounding) strokes.back().length = end - strokes.back().tick;
            }
            tick += stepLength;
        }
    }
    return strokes;
}

}
