/*
 * The main thread's side of a transfer: Send fills in a Transfer, hands it to the transfer thread
 * and wraps it in a WebRequest. The thread may write the response until isFinished is set, so the
 * accessors of the answer ask IsDone first and show an empty response until then. Waits for quick
 * answers, whichever request makes them, draw on one slice of the frame that is kept here.
 */
#include "engine/web/web_request.h"

#include <algorithm>

#include "engine/scene/frame_slice.h"
#include "engine/scene/frame_time.h"
#include "engine/web/transfer.h"
#include "runtime/text/strings.h"
#include "runtime/time/clock.h"

namespace Engine {
namespace {

bool HasControlCharacter(std::string_view text) {
    // The length is given because the null in the set would otherwise end it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

Ref<WebRequest> Send(std::string url, std::optional<std::string> body, const WebRequest::Headers& headers,
                     size_t maxBodyBytes = Transfer::DefaultMaxBodyBytes) {
    const auto transfer = std::make_shared<Transfer>();
    transfer->url = std::move(url);
    transfer->maxBodyBytes = maxBodyBytes;
    transfer->body = std::move(body);
    for (const auto& [name, value] : headers) transfer->headers.push_back(name + ": " + value);

    // A line break inside a name or value would begin a header of its own. Such a request never
    // reaches the thread, yet it is returned like the others and shows its error once IsDone
    // holds.
    if (HasControlCharacter(transfer->url) || std::ranges::any_of(transfer->headers, &HasControlCharacter)) {
        transfer->response.error = "The address or a header contains a control character.";
        transfer->response.isUndelivered = true;
        transfer->isFinished = true;
    } else {
        Transfer::Start(transfer);
    }
    return MakeRef<WebRequest>(transfer);
}

/// What the main thread's waits for quick answers have taken of the current frame.
FrameSlice answerWaits(WebRequest::AnswerSlice);
/// When it began by the real clock, for the waits of a replaced one.
std::chrono::steady_clock::time_point answerWaitsRealBegan;
std::chrono::nanoseconds heldBeyondSlice{};

/// A wait that the journeys' clock cannot end: the answer of a request that holds Busy comes, or the hold is let go.
constexpr std::chrono::seconds LongestAwait{30};

const Transfer::Response& ResponseIf(bool isAnswered, const Transfer& transfer) {
    static const Transfer::Response none;
    return isAnswered ? transfer.response : none;
}

}

Ref<WebRequest> WebRequest::Get(std::string url, const Headers& headers) { return Send(std::move(url), {}, headers); }

Ref<WebRequest> WebRequest::Download(std::string url, size_t maxBodyBytes) {
    return Send(std::move(url), {}, {}, maxBodyBytes);
}

Ref<WebRequest> WebRequest::Post(std::string url, std::string body, const Headers& headers, size_t maxBodyBytes) {
    return Send(std::move(url), std::move(body), headers, maxBodyBytes);
}

std::string WebRequest::FileUrl(const std::string& path) {
    // The slashes must stay plain to part the folders, so their encoding is undone.
    return "file://" + Replace(PercentEncode(std::filesystem::absolute(path).string()), "%2F", "/");
}

WebRequest::WebRequest(std::shared_ptr<Transfer> transfer)
    : transfer(std::move(transfer)), startFrame(FrameTime::FrameCount()) {}

// The thread keeps its own share of the transfer, which can therefore outlive the request.
WebRequest::~WebRequest() { transfer->Cancel(); }

bool WebRequest::IsDone() const {
    // A request started in frame 10 and finished within it is done from frame 11 on.
    return transfer->isFinished && (isAbandoned || isAwaited || FrameTime::FrameCount() != startFrame);
}

bool WebRequest::AwaitQuickAnswer() {
    if (IsDone()) return true;
    // An answer that has come in its first frame goes on to the wait, which takes it at once if
    // the slice has time left.
    if (!transfer->isFinished && !transfer->isAwaited) return false;
    isAwaited = AwaitQuickly([this](std::chrono::nanoseconds limit) { return transfer->AwaitFinish(limit); });
    return isAwaited;
}

bool WebRequest::AwaitQuickly(const std::function<bool(std::chrono::nanoseconds limit)>& wait) {
    using std::chrono::steady_clock;
    if (answerWaits.Continue()) answerWaitsRealBegan = steady_clock::now();
    const TimeSpan left = answerWaits.Left();
    if (left <= TimeSpan()) return false;
    // A tick is 100 nanoseconds, so a full slice of 60,000 ticks gives 6,000,000.
    if (!::Clock::IsReplaced()) return wait(std::chrono::nanoseconds(left.Ticks() * 100));
    const steady_clock::time_point sliceEnd =
        answerWaitsRealBegan + std::chrono::nanoseconds(AnswerSlice.Ticks() * 100);
    const steady_clock::time_point began = steady_clock::now();
    const bool isDone = wait(LongestAwait);
    // Only the part after the slice's real end counts: with an end at 6 ms, a wait from 4 to 9
    // adds 3, one from 8 to 10 adds 2, and one from 1 to 5 adds nothing.
    heldBeyondSlice += std::max(steady_clock::now() - std::max(began, sliceEnd), steady_clock::duration::zero());
    return isDone;
}

std::chrono::nanoseconds WebRequest::HeldBeyondSlice() { return heldBeyondSlice; }

float WebRequest::Progress() const { return IsDone() ? 1 : transfer->progress.load(); }

const std::string& WebRequest::Url() const { return transfer->url; }
const std::string& WebRequest::Error() const { return ResponseIf(IsDone(), *transfer).error; }
int WebRequest::StatusCode() const { return ResponseIf(IsDone(), *transfer).statusCode; }
const std::string& WebRequest::Body() const { return ResponseIf(IsDone(), *transfer).body; }
bool WebRequest::IsTooLarge() const { return ResponseIf(IsDone(), *transfer).isTooLarge; }
bool WebRequest::IsUndelivered() const { return ResponseIf(IsDone(), *transfer).isUndelivered; }
const WebRequest::Headers& WebRequest::ResponseHeaders() const { return ResponseIf(IsDone(), *transfer).headers; }

void WebRequest::Abandon() {
    // A done request keeps its answer; one that has arrived but is not yet shown is dropped with
    // the old transfer.
    if (IsDone()) return;
    transfer->Cancel();
    // The thread may still write to the old one.
    const auto ended = std::make_shared<Transfer>();
    ended->url = transfer->url;
    ended->response.error = "The request was abandoned.";
    ended->isFinished = true;
    transfer = ended;
    isAbandoned = true;
}

void WebRequest::StopCountingAsBusy() { Transfer::ReleaseBusyHolds(); }

}
