#include "server/client_watch.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <poll.h>
#include <sys/socket.h>

namespace Program::Server {

namespace {

using SteadyClock = std::chrono::steady_clock;

thread_local ClientWatch* watched = nullptr;

/// The connection's state as poll tells it, within `patience`: none while nothing has happened to it.
short StateOf(int socket, std::chrono::milliseconds patience) {
    pollfd state{.fd = socket, .events = POLLRDHUP};
    return poll(&state, 1, static_cast<int>(patience.count())) > 0 ? state.revents : 0;
}

bool IsBroken(short state) { return (state & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

bool SendInterim(int socket) {
    constexpr std::string_view interim = "HTTP/1.1 100 Continue\r\n\r\n";
    return send(socket, interim.data(), interim.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0;
}

/// Whether the client has gone: a client that has ended its side is sent the probe, unless `probed` says when it was,
/// and has until `patience` past it to answer with its reset.
bool IsGone(int socket, bool isHttp11, std::optional<SteadyClock::time_point>& probed,
            std::chrono::milliseconds patience) {
    const short state = StateOf(socket, std::chrono::milliseconds(0));
    if (IsBroken(state)) return true;
    if ((state & POLLRDHUP) == 0 || !isHttp11) return false;
    const auto now = SteadyClock::now();
    if (!probed) {
        if (!SendInterim(socket)) return true;
        probed = now;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*probed + patience - now);
    return IsBroken(StateOf(socket, std::max(left, std::chrono::milliseconds(0))));
}

}

ClientWatch::ClientWatch(int socket, bool isHttp11)
    : socket(socket), isHttp11(isHttp11), outer(std::exchange(watched, this)) {}

ClientWatch::~ClientWatch() { watched = outer; }

bool ClientWatch::HasGone(int socket, bool isHttp11, std::chrono::milliseconds patience) {
    std::optional<SteadyClock::time_point> probed;
    return IsGone(socket, isHttp11, probed, patience);
}

void ClientWatch::ThrowIfGone(std::chrono::milliseconds patience) {
    ClientWatch* const watch = watched;
    // A client that is still there costs the patience once in its call, whoever asks.
    if (watch && IsGone(watch->socket, watch->isHttp11, watch->probed, patience)) throw Gone{};
}

}
