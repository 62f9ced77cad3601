/*
 * Plays a whole sample song through the sequencer and the audio clip, pausing once and jumping
 * ahead once, and checks that the notes fall where the recorded mix has its onsets. Hear drives
 * the run: it records a stretch of sound while Frame advances the sequencer, starts the song and
 * notes when chart notes pass. OnsetFinder then searches the finished mix near those times, so it
 * judges the timing from the sound alone.
 */
#include <set>

#include "audio/chart/seq_sequencer.h"
#include "audio/players/audio_sync_controller.h"
#include "audio/sound/clip.h"
#include "native/sequencer/chart_file.h"
#include "runtime/system/program_folder.h"
#include "tests/support/sound_test.h"

namespace {

constexpr double Rate = Mixer::OfflineRate;

/// Finds where sounds begin, knowing nothing of the song: where the treble's energy jumps most.
class OnsetFinder {
public:
    // Running sums: entry i + 1 holds the treble energy of samples 0 to i, so the energy of a
    // window is one subtraction in Energy.
    explicit OnsetFinder(const std::vector<float>& samples) : energyBefore(samples.size() + 1) {
        for (size_t i = 2; i < samples.size(); ++i) {
            const double treble = samples[i] - 2 * samples[i - 1] + samples[i - 2];
            energyBefore[i + 1] = energyBefore[i] + treble * treble;
        }
    }

    /// The strongest within 40 ms of that time.
    double Near(double seconds) const {
        constexpr int Reach = Rate * 0.040, After = Rate * 0.004, Before = Rate * 0.012;
        const int centre = int(seconds * Rate);
        int best = 0;
        double bestJump = 0;
        for (int at = centre - Reach; at <= centre + Reach; ++at) {
            // The windows last 4 ms and 12 ms, so a steady sound scores about 1/3 and a fresh
            // attack far more. The small constant keeps silence from dividing by zero.
            const double jump = Energy(at, at + After) / (Energy(at - Before, at) + 1e-9);
            if (jump > bestJump) std::tie(best, bestJump) = std::pair(at, jump);
        }
        return best / Rate;
    }

private:
    double Energy(int from, int to) const { return energyBefore.at(to) - energyBefore.at(from); }

    std::vector<double> energyBefore;
};

/// Plays a sample song as the play screen does, noting when each note crosses the judgement line.
class SongTimingTest : public SoundTest, public testing::WithParamInterface<const char*> {
protected:
    SongTimingTest() {
        const std::string base = "file://" + (ProgramFolder() / "content/songs" / GetParam() / GetParam()).string();
        chart->OpenFromUri(base + "_nm.json");
        sequencer.Open(chart, 0, 128);
        song.Open(base + ".a", false, -1);
        songStart = chart->GetEventFromChannel(Sequencer::ChartFile::SongChannel, 0)->sec;
    }

    float SongTime() const { return sequencer.Sec() - songStart; }

    void Hear(double seconds) {
        std::ranges::copy(Listen(seconds, [this] { Frame(); }), std::back_inserter(mixed));
    }

    void Frame() {
        const float before = sequencer.Sec();
        sequencer.Update();
        // A frame may overshoot the song's start, so the time already past is handed to Play.
        if (song.PlayId() < 0 && SongTime() >= 0) song.Play(1, 0, SongTime(), false);
        EXPECT_FALSE(sync.Update(song.PlayId(), SongTime(), false));

        for (int id = 0; const SEQEvent* event = chart->GetEvent(id); ++id) {
            if (event->channelId < Sequencer::ChartFile::LaneCount && event->sec > before &&
                event->sec <= sequencer.Sec()) {
                // A frame finds a note late: at 10.010 s a note due at 10.004 s passed 6 ms ago,
                // so that much is taken off the clock. Notes of a chord give one equal time and
                // share a set entry.
                noteTimes.insert(Clock::ElapsedSeconds() - (sequencer.Sec() - event->sec));
            }
        }
    }

    void JumpTo(float sec) {
        // The sequencer moves first, because SongTime reads its new position for the clip.
        sequencer.SetSec(sec);
        song.SetOffset(SongTime());
    }

    Ref<SEQ::SeqContext> chart = MakeRef<SEQ::SeqContext>();
    SEQ::SeqSequencer sequencer;
    Vorl::Extension::Clip song;
    Vorl::Wrapper::AudioSyncController sync;
    float songStart = 0;
    std::vector<float> mixed;
    std::set<double> noteTimes;
};

TEST_P(SongTimingTest, NotesFallOnWhatIsHeardAcrossAPauseAndASeek) {
    sequencer.Play();
    Hear(15.03);
    sequencer.Pause();
    song.Pause();
    Hear(2.5);
    sequencer.Play();
    song.Play();
    Hear(10.07);
    JumpTo(sequencer.Sec() + 7.777f);
    Hear(chart->Info()->secLength - sequencer.Sec() + 0.1);
    EXPECT_TRUE(sequencer.IsEnd());

    const OnsetFinder onsets(mixed);
    // Without notes the loop below would pass with nothing checked.
    ASSERT_GT(noteTimes.size(), 100);
    std::vector<double> missed;
    for (const double time : noteTimes) {
        if (std::abs(onsets.Near(time) - time) > 0.005) missed.push_back(time);
    }
    // Now and then the finder prefers another instrument's entry close by. A fault in timing moves dozens of notes.
    EXPECT_LE(missed.size(), 2) << "at these seconds of the mix: " << testing::PrintToString(missed);
}

// The first changes its tempo, and the second swings.
INSTANTIATE_TEST_SUITE_P(Sample, SongTimingTest, testing::Values("goblin_market", "alley_cat"));

}
