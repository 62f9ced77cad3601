#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pack/music/score/harmony.h"
#include "pack/music/score/phrase.h"
#include "pack/music/score/score.h"

namespace Pack::Music {

/// A section as it was written, before its phrases are repeated and read against its chords.
struct SectionDraft {
    /// What the head of the score sets for all sections, and a section for itself.
    struct Settings {
        int tempo = 120;
        /// All twelve semitones when no key is given.
        PitchClasses key = PitchClasses().set();
        int transpose = 0;
        /// The first of each two steps of `swingStep` ticks takes `swingPercent` of their time.
        int swingStep = TicksPerBeat / 2;
        int swingPercent = 50;
        /// Percentages of the usual velocity at the section's start and end.
        int dynamicsFrom = 100;
        int dynamicsTo = 100;
        int level = 0;
        /// The voice that the charts follow, then those that may fill its rests along with the drums.
        std::vector<int> charted;
    };

    /// What one voice, or one piece of the kit, plays.
    struct Part {
        int line = 0;
        int voice = 0;
        const Drum* drum = nullptr;
        std::optional<Phrase> phrase;
        /// Instead of a phrase: the part that this one doubles, `octaves` higher.
        std::string doubles;
        int octaves = 0;
    };

    std::string name;
    int line = 0;
    /// A groove is only there for sections to use; it is never played by itself.
    bool isGroove = false;
    Settings settings;
    /// By the name of the voice or drum; the chords are the part named ChordsPart.
    std::map<std::string, Part> parts;
    /// Replace the last bars of the part of the same name.
    std::map<std::string, Part> endings;

    static constexpr const char* ChordsPart = "chords";

    /// Throws SourceError.
    Section Realise(const Score& score, const std::filesystem::path& file) const;
};

/// Throws NotationError unless `text` is a whole number within the bounds.
int NumberWithin(std::string_view text, int least, int most);

}
