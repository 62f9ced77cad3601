#include <gtest/gtest.h>

#include "server/ranked.h"

namespace Program::Server {
namespace {

// What the starting deck makes of a chart when it hits every note, by the same measure as the opponents' scores.
int64_t EveryNoteHit(int32_t notes) { return OpponentScore(notes, 0, 0.5) * 100 / 80; }

TEST(OpponentScoreTest, EveryNoteHitBeatsAnyOpponentAndFourNotesInFiveBeatTheLowestGradeHalfTheTime) {
    for (const int32_t notes : {120, 304, 650}) {
        const int64_t full = EveryNoteHit(notes);
        for (int32_t grade = 0; grade <= 26; ++grade) {
            for (const double draw : {0.0, 0.5, 1.0}) EXPECT_LT(OpponentScore(notes, grade, draw), full) << grade;
        }
        // Four notes in five make about four fifths of the score: the middle draw of the lowest grade.
        int beaten = 0;
        for (int i = 0; i < 100; ++i) beaten += OpponentScore(notes, 0, i / 99.0) < full * 80 / 100;
        EXPECT_NEAR(beaten, 50, 2) << notes;
    }
}

TEST(OpponentScoreTest, HigherGradesScoreMoreAndAChartWithoutNotesStillGivesAScore) {
    EXPECT_LT(OpponentScore(300, 0, 0.5), OpponentScore(300, 10, 0.5));
    EXPECT_LT(OpponentScore(300, 10, 0.5), OpponentScore(300, 20, 0.5));
    EXPECT_GT(OpponentScore(0, 0, 0), 0);
}

}
}
