#pragma once

#include <arpa/inet.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace Program::Server {

/// Clients that open connections to a loopback port as fast as they can and send nothing on them. Each keeps its
/// newest connections open, up to `kept`, so that the server holds many quiet ones at once; older ones are closed.
class QuietFlood {
public:
    QuietFlood(int port, int clients, size_t kept) {
        // A flood of fewer files than it asks is still a flood; the tests that need the whole of it ask first.
        (void)RaiseFileLimit(static_cast<rlim_t>(clients) * kept);
        for (int index = 0; index < clients; ++index) threads.emplace_back([this, port, kept] { Flood(port, kept); });
    }
    ~QuietFlood() {
        isStopping = true;
        for (std::thread& thread : threads) thread.join();
    }
    QuietFlood(const QuietFlood&) = delete;
    QuietFlood& operator=(const QuietFlood&) = delete;

    /// The connections opened so far, by all the clients together.
    size_t Opened() const { return opened; }

    /// Lets this process, and the programs that it starts from now on, hold that many more files than they do, as
    /// far as it may raise its limit; says whether it now can. A process out of files fails in ways that have nothing
    /// to do with what a test asks (the sanitizers themselves need a pipe to read memory), so a test that cannot have
    /// them is skipped rather than run short.
    [[nodiscard]] static bool RaiseFileLimit(rlim_t more) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        const rlim_t wanted = more * 2 + 1024;
        if (files.rlim_cur >= wanted) return true;
        // Only a privileged process may raise the hard limit; any other keeps it and takes what it allows.
        if (files.rlim_max < wanted) {
            const rlimit raised{wanted, wanted};
            if (setrlimit(RLIMIT_NOFILE, &raised) == 0) return true;
        }
        files.rlim_cur = std::min(wanted, files.rlim_max);
        setrlimit(RLIMIT_NOFILE, &files);
        return files.rlim_cur >= wanted;
    }

private:
    void Flood(int port, size_t kept) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        std::deque<int> open;
        while (!isStopping) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (socket < 0) {
                // Out of files: the oldest makes room, so that the flood goes on at whatever the machine allows.
                if (open.empty()) break;
                close(open.front());
                open.pop_front();
                continue;
            }
            if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                close(socket);
                continue;
            }
            ++opened;
            open.push_back(socket);
            if (open.size() > kept) {
                close(open.front());
                open.pop_front();
            }
        }
        for (const int socket : open) close(socket);
    }

    std::atomic<bool> isStopping = false;
    std::atomic<size_t> opened = 0;
    std::vector<std::thread> threads;
};

}
