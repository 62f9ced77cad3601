#include "server/client_watch.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <poll.h>
#include <sys/socket.h>

namespace Program::Server {

namespace {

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

}

ClientWatch::ClientWatch(int socket, bool isHttp11)
    : socket(socket), isHttp11(isHttp11), outer(std::exchange(watched, this)) {}

ClientWatch::~ClientWatch() { watched = outer; }

bool ClientWatch::HasGone(int socket, bool isHttp11, std::chrono::milliseconds patience) {
    const short state = StateOf(socket, std::chrono::milliseconds(0));
    if (IsBroken(state)) return true;
    if ((state & POLLRDHUP) == 0 || !isHttp11) return false;
    if (!SendInterim(socket)) return true;
    return IsBroken(StateOf(socket, patience));
}

void ClientWatch::ThrowIfGone(std::chrono::milliseconds patience) {
    ClientWatch* const watch = watched;
    if (!watch) return;
    const short state = StateOf(watch->socket, std::chrono::milliseconds(0));
    if (IsBroken(state)) throw Gone{};
    if ((state & POLLRDHUP) == 0 || !watch->isHttp11) return;
    const auto now = std::chrono::steady_clock::now();
    if (!watch->probed) {
        if (!SendInterim(watch->socket)) throw Gone{};
        watch->probed = now;
    }
    // A client that is still there costs the patience once in its call, whoever asks.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*watch->probed + patience - now);
    if (IsBroken(StateOf(watch->socket, std::max(left, std::chrono::milliseconds(0))))) throw Gone{};
}

}
