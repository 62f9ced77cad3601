// nuvo-bot: simulated players against a stand-in on this machine, for a bounded time, and a summary of how far each
// got. Each bot is a child process of its own (one account a process), running the bot's scene without a window.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "app/local_server.h"
#include "app/wiring.h"
#include "core/app/build_settings.h"
#include "engine/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "runtime/log.h"
#include "runtime/system/temporary_folder.h"
#include "tools/loadtest/bot_command_line.h"
#include "tools/loadtest/run_report.h"
#include "tools/loadtest/stress_bot.h"

extern char** environ;

namespace {

using Program::Test::RunReport;
using Program::Test::StressBot;
using Program::Test::StressBotOptions;
using Steady = std::chrono::steady_clock;

constexpr int MostBots = 32;
/// How long a bot may take to end after the time bound before it is killed and counted lost.
constexpr double GraceSeconds = 10;

struct Command {
    int bots = 4;
    StressBotOptions bot;
    std::string manifestUrl;
    std::string dataFolder;
    /// Set in a bot's own process: its number.
    int child = 0;
};

// Returns an exit code when the program should stop at once, and nothing when the command is
// filled in and the run can go on.
std::optional<int> Parse(int argc, char** argv, Command& command) {
    CLI::App app("Simulated players that load the game's servers, on this machine only.", "nuvo-bot");
    std::string stall = "60s";
    Program::Test::BotCommandLine bot;
    app.add_option("--bots", command.bots, "How many players at once")->check(CLI::Range(1, MostBots));
    bot.AddTo(app);
    app.add_option("--stall", stall, "A bot whose status stays this long is parked");
    app.add_option("--manifest-url", command.manifestUrl, "A stand-in that runs, instead of one of its own");
    app.add_option("--data-dir", command.dataFolder, "Where the bots' files and the stand-in's store are kept");
    // An empty group name keeps the option out of the help text; Spawn passes it to mark a bot's
    // own process.
    app.add_option("--child", command.child)->group("");
    try {
        app.parse(argc, argv);
        command.bot = bot.Read();
        command.bot.stallSeconds = Program::Test::ParseDuration(stall, "--stall");
        if (!command.manifestUrl.empty() && !RunReport::IsLoopback(command.manifestUrl)) {
            throw CLI::ValidationError("--manifest-url", "the bots only play against http://127.0.0.1");
        }
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for a help request, so this path prints either the help with code 0 or
        // the error with another code.
        return app.exit(error);
    }
    return std::nullopt;
}

// A bot's own process: the bot's scene without a window, stepped 60 times a second by the wall clock. It tells its
// parent on its standard output of each park and of its end.
int RunBot(const Command& command) {
    using namespace Engine;
    // StressBot::OnCreate copies these options, so they have to be in place before the scene is
    // loaded.
    StressBotOptions::Current() = command.bot;
    Application::SetDataFolder(command.dataFolder);
    Program::Model::Service::BuildSettings build;
    build.manifestBaseUrl = command.manifestUrl;
    // As a QA client: the calls that only a shipping build makes are left out.
    build.releaseTarget = Program::Model::Service::ReleaseTargetType::QA;
    Program::Wire(build);
    Scenes::SetFirst("StressBot");
    const Ref<SceneOperation> load = Scenes::LoadFirst();
    while (!load->IsDone() && load->Error().empty()) World::Step(0, false);
    // The exception reaches main, which ends the process with 1. The parent then sees the output
    // close without an end line and counts the bot as lost.
    if (!load->Error().empty()) throw LoadException(load->Error());

    Application::SetTargetFrameRate(60);
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
    Steady::time_point lastFrame = Steady::now(), due = lastFrame;
    int told = 0;
    bool viewSet = false;
    while (!Application::IsQuitRequested()) {
        const Steady::time_point now = Steady::now();
        // The exchange yields the previous frame's time while storing this one, so each step
        // receives the real time since the last.
        World::Step(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count(), false);
        const Handle<StressBot> bot = StressBot::Instance();
        if (!bot) break;
        if (!std::exchange(viewSet, true)) bot->SetFunctionSetView(false);
        // The counter remembers how many parks were already told, so each is printed once though
        // the bot's list keeps them all.
        for (; told < bot->Parked().Count(); ++told) {
            std::printf("%s\n", RunReport::ParkedLine(bot->Parked()[told]).c_str());
        }
        if (bot->HasEnded()) {
            std::printf("%s\n", RunReport::EndLine(bot->Passes()).c_str());
            break;
        }
        // Standard output is a pipe here and therefore buffered in full; without the flush the
        // parent would hear of a park late.
        std::fflush(stdout);
        // After a slow frame the next is due at once, and the missed ones are dropped. If the
        // schedule says 117 ms but the clock says 150, the new schedule starts from 150 instead of
        // racing through the backlog.
        due = std::max(due + period, Steady::now());
        std::this_thread::sleep_until(due);
    }
    std::fflush(stdout);
    World::Close();
    return 0;
}

// A signal handler may only touch very little; setting a flag of this type is allowed, and the
// loop in RunAll reads it.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// The parent's view of one bot process: the read end of its output pipe, the text of a line not
// yet complete, and whether the output has reached its end.
struct Child {
    pid_t pid = -1;
    int output = -1;
    std::string pending;
    bool ended = false;
};

// Starts this same program as bot `number`, with its output on a pipe and its errors in a log in
// its own folder. The caller has to wait for the returned process and close its descriptor.
Child Spawn(const std::string& self, const Command& command, int number, const std::string& url,
            const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The strings must outlive the spawn call, because argv only points into them. Durations are
    // written in seconds with a unit, so 120 travels as "120.000000s" and ParseDuration reads it
    // back.
    const std::vector<std::string> arguments = {
        self,          "--child",       std::to_string(number),
        "--flow",      command.bot.flow, "--passes",
        std::to_string(command.bot.passes), "--time", std::to_string(command.bot.seconds) + "s",
        "--stall",     std::to_string(command.bot.stallSeconds) + "s", "--snipe-id",
        std::to_string(command.bot.snipeId), "--snipe-name", command.bot.snipeName,
        "--manifest-url", url,            "--data-dir",
        folder.string()};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    if (command.bot.timed) argv.push_back(const_cast<char*>("--timed"));
    // The argument array has to end with a null pointer, as posix_spawn finds its length that way.
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for a bot");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string log = (folder / "bot.log").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Child child;
    const int failed = posix_spawn(&child.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end. While it stayed open, reading would never
    // report the end of output after the bot exits.
    close(pipeEnds[1]);
    if (failed != 0) throw std::runtime_error("a bot could not be started");
    child.output = pipeEnds[0];
    return child;
}

// Prepares the folder and the server, starts all the bots, collects their lines until they end or
// time runs out, then reaps them and prints the summary.
int RunAll(const Command& command, const std::string& self) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    // Declared before the server so that it is destroyed after it: the server is gone before its
    // folder is removed.
    std::optional<TemporaryFolder> temporary;
    const std::filesystem::path root =
        command.dataFolder.empty() ? (temporary.emplace(), temporary->Path()) : std::filesystem::path(command.dataFolder);
    std::unique_ptr<Program::LocalServer> server;
    std::string url = command.manifestUrl;
    if (url.empty()) {
        server = std::make_unique<Program::LocalServer>(root, Program::LocalServer::LoadTestCash,
                                                        Program::LocalServer::LoadTestGold);
        // No bot is started until this wait is over, and the address is read only then.
        server->AwaitReady();
        url = server->Address();
    }

    RunReport report(command.bots, command.bot, url);
    std::printf("%s\n", report.Heading().c_str());
    std::fflush(stdout);

    const Steady::time_point start = Steady::now();
    std::vector<Child> children;
    for (int number = 1; number <= command.bots; ++number) {
        children.push_back(Spawn(self, command, number, url, root / ("bot" + std::to_string(number))));
    }
    // Bots stop themselves at their own time bound, so the parent waits a little longer: a run of
    // 120 seconds is cut off at 130.
    const double deadline = command.bot.seconds + GraceSeconds;
    auto elapsed = [&] { return std::chrono::duration<double>(Steady::now() - start).count(); };
    // The poll inside gives up after 200 ms without output, so the deadline and the interrupt flag
    // are looked at regularly even when the bots are silent.
    while (!interrupted && elapsed() < deadline) {
        std::vector<pollfd> watched;
        std::vector<size_t> watchedChild;
        for (size_t index = 0; index < children.size(); ++index) {
            if (children[index].ended) continue;
            watched.push_back({.fd = children[index].output, .events = POLLIN, .revents = 0});
            // Places in the poll list differ from child indexes once a bot has ended: with child 0
            // gone, place 0 belongs to child 1.
            watchedChild.push_back(index);
        }
        if (watched.empty()) break;
        // Interrupted, it returns at once, and the loop ends.
        if (poll(watched.data(), watched.size(), 200) <= 0) continue;
        for (size_t place = 0; place < watched.size(); ++place) {
            // A hangup counts as well as data, because only a further read empties the pipe and
            // then shows its end.
            if (!(watched[place].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const size_t index = watchedChild[place];
            Child& child = children[index];
            char buffer[4096];
            const ssize_t read = ::read(child.output, buffer, sizeof buffer);
            // A read of zero bytes means that the write end is closed, which normally happens when
            // the bot exits.
            if (read == 0) {
                child.ended = true;
                continue;
            }
            if (read < 0) continue;
            child.pending.append(buffer, static_cast<size_t>(read));
            // A read can stop in the middle of a line. "BOT:EN" stays pending until "D:3" and its
            // newline arrive, and several lines in one read are taken one after another.
            for (size_t end; (end = child.pending.find('\n')) != std::string::npos;) {
                report.Hear(static_cast<int>(index) + 1, child.pending.substr(0, end));
                child.pending.erase(0, end + 1);
            }
        }
    }
    for (Child& child : children) {
        // A bot still running would make the wait below block, so it is killed first. The wait is
        // made for ended bots too, as they would otherwise remain as zombies.
        if (!child.ended) kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.output);
    }
    if (server) report.SetLoad(server->LoadLine(elapsed()));
    for (const std::string& line : report.Summary()) std::printf("%s\n", line.c_str());
    // 130 is the shell's convention for a program ended by SIGINT, 128 plus 2; SIGTERM gives the
    // same code here.
    if (interrupted) return 130;
    return report.IsClean() ? 0 : 1;
}

}

int main(int argc, char** argv) {
    Command command;
    // The test asks whether a code is present, not whether it is nonzero, so a help request with
    // code 0 also stops here.
    if (const std::optional<int> exitCode = Parse(argc, argv, command)) return *exitCode;
    try {
        if (command.child > 0) {
            const int exitCode = RunBot(command);
            return exitCode;
        }
        // The link names the running binary whatever the working directory or argv[0], so the bots
        // are started from the same program.
        return RunAll(command, std::filesystem::read_symlink("/proc/self/exe").string());
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "nuvo-bot: %s\n", exception.what());
        Engine::World::Close();
        return 1;
    }
}
