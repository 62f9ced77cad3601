#pragma once

#include <bitset>
#include <string_view>
#include <vector>

namespace Pack::Music {

/// Which of the twelve semitones, counted from C, belong to a key or a chord.
using PitchClasses = std::bitset<12>;

/// The MIDI number of a name such as "c4" (60), "f#5" or "bb3". Like all that follows, throws NotationError.
int ParsePitch(std::string_view name);

/// The scale of, for example, "Bb" "major".
PitchClasses ParseKey(std::string_view tonic, std::string_view mode);

class Chord {
public:
    /// A symbol such as "C", "F#m7" or "Bbmaj7".
    static Chord Parse(std::string_view symbol);

    PitchClasses Classes() const;
    /// Degree 1, 3, 5, 7, 8, 10, 12 or 15, or -5 for the fifth below, with the root in the octave above `lowest`.
    /// The seventh of a triad is its octave.
    int Tone(int degree, int lowest) const;
    /// The inversion that fits the octave above `lowest`, so that successive chords move by small steps.
    std::vector<int> Voicing(int lowest) const;

private:
    int root = 0;
    std::vector<int> intervals;
};

}
