#pragma once

#include <atomic>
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
    };

    static void Start(std::shared_ptr<Transfer> transfer);
    static void ReleaseBusyHolds();
    void Cancel();

    std::string url;
    /// With one, the method is POST.
    std::optional<std::string> body;
    /// Whole lines, without their ends.
    std::vector<std::string> headers;

    /// The thread's alone until `isFinished`.
    Response response;
    std::atomic<float> progress = 0;
    std::atomic<bool> isFinished = false;
    std::atomic<bool> isCancelled = false;
};

}
