#include "server/http_server.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "runtime/exception.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/address_space.h"
#include "runtime/system/thread_start.h"
#include "runtime/text/strings.h"
#include "tests/server/call_flood.h"
#include "tests/server/quiet_flood.h"
#include "tests/server/raw_request.h"
#include "tests/support/process.h"

namespace Program::Server {
namespace {

/// A server whose routes answer with what their pattern took, one capture a line, and which reads a request's body to
/// the end of its length.
class HttpServerTest : public testing::Test {
protected:
    HttpServerTest() {
        server.Get("/files/{segment}.json", Echo());
        server.Post("/calls/{word}/{word}", Echo());
        server.Get("/tree/{rest}", Echo());
        port = server.Listen("127.0.0.1", 0);
    }

    static HttpServer::Handler Echo() {
        return [](const HttpRequest& request, HttpResponse& response) {
            for (const std::string& match : request.matches) response.body += match + "\n";
            response.body += request.body;
        };
    }

    HttpServer server{{.serverName = "test"}};
    int port = 0;
};

TEST_F(HttpServerTest, APatternTakesThePathsOfItsKindWholeAndGivesWhatEachCaptureTook) {
    const struct {
        std::string path;
        std::optional<std::string> matches;
    } cases[] = {
        {"/files/1.0.0.json", "/files/1.0.0.json\n1.0.0\n"},
        {"/files/a.json.json", "/files/a.json.json\na.json\n"},
        {"/files/.json", std::nullopt},
        {"/files/a/b.json", std::nullopt},
        {"/files/a.jsonx", std::nullopt},
        {"/calls/Account/create", "/calls/Account/create\nAccount\ncreate\n"},
        {"/calls/Account_2/x", "/calls/Account_2/x\nAccount_2\nx\n"},
        {"/calls/Acc-ount/create", std::nullopt},
        {"/calls/Account/create/more", std::nullopt},
        {"/calls/Account/", std::nullopt},
        {"/calls//create", std::nullopt},
        {"/tree/a/b/../c", "/tree/a/b/../c\na/b/../c\n"},
        {"/tree/", std::nullopt},
        {"/treetop", std::nullopt},
        // Escapes are decoded in what a capture took, once the path as it was sent has matched.
        {"/files/%31.0.json", "/files/%31.0.json\n1.0\n"},
        {"/tree/%EB%B3%84/%25", "/tree/%EB%B3%84/%25\n별/%\n"},
        {"/calls/Acc%6Funt/create", std::nullopt},
        // An encoded "/" is part of a name, never a separator, and no name here holds one.
        {"/calls/Account%2Fcreate", std::nullopt},
        {"/calls/Account%2fcreate", std::nullopt},
        {"/files/a%2Fb.json", std::nullopt},
        {"/tree/a%2Fb", std::nullopt},
        {"/tree/a/%2F", std::nullopt},
    };
    for (const auto& [path, matches] : cases) {
        const std::string method = path.starts_with("/calls") ? "POST" : "GET";
        const std::string answer = RawExchange(port, method + " " + path + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
        EXPECT_EQ(StatusOf(answer), matches ? 200 : 404) << path;
        if (matches) EXPECT_EQ(BodyOf(answer), *matches) << path;
    }
    EXPECT_EQ(RawRequest(port, "GET /calls/Account/create HTTP/1.1\r\n\r\n"), 404);
}

TEST_F(HttpServerTest, RefusesAPatternThatIsNoneOfItsKind) {
    HttpServer other{{}};
    for (const char* pattern : {"/a/{nothing}", "/a/{word}{word}", "/a/{word", "/a/{}"}) {
        EXPECT_THROW(other.Get(pattern, Echo()), ArgumentException) << pattern;
    }
}

TEST_F(HttpServerTest, TakesABodysLengthFromOneContentLengthAndNothingElse) {
    const std::string start = "POST /calls/Platform/getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const struct {
        std::string headers;
        int status;
    } cases[] = {
        {"Content-Length: 4\r\n", 200},
        // The same length twice is one length.
        {"Content-Length: 4\r\ncontent-length: 4\r\n", 200},
        {"Content-Length: 4\r\nContent-Length: 400\r\n", 400},
        {"Content-Length: 400\r\nContent-Length: 4\r\n", 400},
        {"Content-Length: 4, 400\r\n", 400},
        {"Content-Length: 4\r\nTransfer-Encoding: chunked\r\n", 400},
        {"Transfer-Encoding: chunked\r\nContent-Length: 4\r\n", 400},
        {"Transfer-Encoding: chunked\r\n", 501},
    };
    for (const auto& [headers, status] : cases) {
        EXPECT_EQ(RawRequest(port, start + headers + "\r\nW10=\r\n0\r\n\r\n"), status) << headers;
    }
}

TEST_F(HttpServerTest, RefusesARequestLineBeyondItsBoundBeforeAnyRouteAndGoesOn) {
    // "GET " and " HTTP/1.1" around the target.
    const auto line = [](size_t length) {
        std::string target = "/tree/";
        target.resize(length - 13, 'a');
        return "GET " + target + " HTTP/1.1";
    };
    EXPECT_EQ(RawRequest(port, line(HttpServer::LongestRequestLine) + "\r\n\r\n"), 200);
    EXPECT_EQ(RawRequest(port, line(HttpServer::LongestRequestLine + 1) + "\r\n\r\n"), 414);
    // Refused as soon as the line has passed its bound, without waiting for the rest of it.
    EXPECT_EQ(RawRequest(port, line(HttpServer::LongestRequestLine + 1)), 414);
    EXPECT_EQ(RawRequest(port, line(HttpServer::LongestRequestLine + 2)), 414);
    EXPECT_EQ(RawRequest(port, line(HttpServer::LongestHead * 4) + "\r\n\r\n"), 414);
    EXPECT_EQ(RawRequest(port, "GET /tree/a HTTP/1.1\r\nX-Long: " + std::string(HttpServer::LongestHead, 'a') + "\r\n\r\n"),
              431);
    EXPECT_EQ(RawRequest(port, line(100) + "\r\n\r\n"), 200);
}

TEST(HttpServerFailures, AReplyThatCannotBeMadeFailsForItsClientAloneAndTheOthersAreAnswered) {
    // One thread serves every request, so a failure that took it down would leave the rest unanswered.
    HttpServer server{{.serverName = "test", .mostCalls = 1}};
    server.Get("/fine", [](const HttpRequest&, HttpResponse& response) { response.body = "fine"; });
    server.Get("/no-memory", [](const HttpRequest&, HttpResponse& response) {
        response.body = "half made";
        throw std::bad_alloc();
    });
    server.Get("/no-reason", [](const HttpRequest&, HttpResponse&) { throw 42; });
    server.Get("/own-fault", [](const HttpRequest&, HttpResponse&) { throw std::logic_error("a fault of our own"); });
    const int port = server.Listen("127.0.0.1", 0);
    const auto get = [port](const std::string& path) {
        return RawExchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    };

    for (const std::string path : {"/no-memory", "/no-reason", "/own-fault"}) {
        const std::string failed = get(path);
        EXPECT_EQ(StatusOf(failed), 500) << path;
        EXPECT_EQ(BodyOf(failed), "") << path;
        const std::string fine = get("/fine");
        EXPECT_EQ(StatusOf(fine), 200) << path;
        EXPECT_EQ(BodyOf(fine), "fine") << path;
    }
    // Failures and ordinary requests at once.
    std::vector<std::future<std::string>> answers;
    for (int round = 0; round < 8; ++round) {
        for (const std::string path : {"/fine", "/no-reason", "/no-memory"}) {
            answers.push_back(std::async(std::launch::async, get, path));
        }
    }
    for (size_t index = 0; index < answers.size(); ++index) {
        EXPECT_EQ(StatusOf(answers[index].get()), index % 3 == 0 ? 200 : 500) << index;
    }
}

TEST_F(HttpServerTest, ServesOnlyARequestLineOfItsOwnFormAndMethodsThatARouteTakes) {
    const struct {
        std::string line;
        int status;
    } cases[] = {
        {"GET /tree/a HTTP/1.1", 200},
        {"GET /tree/a?b=c%2Fd HTTP/1.1", 200},
        {"GET /tree/a HTTP/1.0", 200},
        {"GET /tree/a HTTP/1.9", 505},
        {"GET /tree/a HTTP/2.0", 505},
        {"GET /tree/a HTTP/0.9", 505},
        {"GET /tree/a HTTP/1.1junk", 400},
        {"GET /tree/a HTTP/11", 400},
        {"GET /tree/a HTTP/1.", 400},
        {"GET /tree/a http/1.1", 400},
        {"GET /tree/a HTTP/1.1 ", 400},
        {"GET  /tree/a HTTP/1.1", 400},
        {"GET /tree/a b HTTP/1.1", 400},
        {"GET /tree/a\tb HTTP/1.1", 400},
        {"GET /tree/a\x01 HTTP/1.1", 400},
        {"GET tree/a HTTP/1.1", 400},
        {"GET /tree/a%00 HTTP/1.1", 400},
        {"G@T /tree/a HTTP/1.1", 400},
        {"HEAD /tree/a HTTP/1.1", 501},
        {"TRACE /tree/a HTTP/1.1", 501},
        {"BREW /tree/a HTTP/1.1", 501},
        {"get /tree/a HTTP/1.1", 501},
    };
    for (const auto& [line, status] : cases) {
        EXPECT_EQ(RawRequest(port, line + "\r\nHost: 127.0.0.1\r\n\r\n"), status) << line;
    }
}

// A line break that is not CR LF, or a header name that is no token, is read as a break or a blank by some readers of
// HTTP and not by others: a proxy in front could then see a header that this server does not, and read the body's end
// elsewhere.
TEST_F(HttpServerTest, RefusesAHeadWhoseLinesCouldHideAHeader) {
    const std::string start = "POST /calls/Platform/getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    using namespace std::string_literals;
    const struct {
        std::string headers;
        int status;
    } cases[] = {
        {"Content-Length: 4\r\n", 200},
        {"X-Quarrow-AccessToken: 0a1b\r\nX-A.b_c~!#$%&'*+^`|: v\r\nContent-Length: 4\r\n", 200},
        {"X-A: b\tc 별\r\nContent-Length: 4\r\n", 200},
        {"X-A: b\nTransfer-Encoding: chunked\r\nContent-Length: 4\r\n", 400},
        {"X-A: b\rTransfer-Encoding: chunked\r\nContent-Length: 4\r\n", 400},
        {"Content-Length: 4\r\nX-A: b\nContent-Length: 400\r\n", 400},
        {"Content-Length: 4\r\nX-A: b\rContent-Length: 400\r\n", 400},
        {"Content-Length: 4\r\nX-A: b\r\r\n", 400},
        {"Content-Length: 4\n", 400},
        {"Transfer-Encoding\x0b: chunked\r\nContent-Length: 4\r\n", 400},
        {"Transfer-Encoding\f: chunked\r\nContent-Length: 4\r\n", 400},
        {"Transfer-Encoding\xa0: chunked\r\nContent-Length: 4\r\n", 400},
        {"Transfer-Encoding\0: chunked\r\nContent-Length: 4\r\n"s, 400},
        {"Content-Length\x0b: 400\r\nContent-Length: 4\r\n", 400},
        {"Content-Length: 4\r\nX-A(b): c\r\n", 400},
        {"Content-Length: 4\r\nX-A: b\0c\r\n"s, 400},
    };
    for (const auto& [headers, status] : cases) {
        EXPECT_EQ(RawRequest(port, start + headers + "\r\nW10=\r\n0\r\n\r\n"), status) << headers;
    }
    // A head that ends its lines with LF alone is refused as soon as it comes, not once its sender has been quiet.
    EXPECT_EQ(RawRequest(port, "GET /tree/a HTTP/1.1\nHost: 127.0.0.1\n\n"), 400);
}

// Quiet connections that come faster than the server lets them go make it let go of some to make room; a request
// that has arrived, even one that is not read yet, is never among them.
TEST_F(HttpServerTest, AnswersEveryCallBesideAFloodOfConnectionsThatSendNothing) {
    constexpr size_t mostReading = 256;
    HttpServer crowded{{.serverName = "test", .mostReading = mostReading}};
    crowded.Post("/calls/{word}/{word}", Echo());
    const int crowdedPort = crowded.Listen("127.0.0.1", 0);
    const QuietFlood flood(crowdedPort, 4, 4 * mostReading);
    const auto started = std::chrono::steady_clock::now();
    while (flood.Opened() < 4 * mostReading && std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(flood.Opened(), 4 * mostReading);

    const size_t floodedBefore = flood.Opened();
    std::atomic<int> answered = 0;
    {
        // Four clients at once, so that calls also arrive in the same bursts as each other.
        std::vector<std::jthread> callers;
        for (int caller = 0; caller < 4; ++caller) {
            callers.emplace_back([&] {
                for (int call = 0; call < 25; ++call) {
                    const std::string answer = RawExchange(crowdedPort,
                                                           "POST /calls/Platform/getTimestamp HTTP/1.1\r\nHost: "
                                                           "127.0.0.1\r\nContent-Length: 4\r\n\r\nW10=");
                    answered += StatusOf(answer) == 200 && BodyOf(answer).ends_with("W10=");
                }
            });
        }
    }
    const size_t flooded = flood.Opened() - floodedBefore;
    EXPECT_EQ(answered.load(), 100);
    // The flood went on beside the calls, many times over what the server reads at once.
    EXPECT_GT(flooded, 4 * mostReading);
    RecordProperty("quietConnections", static_cast<int>(flooded));
}

/// Tells callers apart as the stand-in does by their tokens: by the number that an "X-Caller" header carries.
std::optional<uint64_t> CallerHeader(const HttpRequest& request) {
    const std::string caller = request.Header("X-Caller");
    return caller.empty() ? std::nullopt : std::optional<uint64_t>(std::stoull(caller));
}

// Floods keep far more calls in flight than the server holds, each served in turn behind one lock, as the store's calls
// are: the crowd of calls that hold nothing to tell them apart, from the player's own address or from many, or another
// player's. The player's calls wait in a line of their own, served in turn with the flood's, and are answered, each
// behind a few of the flood's calls where it stood behind all that waited before; the flood's surplus is refused,
// which shows that it held every place all along.
TEST(HttpServerTurns, APlayerIsAnsweredBesideFloodsThatKeepEveryPlaceFull) {
    const struct {
        const char* flood;
        int addresses;
        std::string holds;
    } cases[] = {
        {"the crowd, from the player's address", 1, ""},
        {"the crowd, from 30 addresses", 30, ""},
        {"another player", 1, "X-Caller: 2\r\n"},
    };
    for (const auto& [name, addresses, holds] : cases) {
        std::mutex store;
        std::atomic<size_t> flooded = 0;
        HttpServer server(
            {.mostCalls = 8, .mostCallsOfOneClient = 4, .mostWaiting = 64, .callerOf = CallerHeader});
        server.Post("/flood", [&](const HttpRequest&, HttpResponse&) {
            const std::lock_guard lock(store);
            ++flooded;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        server.Post("/call", [&](const HttpRequest&, HttpResponse& response) {
            const std::lock_guard lock(store);
            response.body = "answered";
        });
        const int port = server.Listen("127.0.0.1", 0);
        std::vector<std::unique_ptr<CallFlood>> floods;
        for (int address = 0; address < addresses; ++address) {
            floods.push_back(std::make_unique<CallFlood>(
                port, address == 0 ? std::string("127.0.0.1") : Format("127.0.1.{0}", address),
                "POST /flood HTTP/1.1\r\n" + holds + "Content-Length: 0\r\n\r\n", 300 / addresses));
        }
        const auto refused = [&] {
            size_t count = 0;
            for (const auto& flood : floods) count += flood->Answers(503);
            return count;
        };
        ASSERT_TRUE(Eventually([&] { return refused() > 0; })) << name;

        const size_t refusedBefore = refused();
        const size_t servedBefore = flooded;
        int answered = 0;
        size_t mostServedMeanwhile = 0;
        for (int call = 0; call < 20; ++call) {
            const size_t before = flooded;
            const std::string answer = RawExchange(
                port, "POST /call HTTP/1.1\r\nX-Caller: 1\r\nContent-Length: 0\r\n\r\n", std::chrono::minutes(1));
            answered += StatusOf(answer) == 200 && BodyOf(answer) == "answered";
            mostServedMeanwhile = std::max(mostServedMeanwhile, flooded - before);
        }
        EXPECT_EQ(answered, 20) << name;
        // Those that the lock let ahead of it, which takes no turns, and those served while the call was still on its
        // way, which a loaded machine stretches: a few times the 64 that wait at the most, where a call that stood in
        // the flood's line was refused with it or waited behind every place of it.
        EXPECT_LT(mostServedMeanwhile, 4 * 64u) << name;
        EXPECT_GT(refused(), refusedBefore) << name;
        EXPECT_GT(flooded.load(), servedBefore) << name;
        RecordProperty(Format("floodServedDuringACall{0}", addresses), static_cast<int>(mostServedMeanwhile));
    }
}

// A client that sends a great many unfinished heads, large ones and small ones to fill what they leave, holds the bytes
// of every request that may be held at once, and keeps topping them up. Another client's requests take their room from it: its oldest unfinished ones are refused.
TEST(HttpServerTurns, AnotherClientIsAnsweredBesideOneThatHoldsEveryByteWithUnfinishedHeads) {
    constexpr size_t head = 60 * 1024;
    HttpServer server({.quiet = std::chrono::minutes(2),
                       .whole = std::chrono::minutes(2),
                       .mostHeldBytes = 16 * head,
                       .callerOf = CallerHeader});
    server.Post("/call", [](const HttpRequest& request, HttpResponse& response) { response.body = request.body; });
    const int port = server.Listen("127.0.0.1", 0);
    // From the same address: until a head is whole, nothing tells whose it is.
    const CallFlood flood(port, "127.0.0.1", "POST /call HTTP/1.1\r\nX-Padding: " + std::string(head, 'p'), 40);
    // Small ones take up what the large ones leave.
    const CallFlood topUp(port, "127.0.0.1", "POST /call HTTP/1.1\r\nX-Padding: " + std::string(500, 'p'), 400);
    // Past the sixteenth the flood's own heads are refused, the largest giving way to the small: it holds all there is.
    ASSERT_TRUE(Eventually([&] { return flood.Answers(503) > 0; }));

    // Larger than the room that the flood leaves for a moment as one of its own is refused and sent again.
    const std::string body(2 * head, 'b');
    const size_t refusedBefore = flood.Answers(503) + topUp.Answers(503);
    int answered = 0;
    for (int call = 0; call < 5; ++call) {
        const std::string answer = RawExchange(
            port, Format("POST /call HTTP/1.1\r\nX-Caller: 1\r\nContent-Length: {0}\r\n\r\n{1}", body.size(), body),
            std::chrono::minutes(1));
        answered += StatusOf(answer) == 200 && BodyOf(answer) == body;
    }
    EXPECT_EQ(answered, 5);
    EXPECT_GT(flood.Answers(503) + topUp.Answers(503), refusedBefore);
    EXPECT_EQ(flood.Answers(200) + topUp.Answers(200), 0u);
}

// Calls whose clients have gone by the time a thread is free for them are let go without being carried out, so that
// a client that gives up on a thousand calls leaves no work behind for the others to wait through. A client that has
// only ended its side of the connection once its request was sent, as HTTP lets it, still waits, and is answered.
TEST(HttpServerTurns, CallsWhoseClientsHaveGoneAreNotCarriedOut) {
    std::promise<void> entered;
    std::promise<void> free;
    const std::shared_future<void> isFree = free.get_future().share();
    std::atomic<int> carried = 0;
    HttpServer server({.mostCalls = 1});
    server.Get("/busy", [&](const HttpRequest&, HttpResponse&) {
        entered.set_value();
        isFree.wait();
    });
    server.Post("/call", [&](const HttpRequest&, HttpResponse& response) {
        ++carried;
        response.body = "answered";
    });
    const int port = server.Listen("127.0.0.1", 0);
    std::future<std::string> busy = std::async(std::launch::async, [port] {
        return RawExchange(port, "GET /busy HTTP/1.1\r\n\r\n", std::chrono::minutes(2));
    });
    entered.get_future().wait();

    const auto send = [port](std::string_view version, bool isClosed) {
        const int socket = ConnectLoopback(port);
        const std::string request = Format("POST /call {0}\r\nContent-Length: 0\r\n\r\n", version);
        EXPECT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        if (isClosed) {
            close(socket);
        } else {
            shutdown(socket, SHUT_WR);
        }
        return socket;
    };
    constexpr int given = 10;
    for (int call = 0; call < given; ++call) send("HTTP/1.1", true);
    const int ended[] = {send("HTTP/1.1", false), send("HTTP/1.0", false)};
    free.set_value();
    EXPECT_EQ(StatusOf(busy.get()), 200);
    for (const int socket : ended) {
        const std::string answer = ReadUntilClosed(socket, std::chrono::minutes(1));
        // An interim answer may come first, which every client of HTTP/1.1 reads past.
        EXPECT_TRUE(answer.ends_with("\r\n\r\nanswered")) << answer;
        EXPECT_EQ(answer.find("HTTP/1.1 200 OK"), answer.starts_with("HTTP/1.1 100") ? 25u : 0u) << answer;
        close(socket);
    }
    ASSERT_TRUE(Eventually([&] { return server.CallsOfGoneClients() == given; })) << server.CallsOfGoneClients();
    EXPECT_EQ(carried.load(), 2);
    EXPECT_EQ(RawRequest(port, "POST /call HTTP/1.1\r\nContent-Length: 0\r\n\r\n"), 200);
    EXPECT_EQ(carried.load(), 3);
}

/// Waits, for up to a minute, until the count of futures that are ready reaches `count`; gives how many are.
template <class T>
size_t AwaitReady(const std::vector<std::future<T>>& futures, size_t count) {
    const auto ready = [&] {
        return static_cast<size_t>(std::ranges::count_if(futures, [](const std::future<T>& future) {
            return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }));
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (ready() < count && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ready();
}

// While the one call thread is kept busy, requests that have arrived wait for it up to a count and a total of bytes;
// those past either are refused at once, and those that waited are answered once it is free.
TEST(HttpServerBounds, RequestsPastWhatWaitingOnesMayHoldAreRefusedAtOnceAndTheRestAnswered) {
    constexpr size_t body = 16 * 1024;
    const struct {
        const char* bound;
        HttpServer::Options options;
        size_t bodyLength;
        size_t sent;
        size_t kept;
    } cases[] = {
        // The busy call's head and three bodies fit, with their heads; a fourth body does not.
        {"bytes", {.mostCalls = 1, .mostHeldBytes = 4 * body}, body, 8, 3},
        {"count", {.mostCalls = 1, .mostWaiting = 2}, 0, 6, 2},
    };
    for (const auto& [bound, options, bodyLength, sent, kept] : cases) {
        HttpServer server(options);
        std::promise<void> entered;
        std::promise<void> free;
        const std::shared_future<void> isFree = free.get_future().share();
        server.Get("/busy", [&](const HttpRequest&, HttpResponse&) {
            entered.set_value();
            isFree.wait();
        });
        server.Post("/wait", [](const HttpRequest& request, HttpResponse& response) {
            response.body = std::to_string(request.body.size());
        });
        const int port = server.Listen("127.0.0.1", 0);
        const auto call = [port](const std::string& bytes) {
            return RawExchange(port, bytes, std::chrono::minutes(2));
        };
        std::future<std::string> busy = std::async(std::launch::async, call, "GET /busy HTTP/1.1\r\n\r\n");
        entered.get_future().wait();

        const std::string request = Format("POST /wait HTTP/1.1\r\nContent-Length: {0}\r\n\r\n", bodyLength) +
                                    std::string(bodyLength, 'b');
        std::vector<std::future<std::string>> answers;
        for (size_t index = 0; index < sent; ++index) answers.push_back(std::async(std::launch::async, call, request));
        // Refused while the thread is still busy, so without waiting for it.
        EXPECT_EQ(AwaitReady(answers, sent - kept), sent - kept) << bound;
        free.set_value();
        EXPECT_EQ(StatusOf(busy.get()), 200) << bound;
        std::map<int, size_t> statuses;
        for (std::future<std::string>& answer : answers) {
            const std::string got = answer.get();
            ++statuses[StatusOf(got)];
            if (StatusOf(got) == 200) EXPECT_EQ(BodyOf(got), std::to_string(bodyLength)) << bound;
        }
        EXPECT_EQ(statuses, (std::map<int, size_t>{{200, kept}, {503, sent - kept}})) << bound;
    }
}

// Replies that clients do not read are held up to a total of bytes; one past it is given up at once, and the client
// is reset rather than left with what the system still holds of it.
TEST(HttpServerBounds, RepliesThatTheirClientsDoNotReadAreGivenUpPastWhatSuchRepliesHold) {
    constexpr size_t reply = 8 << 20;
    constexpr int clients = 6;
    constexpr int kept = 2;
    HttpServer server({.writing = std::chrono::minutes(2), .mostUnsentBytes = kept * reply + reply / 2});
    server.Get("/big", [](const HttpRequest&, HttpResponse& response) { response.body = std::string(reply, 'r'); });
    const int port = server.Listen("127.0.0.1", 0);
    std::vector<int> sockets;
    for (int client = 0; client < clients; ++client) {
        sockets.push_back(ConnectLoopback(port, 4096));
        ASSERT_GE(sockets.back(), 0);
        const std::string_view request = "GET /big HTTP/1.1\r\n\r\n";
        ASSERT_EQ(send(sockets.back(), request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    }
    const auto reset = [&] {
        int count = 0;
        for (const int socket : sockets) {
            pollfd state{.fd = socket};
            count += poll(&state, 1, 0) == 1 && (state.revents & (POLLERR | POLLHUP)) != 0;
        }
        return count;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (reset() < clients - kept && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(reset(), clients - kept);
    int whole = 0;
    for (const int socket : sockets) {
        const std::string answer = ReadUntilClosed(socket, std::chrono::minutes(1));
        whole += StatusOf(answer) == 200 && BodyOf(answer).size() == reply;
        close(socket);
    }
    EXPECT_EQ(whole, kept);
}

/// What the calls to a server in a child process of its own met, and how the child ended.
struct ChildCalls {
    std::map<int, int> statuses;
    int status = 0;
};

/// Runs `serve` in a child process, where it sets its limits, starts a server and hands its port to `listening`, which
/// returns once `calls` requests for "/call", made at once, have all been answered; what `serve` gives then is the
/// child's exit code. With `beforeEach`, the calls are made one at a time instead, each once it has returned.
ChildCalls CallAChildServer(int calls, const std::function<int(const std::function<void(int port)>& listening)>& serve,
                            const std::function<void(pid_t child)>& beforeEach = {}) {
    int ports[2];
    int done[2];
    if (pipe(ports) != 0 || pipe(done) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(ports[0]);
        close(done[1]);
        _exit(serve([&](int port) {
            if (write(ports[1], &port, sizeof port) != sizeof port) _exit(101);
            char end = 0;
            [[maybe_unused]] const ssize_t read = ::read(done[0], &end, 1);
        }));
    }
    close(ports[1]);
    close(done[0]);
    int port = 0;
    ChildCalls met;
    if (beforeEach && read(ports[0], &port, sizeof port) == ssize_t(sizeof port)) {
        for (int call = 0; call < calls; ++call) {
            beforeEach(child);
            ++met.statuses[StatusOf(RawExchange(port, "GET /call HTTP/1.1\r\n\r\n", std::chrono::minutes(1)))];
        }
    } else if (read(ports[0], &port, sizeof port) == ssize_t(sizeof port)) {
        std::vector<std::future<std::string>> answers;
        for (int call = 0; call < calls; ++call) {
            answers.push_back(std::async(std::launch::async, [port] {
                return RawExchange(port, "GET /call HTTP/1.1\r\n\r\n", std::chrono::minutes(1));
            }));
        }
        for (std::future<std::string>& answer : answers) ++met.statuses[StatusOf(answer.get())];
    }
    close(done[1]);
    close(ports[0]);
    waitpid(child, &met.status, 0);
    return met;
}

// Under a limit on threads, calls past what the process can start wait for those that run; none is lost, and the
// server lives on.
TEST(HttpServerBounds, CallsPastTheThreadsThatTheProcessMayStartWaitForThoseThatRun) {
    if (geteuid() != 0) GTEST_SKIP() << "a limit on threads binds only a user of its own, which takes root to become";
    constexpr int calls = 40;
    const ChildCalls met = CallAChildServer(calls, [](const std::function<void(int)>& listening) {
        // A user of its own, so that the limit counts this process's threads alone: the first, the reading one and
        // four for calls.
        const uid_t user = 3'000'000 + static_cast<uid_t>(getpid());
        const rlimit threads{.rlim_cur = 6, .rlim_max = 6};
        if (setrlimit(RLIMIT_NPROC, &threads) != 0 || setresuid(user, user, user) != 0) return 100;
        std::atomic<int> serving = 0;
        std::atomic<int> mostServing = 0;
        HttpServer server({.mostCalls = 64});
        server.Get("/call", [&](const HttpRequest&, HttpResponse& response) {
            const int now = ++serving;
            for (int most = mostServing; now > most && !mostServing.compare_exchange_weak(most, now);) {
            }
            // Long enough that the calls overlap; how long does not matter.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --serving;
            response.body = "answered";
        });
        listening(server.Listen("127.0.0.1", 0));
        return mostServing.load();
    });
    EXPECT_EQ(met.statuses, (std::map<int, int>{{200, calls}}));
    ASSERT_TRUE(WIFEXITED(met.status)) << "ended by signal " << WTERMSIG(met.status);
    // The limit held: at most four at once, and at least two, so that some calls found no thread to start.
    EXPECT_LE(WEXITSTATUS(met.status), 4);
    EXPECT_GE(WEXITSTATUS(met.status), 2);
    RecordProperty("mostServedAtOnce", WEXITSTATUS(met.status));
}

// A server that can start no thread to serve a call refuses every call, and tells it once as a thread that could not
// start, so that the game inside which it runs says that it could not start rather than that its network is unsteady.
// Once threads can start again, the next call is served.
TEST(HttpServerBounds, CallsThatFindNoThreadToServeThemAreRefusedAndTheThreadIsToldAsMissing) {
    if (geteuid() != 0) GTEST_SKIP() << "a limit on threads binds only a user of its own, which takes root to become";
    constexpr int calls = 3;
    const ChildCalls met = CallAChildServer(calls, [](const std::function<void(int)>& listening) {
        int told = 0;
        const Log::Hook hook = [&told](const Log::Entry& entry) {
            if (entry.level == Log::Level::Error &&
                entry.message == "THREAD:START_FAILED:stand-in calls: Resource temporarily unavailable") {
                ++told;
            }
        };
        Log::AddHook(hook);
        // The first thread and the reading one, and none for calls, until the limit is raised.
        const uid_t user = 3'100'000 + static_cast<uid_t>(getpid());
        const rlimit threads{.rlim_cur = 2, .rlim_max = 8};
        if (setrlimit(RLIMIT_NPROC, &threads) != 0 || setresuid(user, user, user) != 0) return 100;
        HttpServer server({});
        server.Get("/call", [](const HttpRequest&, HttpResponse& response) { response.body = "answered"; });
        const int port = server.Listen("127.0.0.1", 0);
        listening(port);
        if (ThreadStart::Missing() != std::vector<std::string>{"stand-in calls"}) return 1;
        if (told != 1) return 2;
        const rlimit more{.rlim_cur = 8, .rlim_max = 8};
        if (setrlimit(RLIMIT_NPROC, &more) != 0) return 102;
        if (StatusOf(RawExchange(port, "GET /call HTTP/1.1\r\n\r\n", std::chrono::minutes(1))) != 200) return 3;
        Log::RemoveHook(hook);
        return 0;
    });
    EXPECT_EQ(met.statuses, (std::map<int, int>{{503, calls}}));
    ASSERT_TRUE(WIFEXITED(met.status)) << "ended by signal " << WTERMSIG(met.status);
    EXPECT_EQ(WEXITSTATUS(met.status), 0) << "1: not missing; 2: not told once; 3: not served once threads start";
}

/// The bytes mapped in this process.
size_t MappedBytes() { return static_cast<size_t>(std::max<int64_t>(AddressSpaceBytes(), 0)); }

// Under a limit on address space, threads are started only while they leave room for the calls that run: calls that
// each take their own few megabytes are all answered, fewer at once, and none fails for want of what threads reserved.
TEST(HttpServerBounds, ThreadsLeaveRoomForTheCallsUnderALimitOnAddressSpace) {
    constexpr int calls = 40;
    const ChildCalls met = CallAChildServer(calls, [](const std::function<void(int)>& listening) {
        constexpr size_t taken = 8 << 20;
        std::atomic<int> failed = 0;
        HttpServer server({.mostCalls = 64, .roomForACall = 3 * taken});
        server.Get("/call", [&](const HttpRequest&, HttpResponse& response) {
            // Mapped and given back within the call, as a block this large is, and as no allocator's cache keeps it.
            void* own = mmap(nullptr, taken, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (own == MAP_FAILED) {
                ++failed;
                throw std::bad_alloc();
            }
            std::memset(own, 'm', taken);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            munmap(own, taken);
            response.body = "answered";
        });
        const int port = server.Listen("127.0.0.1", 0);
        // What this process maps already, and room for a few calls beside it.
        const rlimit space{.rlim_cur = MappedBytes() + 160 * (1 << 20), .rlim_max = RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &space) != 0) return 100;
        listening(port);
        return std::min(failed.load(), 99);
    });
    EXPECT_EQ(met.statuses, (std::map<int, int>{{200, calls}}));
    ASSERT_TRUE(WIFEXITED(met.status)) << "ended by signal " << WTERMSIG(met.status);
    EXPECT_EQ(WEXITSTATUS(met.status), 0) << "calls that found no memory";
}

/// The threads that the process runs.
size_t ThreadsOf(pid_t process) {
    const std::filesystem::path tasks = Format("/proc/{0}/task", process);
    std::error_code error;
    const auto entries = std::filesystem::directory_iterator(tasks, error);
    return error ? 0 : static_cast<size_t>(std::distance(entries, std::filesystem::directory_iterator()));
}

// Where the process maps so much under its limit on address space that a thread and a call would not find room beside
// it, as a flood's heaps do where they stay mapped, calls that come while no thread runs are still answered: with none
// running, a thread is tried whatever is mapped, since none would end to make room.
TEST(HttpServerBounds, WithNoThreadRunningACallIsAnsweredHoweverLittleRoomIsLeft) {
    constexpr int calls = 5;
    const ChildCalls met = CallAChildServer(
        calls,
        [](const std::function<void(int)>& listening) {
            // Room for a call that the sanitizer's own mappings beside a thread never take up.
            const HttpServer::Options options{.roomForACall = 64 << 20};
            HttpServer server(options);
            server.Get("/call", [](const HttpRequest&, HttpResponse& response) { response.body = "answered"; });
            const int port = server.Listen("127.0.0.1", 0);
            const size_t limit = MappedBytes() + 160 * (1 << 20);
            const rlimit space{.rlim_cur = limit, .rlim_max = RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &space) != 0) return 100;
            // All but a thread's stack and half a call's room, kept as a flood's heaps are.
            const size_t fill = limit - MappedBytes() - options.threadStack - options.roomForACall / 2;
            if (mmap(nullptr, fill, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) == MAP_FAILED) {
                return 101;
            }
            listening(port);
            return 0;
        },
        // Each call comes once the one before has ended its thread: the first and the reading one are left.
        [](pid_t child) { EXPECT_TRUE(Eventually([&] { return ThreadsOf(child) <= 2; })) << ThreadsOf(child); });
    EXPECT_EQ(met.statuses, (std::map<int, int>{{200, calls}}));
    ASSERT_TRUE(WIFEXITED(met.status)) << "ended by signal " << WTERMSIG(met.status);
    EXPECT_EQ(WEXITSTATUS(met.status), 0);
}

// A body that comes in pieces, as every one past a read does, holds no more than its length once it is whole: what the
// bytes held for requests count is what they hold.
TEST(HttpServerBounds, ABodyThatComesInPiecesHoldsNoMoreThanItsLength) {
    HttpServer server({});
    server.Post("/call", [](const HttpRequest& request, HttpResponse& response) {
        response.body = Format("{0} {1}", request.body.size(), request.body.capacity());
    });
    const int port = server.Listen("127.0.0.1", 0);
    for (const size_t length : {size_t{1} << 20, size_t{700'001}, size_t{64 * 1024 + 1}, size_t{100}}) {
        const std::string answer = RawExchange(
            port, Format("POST /call HTTP/1.1\r\nContent-Length: {0}\r\n\r\n", length) + std::string(length, 'b'),
            std::chrono::minutes(1));
        ASSERT_EQ(StatusOf(answer), 200) << length;
        const List<std::string> figures = Split(BodyOf(answer), ' ');
        EXPECT_EQ(std::stoul(figures.First()), length);
        // A short one lives inside the string itself.
        EXPECT_LE(std::stoul(figures.Last()), std::max<size_t>(length, 15)) << length;
    }
}

}
}
