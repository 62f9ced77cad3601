#pragma once

#include <span>
#include <string>
#include <vector>

namespace Pack::Music {

/// A run of bars in step notation: the steps of a bar share it evenly, "-" holds, "." rests, "a,b" splits a step and
/// a bar of "%" repeats the one before.
class Phrase {
public:
    /// Something played, whose text is for the caller to interpret.
    struct Stroke {
        std::string text;
        int tick = 0;
        int length = 0;
        int line = 0;
    };

    explicit Phrase(int beatsPerBar) : beatsPerBar(beatsPerBar) {}

    /// Adds the bars of one line, which "|" separates. With `byLetter` each letter is a step, else each word.
    /// Throws NotationError for a bar whose steps do not fit the beat.
    void Append(std::span<const std::string> words, bool byLetter, int line);
    /// Repeats the phrase until it is `count` bars long. Throws NotationError unless that comes out even.
    void Fill(int count);
    /// Replaces the last bars.
    void EndWith(const Phrase& ending);

    int BarCount() const { return static_cast<int>(bars.size()); }
    std::vector<Stroke> Strokes() const;

private:
    struct Bar {
        std::vector<std::string> steps;
        int line = 0;
    };

    void AddBar(Bar bar);

    int beatsPerBar;
    std::vector<Bar> bars;
};

}
