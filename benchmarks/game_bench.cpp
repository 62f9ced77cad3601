#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include <benchmark/benchmark.h>

#include "core/pages/present.h"
#include "runtime/object.h"
#include "runtime/system/program_folder.h"
#include "tests/driver/journey.h"
#include "tests/driver/session.h"

namespace {

using Driver::Session;

/// The journeys of the source tree, which lies where the programs' `assets` link points.
std::filesystem::path JourneyFolder() {
    return std::filesystem::canonical(ProgramFolder() / "assets").parent_path() / "tests" / "journeys";
}

/// Plays these steps, one a line, as a journey of their own; gives the failure, if any.
std::optional<std::string> Play(Session& game, std::string_view name, std::string_view steps) {
    const std::filesystem::path file = game.DataFolder() / (std::string(name) + ".journey");
    std::ofstream(file) << steps;
    return Driver::Journey(file).Play(game, Driver::Journey::End::KeepRunning);
}

constexpr std::string_view ToLobby = "account settled\nwait page Title\ntap yesBtn\nwait startButton\n"
                                     "tap startButton\nwait page Lobby\nwait 3s\n";

/// The resident memory of the whole process, in megabytes. The driver draws no frame with GL, so the driver's share
/// of a real window is not in it.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long total = 0, resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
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

/// A settled player in the lobby, left alone: the step of every hook, clip and layout, and the painting of the draw
/// list, all our own work up to the GL calls. Budgets: 0.5 ms a frame, 60 draw calls, 150 MB.
void StillLobbyFrame(benchmark::State& state) {
    std::vector<double> seconds;
    size_t drawCalls = 0;
    bool measuring = false;
    Session game({.measureFrame = [&](double took, size_t calls) {
        if (!measuring) return;
        seconds.push_back(took);
        drawCalls = std::max(drawCalls, calls);
    }});
    if (const auto failure = Play(game, "to_lobby", ToLobby)) {
        state.SkipWithError(failure->c_str());
        return;
    }
    const double megabytes = ResidentMegabytes();
    measuring = true;
    for (auto _ : state) game.Step();
    measuring = false;
    state.counters["mean ms"] = Percentile(seconds, 50) * 1000;
    state.counters["p99 ms"] = Percentile(seconds, 99) * 1000;
    state.counters["draw calls"] = static_cast<double>(drawCalls);
    state.counters["memory MB"] = megabytes;
    state.SetLabel("the lobby at rest; budget 0.5 ms, 60 draw calls, 150 MB");
}
BENCHMARK(StillLobbyFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

/// Every journey of the game, with each frame painted: the most draw calls that each page shows with whatever is on
/// it, and the longest frame of a page change: from the frame that asks for the next page to half a second after it
/// opened. Budgets: 60 draw calls off the play page (the play has its own benchmark: 20), 50 ms.
void PageChanges(benchmark::State& state) {
    std::map<std::string, size_t> drawCalls;
    double longest = 0;
    std::string longestAt, failures;
    int journeys = 0;
    for (auto _ : state) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(JourneyFolder())) {
            if (entry.path().extension() == ".journey") files.push_back(entry.path());
        }
        std::ranges::sort(files);
        for (const auto& file : files) {
            std::string before;
            int changeFrames = 0;
            Session game({.measureFrame = [&](double took, size_t calls) {
                const std::string page = PageNow();
                using Program::Core::Present;
                const bool changing = page.empty() || (Present::IsOpened() && Present::IsChanging());
                if (page != before || changing) changeFrames = 30;
                if (changeFrames > 0) {
                    --changeFrames;
                    if (took > longest) {
                        longest = took;
                        longestAt = before + " to " + page + " in " + file.stem().string();
                    }
                }
                if (!page.empty()) drawCalls[page] = std::max(drawCalls[page], calls);
                before = page;
            }});
            ++journeys;
            if (const auto failure = Driver::Journey(file).Play(game)) failures += " " + file.stem().string();
        }
    }
    size_t most = 0;
    std::string mostAt;
    for (const auto& [page, calls] : drawCalls) {
        state.counters["draw calls, " + page] = static_cast<double>(calls);
        if (page != "InGame" && calls > most) std::tie(most, mostAt) = std::tie(calls, page);
    }
    state.counters["most draw calls off play"] = static_cast<double>(most);
    state.counters["longest page change ms"] = longest * 1000;
    state.counters["journeys"] = journeys;
    state.SetLabel("budget 60 draw calls, 50 ms; most on " + mostAt + ", longest " + longestAt +
                   (failures.empty() ? "" : "; failed:" + failures));
}
BENCHMARK(PageChanges)->Iterations(1)->Unit(benchmark::kSecond);

constexpr std::string_view ToFirstPlay = "tap startButton\nwait panel/story\ntap panel/story\nwait page Stage\n"
                                         "wait 2s\ntap list/stage1\nwait page Story\nwait skipButton\nwait 1s\n"
                                         "tap skipButton\nwait page Stage\n";
constexpr std::string_view OnePlay = "wait briefingView/startButton\nwait 1s\ntap briefingView/startButton\n"
                                     "wait page InGame\nplay 0ms\nwait page Result\nwait nextButton\nwait 0.5s\n"
                                     "tap nextButton\nwait 2s\ntap nextButton\nwait page Stage\nwait list/stage1\n"
                                     "wait 3s\n";
constexpr std::string_view Again = "tap list/stage1\n";

/// The first stage played twenty times over from the stage page. Budget: no growth from the second play to the
/// twentieth, in live objects and in memory.
void PlayGrowth(benchmark::State& state) {
    Session game({});
    int64_t objects = 0;
    double megabytes = 0;
    int plays = 0;
    for (auto _ : state) {
        if (const auto failure = Play(game, "first_play", std::string(ToLobby) + std::string(ToFirstPlay))) {
            state.SkipWithError(failure->c_str());
            return;
        }
        for (plays = 1; plays <= 20; ++plays) {
            const std::string steps = (plays == 1 ? "" : std::string(Again)) + std::string(OnePlay);
            if (const auto failure = Play(game, "play", steps)) {
                state.SkipWithError(("play " + std::to_string(plays) + ": " + *failure).c_str());
                return;
            }
            if (plays == 2) {
                objects = Object::LiveCount();
                megabytes = ResidentMegabytes();
            }
        }
    }
    state.counters["objects grown"] = static_cast<double>(Object::LiveCount() - objects);
    state.counters["memory grown MB"] = ResidentMegabytes() - megabytes;
    state.counters["plays"] = plays - 1;
    state.SetLabel("from the 2nd play to the 20th; budget: none");
}
BENCHMARK(PlayGrowth)->Iterations(1)->Unit(benchmark::kSecond);

}
