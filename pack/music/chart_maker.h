#pragma once

#include <array>
#include <string_view>

#include "native/sequencer/chart_file.h"
#include "pack/music/score/arrangement.h"

namespace Pack::Music {

/// How much of a song a chart takes. Times are in seconds, so that a fast song is thinned more than a slow one.
struct Difficulty {
    /// In the chart's file name.
    std::string_view suffix;
    /// The least time between a melody note and any other; and between a beat that fills a rest and any other.
    double melodyGap;
    double beatGap;
    /// A melody note that can be held this long becomes a long note.
    double shortestHold;
    /// The least time on either side of a two-note chord, and between two of them.
    double chordRoom;
    double chordGap;
    /// Whether the free hand plays on while the other holds, and whether a snare under the melody makes a chord.
    bool busyHands;
};

constexpr std::array<Difficulty, 3> Difficulties = {{
    {"ez", 0.33, 0.70, 0.70, 0.36, 3.5, false},
    {"nm", 0.17, 0.27, 0.50, 0.18, 1.0, false},
    {"hd", 0.085, 0.165, 0.42, 0.165, 0.38, true},
}};

/// Lanes 0 and 1 belong to the left hand, 2 and 3 to the right. So that two thumbs can play every chart, a hand has one
/// note at a time, and this long after a tap or a release before its next.
constexpr double HandRestSeconds = 0.16;

/// A chart whose every note is a note of the song. The song starts shortly after the chart, on the song channel.
Sequencer::ChartFile MakeChart(const Arrangement& song, const Difficulty& difficulty);

}
