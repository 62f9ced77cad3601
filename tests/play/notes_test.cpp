/*
 * Covers the chart side of a play: how notes are dealt out to families, how they are found by time
 * through buckets of one second, how a chart fails to load, and which family a note shows. Apart
 * from the family counts, which need no play, the tests write a small chart through the fixture
 * and query the notes built from it.
 */
#include <gtest/gtest.h>

#include "play/chart/note_datas.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

TEST(FamilyCounts, TruncatedSharesWithTheRestToTheLastFamilyWithAShare) {
    struct Case {
        List<double> probs;
        List<int32_t> counts;
    };
    // Ten notes each. With 0.4 and 0.4 the first family gets 4 and the second, last with a share,
    // gets the other 6. Without any share all go to the first, a negative share counts as none,
    // and shares above 1 in total still hand out ten.
    const Case cases[] = {
        {{0.5, 0.3, 0.2, 0}, {5, 3, 2, 0}},
        {{0.4, 0.4, 0, 0}, {4, 6, 0, 0}},
        {{0, 0, 0, 0}, {10, 0, 0, 0}},
        {{0.6, 0.6}, {6, 4}},
        {{-0.5, 0.33, 0.33, 0.33}, {0, 3, 3, 4}},
    };
    for (const Case& c : cases) {
        List<double> probs = c.probs;
        EXPECT_EQ(NoteDatas::GetChannelFamilyCounts(10, probs), c.counts) << c.probs[0];
    }
}

class Notes : public PlayFixture {};

TEST_F(Notes, QueriesFindEachNoteOnceInTheSecondsItSpans) {
    Open({{2.5, 0, 1.7}, {3.0, 1}, {5.0, 2}}, 0, 20);
    NoteDatas& notes = *Data().Notes();
    // The long note runs from 2.5 to 4.2 and so touches three seconds, yet it is counted once
    // beside the note at 3.0.
    EXPECT_EQ(notes.GetNotesByTimeRange(2.0, 4.9).Count(), 2);
    EXPECT_EQ(notes.GetNotesByTimeRange(4.1, 4.9).Count(), 1); // only the long note's end
    EXPECT_EQ(notes.GetNotesByTimeRange(5, 4).Count(), 0);
    EXPECT_EQ(notes.GetNotesByTimeRange(5, 4, 2).Count(), 0);
    EXPECT_EQ(notes.GetNotesByStartTimeAndCount(2.6, 5).Count(), 2); // starts after the long note's
    EXPECT_EQ(notes.GetNotesByStartTimeAndCount(0, 1).First()->TimeStart(), 2.5);
    EXPECT_EQ(notes.GetSameStartNotes(3.0).Count(), 1);
    EXPECT_EQ(notes.GetSameStartNotes(-1).Count(), 0);
}

TEST_F(Notes, AChartLongerThanTheBucketsGrowsThemAndAMissingChartIsAnError) {
    Open({{299.5, 0}, {420.25, 3, 2}}, 0, 430);
    // The last note ends at 422.25, so seconds 0 to 422 need 423 buckets.
    EXPECT_EQ(Data().Notes()->BucketCount(), 423);
    EXPECT_EQ(Data().Notes()->GetNotesByTimeRange(421.5, 421.6).Count(), 1);

    Ref<SeqContextWrapper> context;
    EXPECT_EQ(SeqContextWrapper::CreateContext(song.Get(), 3, context), -2); // past the song's charts
    EXPECT_EQ(SeqContextWrapper::CreateContext(song.Get(), -1, context), -2);
    EXPECT_EQ(SeqContextWrapper::CreateContext(nullptr, 0, context), -1);
    song->chartUris = {(folder.Path() / "missing.json").string()};
    EXPECT_EQ(SeqContextWrapper::CreateContext(song.Get(), 0, context), -3);
    EXPECT_FALSE(context);
}

// The length is 1,920,009,600 ticks at 960 a second, close to the limit of the 32-bit int that the
// fixture casts it to.
TEST_F(Notes, AChartThatClaimsMonthsGetsBucketsForAnHourAndStillFindsItsLastNote) {
    // Downloaded: a bucket for every second of its length would take the memory of the device.
    Open({{1.0, 0}, {2'000'000.0, 1, 0.5}}, 0, 2'000'010);
    NoteDatas& notes = *Data().Notes();
    EXPECT_EQ(notes.BucketCount(), 3601); // an hour
    EXPECT_EQ(notes.GetNotesByTimeRange(1'999'999.5, 2'000'000.2).Count(), 1);
    // This range lies past the last bucket too, so the far note must be told apart by its own
    // time.
    EXPECT_EQ(notes.GetNotesByTimeRange(3'700, 3'800).Count(), 0);
    EXPECT_EQ(notes.GetNotesByStartTimeAndCount(2.0, 5).Count(), 1);
}

TEST_F(Notes, AnUnjudgedNoteShowsTheFeverOfNowAndAJudgedOneTheFeverItWasJudgedIn) {
    Open({{1.0, 0}, {2.0, 1}});
    const Ref<Note>& judged = NoteAt(0);
    const Ref<Note>& open = NoteAt(1);
    Data().Dynamic()->SetFeverStatus(FeverStatus::Fever);
    judged->AssignJudge(true, Note::JudgeType::Perfect);
    judged->JudgedStart().SetJudgedFever(FeverStatus::Fever);
    EXPECT_EQ(open->Family(), open->FamilyOriginal());
    Data().Dynamic()->SetFeverStatus(FeverStatus::SuperFever);
    EXPECT_EQ(open->Family(), Note::FamilyType::Rainbow);
    Data().Dynamic()->SetFeverStatus(FeverStatus::Normal);
    EXPECT_EQ(open->Family(), Note::FamilyType::Normal);
    EXPECT_EQ(judged->Family(), judged->FamilyOriginal());
    // Without this the check above could pass for a note whose own family is Normal.
    EXPECT_NE(judged->FamilyOriginal(), Note::FamilyType::Normal);
}

}
}
