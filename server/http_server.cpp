#include "server/http_server.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <unordered_map>
#include <iterator>
#include <limits>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <pthread.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "runtime/exception.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/thread_start.h"
#include "runtime/text/strings.h"
#include "server/caller_scope.h"
#include "server/client_watch.h"
#include "server/process_memory.h"

namespace Program::Server {

namespace {

using SteadyClock = std::chrono::steady_clock;

/// What one connection may read before the others have their turn.
constexpr size_t ReadAtOnce = 256 * 1024;
/// How long a refused request's sender may go on sending, so that it is still there to read the refusal.
constexpr std::chrono::milliseconds Draining{1000};
/// The connections taken in one turn: those being read have theirs before a burst of new ones crowds them out.
constexpr int AcceptAtOnce = 64;
/// Threads at once past which the heaps are given back once none runs. A game's calls, one after another, never
/// make it walk the heaps, which holds up whatever allocates meanwhile.
constexpr size_t FloodThreads = 8;
/// The threads that serve the calls, as the log and the game's missing threads name them.
constexpr std::string_view CallThreadName = "stand-in calls";

/// False where a test has the game's threads of that name fail to start, as on a machine out of processes.
bool StartsForTests() {
    try {
        ThreadStart::Detail::CheckForTests(CallThreadName);
        return true;
    } catch (const ThreadStartError&) {
        return false;
    }
}

std::string_view Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return "Unknown";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// %XX escapes become their bytes; a "%" that starts no escape stays as it is.
std::string DecodePath(std::string_view path) {
    std::string decoded;
    decoded.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const int high = path[i] == '%' && i + 2 < path.size() ? HexDigit(path[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(path[i + 2]) : -1;
        if (low < 0) {
            decoded += path[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

/// Whether the path holds the %XX escape of the byte.
bool HoldsEscape(std::string_view path, char byte) {
    for (size_t at = path.find('%'); at != std::string_view::npos && at + 2 < path.size();
         at = path.find('%', at + 1)) {
        const int high = HexDigit(path[at + 1]);
        const int low = HexDigit(path[at + 2]);
        if (high >= 0 && low >= 0 && high * 16 + low == static_cast<unsigned char>(byte)) return true;
    }
    return false;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

/// A method or a header's name: letters, digits and the marks that HTTP lets a token hold, nothing else.
bool IsToken(std::string_view text) {
    constexpr std::string_view marks = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::ranges::all_of(text, [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               marks.find(c) != std::string_view::npos;
    });
}

/// Where the text, from `from` on, holds a CR that no LF follows or an LF that no CR comes before; a CR at the very end
/// is not judged yet. Readers of HTTP differ on whether such a byte ends a line, so it could hide a header.
size_t BareLineBreak(std::string_view text, size_t from) {
    for (size_t at = text.find_first_of("\r\n", from); at != std::string_view::npos;
         at = text.find_first_of("\r\n", at + 1)) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) return at;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] != '\n') return at;
    }
    return std::string_view::npos;
}

/// Bytes that have come and are not read yet: a connection that has them may hold a whole request.
bool HasBytesWaiting(int socket) {
    int waiting = 0;
    return ioctl(socket, FIONREAD, &waiting) == 0 && waiting > 0;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// "METHOD TARGET HTTP/1.1", single spaces between: 0 for a line that can be served, else the status that refuses it.
int ParseRequestLine(std::string_view line, HttpRequest& request) {
    if (line.size() > HttpServer::LongestRequestLine) return 414;
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return 400;
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!IsToken(method) || !target.starts_with('/') || std::ranges::any_of(target, IsControl)) return 400;
    const bool isVersion = version.size() == 8 && version.starts_with("HTTP/") && version[6] == '.' &&
                           std::isdigit(static_cast<unsigned char>(version[5])) &&
                           std::isdigit(static_cast<unsigned char>(version[7]));
    if (!isVersion) return 400;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return 505;
    request.method = std::string(method);
    request.version = std::string(version);
    // Routes match the path as it was sent, so that an encoded "/" stays part of a name instead of parting two.
    request.path = std::string(target.substr(0, target.find('?')));
    if (HoldsEscape(request.path, '\0')) return 400;
    return 0;
}

/// The request line and the headers, with no bare line break in them: 0 for a request that can be served, else the
/// status that refuses it.
int ParseHead(std::string_view head, HttpRequest& request) {
    const size_t lineEnd = head.find("\r\n");
    if (const int refusal = ParseRequestLine(head.substr(0, lineEnd), request)) return refusal;
    for (size_t at = lineEnd; at != std::string_view::npos && at < head.size();) {
        const size_t start = at + 2;
        const size_t end = head.find("\r\n", start);
        const std::string_view header = head.substr(start, end == std::string_view::npos ? head.npos : end - start);
        at = end;
        if (header.empty()) continue;
        const size_t colon = header.find(':');
        // A folded line, or a name with a blank or a control in it, is no header of HTTP/1.1.
        if (colon == std::string_view::npos || !IsToken(header.substr(0, colon))) return 400;
        const std::string_view name = header.substr(0, colon);
        const std::string value(TrimBlanks(header.substr(colon + 1)));
        if (std::ranges::any_of(value, [](char c) { return IsControl(c) && c != '\t'; })) return 400;
        const auto [kept, isNew] = request.headers.try_emplace(ToLower(name), value);
        // Two lengths that disagree leave the body's end to whoever reads the request.
        if (!isNew && kept->first == "content-length" && kept->second != value) return 400;
    }
    if (request.headers.contains("transfer-encoding")) return request.headers.contains("content-length") ? 400 : 501;
    return 0;
}

std::optional<size_t> ParseLength(std::string_view text) {
    size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return length;
}

/// As much of the bytes as the client takes, until it takes nothing for the quiet time; whether it took them all.
/// Before it first waits for the client, `mayWait` is asked whether the bytes may be held that long.
bool SendAll(int socket, std::string_view bytes, std::chrono::milliseconds quiet,
             const std::function<bool()>& mayWait = {}) {
    for (bool isWaiting = false; !bytes.empty();) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (!isWaiting && mayWait && !mayWait()) return false;
        isWaiting = true;
        pollfd writable{.fd = socket, .events = POLLOUT};
        if (poll(&writable, 1, static_cast<int>(quiet.count())) <= 0) return false;
    }
    return true;
}

std::string ReplyBytes(const HttpResponse& response, const std::string& serverName) {
    std::string bytes = Format("HTTP/1.1 {0} {1}\r\n", response.status, Reason(response.status));
    if (!response.contentType.empty()) bytes += "Content-Type: " + response.contentType + "\r\n";
    bytes += Format("Content-Length: {0}\r\n", response.claimedLength.value_or(response.body.size()));
    if (!serverName.empty()) bytes += "Server: " + serverName + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    bytes += response.body;
    return bytes;
}

/// Sends the refusal only as far as the client takes it at once, and closes the connection.
void RefuseAtOnce(int socket, int status, const std::string& serverName) {
    SendAll(socket, ReplyBytes({.status = status}, serverName), std::chrono::milliseconds(0));
    close(socket);
}

}

/// A route's pattern, read once: the texts that a path must hold, and the captures between them.
class HttpServer::RoutePattern {
public:
    static RoutePattern Read(std::string_view pattern) {
        RoutePattern read;
        while (!pattern.empty()) {
            const size_t open = pattern.find('{');
            if (open != 0) {
                read.pieces.push_back({Kind::Text, std::string(pattern.substr(0, open))});
                pattern.remove_prefix(open == std::string_view::npos ? pattern.size() : open);
                continue;
            }
            const size_t close = pattern.find('}');
            const std::string_view name = pattern.substr(1, close == std::string_view::npos ? close : close - 1);
            const auto kind = name == "word"      ? Kind::Word
                              : name == "letters" ? Kind::Letters
                              : name == "segment" ? Kind::Segment
                              : name == "rest"    ? Kind::Rest
                                                  : Kind::Text;
            if (close == std::string_view::npos || kind == Kind::Text) {
                throw ArgumentException(Format("no capture {0} in a route", pattern.substr(0, close)));
            }
            if (!read.pieces.empty() && read.pieces.back().kind != Kind::Text) {
                throw ArgumentException("two captures side by side in a route");
            }
            read.pieces.push_back({kind, {}});
            pattern.remove_prefix(close + 1);
        }
        return read;
    }

    /// What each capture took, when the path matches whole.
    std::optional<std::vector<std::string>> Match(std::string_view path) const {
        std::vector<std::string> captures;
        size_t at = 0;
        for (size_t index = 0; index < pieces.size(); ++index) {
            const Piece& piece = pieces[index];
            if (piece.kind == Kind::Text) {
                if (!path.substr(at).starts_with(piece.text)) return std::nullopt;
                at += piece.text.size();
                continue;
            }
            size_t end = at;
            while (end < path.size() && Takes(piece.kind, path[end])) ++end;
            if (index + 1 < pieces.size()) {
                // It gives back what the text after it needs; that text is short, so this stays one walk.
                const std::string_view next = pieces[index + 1].text;
                while (end > at && !path.substr(end).starts_with(next)) --end;
            }
            if (end == at) return std::nullopt;
            captures.emplace_back(path.substr(at, end - at));
            at = end;
        }
        if (at != path.size()) return std::nullopt;
        return captures;
    }

private:
    enum class Kind { Text, Word, Letters, Segment, Rest };
    struct Piece {
        Kind kind;
        std::string text;
    };

    static bool Takes(Kind kind, char c) {
        const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        switch (kind) {
            case Kind::Word: return isLetter || (c >= '0' && c <= '9') || c == '_';
            case Kind::Letters: return isLetter;
            case Kind::Segment: return c != '/';
            case Kind::Rest: return true;
            case Kind::Text: break;
        }
        return false;
    }

    std::vector<Piece> pieces;
};

struct HttpServer::Route {
    std::string method;
    RoutePattern pattern;
    Handler handler;
};

std::string HttpRequest::Header(std::string_view name) const {
    const auto found = headers.find(ToLower(name));
    return found == headers.end() ? std::string() : found->second;
}

/// Bytes that many holders share, up to a most, counted also by the caller that holds them. Any thread may
/// take and give back.
class HttpServer::Budget {
public:
    explicit Budget(size_t most) : most(most) {}

    /// False, taking nothing, when the bytes would take what is held past the most.
    bool Take(size_t bytes, Caller client) {
        const std::lock_guard lock(mutex);
        if (bytes > most - held) return false;
        held += bytes;
        byClient[client] += bytes;
        return true;
    }

    /// What the holder holds is counted for another caller from now on.
    void Move(size_t bytes, Caller from, Caller to) {
        const std::lock_guard lock(mutex);
        const auto found = byClient.find(from);
        if ((found->second -= bytes) == 0) byClient.erase(found);
        byClient[to] += bytes;
    }

    void GiveBack(size_t bytes, Caller client) {
        const std::lock_guard lock(mutex);
        held -= bytes;
        const auto found = byClient.find(client);
        if ((found->second -= bytes) == 0) byClient.erase(found);
    }

    size_t HeldBy(Caller client) const {
        const std::lock_guard lock(mutex);
        const auto found = byClient.find(client);
        return found == byClient.end() ? 0 : found->second;
    }

    /// The client that holds the most, and how much; none when nothing is held.
    std::optional<std::pair<Caller, size_t>> Heaviest() const {
        const std::lock_guard lock(mutex);
        const auto heaviest = std::ranges::max_element(byClient, {}, [](const auto& entry) { return entry.second; });
        if (heaviest == byClient.end()) return std::nullopt;
        return *heaviest;
    }

private:
    const size_t most;
    mutable std::mutex mutex;
    size_t held = 0;
    std::unordered_map<Caller, size_t> byClient;
};

/// What one holder has taken from a budget; given back when it goes.
class HttpServer::Claim {
public:
    Claim() = default;
    Claim(Budget& budget, Caller client) : budget(&budget), client(client) {}
    Claim(Claim&& other) noexcept
        : budget(other.budget), client(other.client), bytes(std::exchange(other.bytes, 0)) {}
    Claim& operator=(Claim&& other) noexcept {
        if (this != &other) {
            Release();
            budget = other.budget;
            client = other.client;
            bytes = std::exchange(other.bytes, 0);
        }
        return *this;
    }
    ~Claim() { Release(); }

    /// False, holding what it held, when the budget has no room for so many.
    bool Resize(size_t wanted) {
        if (wanted > bytes && !budget->Take(wanted - bytes, client)) return false;
        if (wanted < bytes) budget->GiveBack(bytes - wanted, client);
        bytes = wanted;
        return true;
    }
    bool Add(size_t more) { return Resize(bytes + more); }
    /// Counts what it holds for the caller from now on.
    void MoveTo(Caller caller) {
        if (budget && bytes > 0) budget->Move(bytes, client, caller);
        client = caller;
    }
    void Release() {
        if (budget && bytes > 0) budget->GiveBack(std::exchange(bytes, 0), client);
    }
    size_t Bytes() const { return bytes; }

private:
    Budget* budget = nullptr;
    Caller client = 0;
    size_t bytes = 0;
};

struct HttpServer::Connection {
    int socket = -1;
    Caller client = 0;
    SteadyClock::time_point opened;
    SteadyClock::time_point heard;
    /// The head as it arrives; empty once it is read.
    std::string head;
    bool isHeadRead = false;
    HttpRequest request;
    size_t length = 0;
    size_t received = 0;
    /// Answered early: what still comes is read and dropped until the sender stops or the time is up.
    std::optional<SteadyClock::time_point> drainUntil;
    /// The head as it has come, then the head and the body that the request holds.
    Claim claim;

    SteadyClock::time_point Deadline(const Options& options) const {
        if (drainUntil) return *drainUntil;
        return std::min(heard + options.quiet, opened + options.whole);
    }

    /// Nothing of it has been read.
    bool HasSentNothing() const { return !isHeadRead && head.empty() && !drainUntil; }
};

/// A thread for each request being served, up to a limit and as many as the process can start; a bounded queue for the
/// others. Threads are made as requests come, and end when none waits.
///
/// The queue serves clients in turn: each client address has its own line, and a free thread takes the first call of
/// the next line, so that a client with a thousand calls waiting delays another's by one call, not a thousand. A client
/// is served on at most `mostOfOne` threads at once. When the queue is full, the client with the longest line gives up
/// its newest call to a client whose line is shorter; a client that has the longest line itself is refused.
class HttpServer::CallThreads {
public:
    struct Call {
        int socket = -1;
        Caller client = 0;
        HttpRequest request;
        Claim claim;
    };

    CallThreads(const HttpServer& server, size_t most, size_t mostOfOne, size_t mostWaiting)
        : server(server), most(most), mostOfOne(std::max<size_t>(mostOfOne, 1)), mostWaiting(mostWaiting) {}

    /// Takes the call when it can be served or wait, and leaves it as it was when there is no room.
    bool Enqueue(Call& call) {
        std::optional<Call> givenUp;
        int refusedStart = 0;
        const bool isTaken = [&] {
            const std::lock_guard lock(mutex);
            if (isShutDown) {
                close(std::exchange(call.socket, -1));
                return true;
            }
            if (waitingCount >= mostWaiting) {
                const auto longest = std::ranges::max_element(
                    lines, {}, [](const auto& line) { return line.second.calls.size(); });
                const size_t mine = LineOf(call.client);
                if (longest == lines.end() || longest->first == call.client ||
                    longest->second.calls.size() <= mine + 1) {
                    return false;
                }
                // Calls wait only while a thread runs, so the call that takes this place will have one.
                givenUp = TakeNewest(longest->first);
            }
            const Caller client = call.client;
            Push(std::move(call));
            if (StartThread(client, refusedStart)) return true;
            call = TakeNewest(client);
            return false;
        }();
        if (givenUp) RefuseAtOnce(givenUp->socket, 503, server.options.serverName);
        if (refusedStart != 0) {
            // Every call is refused until one can start, so the game inside which it runs is told, as of any thread of
            // its own, rather than finding only a server that refuses it. Its retry is the next call.
            ThreadStart::ReportMissing(
                ThreadStartError(CallThreadName, std::error_code(refusedStart, std::generic_category())));
        }
        return isTaken;
    }

    /// Refuses the newest call that waits for the client, when one does: for a client that holds more than its share.
    bool RefuseNewestOf(Caller client) {
        std::optional<Call> givenUp;
        {
            const std::lock_guard lock(mutex);
            if (LineOf(client) == 0) return false;
            givenUp = TakeNewest(client);
        }
        RefuseAtOnce(givenUp->socket, 503, server.options.serverName);
        return true;
    }

    /// Waits for the requests being served; those still waiting are let go unanswered.
    void Shutdown() {
        std::list<pthread_t> all;
        std::map<Caller, Line> dropped;
        {
            const std::lock_guard lock(mutex);
            isShutDown = true;
            all = std::move(threads);
            dropped = std::move(lines);
            turns.clear();
            waitingCount = 0;
        }
        for (const auto& [client, line] : dropped) {
            for (const Call& call : line.calls) close(call.socket);
        }
        for (const pthread_t thread : all) pthread_join(thread, nullptr);
    }

private:
    using Place = std::list<pthread_t>::iterator;

    struct Line {
        std::deque<Call> calls;
        size_t served = 0;
    };

    void Run(Place place) {
        std::optional<Caller> finished;
        while (true) {
            std::optional<Call> next;
            bool isFloodOver = false;
            {
                const std::lock_guard lock(mutex);
                // A shut-down has taken the lines away.
                if (const auto line = finished ? lines.find(*finished) : lines.end(); line != lines.end()) {
                    if (--line->second.served == 0 && line->second.calls.empty()) lines.erase(line);
                }
                finished.reset();
                if (isShutDown) return;
                next = TakeNext();
                if (!next) {
                    ended.push_back(place);
                    if (ended.size() == threads.size()) {
                        isFloodOver = mostBusySinceIdle > FloodThreads;
                        mostBusySinceIdle = 0;
                    }
                }
            }
            if (!next) {
                // What a flood of calls took stays in the heaps, and under a limit on address space may leave no room
                // for the next thread, until it is given back. The last thread to end gives it, as no call runs.
                if (isFloodOver) ProcessMemory::GiveBack();
                return;
            }
            Call call = std::move(*next);
            next.reset();
            finished = call.client;
            const bool isHttp11 = call.request.version == "HTTP/1.1";
            // A client that has gone waits for no answer: its call is not carried out, nor finished once it is under
            // way and finds its client gone.
            if (ClientWatch::HasGone(call.socket, isHttp11, ClientWatch::ProbeAnswer)) {
                close(call.socket);
                ++gone;
                continue;
            }
            const ClientWatch watch(call.socket, isHttp11);
            if (!server.Answer(call.socket, call.client, std::move(call.request), std::move(call.claim))) ++gone;
        }
    }

    /// With the lock held. The first call of the next client in turn that may have one more served.
    std::optional<Call> TakeNext() {
        for (size_t looked = 0; looked < turns.size(); ++looked) {
            const Caller client = turns.front();
            turns.pop_front();
            Line& line = lines.at(client);
            if (line.served >= mostOfOne) {
                turns.push_back(client);
                continue;
            }
            Call call = std::move(line.calls.front());
            line.calls.pop_front();
            --waitingCount;
            ++line.served;
            if (!line.calls.empty()) turns.push_back(client);
            return call;
        }
        return std::nullopt;
    }

    /// With the lock held.
    void Push(Call call) {
        Line& line = lines[call.client];
        if (line.calls.empty()) turns.push_back(call.client);
        line.calls.push_back(std::move(call));
        ++waitingCount;
    }

    /// With the lock held; the client has a call waiting.
    Call TakeNewest(Caller client) {
        const auto line = lines.find(client);
        Call call = std::move(line->second.calls.back());
        line->second.calls.pop_back();
        --waitingCount;
        if (line->second.calls.empty()) {
            std::erase(turns, client);
            if (line->second.served == 0) lines.erase(line);
        }
        return call;
    }

    /// With the lock held.
    size_t LineOf(Caller client) const {
        const auto found = lines.find(client);
        return found == lines.end() ? 0 : found->second.calls.size();
    }

    /// With the lock held. A thread for the client's call that waits, unless every thread is busy or the client has
    /// its most: those that run take it as they end theirs. False when no thread can be started and none runs, with
    /// the system's error in `refused`.
    bool StartThread(Caller client, int& refused) {
        const size_t busy = threads.size() - ended.size();
        if (busy >= most || lines.at(client).served >= mostOfOne) return true;
        JoinEnded();
        // Room is left for the calls that run, and the call waits for one of them to end. With none running, a thread
        // is tried whatever is mapped: what is mapped may stay so, as a flood's heaps do, and no thread would ever end
        // to make room. Only when it cannot start is the call refused rather than left waiting for ever.
        const size_t room = server.options.threadStack + server.options.roomForACall * (busy + 1);
        if (busy > 0 && !ProcessMemory::MayReserve(room)) return true;
        try {
            const auto place = threads.emplace(threads.end());
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            pthread_attr_setstacksize(&attributes, server.options.threadStack);
            auto started = std::make_unique<Started>(Started{this, place});
            const int error = StartsForTests() ? pthread_create(&*place, &attributes, &Started::Run, started.get())
                                               : EAGAIN;
            pthread_attr_destroy(&attributes);
            if (error != 0) {
                threads.erase(place);
                if (busy > 0) return true;
                refused = error;
                return false;
            }
            started.release();
            mostBusySinceIdle = std::max(mostBusySinceIdle, busy + 1);
            return true;
        } catch (const std::exception&) {
            return busy > 0;
        }
    }

    /// What a new thread needs to run a call: itself and its place.
    struct Started {
        CallThreads* threads;
        Place place;

        static void* Run(void* given) {
            const std::unique_ptr<Started> started(static_cast<Started*>(given));
            started->threads->Run(started->place);
            return nullptr;
        }
    };

    /// With the lock held.
    void JoinEnded() {
        for (const Place place : ended) {
            pthread_join(*place, nullptr);
            threads.erase(place);
        }
        ended.clear();
    }

public:
    /// The calls let go unanswered because their clients had gone, for a test to count.
    std::atomic<size_t> gone = 0;

private:
    const HttpServer& server;
    const size_t most;
    const size_t mostOfOne;
    const size_t mostWaiting;
    std::mutex mutex;
    std::list<pthread_t> threads;
    std::vector<Place> ended;
    std::map<Caller, Line> lines;
    std::deque<Caller> turns;
    size_t waitingCount = 0;
    /// The most threads that ran at once since none ran.
    size_t mostBusySinceIdle = 0;
    bool isShutDown = false;
};

HttpServer::HttpServer(Options given)
    : options(std::move(given)),
      held(std::make_unique<Budget>(options.mostHeldBytes)),
      unsent(std::make_unique<Budget>(options.mostUnsentBytes)),
      calls(std::make_unique<CallThreads>(*this, options.mostCalls, options.mostCallsOfOneClient,
                                          options.mostWaiting)) {}

HttpServer::~HttpServer() { Stop(); }

size_t HttpServer::CallsOfGoneClients() const { return calls->gone; }

void HttpServer::Get(std::string_view pattern, Handler handler) { AddRoute("GET", pattern, std::move(handler)); }

void HttpServer::Post(std::string_view pattern, Handler handler) { AddRoute("POST", pattern, std::move(handler)); }

void HttpServer::AddRoute(std::string method, std::string_view pattern, Handler handler) {
    routes.push_back({std::move(method), RoutePattern::Read(pattern), std::move(handler)});
}

int HttpServer::Listen(const std::string& host, int port) {
    const int taken = Bind(host, port);
    Start();
    return taken;
}

int HttpServer::Bind(const std::string& host, int port) {
    const auto fail = [&](const char* what) {
        const int error = errno;
        if (listening >= 0) close(listening);
        listening = -1;
        throw IOException(Format("cannot {0} {1}:{2}: {3}", what, host, port, std::strerror(error)));
    };
    listening = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listening < 0) fail("open a socket for");
    // Without SO_REUSEPORT, so that a second server on a taken port fails instead of sharing it.
    const int yes = 1;
    setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) fail("read the address");
    if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) fail("bind to");
    socklen_t size = sizeof address;
    getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) fail("make the wake-up pipe for");
    listeningTo = Format("{0}:{1}", host, ntohs(address.sin_port));
    return ntohs(address.sin_port);
}

void HttpServer::Start() {
    if (reader.joinable()) return;
    // As nuvo-server does at its start, for a test or a game that runs the stand-in inside under such a limit: each
    // thread that allocates could reserve a heap of its own, and a few hundred would take all there is.
    if (ProcessMemory::AddressSpaceLimit()) ProcessMemory::HoldHeaps();
    // The thread comes first and listening after: a socket that listens with nobody to take its connections would
    // leave its clients waiting for ever, where one that only holds its port refuses them at once. The thread waits
    // to hear whether it listens.
    std::promise<bool> listens;
    std::future<bool> heard = listens.get_future();
    reader = ThreadStart::Start("stand-in", [this, heard = std::move(heard)]() mutable {
        if (heard.get()) ReadAll();
    });
    // A burst of clients finds room in the queue rather than a refusal and a second of waiting to try again.
    if (listen(listening, SOMAXCONN) != 0) {
        const int error = errno;
        listens.set_value(false);
        reader.join();
        throw IOException(Format("cannot listen on {0}: {1}", listeningTo, std::strerror(error)));
    }
    listens.set_value(true);
}

void HttpServer::Stop() {
    if (reader.joinable()) {
        isStopping = true;
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
        reader.join();
    } else if (listening >= 0) {
        // Bound, and never started: nobody else lets go of its port.
        close(listening);
        listening = -1;
    }
    calls->Shutdown();
    for (int& end : wake) {
        if (end >= 0) close(end);
        end = -1;
    }
}

void HttpServer::ReadAll() {
    std::vector<pollfd> watched;
    std::vector<std::list<Connection>::iterator> watchedConnections;
    // Made once, so that a turn under a limit on address space finds them without allocating.
    watched.reserve(options.mostReading + AcceptAtOnce + 2);
    watchedConnections.reserve(options.mostReading + AcceptAtOnce);
    std::optional<SteadyClock::time_point> acceptPausedUntil;
    const auto letGo = [&](std::list<Connection>::iterator connection) {
        close(connection->socket);
        return reading.erase(connection);
    };
    // Room is made from a connection that has sent nothing, else from one whose request came in part, the longest
    // open first. Never from one with bytes waiting to be read, which may be a whole request, nor from one taken in
    // this turn, whose request may be on its way. `reading` is in the order in which they came.
    const auto makeRoom = [&](SteadyClock::time_point turn) {
        for (const bool isQuiet : {true, false}) {
            for (auto connection = reading.begin(); connection != reading.end() && connection->opened < turn;
                 ++connection) {
                if (connection->HasSentNothing() == isQuiet && !HasBytesWaiting(connection->socket)) {
                    letGo(connection);
                    return true;
                }
            }
        }
        return false;
    };
    while (!isStopping) {
        auto now = SteadyClock::now();
        auto next = now + std::chrono::seconds(1);
        for (auto connection = reading.begin(); connection != reading.end();) {
            const auto deadline = connection->Deadline(options);
            if (deadline <= now) {
                connection = letGo(connection);
                continue;
            }
            next = std::min(next, deadline);
            ++connection;
        }
        if (acceptPausedUntil && *acceptPausedUntil <= now) acceptPausedUntil.reset();
        if (acceptPausedUntil) next = std::min(next, *acceptPausedUntil);

        watched.clear();
        watchedConnections.clear();
        watched.push_back({.fd = wake[0], .events = POLLIN});
        watched.push_back({.fd = acceptPausedUntil ? -1 : listening, .events = POLLIN});
        for (auto connection = reading.begin(); connection != reading.end(); ++connection) {
            watched.push_back({.fd = connection->socket, .events = POLLIN});
            watchedConnections.push_back(connection);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
        if (poll(watched.data(), watched.size(), static_cast<int>(std::max<int64_t>(0, wait.count()))) < 0 &&
            errno != EINTR) {
            Log::Error(Format("STAND-IN: cannot wait for connections: {0}", std::strerror(errno)));
            break;
        }
        if (isStopping) break;
        now = SteadyClock::now();

        for (size_t index = 0; index < watchedConnections.size(); ++index) {
            if (watched[index + 2].revents == 0) continue;
            const auto connection = watchedConnections[index];
            if (!ReadSomeOrRefuse(*connection)) {
                // Handed on with its socket, or done with.
                if (connection->socket >= 0) close(connection->socket);
                reading.erase(connection);
            }
        }

        if (watched[1].revents == 0) continue;
        for (int taken = 0; taken < AcceptAtOnce; ++taken) {
            const int socket = accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE) {
                    // Out of files: another connection makes room, else accepting waits a little.
                    if (makeRoom(now)) continue;
                    acceptPausedUntil = now + std::chrono::milliseconds(100);
                }
                break;
            }
            // Without it each small reply waits for the client's delayed acknowledgement.
            const int yes = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // Until its head has come whole, nothing tells its caller apart from the others.
            try {
                reading.push_back(
                    {.socket = socket, .client = Crowd, .opened = now, .heard = now, .claim = Claim(*held, Crowd)});
            } catch (const std::bad_alloc&) {
                close(socket);
                break;
            }
            // Where no room can be made, those past the most stay until the next turn has read what they hold, and
            // new ones wait in the queue.
            while (reading.size() > options.mostReading && makeRoom(now)) {
            }
            if (reading.size() > options.mostReading) break;
        }
    }
    for (Connection& connection : reading) close(connection.socket);
    reading.clear();
    close(listening);
    listening = -1;
}

bool HttpServer::ReadSome(Connection& connection) {
    const auto takeBody = [&](std::string_view arrived) {
        const size_t wanted = std::min(arrived.size(), connection.length - connection.received);
        connection.received += wanted;
        if (!connection.request.isBodyTooLong) connection.request.body.append(arrived.substr(0, wanted));
    };
    char bytes[64 * 1024];
    for (size_t taken = 0; taken < ReadAtOnce;) {
        const ssize_t count = recv(connection.socket, bytes, sizeof bytes, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        // The client went, or broke the connection, before its request was whole.
        if (count <= 0) return false;
        taken += static_cast<size_t>(count);
        connection.heard = SteadyClock::now();
        if (connection.drainUntil) continue;
        std::string_view arrived(bytes, static_cast<size_t>(count));
        if (!connection.isHeadRead) {
            const size_t before = connection.head.size();
            const size_t from = before < 3 ? 0 : before - 3;
            connection.head.append(arrived);
            const size_t end = connection.head.find("\r\n\r\n", from);
            // Only the head is held as the crowd's: the body that came with it is held for its caller.
            if (!Hold(connection, end == std::string::npos ? arrived.size() : end + 4 - before)) {
                Refuse(connection, 503);
                continue;
            }
            const std::string_view seen =
                std::string_view(connection.head).substr(0, end == std::string::npos ? end : end + 4);
            // Refused as soon as it comes: a head with a bare line break may never end in the form that is looked for.
            if (BareLineBreak(seen, from) != std::string_view::npos) {
                Refuse(connection, 400);
                continue;
            }
            if (end == std::string::npos) {
                // A request line that goes on past its bound is refused as soon as it has, not once the head is full:
                // the first byte past it that is no CR tells. Any CR there ends the line, since a bare one is refused.
                if (seen.size() > LongestRequestLine &&
                    seen.substr(0, LongestRequestLine + 1).find('\r') == std::string_view::npos) {
                    Refuse(connection, 414);
                } else if (connection.head.size() > LongestHead) {
                    Refuse(connection, 431);
                }
                continue;
            }
            if (end > LongestHead) {
                Refuse(connection, 431);
                continue;
            }
            connection.isHeadRead = true;
            HttpRequest& request = connection.request;
            const std::string head = std::move(connection.head);
            connection.head.clear();
            if (const int refusal = ParseHead(std::string_view(head).substr(0, end + 2), request)) {
                Refuse(connection, refusal);
                continue;
            }
            const std::optional<size_t> length =
                request.headers.contains("content-length") ? ParseLength(request.Header("content-length")) : 0;
            if (!length) {
                Refuse(connection, 400);
                continue;
            }
            if (*length > options.longestReadBody) {
                Refuse(connection, 413);
                continue;
            }
            connection.length = *length;
            request.isBodyTooLong = *length > options.longestBody;
            // Held until the request is answered, by its caller: the head, as its headers, and the whole body that a
            // route reads. The body's room is made at once, so that it holds its length and no more and is never
            // copied as it grows; the system gives its pages as its bytes come.
            connection.claim.Resize(end + 4);
            connection.client = CallerOf(request);
            connection.claim.MoveTo(connection.client);
            if (!request.isBodyTooLong) {
                if (!Hold(connection, *length)) {
                    Refuse(connection, 503);
                    continue;
                }
                request.body.reserve(*length);
            }
            if (EqualsIgnoreCase(request.Header("expect"), "100-continue")) {
                SendAll(connection.socket, "HTTP/1.1 100 Continue\r\n\r\n", std::chrono::milliseconds(0));
            }
            // The bytes of `head` past the head are the body's start; they are taken here, while it lives.
            takeBody(std::string_view(head).substr(end + 4));
        } else {
            takeBody(arrived);
        }
        if (connection.received < connection.length) continue;
        CallThreads::Call call{connection.socket, connection.client, std::move(connection.request),
                               std::move(connection.claim)};
        if (!calls->Enqueue(call)) {
            Refuse(connection, 503);
            continue;
        }
        connection.socket = -1;
        return false;
    }
    return true;
}

bool HttpServer::ReadSomeOrRefuse(Connection& connection) {
    try {
        return ReadSome(connection);
    } catch (const std::bad_alloc&) {
        // Out of memory for what it holds, under a limit on address space: the request is refused, which gives that
        // back, and the reading thread goes on with the others.
        try {
            Refuse(connection, 503);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
}

bool HttpServer::Hold(Connection& connection, size_t bytes) {
    while (!connection.claim.Add(bytes)) {
        const auto heaviest = held->Heaviest();
        if (heaviest && heaviest->first != connection.client &&
            heaviest->second > held->HeldBy(connection.client) + bytes) {
            // Its requests being read go first, the longest open first, as they have had the longest to arrive.
            const auto partial = std::ranges::find_if(reading, [&](const Connection& other) {
                return other.client == heaviest->first && &other != &connection && other.claim.Bytes() > 0;
            });
            if (partial != reading.end()) {
                Refuse(*partial, 503);
                continue;
            }
            // What it holds is being served, and comes back as soon as that ends.
            if (calls->RefuseNewestOf(heaviest->first)) continue;
        }
        // The crowd shares one count, and a head that has not come whole is the crowd's whoever sent it: among the
        // requests of one caller being read, the largest, the longest open first, gives way to one that would hold
        // less, so that heads which grow without end keep out no request that arrives whole.
        const size_t wouldHold = connection.claim.Bytes() + bytes;
        const auto largest = std::ranges::max_element(reading, {}, [&](const Connection& other) {
            return other.client == connection.client && &other != &connection ? other.claim.Bytes() : 0;
        });
        if (largest == reading.end() || largest->client != connection.client || &*largest == &connection ||
            largest->claim.Bytes() <= wouldHold) {
            return false;
        }
        Refuse(*largest, 503);
    }
    return true;
}

HttpServer::Caller HttpServer::CallerOf(const HttpRequest& request) const {
    if (!options.callerOf) return Crowd;
    try {
        const std::optional<uint64_t> caller = options.callerOf(request);
        return caller && *caller < CallerScope::Unnamed - 1 ? *caller + 1 : Crowd;
    } catch (...) {
        return Crowd;
    }
}

void HttpServer::Refuse(Connection& connection, int status) {
    // What is read from now on is dropped, so that a refused request holds nothing.
    connection.head = {};
    connection.request = {};
    connection.claim.Release();
    // The reading thread waits for nobody: a refusal that does not leave at once is not sent.
    SendAll(connection.socket, ReplyBytes({.status = status}, options.serverName), std::chrono::milliseconds(0));
    shutdown(connection.socket, SHUT_WR);
    connection.drainUntil = SteadyClock::now() + Draining;
}

HttpResponse HttpServer::Respond(HttpRequest& request) const {
    if (std::ranges::none_of(routes, [&](const Route& route) { return route.method == request.method; })) {
        return {.status = 501};
    }
    for (const Route& route : routes) {
        if (route.method != request.method) continue;
        std::optional<std::vector<std::string>> captures = route.pattern.Match(request.path);
        // What a capture took names one thing, which an encoded "/" would turn into a path of two.
        const auto holdsSlash = [](const std::string& capture) { return HoldsEscape(capture, '/'); };
        if (!captures || std::ranges::any_of(*captures, holdsSlash)) continue;
        request.matches = {request.path};
        for (const std::string& capture : *captures) request.matches.push_back(DecodePath(capture));
        HttpResponse response;
        try {
            route.handler(request, response);
        } catch (const ClientWatch::Gone&) {
            throw;
        } catch (const std::exception& exception) {
            response = {.status = 500};
            Log::Exception(exception);
        } catch (...) {
            response = {.status = 500};
            Log::Error("HTTP: a route failed with no reason given");
        }
        return response;
    }
    return {.status = 404};
}

bool HttpServer::Answer(int socket, Caller client, HttpRequest request, Claim claim) const {
    // The lines that the routes wait in, such as the store's, share their turns out by the same callers.
    const CallerScope scope(client);
    // A reply that cannot be made, for want of memory above all, fails for its own client: the thread that serves it
    // goes on to the next request.
    try {
        HttpResponse response = Respond(request);
        request = {};
        claim.Release();
        // A withheld reply is never sent: its client meets a connection closed before any answer.
        if (!response.isWithheld) {
            const std::string bytes = ReplyBytes(response, options.serverName);
            response = {};
            // A client that does not read holds its reply for as long as it may; past the budget it holds none.
            Claim unread(*unsent, client);
            if (!SendAll(socket, bytes, options.writing, [&] { return unread.Add(bytes.size()); })) {
                // Reset, so that what the system still holds for the client goes with the reply.
                const linger reset{.l_onoff = 1, .l_linger = 0};
                setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            }
        }
    } catch (const ClientWatch::Gone&) {
        close(socket);
        return false;
    } catch (...) {
        // Fixed bytes, since making any would likely fail again.
        SendAll(socket, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                std::chrono::milliseconds(0));
    }
    close(socket);
    return true;
}

}
