#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "runtime/ordered_map.h"
#include "runtime/time/time_span.h"
#include "runtime/wait.h"

namespace Engine {

struct Transfer;

/// One request to an http, https or file address. It starts at once and is then polled or awaited; dropping it
/// abandons it. Once connected it has no time limit: the caller keeps its own.
class WebRequest final : public Waitable {
public:
    using Headers = OrderedMap<std::string, std::string>;

    /// Redirects are followed only without headers, which could carry a token to another host.
    static Ref<WebRequest> Get(std::string url, const Headers& headers = {});
    /// A Get of a file whose body may bring at most `maxBodyBytes`: a larger one, or one that memory cannot hold, fails
    /// with an error that says so.
    static Ref<WebRequest> Download(std::string url, size_t maxBodyBytes);
    /// The content type is "application/x-www-form-urlencoded" unless a header says otherwise.
    /// An answer longer than `maxBodyBytes` ends the request with an error (IsTooLarge), before it is all in memory.
    static Ref<WebRequest> Post(std::string url, std::string body, const Headers& headers = {},
                                size_t maxBodyBytes = size_t{1} << 30);
    /// The file address of a path.
    static std::string FileUrl(const std::string& path);

    /// Never in the frame in which it started, so that a quick answer always takes the same number of frames, unless
    /// AwaitQuickAnswer took it.
    bool IsDone() const override;
    /// For a request to this machine, which answers within moments: waits for its answer, without spinning, within the
    /// frame's slice for such waits (AnswerSlice, shared by every request), so that the caller can go on in the frame
    /// that asked. True when it is done; a request elsewhere, or one that the slice does not see finish, is not waited
    /// for, and its answer comes in a later frame as ever. The journeys' clock moves only between frames, so there the
    /// slice never ends and such an answer is always taken at once.
    bool AwaitQuickAnswer();
    /// The same wait for other work on this machine that ends within moments and holds Busy until it has: `wait` blocks
    /// for at most the time that it is given and tells whether the work has ended. False at once when the frame's slice
    /// is spent.
    static bool AwaitQuickly(const std::function<bool(std::chrono::nanoseconds limit)>& wait);
    /// 0..1.
    float Progress() const;
    const std::string& Url() const;

    /// These are empty, or 0, until it is done. There is an error when the transfer failed or the status is 400 or
    /// more.
    const std::string& Error() const;
    int StatusCode() const;
    const std::string& Body() const;
    /// The answer was longer than the request allowed.
    bool IsTooLarge() const;
    /// It failed before any server could have been handed it (a name that did not resolve, a connection refused, a
    /// secure channel never set up, or a request that was never started): no server carried it out.
    bool IsUndelivered() const;
    /// By their names in upper case. "STATUS" is the status line.
    const Headers& ResponseHeaders() const;

    /// A request that is not done ends at once, with an error.
    void Abandon();

    /// How long the main thread may wait for quick answers in one frame, from its first such wait.
    static constexpr TimeSpan AnswerSlice = TimeSpan(6 * TimeSpan::TicksPerMillisecond);
    /// Under a replaced clock, the real time that such waits have gone on, since the program started, after their
    /// frame's slice would have ended by the real clock: time that the game's own frames never wait.
    static std::chrono::nanoseconds HeldBeyondSlice();

    /// Requests to files and to this machine count as Busy. This lets go of the running ones, for a stand-in server
    /// that is about to keep one waiting for game time to pass. Any thread may call it.
    static void StopCountingAsBusy();

    /// Use Get or Post.
    explicit WebRequest(std::shared_ptr<Transfer> transfer);
    ~WebRequest() override;

private:
    std::shared_ptr<Transfer> transfer;
    int64_t startFrame;
    bool isAbandoned = false;
    bool isAwaited = false;
};

}
