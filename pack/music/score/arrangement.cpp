/*
 * Lays the notes of the chosen sections on one running tick axis, and turns ticks into seconds
 * through the tempo changes collected on the way.
 */
#include "pack/music/score/arrangement.h"

namespace Pack::Music {

Arrangement::Arrangement(const Score& score, std::span<const int> order)
    : voices(score.voices), barLength(score.beatsPerBar * TicksPerBeat) {
    for (int index : order) {
        const Section& section = score.sections[index];
        sectionStarts.push_back(length);
        if (tempos.empty() || tempos.back().bpm != section.tempo) tempos.push_back({length, double(section.tempo)});
        for (Note note : section.notes) {
            note.tick += length;
            notes.push_back(note);
        }
        length += section.length;
    }
}

double Arrangement::Seconds(int tick) const {
    double seconds = 0;
    // Goes back from the last tempo. With 120 bpm from beat 0 and 60 from beat 4, beat 6 is 2 s +
    // 2 s = 4 s.
    for (auto tempo = tempos.rbegin(); tempo != tempos.rend(); ++tempo) {
        if (tick <= tempo->tick) continue;
        seconds += (tick - tempo->tick) * 60.0 / (tempo->bpm * TicksPerBeat);
        tick = tempo->tick;
    }
    return seconds;
}

}
