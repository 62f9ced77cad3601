/*
 * Reads short scores from text, arranges them and compares the notes, times and error messages
 * with worked values. Arrange puts the same four head lines before the text of a case, which fixes
 * the voice numbers: 0 is lead, 1 is pad and 2 is drums. A bar is 1920 ticks long throughout, and
 * the expected ticks come from dividing it.
 */
#include <gmock/gmock.h>

#include "pack/music/score/arrangement.h"
#include "pack/source_error.h"

namespace Pack::Music {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

/// Four lines, so that a case's own text starts on line 5.
const std::string Head = "key C major\nvoice lead piano\nvoice pad strings from g3\nvoice drums standard-kit\n";

// Reading and arranging happen in one call, so a test of a mistake need not know which of the two
// refuses the text.
Arrangement Arrange(const std::string& text) {
    const Score score = Score::Read(Head + text, "tune.score");
    return Arrangement(score, score.order);
}

/// Tick, length and pitch.
std::vector<std::tuple<int, int, int>> NotesOf(const Arrangement& arrangement, int voice) {
    std::vector<std::tuple<int, int, int>> notes;
    for (const Note& note : arrangement.notes)
        if (note.voice == voice) notes.emplace_back(note.tick, note.length, note.pitch);
    return notes;
}

TEST(ScoreTest, StepsShareTheBarAndHoldsCrossItsLine) {
    // Four steps share the bar at 480 ticks each, and the comma splits the third into two of 240.
    // The g4 starts at 1440 and the dash holds it through half of the next bar: 480 + 960 = 1440.
    // The star admits f#4, which is outside C major, and the plus strikes two notes together.
    const auto song = Arrange("section a\n lead c4 . e4,f#4* g4 # a remark\n lead - c4+c5\nplay a");
    EXPECT_THAT(NotesOf(song, 0),
                ElementsAre(FieldsAre(0, 480, 60), FieldsAre(960, 240, 64), FieldsAre(1200, 240, 66),
                            FieldsAre(1440, 1440, 67), FieldsAre(2880, 960, 60), FieldsAre(2880, 960, 72)));
}

TEST(ScoreTest, DegreesFollowTheChordsAndAreStruckAgainAtAChange) {
    // Pad looks for its notes from g3 (55) upwards. The third of C is E at 64, and transposing by
    // 2 gives 66; the third of Am is C at 60, which gives 62. Lead doubles pad an octave higher,
    // so 12 is added to both.
    const auto song = Arrange("section a\n transpose 2\n chords C Am\n pad 3\n lead = pad 1\nplay a");
    EXPECT_THAT(NotesOf(song, 1), ElementsAre(FieldsAre(0, 960, 66), FieldsAre(960, 960, 62)));
    EXPECT_THAT(NotesOf(song, 0), ElementsAre(FieldsAre(0, 960, 78), FieldsAre(960, 960, 74)));
}

TEST(ScoreTest, GroovesRepeatUntilReplacedOrEndedByAFill) {
    // The groove's kick fills bars 1 and 2. In bar 3 the "last" lines take its place, with the
    // snare at 3840 and the kick on the second half, at 3840 + 960 = 4800. The section's own rest
    // for pad replaces the groove's pad line.
    const auto song = Arrange(
        "groove g\n kick x\n pad 1\n"
        "section a\n use g\n pad .\n lead c4 | % | %\n last kick .x\n last snare x\nplay a");
    EXPECT_THAT(NotesOf(song, 2), ElementsAre(FieldsAre(0, 1920, 36), FieldsAre(1920, 1920, 36),
                                              FieldsAre(3840, 1920, 38), FieldsAre(4800, 960, 36)));
    EXPECT_THAT(NotesOf(song, 1), ElementsAre());
}

TEST(ScoreTest, SwingAndTempoChangesMoveTheTimes) {
    // Swing puts the second eighth at 65 percent of 480 ticks, which is 312 and not 240. A bar
    // lasts 4 seconds at tempo 60 and 1 second at 240, so the middle of bar 2 falls at 4 + 0.5 and
    // the end at 4 + 1 + 4.
    const auto song = Arrange(
        "section slow\n tempo 60\n swing 8 65\n lead c4,d4 . . .\n"
        "section quick\n tempo 240\n lead c4\nplay slow quick slow");
    EXPECT_EQ(song.notes[1].tick, 312);
    EXPECT_DOUBLE_EQ(song.Seconds(1920 + 960), 4.5);
    EXPECT_DOUBLE_EQ(song.Seconds(song.length), 9);
}

TEST(ScoreTest, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"voice horn kazoo", ":5: error: unknown instrument 'kazoo'"},
        {"tempo 0", ":5: error: '0' is not a whole number"},
        {"section ../a", ":5: error: a section's name"},
        {"section a\n lead c4 | c4 d4 e4", ":6: error: bar 2 has 3 steps"},
        {"section a\n lead c4\n lead h4", ":7: error: 'h4' is not a note"},
        {"section a\n lead c4,", ":6: error: '' is not a note"},
        {"section a\n lead f#4", ":6: error: 'f#4' is in neither the key nor the chord"},
        {"section a\n lead % | c4", ":6: error: '%' has no bar"},
        {"section a\n pad x", ":6: error: 'x' needs a chord"},
        {"section a\n chords Cfoo", ":6: error: 'Cfoo' is not a chord"},
        {"section a\n chords C | F | G\n lead c4 | d4", ":7: error: 2 bars do not repeat evenly"},
        {"section a\n kick x\n last kick x | x", ":7: error: the ending is longer"},
        {"section a\n kick xy", ":6: error: 'y' is not a drum stroke"},
        {"section a\n lead = pad\n pad = lead", ":6: error: 'pad' has no notes to double"},
        {"section a\n flute c4", ":6: error: 'flute' is not a melodic voice"},
        {"groove a\n kick x\nplay a", ":7: error: 'a' is a groove"},
        {"play chorus", ":5: error: no section 'chorus'"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Arrange(text); },
                    testing::ThrowsMessage<SourceError>(HasSubstr(std::string("tune.score") + message)))
            << text;
    }
}

}
}
