/*
 * Turns the names of notes, keys and chords into semitone numbers and derives the tones of a chord
 * from them. TakeNoteName strips the letter and accidental, and each caller decides what may
 * follow: an octave, nothing or a chord quality. Chord keeps just a root and its intervals, from
 * which its other methods compute pitches. Names that cannot be read end in a NotationError.
 */
#include "pack/music/score/harmony.h"

#include <map>

#include <fmt/format.h>

#include "pack/music/score/notation_error.h"

namespace Pack::Music {

namespace {

using IntervalTable = std::map<std::string_view, std::vector<int>>;

const IntervalTable Modes = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},
    {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},
};

// The first three intervals are the root, the third or what replaces it, and the fifth. Tone picks
// them by position, so new entries must keep this order.
const IntervalTable Qualities = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"dim", {0, 3, 6}},       {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}},     {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},     {"7", {0, 4, 7, 10}},
    {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}}, {"7sus4", {0, 5, 7, 10}}, {"m7b5", {0, 3, 6, 10}},
    {"add9", {0, 4, 7, 14}},
};

/// Takes a letter of `letters` and its accidental off the front of `text`. Semitones above C: -1 for C flat.
int TakeNoteName(std::string_view& text, std::string_view letters, std::string_view what) {
    // In the order of `letters`, which callers must therefore pass as C to B.
    constexpr int Semitones[] = {0, 2, 4, 5, 7, 9, 11};
    const size_t letter = text.empty() ? letters.npos : letters.find(text[0]);
    if (letter == letters.npos) throw NotationError(fmt::format("'{}' is not a {}", text, what));
    // Gives 1, -1 or 0. In "bb3" the first b is the letter and the second the flat: 11 - 1 = 10,
    // and "3" is left over.
    const int accidental = text.substr(1).starts_with('#') - text.substr(1).starts_with('b');
    text.remove_prefix(accidental ? 2 : 1);
    return Semitones[letter] + accidental;
}

// The added 12 keeps the index from going negative for C flat, whose root is -1: it becomes class
// 11.
PitchClasses ClassesOf(int root, const std::vector<int>& intervals) {
    PitchClasses classes;
    for (int interval : intervals) classes.set((root + interval + 12) % 12);
    return classes;
}

// The result lies within `lowest` to `lowest` + 11. The second remainder is needed because C++
// keeps the sign: for class 0 above 40, -40 % 12 is -4, which becomes 8 and gives 48.
int FirstAtOrAbove(int pitchClass, int lowest) { return lowest + ((pitchClass - lowest) % 12 + 12) % 12; }

}

int ParsePitch(std::string_view name) {
    std::string_view octave = name;
    const int semitone = TakeNoteName(octave, "cdefgab", "note");
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8')
        throw NotationError(fmt::format("the note '{}' needs an octave from 0 to 8", name));
    return 12 * (octave[0] - '0' + 1) + semitone;
}

PitchClasses ParseKey(std::string_view tonic, std::string_view mode) {
    std::string_view rest = tonic;
    const int root = TakeNoteName(rest, "CDEFGAB", "key");
    const auto scale = Modes.find(mode);
    if (!rest.empty() || scale == Modes.end()) throw NotationError(fmt::format("'{} {}' is not a key", tonic, mode));
    return ClassesOf(root, scale->second);
}

Chord Chord::Parse(std::string_view symbol) {
    Chord chord;
    std::string_view quality = symbol;
    chord.root = TakeNoteName(quality, "CDEFGAB", "chord");
    const auto found = Qualities.find(quality);
    if (found == Qualities.end()) throw NotationError(fmt::format("'{}' is not a chord", symbol));
    chord.intervals = found->second;
    return chord;
}

PitchClasses Chord::Classes() const { return ClassesOf(root, intervals); }

// For C above 40 the base is 48, so 5 gives 55 and -5 gives 43, which may lie below `lowest`.
// Degrees from 8 up drop by 7 and gain an octave, so 15 passes through 8 to 1 and ends 24 above
// the base. Degree 7 takes whatever the fourth interval is: the sixth in a "6" chord.
int Chord::Tone(int degree, int lowest) const {
    const int base = FirstAtOrAbove(root, lowest);
    switch (degree) {
        case -5: return base + intervals[2] - 12;
        case 1: return base;
        case 3: return base + intervals[1];
        case 5: return base + intervals[2];
        case 7: return base + (intervals.size() > 3 ? intervals[3] : 12);
        case 8:
        case 10:
        case 12:
        case 15: return Tone(degree - 7, lowest) + 12;
        default: throw NotationError(fmt::format("a chord has no degree {}", degree));
    }
}

// Each tone is moved into the octave by itself, and the order stays that of the intervals, not of
// pitch: C major above 52 gives 60, 52, 55.
std::vector<int> Chord::Voicing(int lowest) const {
    std::vector<int> pitches;
    for (int interval : intervals) pitches.push_back(FirstAtOrAbove(root + interval, lowest));
    return pitches;
}

}
