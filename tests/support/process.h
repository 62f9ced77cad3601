#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

/// Another program, which is ended along with this object, or with the test if that crashes.
class Process {
public:
    /// What it prints, errors too, goes to `output` when that is given.
    explicit Process(std::vector<std::string> words, const std::filesystem::path& output = {}) {
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        id = fork();
        if (id != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (const int file = open(output.c_str(), O_WRONLY | O_CREAT, 0600); file >= 0) {
            for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) dup2(file, stream);
        }
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    Process(const Process&) = delete;
    ~Process() { Stop(); }

    /// The exit code; -1 when a signal ended it.
    int Wait() {
        int status = 0;
        if (id <= 0 || waitpid(std::exchange(id, 0), &status, 0) < 0) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t Id() const { return id; }

    int Stop(int signal = SIGTERM) {
        if (id > 0) kill(id, signal);
        return Wait();
    }

private:
    pid_t id = 0;
};

/// Tries again for up to two minutes, since the other programs run in real time on a machine that may be loaded.
inline bool Eventually(const std::function<bool()>& attempt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!attempt()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}
