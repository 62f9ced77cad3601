#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "content/domain/code/locale_code.h"
#include "core/pages/present.h"
#include "runtime/object.h"
#include "runtime/system/program_folder.h"
#include "server/store/database.h"
#include "server/store/mailbox.h"
#include "server/store/store.h"
#include "tests/driver/journey.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/session.h"

namespace {

using Driver::Session;

// The game keeps some state for the whole process (caches of downloaded files, the sound device), which belongs to
// the data folder it started on. So each measurement of the whole game runs in a process of its own: nuvo-bench
// starts itself again for that one benchmark, with the journey in the environment, and reads back its figures.

constexpr const char* ChildVariable = "NUVO_BENCH_CHILD";
constexpr const char* ArgumentVariable = "NUVO_BENCH_ARGUMENT";

/// The argument when this process is the child that runs benchmark `name`.
std::optional<std::string> ChildArgument(std::string_view name) {
    const char* child = std::getenv(ChildVariable);
    if (!child || name != child) return std::nullopt;
    const char* argument = std::getenv(ArgumentVariable);
    return argument ? argument : "";
}

/// In the child: one figure, or the text that says what went wrong or where.
void Tell(std::string_view key, double value) { fmt::print("figure\t{}\t{}\n", key, value); }
void Tell(std::string_view key, std::string_view text) {
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    fmt::print("text\t{}\t{}\n", key, line);
}

/// In the child: runs the measurement, whose figures go to the parent, and then the benchmark's one iteration.
template <class Measure>
void RunAsChild(benchmark::State& state, const Measure& measure) {
    measure();
    std::fflush(stdout);
    for (auto _ : state) {
    }
}

struct Figures {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
};

/// In the parent: runs benchmark `name` in a child on `argument`, and gives what the child told.
Figures RunChild(const char* name, const std::string& argument) {
    setenv(ChildVariable, name, 1);
    setenv(ArgumentVariable, argument.c_str(), 1);
    const std::string command =
        fmt::format("'{}' --benchmark_filter='^{}/' 2>/dev/null", (ProgramFolder() / "nuvo-bench").string(), name);
    FILE* child = popen(command.c_str(), "r");
    unsetenv(ChildVariable);
    unsetenv(ArgumentVariable);
    Figures figures;
    if (!child) {
        figures.texts["failure"] = "the benchmark could not start itself";
        return figures;
    }
    char buffer[8192];
    while (fgets(buffer, sizeof buffer, child)) {
        std::string_view line(buffer);
        if (line.ends_with('\n')) line.remove_suffix(1);
        const size_t first = line.find('\t'), second = line.find('\t', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos) continue;
        const std::string kind(line.substr(0, first)), key(line.substr(first + 1, second - first - 1));
        const std::string value(line.substr(second + 1));
        if (kind == "figure") figures.numbers[key] = std::atof(value.c_str());
        if (kind == "text") figures.texts[key] = value;
    }
    if (pclose(child) != 0 && !figures.texts.contains("failure")) figures.texts["failure"] = "the child failed";
    return figures;
}

/// The journeys of the source tree, which lies where the programs' `assets` link points.
std::filesystem::path JourneyFolder() {
    return std::filesystem::canonical(ProgramFolder() / "assets").parent_path() / "tests" / "journeys";
}

/// Plays these steps, one a line, as a journey of their own; the game goes on running after them.
std::optional<std::string> Play(Session& game, std::string_view name, std::string_view steps) {
    const std::filesystem::path file = game.DataFolder() / (std::string(name) + ".journey");
    std::ofstream(file) << steps;
    return Driver::Journey(file).Play(game, Driver::Journey::End::KeepRunning);
}

constexpr std::string_view ToLobby =
    "account settled\nwait page Title\ntap yesBtn\nwait startButton\n"
    "tap startButton\nwait page Lobby\nwait 3s\n";

/// The resident memory of the whole process, in megabytes. The driver draws no frame with GL, so a GL driver's share
/// is not in it; the stand-in that the game starts inside itself is.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long total = 0, resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// The most that the process has held resident so far (VmHWM), in megabytes, with the same share as ResidentMegabytes.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) * 1024 / 1e6;
    }
    return 0;
}

/// What the heap holds now, in megabytes: unlike the resident memory, blind to what the allocator keeps for reuse.
double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / 1e6; }

/// The resident memory once the allocator has given back the free pages that it keeps for reuse: what the resident
/// figure grows by beyond this is the allocator's, not the game's. Only the benchmark does this; the game never does.
double ResidentMegabytesWithoutFreePages() {
    malloc_trim(0);
    return ResidentMegabytes();
}

std::string PageNow() {
    using Program::Core::Present;
    if (!Present::IsOpened() || !Present::CurrentPresent()) return "";
    return Present::CurrentPresentType().Name();
}

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[values.size() * percent / 100];
}

/// Gives the child's failure to the state, and tells whether there was one.
bool Failed(benchmark::State& state, const Figures& figures) {
    const auto failure = figures.texts.find("failure");
    if (failure == figures.texts.end()) return false;
    state.SkipWithError(failure->second.c_str());
    return true;
}

/// In the parent: the one iteration runs the child, whose figures become the benchmark's counters.
void TakeChildFigures(benchmark::State& state, const char* name, const char* label) {
    Figures figures;
    for (auto _ : state) figures = RunChild(name, "");
    if (Failed(state, figures)) return;
    for (const auto& [key, value] : figures.numbers) state.counters[key] = value;
    state.SetLabel(label);
}

/// A settled player in the lobby, left alone for ten seconds: the step of every hook, clip and layout, and the
/// painting of the draw list, all our own work up to the GL calls. Budgets: 0.5 ms a frame, 60 draw calls, 150 MB.
void StillLobbyFrame(benchmark::State& state) {
    if (ChildArgument("StillLobbyFrame")) {
        return RunAsChild(state, [] {
            std::vector<double> seconds;
            size_t drawCalls = 0;
            bool measuring = false;
            Session game({.measureFrame = [&](const Session::FrameFigures& frame) {
                if (!measuring) return;
                seconds.push_back(frame.seconds);
                drawCalls = std::max(drawCalls, frame.drawCalls);
            }});
            if (const auto failure = Play(game, "to_lobby", ToLobby)) return Tell("failure", *failure);
            Tell("memory MB", ResidentMegabytes());
            Tell("peak memory MB", PeakResidentMegabytes());
            measuring = true;
            game.Step(600);
            Tell("mean ms", Percentile(seconds, 50) * 1000);
            Tell("p99 ms", Percentile(seconds, 99) * 1000);
            Tell("draw calls", static_cast<double>(drawCalls));
        });
    }
    TakeChildFigures(state, "StillLobbyFrame", "the lobby at rest; budget 0.5 ms, 60 draw calls, 150 MB");
}
BENCHMARK(StillLobbyFrame)->Iterations(1)->Unit(benchmark::kSecond);

/// The longest frame of a page change, where it happened, and the journey's frame that it was.
struct Longest {
    double ms = 0;
    std::string at;

    void Take(double taken, const std::string& where) {
        if (taken > ms) std::tie(ms, at) = std::tie(taken, where);
    }
};

/// Every journey of the game, with each frame painted: the most draw calls that each page shows with whatever is on
/// it, and the longest frame of a page change, from the frame that asks for the next page to 30 frames after it, in
/// real time and in the main thread's processor time. The real time leaves out what the driver waits for answers from
/// this machine beyond the game's slice for them (a frame of the game stops waiting there). On a busy machine the real
/// time measures the load as much as the game, so the processor time is the figure to compare. Budgets: 60 draw calls
/// off the play page (the play has its own benchmark: 20), 33 ms.
void PageChanges(benchmark::State& state) {
    if (const auto file = ChildArgument("PageChanges")) {
        return RunAsChild(state, [&] {
            std::map<std::string, size_t> drawCalls;
            Longest wall, processor;
            // The page last open since the game started, and the one that the frame shows (empty while none is).
            std::string from, before;
            int changeFrames = 0, frames = 0;
            // The longest frame in processor time of each kind of change, by the pages it went from and to.
            std::map<std::string, double> byChange;
            std::string changeFrom;
            double changeMs = 0;
            // "500-510": under callgrind with --collect-atstart=no, each of these frames in a dump of its own.
            const char* profiled = std::getenv("NUVO_BENCH_PROFILE_FRAMES");
            int firstProfiled = 0, lastProfiled = -1;
            if (profiled) std::sscanf(profiled, "%d-%d", &firstProfiled, &lastProfiled);
            // "20": each frame of a change that took longer in real time, on the standard error.
            const char* over = std::getenv("NUVO_BENCH_FRAMES_OVER");
            const double overMs = over ? std::atof(over) : -1;
            Session game({.measureFrame = [&](const Session::FrameFigures& frame) {
                using Program::Core::Present;
                ++frames;
                if (frames >= firstProfiled && frames <= lastProfiled) {
                    CALLGRIND_DUMP_STATS_AT(fmt::format("frame {}", frames).c_str());
                }
                if (frames == firstProfiled - 1 || frames == lastProfiled) CALLGRIND_TOGGLE_COLLECT;
                if (!Present::IsOpened()) {
                    // Starting, or quitting: the first page of a start is no change of page.
                    from = before = "";
                    return;
                }
                const std::string page = PageNow();
                if (!from.empty() && (page != before || Present::IsChanging())) {
                    if (changeFrames == 0) std::tie(changeFrom, changeMs) = std::tuple(from, 0.0);
                    changeFrames = 30;
                }
                if (changeFrames > 0) {
                    --changeFrames;
                    const std::string at = fmt::format("{} to {}, frame {}", from, page, frames);
                    if (overMs >= 0 && frame.seconds * 1000 > overMs) {
                        fmt::print(stderr, "{}: {:.1f} ms real, {:.1f} of them held for answers, {:.1f} ms processor\n",
                                   at, frame.seconds * 1000, frame.heldSeconds * 1000, frame.processorSeconds * 1000);
                    }
                    wall.Take((frame.seconds - frame.heldSeconds) * 1000, at);
                    processor.Take(frame.processorSeconds * 1000, at);
                    changeMs = std::max(changeMs, frame.processorSeconds * 1000);
                    if (changeFrames == 0) {
                        double& longest = byChange[changeFrom + " to " + page];
                        longest = std::max(longest, changeMs);
                    }
                }
                if (!page.empty()) {
                    drawCalls[page] = std::max(drawCalls[page], frame.drawCalls);
                    if (changeFrames == 0) from = page;
                }
                before = page;
            }});
            if (const auto failure = Driver::Journey(*file).Play(game)) Tell("failure", *failure);
            for (const auto& [page, calls] : drawCalls) Tell("draw calls, " + page, static_cast<double>(calls));
            for (const auto& [change, ms] : byChange) Tell("change processor ms, " + change, ms);
            Tell("longest page change ms", wall.ms);
            Tell("longest at", wall.at);
            Tell("longest page change processor ms", processor.ms);
            Tell("longest processor at", processor.at);
        });
    }
    std::map<std::string, double> drawCalls;
    Longest wall, processor;
    // Each kind of change, its longest frame in processor time over the journeys, and the journey.
    std::map<std::string, Longest> byChange;
    std::string failures;
    int journeys = 0;
    const auto number = [](const Figures& figures, const std::string& key) {
        const auto found = figures.numbers.find(key);
        return found == figures.numbers.end() ? 0.0 : found->second;
    };
    const auto text = [](const Figures& figures, const std::string& key) {
        const auto found = figures.texts.find(key);
        return found == figures.texts.end() ? std::string() : found->second;
    };
    for (auto _ : state) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(JourneyFolder())) {
            if (entry.path().extension() == ".journey") files.push_back(entry.path());
        }
        std::ranges::sort(files);
        for (const auto& file : files) {
            const Figures figures = RunChild("PageChanges", file.string());
            ++journeys;
            if (figures.texts.contains("failure")) failures += " " + file.stem().string();
            for (const auto& [key, value] : figures.numbers) {
                if (key.starts_with("draw calls, ")) drawCalls[key] = std::max(drawCalls[key], value);
                constexpr std::string_view change = "change processor ms, ";
                if (key.starts_with(change)) byChange[key.substr(change.size())].Take(value, file.stem().string());
            }
            const std::string in = " in " + file.stem().string();
            wall.Take(number(figures, "longest page change ms"), text(figures, "longest at") + in);
            processor.Take(number(figures, "longest page change processor ms"),
                           text(figures, "longest processor at") + in);
        }
    }
    std::vector<std::pair<std::string, Longest>> changes(byChange.begin(), byChange.end());
    std::ranges::sort(changes, std::greater{}, [](const auto& change) { return change.second.ms; });
    fmt::print("The costliest kinds of page change, the main thread's processor time of their longest frame:\n");
    for (size_t index = 0; index < std::min<size_t>(changes.size(), 15); ++index) {
        const auto& [change, longest] = changes[index];
        fmt::print("  {:7.1f} ms  {} (in {})\n", longest.ms, change, longest.at);
    }
    double most = 0;
    std::string mostAt;
    for (const auto& [key, calls] : drawCalls) {
        state.counters[key] = calls;
        if (key != "draw calls, InGame" && calls > most) std::tie(most, mostAt) = std::tie(calls, key);
    }
    state.counters["most draw calls off play"] = most;
    state.counters["longest page change ms"] = wall.ms;
    state.counters["longest page change processor ms"] = processor.ms;
    state.counters["journeys"] = journeys;
    state.SetLabel("budget 60 draw calls, 33 ms; most: " + mostAt + "; longest: " + wall.at +
                   "; longest in processor time: " + processor.at + (failures.empty() ? "" : "; failed:" + failures));
}
BENCHMARK(PageChanges)->Iterations(1)->Unit(benchmark::kSecond);

constexpr std::string_view ToFirstPlay =
    "tap startButton\nwait panel/story\ntap panel/story\nwait page Stage\n"
    "wait 2s\ntap list/stage1\nwait page Story\nwait skipButton\nwait 1s\n"
    "tap skipButton\nwait page Stage\n";
constexpr std::string_view OnePlay =
    "wait briefingView/startButton\nwait 1s\ntap briefingView/startButton\n"
    "wait page InGame\nplay 0ms\nwait page Result\nwait nextButton\nwait 0.5s\n"
    "tap nextButton\nwait 2s\ntap nextButton\nwait page Stage\nwait list/stage1\n"
    "wait 3s\n";
/// The first clear's trophy counts its reward up over the stage page; a touch puts it away.
constexpr std::string_view FirstTrophy =
    "wait TakeAllResultPopView\nwait 3s\ntap over TakeAllResultPopView/skipButton\n"
    "wait gone TakeAllResultPopView\nwait 1s\n";
/// A play costs a ticket, and a ticket comes back every ten minutes.
constexpr std::string_view Again = "clock +10m\ntap list/stage1\n";

/// The first stage played twenty times over from the stage page. Budget: no growth from the second play to the
/// twentieth, in live objects and in memory: both what the heap holds and what the process keeps resident.
void PlayGrowth(benchmark::State& state) {
    if (ChildArgument("PlayGrowth")) {
        return RunAsChild(state, [] {
            Session game({});
            int64_t objects = 0;
            double megabytes = 0, heap = 0, trimmed = 0;
            int plays = 0;
            if (const auto failure = Play(game, "first_play", std::string(ToLobby) + std::string(ToFirstPlay))) {
                return Tell("failure", *failure);
            }
            for (plays = 1; plays <= 20; ++plays) {
                const std::string steps = (plays == 1 ? "" : std::string(Again)) + std::string(OnePlay) +
                                          (plays == 1 ? std::string(FirstTrophy) : "");
                if (const auto failure = Play(game, "play", steps)) {
                    return Tell("failure", "play " + std::to_string(plays) + ": " + *failure);
                }
                if (plays == 2) {
                    objects = Object::LiveCount();
                    megabytes = ResidentMegabytes();
                    heap = HeapMegabytes();
                    trimmed = ResidentMegabytesWithoutFreePages();
                }
            }
            Tell("memory after the plays MB", ResidentMegabytes());
            Tell("peak memory MB", PeakResidentMegabytes());
            Tell("objects grown", static_cast<double>(Object::LiveCount() - objects));
            Tell("memory grown MB", ResidentMegabytes() - megabytes);
            Tell("heap grown MB", HeapMegabytes() - heap);
            Tell("memory grown, free pages returned MB", ResidentMegabytesWithoutFreePages() - trimmed);
            Tell("plays", plays - 1);
        });
    }
    TakeChildFigures(state, "PlayGrowth", "from the 2nd play to the 20th; budget: none");
}
BENCHMARK(PlayGrowth)->Iterations(1)->Unit(benchmark::kSecond);

/// The processor time that this process has used so far, user and system, in seconds.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

uintmax_t FolderBytes(const std::filesystem::path& folder) {
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    return bytes;
}

/// A settled player's first start, from the answer to the download question to the title's start button: the
/// content files from the stand-in on loopback, in bytes a second of wall time. Budget: 20 MB a second.
void FirstDownload(benchmark::State& state) {
    if (ChildArgument("FirstDownload")) {
        return RunAsChild(state, [] {
            Session game({});
            if (const auto failure = Play(game, "to_question", "account settled\nwait page Title\nwait yesBtn\n")) {
                return Tell("failure", *failure);
            }
            const uintmax_t before = FolderBytes(game.DataFolder());
            const auto began = std::chrono::steady_clock::now();
            if (const auto failure = Play(game, "download", "tap yesBtn\nwait startButton\n")) {
                return Tell("failure", *failure);
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            const double megabytes = static_cast<double>(FolderBytes(game.DataFolder()) - before) / 1e6;
            Tell("downloaded MB", megabytes);
            Tell("seconds", seconds);
            Tell("MB a second", megabytes / seconds);
        });
    }
    TakeChildFigures(state, "FirstDownload", "the first download on loopback; budget 20 MB a second");
}
BENCHMARK(FirstDownload)->Iterations(1)->Unit(benchmark::kSecond);

/// A whole run from the launch to an open mailbox that holds this many messages: its processor time. Budget: the run
/// with 1,000 costs at most 1.5 times the one with 100.
void Mailbox(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    const std::string name = fmt::format("Mailbox/{}", messages);
    if (ChildArgument(name)) {
        return RunAsChild(state, [&] {
            Session game({});
            if (const auto failure = Play(game, "settled", "account settled\nwait page Title\n")) {
                return Tell("failure", *failure);
            }
            Program::Server::StandIn& server = Driver::LocalServer(game);
            const auto cash = server.Rules().FirstOf(Program::Model::Domain::Type::ItemType::Cash);
            server.Store().InTransaction([&](Program::Server::Database& database) {
                auto player = database.Prepare("SELECT user_id FROM credentials");
                if (!player.Step()) return;
                for (int index = 0; index < messages; ++index) {
                    Program::Server::Mailbox::Send(
                        database, player.Integer(0),
                        {.subject = Program::Model::Domain::Code::LocaleCode::MAILBOX_MAIL_GM_GIFT,
                         .itemId = cash ? cash->code : 0,
                         .quantity = 1});
                }
            });
            if (const auto failure = Play(game, "to_mailbox",
                                          "tap yesBtn\nwait startButton\ntap startButton\nwait page Lobby\nwait 3s\n"
                                          "tap messengerButton\nwait panel/messageList\nwait 0.5s\n")) {
                return Tell("failure", *failure);
            }
            Tell("processor s", ProcessorSeconds());
        });
    }
    Figures figures;
    for (auto _ : state) figures = RunChild(name.c_str(), "");
    if (Failed(state, figures)) return;
    for (const auto& [key, value] : figures.numbers) state.counters[key] = value;
    state.SetLabel("from the launch to an open mailbox; budget: 1,000 at most 1.5 times 100");
}
BENCHMARK(Mailbox)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}
