#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/time/time_span.h"

namespace Program::Server {

/// What tests make the stand-in do wrong, call by call. A call is named "Class/method", as in "Stage/start". Any
/// thread.
class Faults {
public:
    enum class Kind {
        /// Answers with a status of the test's choosing, and carries nothing out.
        Refuse,
        /// Never answers, and carries nothing out.
        Drop,
        /// Answers later, by the program's clock, which may be a test's virtual one.
        Delay,
        /// Answers that the player is banned until `endAt`, and carries nothing out.
        Ban,
        /// Answers with bytes that are no reply at all, and carries nothing out.
        Garbage,
        /// Carries the call out, then breaks or loses its reply on the way back, in the way that `breakage` names.
        BreakReply,
        /// Answers as a success whose result is the JSON text `result`, after carrying the call out when
        /// `isCarriedOut`. A chat call has no result: `result` is its whole reply, as the text stands.
        Lie,
    };

    /// How a reply that was made goes wrong on its way to the client.
    enum class Breakage {
        /// The first half of the body.
        Cut,
        /// No body at all.
        Empty,
        /// A body that is no JSON, as a proxy's error page.
        NotJson,
        /// HTTP 500 in place of the reply.
        ServerError,
        /// The whole body under a Content-Length that promises more, and then the connection closes.
        LongerLength,
        /// The whole body under a Content-Length that covers half of it.
        ShorterLength,
        /// The connection closes before a byte of the reply.
        Closed,
        /// Never answers, as Drop.
        Lost,
    };

    struct Fault {
        Kind kind{};
        int32_t status = 0;
        TimeSpan delay;
        /// In milliseconds since the game's epoch.
        int64_t endAt = 0;
        Breakage breakage{};
        std::string result;
        bool isCarriedOut = false;
        /// How many more calls it strikes; a negative number for all of them.
        int times = -1;
    };

    static constexpr int Always = -1;

    void Refuse(std::string call, int32_t status, int times = Always);
    void Drop(std::string call, int times = Always);
    void Delay(std::string call, TimeSpan delay, int times = Always);
    void Ban(std::string call, int64_t endAt, int times = Always);
    void Garbage(std::string call, int times = Always);
    void BreakReply(std::string call, Breakage breakage, int times = Always);
    /// `result` is JSON text, which the call's reply carries in place of its own result.
    void Lie(std::string call, std::string result, bool isCarriedOut, int times = Always);
    /// Serves `body` in place of the content file at `path`, such as "songs/soda_pop/soda_pop_ez.json", the next
    /// `times` times that it is asked for, as a content network that lies; the file itself stays as it is.
    void ReplaceContent(std::string path, std::string body, int times = 1);
    /// Clears the faults of the call, or the replacement of the content file, of that name.
    void Clear(std::string_view call);
    void ClearAll();

    /// The fault that strikes this call, which uses it up once.
    std::optional<Fault> Take(std::string_view call);
    /// What the content file at `path` is served as this time, which uses it up once; nothing for the file itself.
    std::optional<std::string> TakeContent(std::string_view path);

private:
    struct Replacement {
        std::string body;
        int times = 0;
    };

    void Set(std::string call, Fault fault);

    std::mutex mutex;
    std::map<std::string, Fault, std::less<>> faults;
    std::map<std::string, Replacement, std::less<>> contents;
};

}
