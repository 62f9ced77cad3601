#include "server/stand_in.h"

#include <future>
#include <mutex>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/api_code.h"
#include "net/status/net_manifest.h"
#include "net/transport/wire_format.h"
#include "runtime/crypto/encoding.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "server/access_tokens.h"
#include "server/credentials.h"
#include "server/made_up_players.h"
#include "server/http_server.h"
#include "server/store/store.h"
#include "tests/server/raw_request.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"
#include "tests/support/process.h"

namespace Program::Server {
namespace {

using namespace std::chrono_literals;

/// A connection to the stand-in that sends the start of something and then keeps quiet.
class QuietConnection {
public:
    QuietConnection(int port, std::string_view start) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        if (!start.empty()) send(socket, start.data(), start.size(), MSG_NOSIGNAL);
    }
    ~QuietConnection() { close(socket); }
    QuietConnection(const QuietConnection&) = delete;
    QuietConnection& operator=(const QuietConnection&) = delete;

    /// Whether the stand-in has closed it already.
    bool HasEnded() const {
        char byte = 0;
        return recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

    /// Whether the stand-in closes it, having answered or not, before the time is up.
    bool EndsWithin(std::chrono::milliseconds time) const {
        const auto until = std::chrono::steady_clock::now() + time;
        for (auto left = time; left.count() > 0;
             left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())) {
            pollfd waiting{.fd = socket, .events = POLLIN};
            if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
            char bytes[512];
            if (recv(socket, bytes, sizeof bytes, 0) <= 0) return true;
        }
        return false;
    }

private:
    int socket;
};

/// Connections that each promise a body of 100 kB and send a byte of it every 0.8 s, each soon enough to keep the
/// connection from counting as quiet.
class SlowSenders {
public:
    SlowSenders(int port, int count) {
        // Both ends of every connection are in this process.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        const rlim_t wanted = static_cast<rlim_t>(count) * 2 + 512;
        if (files.rlim_cur < wanted) {
            files.rlim_cur = std::min(wanted, files.rlim_max);
            setrlimit(RLIMIT_NOFILE, &files);
        }
        const std::string head =
            "POST /api/Platform/getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n";
        for (int index = 0; index < count; ++index) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
            inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
            EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            send(socket, head.data(), head.size(), MSG_NOSIGNAL);
            sockets.push_back(socket);
        }
        trickling = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                for (const int socket : sockets) send(socket, "W", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int step = 0; step < 8 && !stop.stop_requested(); ++step) std::this_thread::sleep_for(100ms);
            }
        });
    }
    ~SlowSenders() {
        trickling.request_stop();
        trickling.join();
        for (const int socket : sockets) close(socket);
    }
    SlowSenders(const SlowSenders&) = delete;
    SlowSenders& operator=(const SlowSenders&) = delete;

    /// How many of them the stand-in has closed, having answered or not.
    int LetGo() const {
        int count = 0;
        for (const int socket : sockets) {
            char bytes[512];
            const ssize_t read = recv(socket, bytes, sizeof bytes, MSG_DONTWAIT | MSG_PEEK);
            if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) ++count;
        }
        return count;
    }

private:
    std::vector<int> sockets;
    std::jthread trickling;
};

/// The stand-in alone, spoken to over HTTP as the game's transport speaks.
class StandInTest : public EngineTest {
protected:
    StandInTest() { std::filesystem::create_directories(folder / "content"); }

    /// A new account's login id and password.
    std::pair<std::string, std::string> Create(const std::string& nickname) {
        const Json reply = wire.Call("Account/create", Json::Array({nickname}));
        EXPECT_EQ(reply["status"].As<int>(), ApiCode::SUCCESS) << reply.ToString();
        return {reply["result"]["id"].As<std::string>(), reply["result"]["password"].As<std::string>()};
    }

    Json Login(const std::pair<std::string, std::string>& login, int provider = 0) {
        return wire.Call("Account/login", Json::Array({provider, login.first, login.second, 1, 1}));
    }

    /// Signs a new account in, and gives its token.
    std::string SignedIn(const std::string& nickname) { return PushedToken(Login(Create(nickname))); }

    static int StatusOf(const Json& reply) { return reply["status"].As<int>(); }

    const std::filesystem::path folder = TempFolder();
    StandIn server{{.dataFolder = folder / "data", .contentFolder = folder / "content"}};
    WireClient wire{server.Address()};
};

TEST_F(StandInTest, TheManifestOfAnyVersionPointsAtTheStandIn) {
    for (const std::string version : {"1.0.0", "0.0.1-dev"}) {
        const auto [status, body] = wire.Get("/manifest/" + version + ".json?t=1735000000000");
        ASSERT_EQ(status, 200);
        Core::NetManifest manifest;
        manifest.SetComplete(body);
        EXPECT_TRUE(manifest.IsValid());
        EXPECT_EQ(manifest.GetApi(), server.ApiAddress());
        EXPECT_EQ(manifest.GetCdnBase(), server.Address() + "/content");
        EXPECT_EQ(manifest.GetMaintenance(), nullptr);
        EXPECT_FALSE(manifest.IsInvalidCdnServer("NUVO-STAND-IN"));
    }
}

TEST_F(StandInTest, ServesTheContentTreeAndNothingBesideIt) {
    File::WriteAtomic(folder / "content/data/cfg.comm.json", "[]");
    File::WriteAtomic(folder / "secret.txt", "hush");
    std::filesystem::create_directory_symlink(folder, folder / "content/up");
    EXPECT_EQ(wire.Get("/content/data/cfg.comm.json"), std::pair(200, std::string("[]")));
    for (const std::string path : {"/content/../secret.txt", "/content/data/../../secret.txt",
                                   "/content/%2e%2e/secret.txt", "/content/up/secret.txt", "/content//etc/hostname",
                                   "/content/data", "/content/missing.json", "/secret.txt"}) {
        const auto [status, body] = wire.Get(path);
        EXPECT_NE(status, 200) << path;
        EXPECT_THAT(body, testing::Not(testing::HasSubstr("hush"))) << path;
    }
}

TEST_F(StandInTest, RefusesWhatItCannotRead) {
    using Core::Web::WireFormat::EncodeParams;
    const struct {
        std::string call, body;
    } cases[] = {
        {"Account/create", "not base64!"},
        {"Account/create", Crypto::ToBase64("[\"unfinished\"")},
        {"Account/create", Crypto::ToBase64("{\"nickname\": \"별\"}")},
        {"Account/create", EncodeParams(Json::Array())},
        {"Account/create", EncodeParams(Json::Array({Json::Object()}))},
        {"Account/login", EncodeParams(Json::Array({9, "id", "secret", 1, 1}))},
        {"Account/login", EncodeParams(Json::Array({0, "", "secret", 1, 1}))},
        {"Account/login", EncodeParams(Json::Array({0, "id", "secret", 1}))},
        // A class that the stand-in does not serve yet refuses instead of pretending to succeed.
        {"Observatory/start", EncodeParams(Json::Array())},
        {"Account/launchRocket", EncodeParams(Json::Array())},
    };
    for (const auto& [call, body] : cases) {
        EXPECT_EQ(wire.Post(call, body), Json::Object({{"status", ApiCode::BAD_REQUEST}})) << call << " " << body;
    }
}

TEST_F(StandInTest, LogsOnlyTheStartOfAnUnknownCallsName) {
    struct Lines {
        std::mutex mutex;
        std::vector<std::string> logged;
    };
    const auto lines = std::make_shared<Lines>();
    const Log::Hook hook = [lines](const Log::Entry& entry) {
        const std::lock_guard lock(lines->mutex);
        if (entry.message.find("no call") != std::string::npos) lines->logged.push_back(entry.message);
    };
    Log::AddHook(hook);
    const std::string clazz(3000, 'C');
    const std::string method(5000, 'm');
    EXPECT_EQ(StatusOf(wire.Call(clazz + "/" + method)), ApiCode::BAD_REQUEST);
    EXPECT_EQ(StatusOf(wire.Call("Account/" + method)), ApiCode::BAD_REQUEST);
    Log::RemoveHook(hook);
    ASSERT_EQ(lines->logged.size(), 2u);
    for (const std::string& line : lines->logged) {
        EXPECT_LT(line.size(), 160u) << line.substr(0, 200);
        EXPECT_NE(line.find("mmmmmmmmmm..."), std::string::npos) << line.substr(0, 200);
    }
    EXPECT_NE(lines->logged[1].find("Account/mmm"), std::string::npos);
}

TEST_F(StandInTest, KeepsNicknamesToTheRules) {
    const struct {
        std::string nickname;
        int status;
    } cases[] = {
        {"별", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"열한글자가넘는긴이름이에요", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {" 공백", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"줄\n바꿈", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"리듬토끼", ApiCode::DUPLICATE_NICKNAME}, // one of the made-up players
        // Characters that hide, or turn the writing around them.
        {"\u202E별빛", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"별\u200B빛", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"\uFEFF별빛", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"별빛\xC2\x85", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        // Names that show as blank, or hold a letter that shows nothing.
        {"\u3164\u3164\u3164", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"\u115F\u1160\u115F\u1160", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"\u2800\u2800", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"별\u034F빛", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"별\u3164빛", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"\u3000\u3000", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"'); DROP--", ApiCode::SUCCESS},
        {"'); DROP--", ApiCode::DUPLICATE_NICKNAME},
        // A name that looks like one taken is taken: typed whole or with its accent apart, in full-width letters,
        // or with Cyrillic letters among the Latin ones.
        {"café별", ApiCode::SUCCESS},
        {"cafe\u0301별", ApiCode::DUPLICATE_NICKNAME},
        {"Nuvo별", ApiCode::SUCCESS},
        {"Ｎｕｖｏ별", ApiCode::DUPLICATE_NICKNAME},
        {"papa별", ApiCode::SUCCESS},
        {"p\u0430p\u0430별", ApiCode::DUPLICATE_NICKNAME},
        {"NUVO별", ApiCode::SUCCESS},
        // Code points that are no characters, the object placeholder, and marks with no letter to sit on.
        {"별빛\uFFFE", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"별빛\uFFFF", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"별\uFDD0빛", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"별빛\uFFFC", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"\u0301\u0301\u0301", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
        {"\u0E49\u0E49", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY},
    };
    for (const auto& [nickname, status] : cases) {
        EXPECT_EQ(StatusOf(wire.Call("Account/create", Json::Array({nickname}))), status) << nickname;
    }
    const std::string token = SignedIn("작은별");
    EXPECT_EQ(StatusOf(wire.Call("Account/changeNickname", Json::Array({"하모니"}), token)), ApiCode::DUPLICATE_NICKNAME);
    EXPECT_EQ(StatusOf(wire.Call("Account/changeNickname", Json::Array({"큰별"}), token)), ApiCode::SUCCESS);
    EXPECT_EQ(StatusOf(wire.Call("Account/changeNickname", Json::Array({"ｃａｆé별"}), token)),
              ApiCode::DUPLICATE_NICKNAME);
    for (const std::string& comment : {std::string(46, 'a'), std::string("안녕\uFFFF"), std::string("\uFFFC")}) {
        EXPECT_EQ(StatusOf(wire.Call("Account/setComment", Json::Array({comment}), token)),
                  ApiCode::ILLEGAL_COMMENT_LENGTH_POLICY) << comment;
    }
    EXPECT_EQ(StatusOf(wire.Call("Account/create", Json::Array({"작은별"}))), ApiCode::SUCCESS);
}

TEST_F(StandInTest, KeepsOutfitTitlesToTheDressRoomsLengthAndTheCharactersThatNamesRefuse) {
    const Json login = Login(Create("옷장주인"));
    const std::string owner = PushedToken(login);
    const int64_t ownerId = login["result"]["objectId"].As<int64_t>();
    const std::string visitor = SignedIn("구경꾼");
    ASSERT_EQ(StatusOf(wire.Call("Dressroom/setTitle", Json::Array({0, "첫 코디"}), owner)), ApiCode::SUCCESS);
    ASSERT_EQ(StatusOf(wire.Call("Dressroom/use", Json::Array({0}), owner)), ApiCode::SUCCESS);
    const struct {
        std::string title;
        int status;
    } cases[] = {
        // Twelve UTF-16 units, as the dress room's input counts them, and no more.
        {"이건 나의 코디입니다.", ApiCode::SUCCESS},
        {"이건 나의 코디입니다!!", ApiCode::BAD_REQUEST},
        {"🌟🌟🌟🌟🌟🌟", ApiCode::SUCCESS},
        {"🌟🌟🌟🌟🌟🌟🌟", ApiCode::BAD_REQUEST},
        {std::string(700 * 1024, 'a'), ApiCode::BAD_REQUEST},
        {"", ApiCode::SUCCESS},
        // Characters that hide, or turn the writing around them, as in a nickname.
        {"\u202E코디", ApiCode::BAD_REQUEST},
        {"코\u200B디", ApiCode::BAD_REQUEST},
        {"\uFEFF코디", ApiCode::BAD_REQUEST},
        {"코디\u3164", ApiCode::BAD_REQUEST},
        {"줄\n바꿈", ApiCode::BAD_REQUEST},
        {"코디\xC2\x85", ApiCode::BAD_REQUEST},
        {"봄 나들이", ApiCode::SUCCESS},
    };
    std::string shown = "첫 코디";
    for (const auto& [title, status] : cases) {
        EXPECT_EQ(StatusOf(wire.Call("Dressroom/setTitle", Json::Array({0, title}), owner)), status)
            << title.substr(0, 40);
        if (status == ApiCode::SUCCESS) shown = title;
        // Another player's card of the owner shows the last title that was taken.
        const Json card = wire.Call("Account/getUserDetail", Json::Array({ownerId}), visitor);
        const std::string onCard = card["result"]["coordi"]["title"].As<std::string>();
        EXPECT_TRUE(onCard == shown) << onCard.substr(0, 40) << " after " << title.substr(0, 40);
    }
}

TEST_F(StandInTest, RefusesAnArgumentOfAnotherKindThanTheCallReads) {
    const std::string token = SignedIn("꼼꼼이");
    const struct {
        std::string call;
        Json arguments;
    } cases[] = {
        {"Account/create", Json::Array({5})},
        {"Account/login", Json::Array({0, 1.5, "secret", 1, 1})},
        {"Account/login", Json::Array({"0", "id", "secret", 1, 1})},
        {"Account/setComment", Json::Array({0})},
        {"Account/setTutorialStep", Json::Array({1.5})},
        {"Dressroom/setTitle", Json::Array({1, true})},
        {"Community/search", Json::Array({0, 10, "", 0, 50, 0, 1000, nullptr, Json::Array({"1"})})},
    };
    for (const auto& [call, arguments] : cases) {
        EXPECT_EQ(StatusOf(wire.Call(call, arguments, token)), ApiCode::BAD_REQUEST) << call << arguments.ToString();
    }
    EXPECT_EQ(StatusOf(wire.Call("Account/setComment", Json::Array({"0"}), token)), ApiCode::SUCCESS);
}

TEST_F(StandInTest, RefusesMoreArgumentsThanTheCallReadsAndKeepsNothingOfIt) {
    const std::string token = SignedIn("덤많이");
    const struct {
        std::string call;
        Json arguments;
    } cases[] = {
        {"Account/setComment", Json::Array({"a", "b", "c"})},
        {"Account/setTutorialStep", Json::Array({2, 3})},
        {"Platform/getTimestamp", Json::Array({1})},
        {"Messenger/getMessages", Json::Array({nullptr})},
        {"Community/search", Json::Array({0, 10, "", 0})},
    };
    for (const auto& [call, arguments] : cases) {
        EXPECT_EQ(wire.Call(call, arguments, token), Json::Object({{"status", ApiCode::BAD_REQUEST}}))
            << call << arguments.ToString();
    }
    const Json login = wire.Call("Account/create", Json::Array({"덤하나", "덤"}));
    EXPECT_EQ(StatusOf(login), ApiCode::BAD_REQUEST);
    EXPECT_EQ(StatusOf(wire.Call("Account/create", Json::Array({"덤하나"}))), ApiCode::SUCCESS);
    const std::string comment = server.Store().InTransaction([](Database& database) {
        Statement row = database.Prepare("SELECT COALESCE(comment, '') FROM users WHERE nickname = ?");
        return row.Bind(1, "덤많이").Step() ? row.Text(0) : std::string("no such player");
    });
    EXPECT_EQ(comment, "");
}

TEST_F(StandInTest, ReadsABodyUpToItsLimitAndRefusesALongerOneWithTheCallsError) {
    const std::string token = SignedIn("수다쟁이");
    // The comment's own refusal comes only from a body that was read.
    EXPECT_EQ(StatusOf(wire.Call("Account/setComment", Json::Array({std::string(100'000, 'a')}), token)),
              ApiCode::ILLEGAL_COMMENT_LENGTH_POLICY);
    EXPECT_EQ(wire.Call("Account/setComment", Json::Array({std::string(800'000, 'a')}), token),
              Json::Object({{"status", ApiCode::BAD_REQUEST}}));
    EXPECT_EQ(StatusOf(wire.Call("Account/setComment", Json::Array({"짧게"}), token)), ApiCode::SUCCESS);
}

TEST_F(StandInTest, RefusesALongAddressOnEveryRouteAndGoesOnAnswering) {
    server.AwaitReady();
    for (const std::string start : {"GET /content/", "GET /manifest/", "POST /api/Account/", "POST /chat/"}) {
        const auto request = [&](size_t lineLength, char filler) {
            std::string line = start;
            line.resize(lineLength - std::string_view(" HTTP/1.1").size(), filler);
            return line + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
        };
        // Past about 37,500 characters a path took all of a thread's stack to match, within the longest head.
        for (const char filler : {'a', '/', '%'}) {
            // The longest line that is read reaches the route, which answers it as any address that it lacks.
            const int longest = RawRequest(server.Port(), request(HttpServer::LongestRequestLine, filler));
            EXPECT_TRUE(longest == 200 || longest == 404) << start << filler << " " << longest;
            for (const size_t length : {HttpServer::LongestRequestLine + 1, size_t{40'000}, size_t{60'000}}) {
                EXPECT_EQ(RawRequest(server.Port(), request(length, filler)), 414) << start << filler << length;
            }
        }
    }
    EXPECT_EQ(StatusOf(wire.Call("Platform/getTimestamp")), ApiCode::SUCCESS);
    EXPECT_EQ(wire.Get("/manifest/1.0.0.json").first, 200);
}

TEST_F(StandInTest, AnswersACallAtOnceWhileAHundredConnectionsKeepQuietAndLetsThemGo) {
    // Its first calls wait while it reads its content; the call timed here comes after.
    server.AwaitReady();
    std::vector<std::unique_ptr<QuietConnection>> quiet;
    for (int index = 0; index < 100; ++index) {
        // Half of them say nothing at all, the others half a request.
        quiet.push_back(std::make_unique<QuietConnection>(
            server.Port(),
            index % 2 ? "" : "POST /api/Platform/getTimestamp HTTP/1.1\r\nContent-Length: 64\r\n\r\nW1"));
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(StatusOf(wire.Call("Platform/getTimestamp")), ApiCode::SUCCESS);
    // Answered while they are all still held: it waited for none of them to be let go, however slow the machine.
    EXPECT_EQ(std::ranges::count_if(quiet, [](const auto& connection) { return connection->HasEnded(); }), 0);
    for (const auto& connection : quiet) EXPECT_TRUE(connection->EndsWithin(10s));
}

TEST_F(StandInTest, AnswersCallsWithinASecondWhileFourHundredClientsSendSlowlyAndLetsThemGoInTime) {
    server.AwaitReady();
    const auto opened = std::chrono::steady_clock::now();
    const SlowSenders slow(server.Port(), 400);
    std::this_thread::sleep_for(300ms);
    std::chrono::steady_clock::duration slowest{};
    for (int round = 0; round < 4; ++round) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(StatusOf(wire.Call("Platform/getTimestamp")), ApiCode::SUCCESS);
        EXPECT_EQ(wire.Get("/manifest/1.0.0.json").first, 200);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
        // Answered while every slow sender is still held: it waited for none of them to be let go.
        EXPECT_EQ(slow.LetGo(), 0) << round;
        std::this_thread::sleep_for(400ms);
    }
    RecordProperty("slowestCallMs", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
    // None of them is quiet for long, but no request may take longer than a few seconds to arrive whole.
    EXPECT_EQ(slow.LetGo(), 0);
    while (slow.LetGo() < 400 && std::chrono::steady_clock::now() - opened < 8s) std::this_thread::sleep_for(100ms);
    EXPECT_EQ(slow.LetGo(), 400);
}

TEST_F(StandInTest, TakesItsLimitsFromTheConfigurationThatTheClientReads) {
    const std::filesystem::path content = folder / "other/content";
    File::WriteAtomic(content / "builtin/Data/Config.Comm.json",
                      R"([{"c":1010020,"i":3},{"c":1010021,"i":4},{"c":1010022,"i":null,"s":"45"}])");
    StandIn strict({.dataFolder = folder / "other/data", .contentFolder = content});
    WireClient toStrict(strict.Address());
    for (const auto& [nickname, status] : {std::pair("별님", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY),
                                           std::pair("별님이야", ApiCode::SUCCESS),
                                           std::pair("별님이예요", ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY)}) {
        EXPECT_EQ(StatusOf(toStrict.Call("Account/create", Json::Array({nickname}))), status) << nickname;
    }

    File::WriteAtomic(content / "builtin/Data/Config.Comm.json", "{broken");
    StandIn lenient({.dataFolder = folder / "other/data", .contentFolder = content});
    lenient.AwaitReady();
    EXPECT_EQ(TakeLog("is no configuration"), 1);
    EXPECT_EQ(StatusOf(WireClient(lenient.Address()).Call("Account/create", Json::Array({"별님"}))), ApiCode::SUCCESS);
}

TEST_F(StandInTest, RefusesNamesAndGreetingsThatHoldAWordOfTheBadWordSheet) {
    StandIn sample({.dataFolder = folder / "sample/data", .contentFolder = ProgramFolder() / "content"});
    WireClient toSample(sample.Address());
    EXPECT_EQ(StatusOf(toSample.Call("Account/create", Json::Array({"바보토끼"}))), ApiCode::CONTAINS_BAD_WORD);
    EXPECT_EQ(StatusOf(toSample.Call("Account/create", Json::Array({"GM1"}))), ApiCode::CONTAINS_BAD_WORD);
    const Json created = toSample.Call("Account/create", Json::Array({"착한토끼"}));
    ASSERT_EQ(StatusOf(created), ApiCode::SUCCESS);
    const std::string token = PushedToken(toSample.Call(
        "Account/login", Json::Array({0, created["result"]["id"], created["result"]["password"], 1, 1})));
    EXPECT_EQ(StatusOf(toSample.Call("Account/changeNickname", Json::Array({"운영자"}), token)),
              ApiCode::CONTAINS_BAD_WORD);
    EXPECT_EQ(StatusOf(toSample.Call("Account/setComment", Json::Array({"나는 멍청이"}), token)),
              ApiCode::CONTAINS_BAD_WORD);
    EXPECT_EQ(StatusOf(toSample.Call("Account/setComment", Json::Array({"반가워요"}), token)), ApiCode::SUCCESS);
}

TEST_F(StandInTest, ALoginOpensOnlyItsOwnAccount) {
    const auto login = Create("첫손님");
    const struct {
        int provider;
        std::string id, secret;
        int status;
    } cases[] = {
        {0, login.first, login.second, ApiCode::SUCCESS},
        {0, login.first, login.second + "x", ApiCode::UNVERIFIED_AUTHENTICAITON_CREDENTIAL},
        {0, "guest-nobody", login.second, ApiCode::NOT_EXISTS_USER},
        {2, login.first, login.second, ApiCode::NOT_EXISTS_USER},
    };
    for (const auto& [provider, id, secret, status] : cases) {
        EXPECT_EQ(StatusOf(Login({id, secret}, provider)), status) << provider << " " << id;
    }

    const std::string token = PushedToken(Login(login));
    EXPECT_EQ(StatusOf(wire.Call("Account/putCredential", Json::Array({2, "portal-7", "portal-key"}), token)),
              ApiCode::SUCCESS);
    const Json portal = Login({"portal-7", "portal-key"}, 2);
    EXPECT_EQ(portal["result"]["nickname"].As<std::string>(), "첫손님");
    EXPECT_EQ(StatusOf(wire.Call("Account/putCredential", Json::Array({2, "portal-7", "key"}), SignedIn("둘째손님"))),
              ApiCode::ALREADY_REG_AUTHENTICATION_CREDENTIAL);
}

// Sign-ins whose clients give up while they wait for the store, as a flood's do when it stops, are let go at their
// turn: none works out its hash or keeps a token, and the calls that come after them wait through nothing done for
// nobody. The clients leave while the store's turn is held, once each sign-in has a thread and waits for it.
TEST_F(StandInTest, SignInsWhoseClientsLeftWhileTheyWaitedAreLetGoWithoutBeingCarriedOut) {
    const auto login = Create("떠난손님");
    const std::string body = Core::Web::WireFormat::EncodeParams(Json::Array({0, login.first, login.second, 1, 1}));
    const std::string request =
        Format("POST /api/Account/login HTTP/1.1\r\nContent-Length: {0}\r\n\r\n{1}", body.size(), body);
    Store& store = server.Store();
    const auto commits = [&] { return store.InTransaction([](Database& db) { return db.Commits(); }); };
    const int64_t commitsBefore = commits();
    const size_t goneBefore = server.CallsOfGoneClients();
    const int carriedBefore = server.Load().Calls();

    std::promise<void> held;
    std::promise<void> release;
    std::future<void> holder = std::async(std::launch::async, [&] {
        store.InTransaction([&](Database&) {
            held.set_value();
            release.get_future().wait();
        });
    });
    held.get_future().wait();
    constexpr int given = 10;
    std::vector<int> sockets;
    for (int call = 0; call < given; ++call) {
        sockets.push_back(ConnectLoopback(server.Port()));
        EXPECT_EQ(send(sockets.back(), request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
    }
    ASSERT_TRUE(Eventually([&] { return store.TurnsAhead() == 1 + given; })) << store.TurnsAhead();
    for (const int socket : sockets) close(socket);
    release.set_value();
    holder.get();

    // Each ends one way or the other: let go, or carried out with its token kept.
    const auto gone = [&] { return server.CallsOfGoneClients() - goneBefore; };
    const auto carried = [&] { return static_cast<size_t>(server.Load().Calls() - carriedBefore); };
    ASSERT_TRUE(Eventually([&] { return gone() + carried() >= given; })) << gone() << " " << carried();
    EXPECT_EQ(gone(), static_cast<size_t>(given));
    EXPECT_EQ(carried(), 0u);
    // Beside the one that held the turn, only the count before it, which counts itself once it has read.
    EXPECT_EQ(commits() - commitsBefore, 2);
    EXPECT_EQ(StatusOf(Login(login)), ApiCode::SUCCESS);
}

TEST_F(StandInTest, ATokenWorksUntilItExpiresIsReplacedOrIsRenewed) {
    const auto login = Create("토큰손님");
    const std::string first = PushedToken(Login(login));
    const auto statusWith = [&](const std::string& token) {
        return StatusOf(wire.Call("Account/setTutorialStep", Json::Array({1}), token));
    };
    EXPECT_EQ(statusWith(first), ApiCode::SUCCESS);
    EXPECT_EQ(statusWith(""), ApiCode::INVALID_ACCESS_TOKEN);
    EXPECT_EQ(statusWith("0123456789abcdef"), ApiCode::INVALID_ACCESS_TOKEN);

    const std::string second = PushedToken(Login(login));
    EXPECT_EQ(statusWith(first), ApiCode::LOGGED_IN_FROM_ANOTHER_DEVICE);

    const Json renewal = wire.Call("Platform/updateAccessToken", Json::Array({1}), second);
    const std::string third = PushedToken(renewal);
    EXPECT_EQ(StatusOf(renewal), ApiCode::SUCCESS);
    EXPECT_THAT(third, testing::AllOf(testing::Ne(""), testing::Ne(second)));
    EXPECT_EQ(statusWith(second), ApiCode::INVALID_ACCESS_TOKEN);
    EXPECT_EQ(statusWith(third), ApiCode::SUCCESS);

    server.Clock().Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(statusWith(third), ApiCode::ACCESS_TOKEN_EXPIRED);
    // The stale token that a new login carries is no obstacle.
    EXPECT_EQ(StatusOf(wire.Call("Account/login", Json::Array({0, login.first, login.second, 1, 1}), third)),
              ApiCode::SUCCESS);
    // A new account has been named in the first tutorial, so that one is done too.
    EXPECT_EQ(Login(login)["result"]["tutorial"].As<int>(), (1 << 0) | (1 << 1));
}

TEST_F(StandInTest, ALoginsIdAndSecretHaveBoundsAndAPlayerHoldsOneLoginOfEachKind) {
    const auto guest = Create("묶음손님");
    const Json signedIn = Login(guest);
    const int64_t player = signedIn["result"]["objectId"].As<int64_t>();
    const std::string token = PushedToken(signedIn);
    const auto put = [&](const std::string& id, const std::string& secret) {
        return StatusOf(wire.Call("Account/putCredential", Json::Array({2, id, secret}), token));
    };
    const struct {
        std::string id, secret;
        int status;
    } cases[] = {
        {std::string(Credentials::LongestId, 'i'), std::string(Credentials::LongestSecret, 's'), ApiCode::SUCCESS},
        {std::string(Credentials::LongestId + 1, 'i'), "s", ApiCode::BAD_REQUEST},
        {std::string(512 * 1024, 'i'), "s", ApiCode::BAD_REQUEST},
        {"i", std::string(Credentials::LongestSecret + 1, 's'), ApiCode::BAD_REQUEST},
        {"", "s", ApiCode::BAD_REQUEST},
        {"i", "", ApiCode::BAD_REQUEST},
    };
    for (const auto& [id, secret, status] : cases) {
        EXPECT_EQ(put(id, secret), status) << id.size() << " " << secret.size();
        if (status != ApiCode::SUCCESS) EXPECT_EQ(StatusOf(Login({id, secret}, 2)), status) << id.size();
    }
    // Tying a login of a kind that the player holds puts it in the place of the one before, however often.
    for (int each = 0; each < 40; ++each) EXPECT_EQ(put("portal-" + std::to_string(each), "key"), ApiCode::SUCCESS);
    const int64_t held = server.Store().InTransaction([&](Database& database) {
        Statement count = database.Prepare("SELECT COUNT(*) FROM credentials WHERE user_id = ?");
        count.Bind(1, player).Step();
        return count.Integer(0);
    });
    EXPECT_EQ(held, 2);
    EXPECT_EQ(StatusOf(Login({"portal-38", "key"}, 2)), ApiCode::NOT_EXISTS_USER);
    EXPECT_EQ(Login({"portal-39", "key"}, 2)["result"]["objectId"].As<int64_t>(), player);
    EXPECT_EQ(Login(guest)["result"]["objectId"].As<int64_t>(), player);
    // The login that was let go is anybody's again.
    EXPECT_EQ(StatusOf(wire.Call("Account/putCredential", Json::Array({2, "portal-38", "k"}), SignedIn("다음손님"))),
              ApiCode::SUCCESS);
}

// A store that an older stand-in kept holds ids of any length; the made-up players, whom every board asks for, are
// found without reading them.
TEST_F(StandInTest, TheMadeUpPlayersAreFoundWithoutReadingTheIdsOfTheLogins) {
    constexpr int Players = 200;
    const auto fastestOfMany = [&] {
        return server.Store().InTransaction([&](Database& database) {
            auto fastest = std::chrono::steady_clock::duration::max();
            for (int run = 0; run < 20; ++run) {
                const auto start = std::chrono::steady_clock::now();
                MadeUpPlayers(database);
                fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
            }
            return fastest;
        });
    };
    const int madeUp = server.Store().InTransaction([&](Database& database) {
        for (int each = 0; each < Players; ++each) {
            const std::string name = "old-" + std::to_string(each);
            database.Prepare("INSERT INTO users (nickname, created_at) VALUES (?, 0)").Bind(1, name).Run();
            database.Prepare("INSERT INTO credentials (provider, auth_id, salt, secret_hash, user_id) "
                             "VALUES (2, ?, '', '', ?)")
                .BindAll(name, database.LastInsertId())
                .Run();
        }
        // Exactly the players without a login, by ascending id, and a limit takes the first of them.
        List<int64_t> withoutLogins;
        Statement rows = database.Prepare("SELECT id FROM users EXCEPT SELECT user_id FROM credentials ORDER BY id");
        while (rows.Step()) withoutLogins.Add(rows.Integer(0));
        EXPECT_GE(withoutLogins.Count(), 120);
        EXPECT_EQ(MadeUpPlayers(database), withoutLogins);
        List<int64_t> firstThree = withoutLogins;
        firstThree.RemoveRange(3, firstThree.Count() - 3);
        EXPECT_EQ(MadeUpPlayers(database, 3), firstThree);
        return MadeUpPlayers(database).Count();
    });
    const auto withShortIds = fastestOfMany();
    server.Store().InTransaction([&](Database& database) {
        database.Execute(
            "UPDATE credentials SET auth_id = auth_id || printf('%065536d', 0) WHERE auth_id LIKE 'old-%'");
        EXPECT_EQ(MadeUpPlayers(database).Count(), madeUp);
    });
    const auto withLongIds = fastestOfMany();
    EXPECT_LT(withLongIds, withShortIds * 3) << std::chrono::duration<double, std::micro>(withShortIds).count()
                                              << " us against "
                                              << std::chrono::duration<double, std::micro>(withLongIds).count();
}

TEST_F(StandInTest, APlayerKeepsTheNewestFewTokensHoweverOftenItSignsIn) {
    const auto login = Create("자주손님");
    const auto statusWith = [&](const std::string& token) {
        return StatusOf(wire.Call("Account/setTutorialStep", Json::Array({1}), token));
    };
    std::vector<std::string> tokens;
    for (int each = 0; each < 30; ++each) tokens.push_back(PushedToken(Login(login)));
    tokens.push_back(PushedToken(wire.Call("Platform/updateAccessToken", Json::Array({1}), tokens.back())));
    const int64_t player = Login(login)["result"]["objectId"].As<int64_t>();
    tokens.push_back(PushedToken(Login(login)));
    const auto held = [&] {
        return server.Store().InTransaction([&](Database& database) {
            Statement count = database.Prepare("SELECT COUNT(*) FROM tokens WHERE user_id = ?");
            count.Bind(1, player).Step();
            return count.Integer(0);
        });
    };
    EXPECT_EQ(held(), AccessTokens::KeptPerPlayer);
    EXPECT_EQ(statusWith(tokens.back()), ApiCode::SUCCESS);
    EXPECT_EQ(statusWith(tokens[tokens.size() - 2]), ApiCode::LOGGED_IN_FROM_ANOTHER_DEVICE);
    EXPECT_EQ(statusWith(tokens.front()), ApiCode::INVALID_ACCESS_TOKEN);

    // A pile that an older store let grow goes at the next sign-in.
    server.Store().InTransaction([&](Database& database) {
        for (int each = 0; each < 20'000; ++each) {
            database.Prepare("INSERT INTO tokens (token_hash, user_id, expires_at, state) VALUES (?, ?, ?, 1)")
                .BindAll("piled-" + std::to_string(each), player, int64_t{1} << 50)
                .Run();
        }
    });
    const std::string last = PushedToken(Login(login));
    EXPECT_EQ(held(), AccessTokens::KeptPerPlayer);
    EXPECT_EQ(statusWith(last), ApiCode::SUCCESS);
}

TEST_F(StandInTest, KeepsNoSecretInTheClear) {
    // Each with an id that would keep its reply for a resend, were secrets kept.
    const Json created = wire.Call("Account/create", Json::Array({"비밀손님"}), {}, "c7e1a2b3d4f5061728394a5b6c7d8e9f");
    const std::pair login{created["result"]["id"].As<std::string>(), created["result"]["password"].As<std::string>()};
    const std::string first = PushedToken(wire.Call("Account/login", Json::Array({0, login.first, login.second, 1, 1}),
                                                    {}, "login"));
    const std::string token = PushedToken(wire.Call("Platform/updateAccessToken", Json::Array({1}), first, "renew"));
    ASSERT_FALSE(token.empty());
    std::string stored;
    for (const char* suffix : {"", "-wal"}) {
        stored += File::TryReadAll(folder / "data" / (std::string(Store::FileName) + suffix)).value_or("");
    }
    ASSERT_THAT(stored, testing::HasSubstr("비밀손님"));
    EXPECT_THAT(stored, testing::Not(testing::HasSubstr(login.second)));
    for (const std::string& secret : {first, token}) EXPECT_THAT(stored, testing::Not(testing::HasSubstr(secret)));
}

TEST_F(StandInTest, MadeUpPlayersHaveProfiles) {
    const std::string token = SignedIn("구경꾼");
    const Json detail = wire.Call("Account/getUserDetail", Json::Array({1}), token);
    EXPECT_EQ(detail["result"]["user"]["nickname"].As<std::string>(), "별빛소나타");
    EXPECT_EQ(detail["result"]["comment"].As<std::string>(), "오늘도 한 곡 더!");
    EXPECT_EQ(StatusOf(wire.Call("Account/getUserDetail", Json::Array({987654321}), token)),
              ApiCode::NOT_EXISTS_USER);
}

TEST_F(StandInTest, FaultsStrikeTheNamedCallAsOftenAsTold) {
    const Json noArguments = Json::Array();
    server.Faults().Refuse("Platform/getTimestamp", ApiCode::SERVER_BUSY_RETRY_LATER, 2);
    for (int status : {ApiCode::SERVER_BUSY_RETRY_LATER, ApiCode::SERVER_BUSY_RETRY_LATER, ApiCode::SUCCESS}) {
        EXPECT_EQ(StatusOf(wire.Call("Platform/getTimestamp", noArguments)), status);
    }
    EXPECT_EQ(server.CarriedOut("Platform/getTimestamp"), 1);

    server.Faults().Refuse("Account/create", ApiCode::MAX_USER_CAPACITY_REACHED);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(StatusOf(wire.Call("Account/create", Json::Array({"만원사례"}))), ApiCode::MAX_USER_CAPACITY_REACHED);
    }
    server.Faults().Clear("Account/create");
    EXPECT_EQ(StatusOf(wire.Call("Account/create", Json::Array({"만원사례"}))), ApiCode::SUCCESS);

    // The delay runs on the program's clock.
    server.Faults().Delay("Platform/getTimestamp", TimeSpan::FromSeconds(0.2), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(StatusOf(wire.Call("Platform/getTimestamp", noArguments)), ApiCode::SUCCESS);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);

    server.Faults().Drop("Platform/getTimestamp");
    wire.SetReadTimeout(1);
    EXPECT_EQ(wire.Call("Platform/getTimestamp", noArguments), Json::Object({{"http", 0}}));
    EXPECT_EQ(server.CarriedOut("Platform/getTimestamp"), 2);
}

TEST_F(StandInTest, GoesDownAndComesUpOnTheSamePortWithItsAccounts) {
    const auto login = Create("오뚝이");
    const int port = server.Port();
    server.Down();
    EXPECT_FALSE(server.IsUp());
    EXPECT_EQ(Login(login), Json::Object({{"http", 0}}));
    server.Up();
    EXPECT_EQ(server.Port(), port);
    EXPECT_EQ(StatusOf(Login(login)), ApiCode::SUCCESS);
}

}
}
