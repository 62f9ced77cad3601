#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native/sequencer/chart_file.h"
#include "pack/music/score/instruments.h"

namespace Pack::Music {

constexpr int TicksPerBeat = Sequencer::ChartFile::TicksPerBeat;

/// One player of the band.
struct Voice {
    std::string name;
    Instrument instrument;
    /// Loudness while it plays, in dB against the other voices, however loud the instrument's samples are.
    int level = 0;
    /// From -100 (left) to 100.
    int pan = 0;
    /// Percentages: sent to the room, repeated a dotted eighth later, and sounded of each note's written length.
    int reverb = 20;
    int echo = 0;
    int gate = 94;
    /// Chords and chord degrees are built from this pitch upward.
    int lowest = 55;
};

struct Note {
    int voice = 0;
    int tick = 0;
    int length = 0;
    /// The place in its bar as written, before any swing.
    int tickInBar = 0;
    int pitch = 0;
    /// Semitones that the pitch slides over the note's length.
    int glide = 0;
    int velocity = 0;
    bool accent = false;
    ChartRole role = ChartRole::None;
};

struct Section {
    std::string name;
    int tempo = 0;
    int length = 0;
    /// For a sound effect: dB against the usual loudness.
    int level = 0;
    std::vector<Note> notes;
};

/// A piece with its notation worked out into plain notes. docs/music.md describes the text.
struct Score {
    std::string title;
    std::string artist;
    int beatsPerBar = 4;
    /// For a song that also ships inside the game: its code in the music sheet, which names the packaged files.
    std::optional<int> builtInCode;
    /// A background track that the game also lists among its sound effects.
    bool isAlsoEffect = false;
    /// The song is marked new in the song lists.
    bool isNew = false;
    std::vector<Voice> voices;
    std::vector<Section> sections;
    /// Indices into `sections`, in playing order.
    std::vector<int> order;
    /// The place in `order` where the song's preview starts.
    int preview = 0;

    /// Throws SourceError, naming `file`.
    static Score Read(std::string_view text, const std::filesystem::path& file);
};

}
