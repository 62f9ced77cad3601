#pragma once

#include <span>
#include <vector>

#include "pack/music/score/score.h"

namespace Pack::Music {

/// Sections of a score laid end to end. The sound and the charts both take their times from here.
struct Arrangement {
    Arrangement(const Score& score, std::span<const int> order);

    double Seconds(int tick) const;

    std::vector<Voice> voices;
    /// By tick.
    std::vector<Note> notes;
    std::vector<Sequencer::ChartFile::Tempo> tempos;
    std::vector<int> sectionStarts;
    int barLength = 0;
    int length = 0;
};

}
