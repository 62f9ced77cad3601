#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "runtime/system/program_folder.h"
#include "server/process_memory.h"
#include "server/stand_in.h"

namespace {

std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = dataHome && dataHome[0] == '/' ? std::filesystem::path(dataHome)
                                                                     : std::filesystem::path(home ? home : ".") / ".local/share";
    return base / "nuvo-server";
}

}

int main(int argc, char** argv) {
    // Before the first thread, which would have a heap of its own that no setting takes back.
    Program::Server::ProcessMemory::Settle();
    Program::Server::StandIn::Options options{.port = 8888,
                                                .dataFolder = DefaultDataFolder(),
                                                .contentFolder = ProgramFolder() / "content"};
    CLI::App command("The stand-in for the game's servers, on this machine only.", "nuvo-server");
    command.add_option("--port", options.port, "The port on 127.0.0.1; 0 for any free one")->check(CLI::Range(0, 65535));
    command.add_option("--data-dir", options.dataFolder, "Where the accounts are kept; $XDG_DATA_HOME/nuvo-server by default");
    command.add_option("--content", options.contentFolder, "The content tree to serve; content/ beside the program by default");
    CLI11_PARSE(command, argc, argv);

    // A write past the file-size limit then fails with EFBIG, and its call with it, as on a full disk, rather than
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // The listener's threads are made after this, so that only the wait below hears the signals.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        Program::Server::StandIn server(options);
        server.AwaitReady();
        fmt::print("listening on {}\n", server.Address());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&signals, &signal);
    } catch (const std::exception& exception) {
        fmt::print(stderr, "nuvo-server: {}\n", exception.what());
        return 1;
    }
    return 0;
}
