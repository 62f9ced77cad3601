#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Program::Server {

/// One client, on a loopback address of its own, that keeps `inFlight` requests open at once: each sends the bytes
/// and waits; as soon as one is answered, or the server closes it, another takes its place. Bytes that end no request
/// keep that many unfinished requests held instead. It counts the answers by their status, as the server gave them.
class CallFlood {
public:
    CallFlood(int port, std::string from, std::string bytes, size_t inFlight)
        : CallFlood(port, std::move(from), std::vector<std::string>{std::move(bytes)}, inFlight) {}
    /// Sends each of the requests in turn, one a connection, such as one call with each of many tokens.
    CallFlood(int port, std::string from, std::vector<std::string> requests, size_t inFlight)
        : port(port), from(std::move(from)), requests(std::move(requests)), inFlight(inFlight) {
        thread = std::thread([this] { Flood(); });
    }
    ~CallFlood() {
        isStopping = true;
        thread.join();
    }
    CallFlood(const CallFlood&) = delete;
    CallFlood& operator=(const CallFlood&) = delete;

    /// The answers of that status so far; 0 counts connections closed without one.
    size_t Answers(int status) const {
        const std::lock_guard lock(mutex);
        const auto found = answers.find(status);
        return found == answers.end() ? 0 : found->second;
    }
    size_t Sent() const { return sent; }

private:
    int Open() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0) return -1;
        sockaddr_in own{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &own.sin_addr);
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        // A connect that the server's backlog holds up gives way to the next turn of the loop.
        const timeval patience{.tv_sec = 0, .tv_usec = 200 * 1000};
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        if (bind(socket, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
            connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
            close(socket);
            return -1;
        }
        for (std::string_view left = requests[sent % requests.size()]; !left.empty();) {
            const ssize_t written = send(socket, left.data(), left.size(), MSG_NOSIGNAL);
            if (written <= 0) break;
            left.remove_prefix(static_cast<size_t>(written));
        }
        return socket;
    }

    void Count(int status) {
        const std::lock_guard lock(mutex);
        ++answers[status];
    }

    void Flood() {
        std::vector<pollfd> open;
        while (!isStopping) {
            while (open.size() < inFlight && !isStopping) {
                const int socket = Open();
                if (socket < 0) break;
                ++sent;
                open.push_back({.fd = socket, .events = POLLIN});
            }
            if (poll(open.data(), open.size(), 10) <= 0) continue;
            for (size_t index = 0; index < open.size();) {
                if (open[index].revents == 0) {
                    ++index;
                    continue;
                }
                char head[16] = {};
                const ssize_t got = recv(open[index].fd, head, sizeof head, MSG_DONTWAIT);
                int status = 0;
                if (got >= 12 && std::string_view(head, 9) == "HTTP/1.1 ") std::from_chars(head + 9, head + 12, status);
                Count(status);
                close(open[index].fd);
                open[index] = open.back();
                open.pop_back();
            }
        }
        for (const pollfd& socket : open) close(socket.fd);
    }

    const int port;
    const std::string from;
    const std::vector<std::string> requests;
    const size_t inFlight;
    std::atomic<bool> isStopping = false;
    std::atomic<size_t> sent = 0;
    mutable std::mutex mutex;
    std::map<int, size_t> answers;
    std::thread thread;
};

}
