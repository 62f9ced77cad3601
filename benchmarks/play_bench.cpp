/*
 * Plays a generated chart on a virtual clock, with the services it needs open, while the caller
 * updates the player. The constructor installs the clock and opens the services, and Open writes
 * the chart and builds the player on it. Each frame is then NextFrame, the caller's own update,
 * JudgedThisFrame and EndFrame. The place reached in the notes and the four tallies carry over
 * from frame to frame, and Report turns the tallies into averages.
 */
#include "benchmarks/play_bench.h"

#include <fstream>

#include "content/domain/asset/config_data.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/data/model.h"
#include "native/sequencer/chart_file.h"
#include "native/sequencer/seq.h"
#include "net/net_time.h"
#include "play/chart/seq_context_wrapper.h"

using namespace Program::InGame;

namespace {

using ConfigRows = MVC::Model<int64_t, Program::Model::Domain::Asset::GameConfigData>;

// A second is 960 ticks at this tempo, so notes 48 ticks apart come twenty a second. The first
// starts with the song at tick 960 and the last at 960 + 1199 * 48 = 58512, about a second before
// the end at 59520.
std::string WriteChart(const TemporaryFolder& folder) {
    Sequencer::ChartFile chart;
    chart.length = 62 * 960;
    chart.tempos = {{0, 120}};
    chart.events.push_back({960, Sequencer::ChartFile::SongChannel, 0});
    // A lane's turn comes again after 4 * 48 = 192 ticks, so a long note of 96 is over before the
    // next in its lane.
    for (int i = 0; i < 20 * 60; ++i) chart.events.push_back({960 + i * 48, i % 4, i % 5 == 0 ? 96 : 0});
    const std::string path = (folder.Path() / "chart.json").string();
    std::ofstream(path) << chart.Write();
    return path;
}

}

List<PlayCell> PlayBench::PlainCells() {
    List<PlayCell> cells;
    for (int lane = 0; lane < 4; ++lane) cells.Add({100 + lane, 250, 100, nullptr});
    return cells;
}

PlayBench::PlayBench() : clock(VirtualClock::Install()) {
    seq_open(6, 6, 12);
    if (!ConfigRows::IsOpened()) ConfigRows::Open([](const auto& row) { return row->code; });
    Program::Model::Service::Content::Config::Open();
    // The play screen's top bar prepares its messages when the play opens.
    Program::Model::Service::Content::Locale::Open();
    Program::Core::NetTime::Open();
}

void PlayBench::Open(List<PlayCell> cells, float trackHeight) {
    Ref<PlaySong> song = MakeRef<PlaySong>();
    song->code = 1;
    song->audioUri = "file:///song.a";
    song->chartUris = {WriteChart(folder)};
    Ref<PlayGameInfo> info = MakeRef<PlayGameInfo>();
    info->noteDrop = 1.6;
    info->familyProbs = {0.25, 0.25, 0.25, 0.25};
    start = MakeRef<GameStartData>();
    start->SetGameMode(*info);
    start->myPlayer->Init(info, cells, 1, 0, 0);
    start->myPlayer->song = song;
    start->myPlayer->syncTouch = 0;
    SeqContextWrapper::CreateContext(song.Get(), 0, start->myPlayer->context);
    touches = MakeRef<Testing::FakeTouches>();
    player = MakeRef<PlayerManager>();
    player->Open(start, touches, nullptr);
    player->OnResize(trackHeight, {0, 0}, {1, 1});
}

// The play closes first, while the services it reads are still open; the rest goes in the reverse
// of the constructor's order, the clock last.
PlayBench::~PlayBench() {
    Close();
    Program::Core::NetTime::Close();
    Program::Model::Service::Content::Locale::Close();
    Program::Model::Service::Content::Config::Close();
    ConfigRows::Close();
    seq_close();
    Clock::SetSource(nullptr);
}

bool PlayBench::Ended() const { return Data().Time()->IsDone(); }

void PlayBench::NextFrame() {
    clock->Advance(TimeSpan::FromSeconds(1.0 / 60));
    const double now = Data().Time()->Elapsed() + 1.0 / 60;
    const auto& notes = Data().Notes()->PrebuiltNotes();
    // Half a frame of slack puts a press in the frame nearest to its note: with now at 1.000, a
    // note at 1.008 is pressed and one at 1.009 waits. The loop stops at the first later note, so
    // the notes must be in order of start, and next keeps any from being pressed twice.
    for (; next < notes.Count() && notes[next]->TimeStart() <= now + 1.0 / 120; ++next) {
        touches->Press(notes[next]->ChannelId());
    }
}

int PlayBench::JudgedThisFrame() const {
    int judged = 0;
    for (const auto& lane : Data().Dynamic()->currentFrameJudgedStaticNotes) judged += lane.Count();
    return judged;
}

void PlayBench::EndFrame(int judged, int64_t allocations) {
    touches->Forget();
    (judged > 0 ? judgedFrames : quietFrames) += 1;
    (judged > 0 ? judgedAllocations : quietAllocations) += allocations;
}

void PlayBench::Report(benchmark::State& state) const {
    // A kind of frame that never came reports 0 instead of dividing by zero.
    state.counters["allocations, no judgement"] = quietFrames ? double(quietAllocations) / quietFrames : 0;
    state.counters["allocations, judgement"] = judgedFrames ? double(judgedAllocations) / judgedFrames : 0;
}

// May be called before the destructor calls it again: the player is dropped here, so the second
// call passes it over.
void PlayBench::Close() {
    if (player) player->Close();
    if (start) start->Close();
    player = nullptr;
}
