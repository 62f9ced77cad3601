/*
 * Exercises chart reading and playback on a controlled clock. A chart is written to text, opened
 * by a context that numbers its events and maps ticks to seconds, and followed by a sequencer
 * whose position moves once the clock has advanced and the sequencer is updated. Failed opens,
 * damaged input, option lists and rule groups are covered too. Many expected numbers rest on the
 * two-tempo chart: 480 ticks a beat give 960 ticks a second up to tick 4800, then 480 a second.
 */
#include <chrono>
#include <random>

#include "audio/chart/native_text.h"
#include "audio/chart/predefined_option.h"
#include "audio/chart/seq_sequencer.h"
#include "native/sequencer/chart_file.h"
#include "runtime/format.h"
#include "runtime/system/file.h"
#include "runtime/text/strings.h"
#include "tests/support/cpu_time.h"
#include "tests/support/sound_test.h"

using namespace SEQ;

namespace {

/// Five seconds at 120 beats a minute, then five at 60.
const Sequencer::ChartFile TwoTempos{
    .length = 7200,
    .tempos = {{0, 120}, {4800, 60}},
    .events = {
        {.tick = 4320, .channel = 2, .duration = 960}, {.tick = 960, .channel = 4}, {.tick = 1920, .channel = 2}}};

class ChartTest : public SoundTest {
protected:
    ChartTest() {
        context->OpenFromMemory(TwoTempos.Write());
        song.Open(context, 0, 128);
    }

    // Moves only the clock; the song notices at its next Update.
    void Wait(double seconds) { clock->Advance(TimeSpan::FromSeconds(seconds)); }

    // A successful open leaves the new chart in the context, which the random damage below relies
    // on to play it.
    int CodeOf(const std::string& text) {
        try {
            context->OpenFromMemory(text);
            return SEQ_OK;
        } catch (const SeqException& error) {
            return error.Result();
        }
    }

    Ref<SeqContext> context = MakeRef<SeqContext>();
    SeqSequencer song;
};

TEST_F(ChartTest, EventsAreNumberedInTickOrderAndTimedThroughTheTempoMap) {
    File::WriteAtomic(folder.Path() / "a 100%.d", TwoTempos.Write());
    context->OpenFromUri(UriOf("a 100%.d"));

    EXPECT_EQ(context->Info()->eventCount, 3);
    EXPECT_DOUBLE_EQ(context->Info()->secLength, 10);
    EXPECT_DOUBLE_EQ(context->GetTempo(0)->tickPerSec, 960);
    EXPECT_EQ(context->GetEvent(0)->channelId, 4);
    const SEQEvent* hold = context->GetEventFromChannel(2, 1);
    EXPECT_EQ(hold, context->GetEvent(2));
    // Tick 4320 at 960 a second is 4.5 s. The hold ends at tick 5280: 5 s for the first 4800
    // ticks, then 480 more at 480 a second, so 6 s.
    EXPECT_FLOAT_EQ(hold->sec, 4.5);
    EXPECT_FLOAT_EQ(hold->secEnd, 6);
    EXPECT_EQ(context->GetChannel(1), nullptr);
    EXPECT_EQ(context->GetEventFromChannel(2, 2), nullptr);
    EXPECT_EQ(context->GetEvent(3), nullptr);

    // Two seconds past the tempo change: 4800 + 2 * 480 = 5760. Times past the end stop at the
    // chart's length, while negative times and NaN give a negative tick.
    EXPECT_EQ(context->SecToTick(7), 5760);
    EXPECT_EQ(context->SecToTick(1e30f), 7200);
    EXPECT_LT(context->SecToTick(-0.1f), 0);
    EXPECT_LT(context->SecToTick(NAN), 0);
}

TEST_F(ChartTest, AFailedOpenClosesTheOldChartAndKeepsTheCode) {
    const int old = context->ContextId();
    try {
        context->OpenFromUri("file:///no/chart");
        FAIL();
    } catch (const SeqException& error) {
        EXPECT_EQ(error.Message(), "SEQ:CTX:OPEN_FAILED:RET:-404, URI:file:///no/chart");
    }
    EXPECT_FALSE(seq_context_is_opened(old));
    EXPECT_EQ(context->ContextId(), SEQ_ERROR_STREAM_NOT_FOUND);
    EXPECT_TRUE(song.Play()) << "a sequencer survives its context";
    EXPECT_FALSE(song.IsEnd());
    EXPECT_THROW(song.Open(context, 0, 128), SeqException);
    EXPECT_TRUE(song.IsStopped());
}

TEST(NativeTextTest, CountsTheFinalZeroAndPassesNoPointerForNothing) {
    const std::string longer = "charts/a.dXYZ";
    const struct {
        std::string_view text;
        int32_t length;
    } cases[] = {{"", 0}, {"a", 2}, {"음악", 7}, {std::string_view(longer).substr(0, 10), 11}};
    // Lengths are in UTF-8 bytes plus the final zero: the two Korean letters take three bytes
    // each, so 6 + 1 = 7.
    for (const auto& [text, length] : cases) {
        const NativeText native(text);
        EXPECT_EQ(native.Length(), length) << text;
        if (text.empty()) {
            EXPECT_EQ(native.Data(), nullptr);
            continue;
        }
        ASSERT_NE(native.Data(), nullptr);
        EXPECT_EQ(std::string_view(native.Data(), length - 1), text);
        EXPECT_EQ(native.Data()[length - 1], '\0') << "a name cut from a longer text still ends where it ends";
    }
}

TEST_F(ChartTest, AnEmptyNameFailsAsNoStreamAndSaysSo) {
    try {
        context->OpenFromUri("");
        FAIL();
    } catch (const SeqException& error) {
        EXPECT_LT(error.Result(), 0);
        EXPECT_EQ(error.Message(), Format("SEQ:CTX:OPEN_FAILED:RET:{0}, URI:", error.Result()));
    }
}

TEST_F(ChartTest, OpensFromTheRestOfAStream) {
    const std::string bytes = "junk" + TwoTempos.Write();
    const int stream = seq_stream_open(SEQ_STREAM_TYPE_MEM, 0, 1, int(bytes.size()) - 1, 0, bytes.data());
    // A seek past the end must fail without moving the position, or the read below would not stop
    // where the chart begins. The stream starts one byte into the text, so three bytes finish the
    // junk.
    EXPECT_EQ(seq_stream_seek(stream, 1, SEQ_STREAM_ORIGIN_END), SEQ_ERROR_STREAM_SEEK_FAILED);
    char skipped[3];
    EXPECT_EQ(seq_stream_read(stream, skipped, 3), 3);
    context->Open(stream);
    EXPECT_EQ(context->BeatCount(), 15);
}

TEST_F(ChartTest, DamagedChartsGiveACode) {
    const std::string good = TwoTempos.Write();
    // Each pair replaces one piece of a good chart. Some aim at arithmetic: 4294974496 is 2^32 +
    // 7200 and would look right if cut to 32 bits, and a duration of 2147483647 overflows 32 bits
    // once added to its start tick. A length of 5000 falls short of the hold's end at 5280.
    const std::pair<const char*, std::string> faults[] = {
        {"nuvo-chart", "other"},
        {":480", ":96"},
        {":7200", ":5000"},
        {":7200", ":4294974496"},
        {":60.0", ":0"},
        {":60.0", ":\"60\""},
        {":4800", ":0"},
        {"\"tick\":0", "\"tick\":1"},
        {"\"channel\":4", "\"channel\":-1"},
        {"\"channel\":4", "\"channel\":2000000000"},
        {"\"duration\":960", "\"duration\":2147483647"},
        {":1920", ":19.5"},
        {"\"events\":[", "\"events\":[7,"},
        {"\"nuvo-chart\"", std::string(100000, '[') + std::string(100000, ']')},
        // What no song can hold, each well formed.
        {"\"ticksPerBeat\":480", "\"ticksPerBeat\":0"},
        {":120.0", ":-120.0"},
        {"\"tick\":960", "\"tick\":-960"},
        {"\"channel\":4", "\"channel\":99"},
        {R"("tempos":[{"tick":0,"bpm":120.0},{"tick":4800,"bpm":60.0}])", R"("tempos":[])"},
        {"\"length\":7200", "\"length\":-7200"},
        {"\"tick\":1920", "\"tick\":4611686018427387904"},
        {"\"duration\":960", "\"duration\":-960"},
    };
    for (const auto& [from, to] : faults) EXPECT_EQ(CodeOf(Replace(good, from, to)), SEQ_ERROR_DATA_BAD_FILE) << from;
    for (size_t size = 0; size < good.size(); ++size) EXPECT_LT(CodeOf(good.substr(0, size)), 0) << size;

    // The fixed seed makes each run try the same texts. Odd rounds write an arbitrary byte, even
    // rounds a character that can occur in a number; a text that still opens must let the song
    // reach its end.
    std::mt19937 random(3);
    for (int round = 0; round < 1000; ++round) {
        std::string text = good;
        text[random() % text.size()] = round % 2 ? char(random()) : "0123456789e-."[random() % 13];
        if (CodeOf(text) < 0) continue;
        song.Open(context, 0, 1);
        song.SetSec(1e9f);
        EXPECT_TRUE(song.IsEnd()) << text;
    }
}

TEST_F(ChartTest, AChartOfManyEventsOpensAtOnce) {
    // Downloaded: reading it must not take longer with every event than with the one before.
    Sequencer::ChartFile crowded{.length = 96000, .tempos = {{0, 120}}};
    // All on one tick and just four channels, 10000 events each, so that work growing with the
    // square of the count would show.
    for (int event = 0; event < 40000; ++event) crowded.events.push_back({.tick = 48000, .channel = event % 4});
    const auto start = ProcessCpuTime();
    EXPECT_EQ(CodeOf(crowded.Write()), SEQ_OK);
    EXPECT_LT(ProcessCpuTime() - start, std::chrono::seconds(5));
    EXPECT_EQ(context->Info()->eventCount, 40000);
}

TEST_F(ChartTest, ThePositionMovesOnlyInUpdateAndNeverCountsAPause) {
    Wait(5);
    song.Play();
    Wait(1.25);
    EXPECT_EQ(song.Sec(), 0);
    song.Update();
    EXPECT_FLOAT_EQ(song.Sec(), 1.25);
    EXPECT_FLOAT_EQ(song.Beat01(), 0.5);

    song.Pause();
    Wait(10);
    song.Update();
    Wait(10);
    EXPECT_TRUE(song.Play());
    EXPECT_FALSE(song.Play());
    Wait(0.75);
    song.Update();
    EXPECT_FLOAT_EQ(song.Sec(), 2);

    // A ranked match skips the time of its pause itself.
    Wait(4);
    // The seek discards the four seconds that the clock has gained since the last update, so the
    // next update reads 6 and not 10.
    song.SetSec(song.Sec() + 4);
    song.Update();
    EXPECT_FLOAT_EQ(song.Sec(), 6);
    EXPECT_EQ(song.TempoId(), 1);

    song.SetSpeed(2);
    // At double speed 1.99 s adds 3.98, which stops just short of the 10 s end.
    Wait(1.99);
    song.Update();
    EXPECT_FALSE(song.IsEnd());
    Wait(5);
    song.Update();
    EXPECT_TRUE(song.IsEnd());
    EXPECT_EQ(song.NormalizedTime(), 1);
}

TEST_F(ChartTest, SettersSeekToWholeTicksInsideTheChart) {
    song.SetMs(2500);
    EXPECT_EQ(song.Tick(), 2400);
    // A negative time is ignored, not clamped to zero, whereas a fraction past 1 is clamped to the
    // end.
    song.SetSec(-1);
    EXPECT_EQ(song.Tick(), 2400);
    song.SetTickReal(99.9);
    EXPECT_EQ(song.Tick(), 99);
    song.SetNormalizedTime(1.7);
    EXPECT_EQ(song.Tick(), 7200);

    ASSERT_TRUE(song.ViewEvent(1920, 5000, false, 0));
    EXPECT_EQ(song.ViewEventList(), (List<int>{1, 2}));
    // Event 2 starts at 4320, before tick 5000, but is held until 5280 and so is still listed.
    ASSERT_TRUE(song.ViewEvent(5000, 10, true, 1));
    EXPECT_EQ(song.ViewEventList(), List<int>{2});
    EXPECT_FALSE(song.Stop());
    EXPECT_TRUE(song.ViewEventList().IsEmpty());
}

TEST_F(ChartTest, PlatformTimeRunsWhileTheLibraryIsClosed) {
    seq_close();
    const uint64_t before = seq_platform_time_ms();
    Wait(1.5);
    EXPECT_EQ(seq_platform_time_ms() - before, 1500);
}

TEST(ChartOptions, ListsRulesAndGroups) {
    const SEQData_Option::Value values[] = {{1001, 5}, {1101, 6}, {1001, 7}};
    const SEQOption list{3, 3, values};
    const SEQEvent bare{}, event{.option = &list};
    EXPECT_FALSE(SeqContext::ExtractOptionList(&bare));
    EXPECT_EQ(SeqContext::ExtractOptionList(&event)->Last(), (SeqContext::Option{1001, 7}));
    EXPECT_EQ(SeqContext::GetOption(&event, 3), SeqContext::Option::None);
    EXPECT_EQ(SeqContext::FindOption(&list, 1001, 1), 2);

    EXPECT_EQ(PredefinedOption::VerifyValue(1001, 128), PredefinedOption::Validate::Invalid);
    EXPECT_EQ(PredefinedOption::VerifyValue(9999, 0), PredefinedOption::Validate::None);

    using Groups = PredefinedOption::Groups;
    const auto root = MakeRef<Groups>(nullptr, List<int>{1, 2});
    const auto child = MakeRef<Groups>(root, List<int>{3, 4});
    List<Ref<PredefinedOption>> rules;
    for (int type = 1; type <= 4; ++type)
        rules.Add(MakeRef<PredefinedOption>(type, "", 0, "", 0, 0, type < 3 ? root : child));
    // Type 3 lacks its partner 4, and type 1 lacks 2.
    EXPECT_EQ(Groups::CollectMissingTypes({3, 1}, rules), (List<int>{4, 2}));
    // Types 3 and 4 complete their own group but count as incomplete because the parent group
    // lacks 2.
    EXPECT_EQ(Groups::CollectIncompleteTypes({3, 4, 1}, rules), (List<int>{1, 3, 4}));
    EXPECT_FALSE(Groups::CollectMissingTypes({1, 2}, rules));
}

}
