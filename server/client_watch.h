#pragma once

#include <chrono>
#include <optional>

namespace Program::Server {

/// Whether the client of the call that a thread carries out still waits for its answer. Work that waits in a line, as
/// a login's hash does, asks before it goes on: a client that has closed its connection meanwhile takes no answer, and
/// what its call would do is done for nobody while the calls behind it wait.
class ClientWatch {
public:
    /// Thrown where a call finds its client gone; the server lets the call go unanswered. No std::exception, so that
    /// nothing takes it for a fault.
    struct Gone {};

    /// How long a client that has ended its side may take to answer the probe with a reset, when it has closed.
    static constexpr std::chrono::milliseconds ProbeAnswer{100};

    /// Watches the connection for the call that this thread carries out, until it goes.
    ClientWatch(int socket, bool isHttp11);
    ~ClientWatch();
    ClientWatch(const ClientWatch&) = delete;
    ClientWatch& operator=(const ClientWatch&) = delete;

    /// Whether the client has closed the connection, or broken it: whoever sent the request waits for no answer. A
    /// client that has only ended its side, as HTTP lets it once the request is sent, still waits, and an end looks the
    /// same as a close until something is sent: an HTTP/1.1 client is sent the interim "100 Continue", which each must
    /// read past, and one that has closed answers it with a reset, at once on loopback, though a loaded machine may
    /// take up to `patience` for it. An HTTP/1.0 one may be sent nothing before its answer, so it is taken as there.
    static bool HasGone(int socket, bool isHttp11, std::chrono::milliseconds patience);

    /// Throws Gone when the client of the call on this thread has gone. A client that has ended its side is sent the
    /// probe once in the call, and given up to `patience` from then for its reset: none within the store's turn, where
    /// a reset that has not come yet is found by the next ask. A thread without a watch, as a test or tool that calls
    /// the store directly, always has its client.
    static void ThrowIfGone(std::chrono::milliseconds patience = {});

private:
    int socket;
    bool isHttp11;
    /// When the interim answer was sent in this call; a client that has ended its side is sent no more.
    std::optional<std::chrono::steady_clock::time_point> probed;
    ClientWatch* outer;
};

}
