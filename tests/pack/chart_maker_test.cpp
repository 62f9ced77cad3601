/*
 * Checks the charts made from scores: a short tune event by event, then the sample songs at each
 * difficulty. LaneEvents drops the chart's opening song event and subtracts its tick, so lane
 * ticks can be compared with the arrangement's.
 */
#include "pack/music/chart_maker.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "pack/step.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"

namespace Pack::Music {
namespace {

using Sequencer::ChartFile;

/// The lane events, with ticks that count from the start of the song.
std::vector<ChartFile::Event> LaneEvents(const ChartFile& chart) {
    EXPECT_EQ(chart.events.at(0).channel, ChartFile::SongChannel);
    std::vector<ChartFile::Event> events(chart.events.begin() + 1, chart.events.end());
    for (auto& event : events) event.tick -= chart.events[0].tick;
    return events;
}

// With four beats to a bar, the first lane event falls on beat 8, in the third bar. The accented
// c4 on beat 14 takes lanes 0 and 3, and the last g4 prints a dash for each of its four beats.
// Lanes follow the melody's shape, not fixed pitches: g4 is in lane 3 on beat 11 and in lane 2 on
// beat 16.
TEST(ChartMakerTest, LanesTraceTheMelodyAccentsAreChordsAndHeldNotesAreLong) {
    const Score score = Score::Read(
        "tempo 100\nvoice lead piano\nchart lead\n"
        "section a\n lead c4 | . | c4 d4 e4 g4 | e4 d4 c4!,. . | g4\nplay a",
        "tune.score");
    std::string lanes;
    for (const auto& event : LaneEvents(MakeChart(Arrangement(score, score.order), Difficulties[1]))) {
        lanes += fmt::format(" {}:{}", event.tick / TicksPerBeat, event.channel);
        lanes.append(event.duration / TicksPerBeat, '-');
    }
    EXPECT_EQ(lanes, " 8:0 9:1 10:2 11:3 12:2 13:1 14:0 14:3 16:2----");
}

// Lanes 0 and 1 share one thumb, 2 and 3 the other. A thumb is free after its note's duration plus
// a rest, and the 1e-9 absorbs rounding. Events must come in tick order.
void ExpectPlayableByTwoThumbs(const Arrangement& song, const std::vector<ChartFile::Event>& events) {
    double freeAt[2] = {};
    for (const auto& event : events) {
        EXPECT_GE(song.Seconds(event.tick), freeAt[event.channel / 2]) << "at tick " << event.tick;
        freeAt[event.channel / 2] = song.Seconds(event.tick + event.duration) + HandRestSeconds - 1e-9;
    }
}

TEST(ChartMakerTest, EverySampleChartIsPlayableMadeOfItsSongsNotesAndHarderThanTheLast) {
    // Links are resolved first, so that the .. starts from the real assets folder.
    const auto files = FilesBelow(std::filesystem::canonical(ProgramFolder() / "assets") / "../sample/songs", ".score");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const Score score = Score::Read(File::ReadAll(file), file);
        const Arrangement song(score, score.order);
        size_t easierCount = 0;
        for (const Difficulty& difficulty : Difficulties) {
            SCOPED_TRACE(file.stem().string() + " " + std::string(difficulty.suffix));
            const ChartFile chart = MakeChart(song, difficulty);
            EXPECT_TRUE(chart.IsValid());
            const auto events = LaneEvents(chart);
            ExpectPlayableByTwoThumbs(song, events);
            for (const auto& event : events) {
                // The binary search needs song.notes sorted by tick.
                const auto sounds = std::ranges::equal_range(song.notes, event.tick, {}, &Note::tick);
                EXPECT_TRUE(
                    std::ranges::any_of(sounds, [&](const Note& note) { return note.length >= event.duration; }));
            }

            const double perSecond = events.size() / song.Seconds(song.length);
            EXPECT_THAT(perSecond, testing::AllOf(testing::Gt(1.1), testing::Lt(6.5)));
            // After 100 events at one difficulty the next needs more than 115, so Difficulties
            // must run from easy to hard.
            EXPECT_GT(events.size(), easierCount * 1.15);
            easierCount = events.size();
        }
    }
}

}
}
