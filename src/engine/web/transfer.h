#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ordered_map.h"

namespace Engine {

/// What a WebRequest shares with the one thread that runs all transfers and keeps their connections.
struct Transfer {
    struct Response {
        std::string error;
        int statusCode = 0;
        std::string body;
        OrderedMap<std::string, std::string> headers;
        bool isTooLarge = false;
        /// It failed before any server could have been handed the request: the name did not resolve, nothing took
        /// the connection, or its secure channel was never set up.
        bool isUndelivered = false;
    };

    static void Start(std::shared_ptr<Transfer> transfer);
    static void ReleaseBusyHolds();
    void Cancel();
    /// Blocks until it is finished, for at most `limit`, while the game waits for it (see `isAwaited`); whether it is
    /// finished.
    bool AwaitFinish(std::chrono::nanoseconds limit) const;

    std::string url;
    /// With one, the method is POST.
    std::optional<std::string> body;
    /// Whole lines, without their ends.
    std::vector<std::string> headers;
    /// A longer body fails the transfer with an error, and `isTooLarge`, before it is all in memory.
    size_t maxBodyBytes = DefaultMaxBodyBytes;
    static constexpr size_t DefaultMaxBodyBytes = size_t{1} << 30;

    /// The thread's alone until `isFinished`.
    Response response;
    /// Why the body was given up when memory could not hold it.
    std::string bodyFault;
    std::atomic<float> progress = 0;
    std::atomic<bool> isFinished = false;
    std::atomic<bool> isCancelled = false;
    /// A transfer to this machine that holds the game's Busy: it answers within moments, and the main thread may wait
    /// for it. Cleared when the hold is let go.
    std::atomic<bool> isAwaited = false;
};

}
