#pragma once

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

namespace Program::Server {

/// A connection to a loopback port; -1 when it is refused. A small `receiveBuffer` soon leaves the server waiting for a
/// client that does not read.
inline int ConnectLoopback(int port, int receiveBuffer = 0) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return socket;
    close(socket);
    return -1;
}

/// What comes on the connection until the server closes it or the time is up.
inline std::string ReadUntilClosed(int socket, std::chrono::milliseconds patience) {
    std::string answer;
    const auto until = std::chrono::steady_clock::now() + patience;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd readable{.fd = socket, .events = POLLIN};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[4096];
        const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        answer.append(chunk, static_cast<size_t>(got));
    }
    return answer;
}

/// Sends the bytes to a loopback port as they stand, as no HTTP library would, and gives what came back until the
/// server closed the connection: empty when nothing came within the time, or the connection was refused.
inline std::string RawExchange(int port, std::string_view bytes,
                               std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    const int socket = ConnectLoopback(port);
    std::string answer;
    if (socket >= 0) {
        // What the server refuses early it may stop reading, so the rest is sent as far as it takes it.
        for (std::string_view left = bytes; !left.empty();) {
            const ssize_t sent = send(socket, left.data(), left.size(), MSG_NOSIGNAL);
            if (sent <= 0) break;
            left.remove_prefix(static_cast<size_t>(sent));
        }
        answer = ReadUntilClosed(socket, patience);
        close(socket);
    }
    return answer;
}

/// The status of an answer that RawExchange gave, 0 for none.
inline int StatusOf(std::string_view answer) {
    int status = 0;
    if (answer.starts_with("HTTP/1.1 ") && answer.size() >= 12) {
        std::from_chars(answer.data() + 9, answer.data() + 12, status);
    }
    return status;
}

/// The body of an answer that RawExchange gave.
inline std::string BodyOf(std::string_view answer) {
    const size_t end = answer.find("\r\n\r\n");
    return end == std::string_view::npos ? std::string() : std::string(answer.substr(end + 4));
}

inline int RawRequest(int port, std::string_view bytes) { return StatusOf(RawExchange(port, bytes)); }

}
