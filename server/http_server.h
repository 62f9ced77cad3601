#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Program::Server {

/// One request, read whole, as a route sees it.
struct HttpRequest {
    std::string method;
    /// "HTTP/1.1" or "HTTP/1.0".
    std::string version;
    /// Without its query, as it was sent: its %XX escapes are left as they are, so that "%2F" parts nothing.
    std::string path;
    /// The route's match: the whole path, then what each of its captures took, with its escapes decoded.
    std::vector<std::string> matches;
    /// By the lower-case name; the first of a repeated header.
    std::map<std::string, std::string, std::less<>> headers;
    std::string body;
    /// The body was longer than the longest that routes read: it was read through and left out, so that the route can
    /// refuse it in its own form.
    bool isBodyTooLong = false;

    /// The empty text for a header that the request lacks; the name in any case.
    std::string Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;
    /// The length that the head gives instead of the body's own, for a test that needs a reply which lies about it.
    std::optional<size_t> claimedLength;
    /// The connection is closed without a byte of reply.
    bool isWithheld = false;
};

/// The stand-in's HTTP/1.1: one request a connection, answered with "Connection: close".
///
/// A request line longer than `LongestRequestLine` is answered 414, and a head longer than `LongestHead` 431, before
/// any route sees them. A body's length comes from one Content-Length: two that disagree, or one beside a
/// Transfer-Encoding, are 400, since a proxy in front could read the request's end elsewhere; a Transfer-Encoding
/// alone is 501. For the same reason a head is read in one way only, and anything else is 400: each line ends in
/// CR LF, and a CR or LF alone anywhere in it is refused as soon as it arrives; the request line is a method, a target
/// and a version with one space between each; header names are tokens, and values hold no control but the tab. A
/// version other than HTTP/1.0 and 1.1 is 505, and a method that no route takes 501.
///
/// A single thread accepts the connections and reads every request, so that clients which send slowly or not at all
/// hold no thread: each connection is let go after `quiet` without a byte, or when its request, headers and body, has
/// not arrived whole within `whole`. A request read whole is served on a thread of its own, up to `mostCalls` at once,
/// or as many as the process can start within its limits on threads and on address space, and up to
/// `mostCallsOfOneClient` for one caller; up to `mostWaiting` more wait. A caller is what `callerOf` tells apart, such
/// as a signed-in player, and every request that it tells nothing of is the crowd's, one caller. They wait in a line
/// for each caller, and the lines are served in turn, so that one caller's thousand calls delay another's by about one
/// call. When every place is taken, the caller with the longest line gives its newest call up to one whose line is
/// shorter, which is answered 503 at once; a caller whose line is the
/// longest is itself answered 503. A route runs in its caller's `CallerScope`, so that the lines that it waits in
/// share their turns out by the same callers. A call whose client has closed its connection by the time a thread
/// takes it is let go unanswered; one that has only ended its side of it is answered. A call that finds its client
/// gone on its way (ClientWatch::ThrowIfGone), wherever it waited, is let go unanswered too.
/// Past `mostReading` connections being read, or when the process runs out of files,
/// one is let go to make room for the new one: one that has sent nothing, else one whose request came in part, the
/// longest open first, and never one whose bytes wait to be read. When each has some, new connections wait in the
/// queue until those are read.
///
/// The requests held at once, being read, waiting or being served, hold at most `mostHeldBytes` of heads and of the
/// bodies that routes read, counted by caller: a head as it comes, as the crowd's until it has come whole, and a body
/// whole from then on. A request whose bytes would take them past it takes the room from the caller that holds the
/// most, when that caller holds more than this one would: its requests being read are answered 503, the longest open
/// first, then those waiting, the newest first. Else the largest request of its own caller being read gives way, when
/// it holds more than this one would. Otherwise it is itself answered 503 at once, and so is one that the process finds
/// no memory for while it is read; the others are read on.
/// A reply whose client does not take it at once is held while the replies so held come to `mostUnsentBytes` at most;
/// past that it is given up, as when its client takes none of it for `writing`.
class HttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    /// The request line: method, target with its query, and version. No client of the game sends a tenth of it.
    static constexpr size_t LongestRequestLine = 8 * 1024;
    /// The request line and headers together.
    static constexpr size_t LongestHead = 64 * 1024;

    struct Options {
        std::string serverName;
        /// Bodies up to this length reach the routes; longer ones are read through and flagged.
        size_t longestBody = 1 << 20;
        /// Beyond this a request is answered 413 without reading its body, and no route sees it.
        size_t longestReadBody = 16 << 20;
        std::chrono::milliseconds quiet{2000};
        std::chrono::milliseconds whole{5000};
        /// How long a reply's client may take none of it before the reply is given up.
        std::chrono::milliseconds writing{5000};
        size_t mostCalls = 256;
        /// The calls of one caller served at once; the others wait in its line.
        size_t mostCallsOfOneClient = 64;
        size_t mostReading = 4096;
        size_t mostWaiting = 1024;
        size_t mostHeldBytes = 64 << 20;
        size_t mostUnsentBytes = 64 << 20;
        /// Who sent a request whose head has arrived: a number of that caller's own, such as the player whom its token
        /// stands for, or none for the crowd of those who hold nothing of the kind (and every head not yet whole), which
        /// shares one line, one client's threads and one client's bytes. An address tells nobody apart, since any local
        /// process may take any loopback address. Called on the reading thread, so it must be quick; a throw counts
        /// as none. Without it every request is the crowd's.
        std::function<std::optional<uint64_t>(const HttpRequest&)> callerOf;
        /// The stack of each thread that serves requests. Under a limit on address space, a thread is started beside
        /// others only where its stack leaves `roomForACall` free for it and for each that runs, so that a call that
        /// runs short of memory is one that asked for more than that, and fails alone. With none running, one is
        /// tried whatever is mapped.
        size_t threadStack = 2 << 20;
        size_t roomForACall = 16 << 20;
    };

    explicit HttpServer(Options options);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    /// A route for the paths that the pattern matches whole. A pattern is text that a path must hold as it stands, with
    /// captures in it: `{word}` takes letters, digits and "_", `{letters}` letters alone, `{segment}` anything but
    /// "/", and `{rest}` anything at all; each takes one character or more, and as many as it can while the text after
    /// it in the pattern still follows. Two captures never stand side by side. Matching walks the path as it was sent,
    /// once, whatever its length; a capture that holds an encoded "/" takes nothing. Routes are tried in the order they
    /// were added; a request that none takes is 404. Throws ArgumentException for a pattern that breaks these rules.
    void Get(std::string_view pattern, Handler handler);
    void Post(std::string_view pattern, Handler handler);

    /// Starts taking connections on the host's port, 0 for any free one, and gives the port: Bind, then Start.
    int Listen(const std::string& host, int port);
    /// Takes the host's port, 0 for any free one, and gives it; connections are refused, as by a server that is down,
    /// until Start. Throws IOException when the port cannot be had.
    int Bind(const std::string& host, int port);
    /// Starts its thread and takes the connections. Throws ThreadStartError, named "stand-in", when the thread cannot
    /// start, and keeps the port and refuses connections until it is called again; IOException when it cannot listen.
    void Start();
    bool IsStarted() const { return reader.joinable(); }
    /// Stops taking connections, lets go of those being read and those waiting for a thread, and waits for the
    /// requests being served. It can be called twice.
    void Stop();

    /// The calls let go unanswered, without being carried out or before they were finished, because their clients had
    /// gone before a thread was free for them or while they waited on their way.
    size_t CallsOfGoneClients() const;

private:
    /// Who a request comes from, as threads, places and bytes are shared out: `Crowd` for every caller that holds
    /// nothing to tell it apart, else one more than what `callerOf` gave.
    using Caller = uint64_t;
    static constexpr Caller Crowd = 0;
    /// The caller of a request whose head has arrived.
    Caller CallerOf(const HttpRequest& request) const;

    class Budget;
    class Claim;
    struct Connection;
    class RoutePattern;
    struct Route;
    class CallThreads;

    void ReadAll();
    /// Reads what arrived; false once the connection is done with, handed on or let go.
    bool ReadSome(Connection& connection);
    /// The same, but a request that memory cannot be found for is refused, and the other connections are read on.
    bool ReadSomeOrRefuse(Connection& connection);
    /// Adds the bytes to what the connection holds. Where the budget has no room and another client holds more than
    /// this one would, that client gives up its requests, those being read first, until there is room.
    bool Hold(Connection& connection, size_t bytes);
    void Refuse(Connection& connection, int status);
    void AddRoute(std::string method, std::string_view pattern, Handler handler);
    /// False when the call found its client gone on its way and was let go unanswered.
    bool Answer(int socket, Caller client, HttpRequest request, Claim claim) const;
    HttpResponse Respond(HttpRequest& request) const;

    Options options;
    std::vector<Route> routes;
    int listening = -1;
    std::string listeningTo;
    /// Written to wake the reading thread to stop.
    int wake[2] = {-1, -1};
    std::atomic<bool> isStopping = false;
    std::thread reader;
    /// The connections being read, in the order in which they came; only the reading thread touches them.
    std::list<Connection> reading;
    /// What the requests held hold, and what the replies that wait for their clients do.
    std::unique_ptr<Budget> held;
    std::unique_ptr<Budget> unsent;
    std::unique_ptr<CallThreads> calls;
};

}
