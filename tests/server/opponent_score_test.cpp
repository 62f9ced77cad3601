#include <gtest/gtest.h>

#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/system/temporary_folder.h"
#include "server/ranked.h"

namespace Program::Server {
namespace {

// What the journey driver's plays with the starting deck made of the sample's Normal charts, as shares of the deck's
// plain score of the chart (every judgement Perfect, out of fever, no family matched, no skill): the middle of 94 notes
// in 100, the lowest of 90 and the highest of 60, and the lowest of every note hit.
constexpr double Hits94 = 1.21, Hits90 = 0.90, Hits60 = 0.65, HitsAll = 2.47;
constexpr double Plain = 30'000;

TEST(OpponentScoreTest, AtTheLowestGradeNinetyFourInAHundredWinsAboutHalfNinetySomeAndSixtyNone) {
    int beatenBy94 = 0, beatenBy90 = 0, beatenBy60 = 0;
    for (int i = 0; i < 100; ++i) {
        const int64_t ghost = OpponentScore(Plain, 0, i / 99.0);
        beatenBy94 += Plain * Hits94 > ghost;
        beatenBy90 += Plain * Hits90 > ghost;
        beatenBy60 += Plain * Hits60 > ghost;
    }
    EXPECT_NEAR(beatenBy94, 50, 10);
    EXPECT_GT(beatenBy90, 5);
    EXPECT_LT(beatenBy90, beatenBy94);
    EXPECT_EQ(beatenBy60, 0);
}

TEST(OpponentScoreTest, HigherGradesScoreMoreYetEveryNoteHitBeatsAnyoneAndAChartWithoutNotesStillGivesAScore) {
    EXPECT_LT(OpponentScore(Plain, 0, 0.5), OpponentScore(Plain, 10, 0.5));
    EXPECT_LT(OpponentScore(Plain, 10, 0.5), OpponentScore(Plain, 20, 0.5));
    EXPECT_LT(OpponentScore(Plain, 0, 0), OpponentScore(Plain, 0, 1));
    for (int32_t grade = 0; grade <= 26; ++grade) EXPECT_LT(OpponentScore(Plain, grade, 1), Plain * HitsAll) << grade;
    EXPECT_GT(OpponentScore(0, 0, 0), 0);
}

TEST(OpponentScoreTest, ChartsCountTheLanesJudgementsWithALongNoteTwice) {
    TemporaryFolder content;
    const std::filesystem::path song = content.Path() / "songs" / "duet";
    std::filesystem::create_directories(song);
    File::WriteAtomic(song / "song.json", R"({"code": 77, "v3_pattern": "duet_{0}.json"})");
    // The song's start on its own channel, two taps on lane 0 and a long note on lane 2; no hard chart.
    const std::string chart = R"({"format": "nuvo-chart", "version": 1, "ticksPerBeat": 480, "length": 9600,
        "tempos": [{"tick": 0, "bpm": 120}], "events": [{"tick": 0, "channel": 4}, {"tick": 960, "channel": 0},
        {"tick": 1440, "channel": 0}, {"tick": 1920, "channel": 2, "duration": 480}]})";
    File::WriteAtomic(song / "duet_ez.json", chart);
    File::WriteAtomic(song / "duet_nm.json", chart);
    RankRules rules;
    rules.ReadCharts(content.Path());
    EXPECT_EQ(rules.Judgements(77, 1), (std::array<int32_t, 4>{2, 0, 2, 0}));
    EXPECT_EQ(rules.Judgements(77, 2), (std::array<int32_t, 4>{}));
    EXPECT_EQ(rules.Judgements(78, 0), (std::array<int32_t, 4>{}));
}

TEST(OpponentScoreTest, EverySongThatABalanceOffersHasItsChartSoNoMatchFallsBackToTheSmallestScore) {
    const GameRules rules = GameRules::Read(ProgramFolder() / "content");
    ASSERT_TRUE(rules.ranks);
    ASSERT_FALSE(rules.ranks->balances.IsEmpty());
    for (const auto& [code, balance] : rules.ranks->balances) {
        for (const int64_t music : {balance->music1, balance->music2, balance->music3, balance->music4, balance->music5,
                                    balance->music6, balance->music7, balance->music8, balance->music9,
                                    balance->music10}) {
            if (music > 0) EXPECT_GT(StartingDeckPlainPerfect(rules, music, *balance), 0) << code << " " << music;
        }
    }
}

}
}
