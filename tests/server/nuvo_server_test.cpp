#include <gmock/gmock.h>

#include "net/api_code.h"
#include "net/transport/wire_format.h"
#include "runtime/format.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/text/regex.h"
#include "runtime/text/strings.h"
#include "server/http_server.h"
#include "tests/server/call_flood.h"
#include "tests/server/quiet_flood.h"
#include "tests/server/raw_request.h"
#include "tests/server/wire_client.h"
#include "tests/support/process.h"

namespace Program::Server {
namespace {

/// The real nuvo-server program, on a data folder of the test's own.
class NuvoServerTest : public testing::Test {
protected:
    /// `before` runs the program, as `prlimit` does.
    std::unique_ptr<Process> Start(const std::string& name, int port = 0, std::vector<std::string> before = {}) {
        before.insert(before.end(), {ProgramFolder() / "nuvo-server", "--port", std::to_string(port), "--data-dir",
                                     folder.Path() / "data", "--content", folder.Path() / "content"});
        return std::make_unique<Process>(std::move(before), folder.Path() / name);
    }

    std::string Output(const std::string& name) const {
        return File::TryReadAll(folder.Path() / name).value_or("");
    }

    /// The address that the program says it listens on.
    std::string AddressOf(const std::string& name) const {
        const Regex ready(R"(listening on (http://127\.0\.0\.1:\d+)\n)");
        std::optional<Regex::Match> match;
        EXPECT_TRUE(Eventually([&] { return bool(match = ready.Find(Output(name))); })) << Output(name);
        return match ? match->groups[1] : "";
    }

    TemporaryFolder folder;
};

TEST_F(NuvoServerTest, AnAccountSurvivesTheProgramBeingKilled) {
    File::WriteAtomic(folder.Path() / "content/data/loc.ko.json", "{}");
    std::unique_ptr<Process> first = Start("first");
    WireClient before(AddressOf("first"));
    const Json created = before.Call("Account/create", Json::Array({"불사조"}));
    ASSERT_EQ(created["status"], Json(ApiCode::SUCCESS));
    const Json& login = created["result"];
    EXPECT_EQ(before.Get("/content/data/loc.ko.json"), std::pair(200, std::string("{}")));
    EXPECT_EQ(first->Stop(SIGKILL), -1);

    std::unique_ptr<Process> second = Start("second");
    WireClient after(AddressOf("second"));
    const Json signedIn = after.Call("Account/login", Json::Array({0, login["id"], login["password"], 1, 1}));
    EXPECT_EQ(signedIn["status"], Json(ApiCode::SUCCESS));
    EXPECT_EQ(signedIn["result"]["nickname"], Json("불사조"));

    // A port that is taken is a clear failure, not a second server on another one.
    const int port = std::stoi(Split(AddressOf("second"), ':').Last());
    EXPECT_EQ(Start("third", port)->Wait(), 1);
    EXPECT_THAT(Output("third"), testing::HasSubstr("cannot listen on port"));
    EXPECT_EQ(second->Stop(), 0);
}

// A store that cannot be read stops the program with the file's name and the reason, and is kept for whoever can mend
// it: neither a new store over it nor a half-done one beside it.
TEST_F(NuvoServerTest, ADamagedStoreIsAClearErrorAndIsLeftAsItIs) {
    File::WriteAtomic(folder.Path() / "content/data/loc.ko.json", "{}");
    std::unique_ptr<Process> first = Start("first");
    WireClient client(AddressOf("first"));
    ASSERT_EQ(client.Call("Account/create", Json::Array({"금간항아리"}))["status"], Json(ApiCode::SUCCESS));
    EXPECT_EQ(first->Stop(), 0);
    const std::filesystem::path store = folder.Path() / "data/stand-in.sqlite";
    const std::string whole = File::ReadAll(store);

    const std::pair<std::string, std::string> damages[] = {
        {"noise", std::string(whole.size(), '\x5a')},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"a damaged header", "SQLite format 3" + std::string(whole.size() - 15, '\0')},
    };
    for (const auto& [name, damaged] : damages) {
        File::WriteAtomic(store, damaged);
        std::unique_ptr<Process> again = Start(name);
        EXPECT_EQ(again->Wait(), 1) << name << ": " << Output(name);
        EXPECT_THAT(Output(name), testing::HasSubstr("stand-in.sqlite")) << name;
        EXPECT_EQ(File::ReadAll(store), damaged) << name;
        EXPECT_THAT(Output(name), testing::Not(testing::HasSubstr("listening on"))) << name;
    }
}

// A write past the process's file-size limit fails its call, as on a full disk, and the program answers on.
TEST_F(NuvoServerTest, AWritePastTheFileSizeLimitFailsItsCallAndTheProgramGoesOn) {
    File::WriteAtomic(folder.Path() / "content/data/loc.ko.json", "{}");
    std::unique_ptr<Process> first = Start("first");
    AddressOf("first");
    EXPECT_EQ(first->Stop(), 0);
    // Room for the store as the program made it, and for little more.
    uintmax_t largest = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.Path() / "data")) {
        largest = std::max(largest, file.file_size());
    }
    std::unique_ptr<Process> limited =
        Start("limited", 0, {"prlimit", "--fsize=" + std::to_string(largest + 256 * 1024), "--"});
    WireClient client(AddressOf("limited"));
    int created = 0;
    Json failed;
    while (created < 2000) {
        const Json reply = client.Call("Account/create", Json::Array({"가득" + std::to_string(created)}));
        if (reply["status"] != Json(ApiCode::SUCCESS)) {
            failed = reply;
            break;
        }
        ++created;
    }
    ASSERT_FALSE(failed.IsNull()) << created << " accounts fitted";
    EXPECT_FALSE(failed == Json::Object({{"http", 0}})) << "the program went without an answer after " << created;
    EXPECT_EQ(client.Call("Platform/getTimestamp")["status"], Json(ApiCode::SUCCESS));
    EXPECT_EQ(limited->Stop(), 0) << Output("limited");
    RecordProperty("accountsBeforeTheLimit", created);
}

// Clients that open connections as fast as they can and send nothing, many more than the program reads at once, make
// it let go of the quiet ones and of no call that has arrived. Calls go on until the flood has opened more than the
// program reads at once beside them, however long the machine takes, and every one of them is answered.
TEST_F(NuvoServerTest, AnswersEveryCallBesideFourClientsFloodingItWithConnectionsThatSendNothing) {
    const size_t mostReading = HttpServer::Options{}.mostReading;
    if (!QuietFlood::RaiseFileLimit(2 * mostReading)) {
        GTEST_SKIP() << "the flood needs a limit of open files that this process may not raise to";
    }
    File::WriteAtomic(folder.Path() / "content/data/loc.ko.json", "{}");
    std::unique_ptr<Process> program = Start("flooded");
    const int port = std::stoi(Split(AddressOf("flooded"), ':').Last());
    const QuietFlood flood(port, 4, mostReading / 2);
    ASSERT_TRUE(Eventually([&] { return flood.Opened() >= 2 * mostReading; }));

    const size_t floodedBefore = flood.Opened();
    int calls = 0;
    int answered = 0;
    const bool isFloodedBeside = Eventually([&] {
        for (int call = 0; call < 10; ++call, ++calls) {
            const std::string answer = RawExchange(
                port, "POST /api/Platform/getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nW10=");
            answered += StatusOf(answer) == 200 && Json::Parse(BodyOf(answer))["status"] == Json(ApiCode::SUCCESS);
        }
        return flood.Opened() - floodedBefore > mostReading;
    });
    EXPECT_TRUE(isFloodedBeside) << "the flood opened " << flood.Opened() - floodedBefore;
    EXPECT_EQ(answered, calls);
    EXPECT_GE(calls, 10);
    RecordProperty("quietConnections", static_cast<int>(flood.Opened() - floodedBefore));
    RecordProperty("calls", calls);
    EXPECT_EQ(program->Stop(), 0);
}
/// 1,300 sign-ins kept in flight, more than the program holds, each with a login's hash to work out, from the
/// addresses given: each a client of its own, and all of them the crowd of callers that hold no token.
struct SignInFlood {
    SignInFlood(int port, WireClient& wire, int addresses) {
        const Json flooder = wire.Call("Account/create", Json::Array({Format("밀물{0}", addresses)}))["result"];
        const std::string body =
            Core::Web::WireFormat::EncodeParams(Json::Array({0, flooder["id"], flooder["password"], 1, 1}));
        const std::string request = Format(
            "POST /api/Account/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {0}\r\n\r\n{1}", body.size(), body);
        for (int address = 0; address < addresses; ++address) {
            floods.push_back(std::make_unique<CallFlood>(
                port, address == 0 ? std::string("127.0.0.1") : Format("127.0.{0}.{1}", 1 + address / 250, address % 250 + 1),
                request, 1300 / addresses));
        }
    }
    size_t Answers(int status) const {
        size_t count = 0;
        for (const auto& flood : floods) count += flood->Answers(status);
        return count;
    }
    std::vector<std::unique_ptr<CallFlood>> floods;
};

// A signed-in player's calls are answered beside 1,300 sign-ins in flight, from the player's own address or from
// many: the flood's surplus is refused and the rest served, which shows that it went on beside them. Each of the
// player's calls waits for about a turn of the calls being served, where it stood behind every call that waited.
TEST_F(NuvoServerTest, ASignedInPlayerIsAnsweredBeside1300SignInsInFlightFromAnyAddresses) {
    if (!QuietFlood::RaiseFileLimit(2000)) {
        GTEST_SKIP() << "the flood needs a limit of open files that this process may not raise to";
    }
    File::WriteAtomic(folder.Path() / "content/data/loc.ko.json", "{}");
    for (const int addresses : {1, 64}) {
        const std::string name = Format("signins{0}", addresses);
        std::unique_ptr<Process> program = Start(name);
        WireClient player(AddressOf(name));
        const int port = std::stoi(Split(AddressOf(name), ':').Last());
        const std::string token = SignUp(player, Format("썰물{0}", addresses));
        ASSERT_FALSE(token.empty());
        const SignInFlood flood(port, player, addresses);
        ASSERT_TRUE(Eventually([&] { return flood.Answers(503) > 0 && flood.Answers(200) > 0; })) << addresses;

        const size_t servedBefore = flood.Answers(200), refusedBefore = flood.Answers(503);
        int answered = 0;
        size_t mostServedMeanwhile = 0;
        std::vector<double> took;
        for (int call = 0; call < 10; ++call) {
            for (const char* method : {"Platform/getTimestamp", "Messenger/getMessages"}) {
                const size_t before = flood.Answers(200);
                const auto start = std::chrono::steady_clock::now();
                answered += player.Call(method, Json::Array(), token)["status"] == Json(ApiCode::SUCCESS);
                took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                mostServedMeanwhile = std::max(mostServedMeanwhile, flood.Answers(200) - before);
            }
        }
        EXPECT_EQ(answered, 20) << addresses;
        // The flood's calls being served when it came, the crowd's share of the threads: not the 1,024 that wait.
        EXPECT_LE(mostServedMeanwhile, 2 * HttpServer::Options{}.mostCallsOfOneClient) << addresses;
        EXPECT_GT(flood.Answers(200), servedBefore) << addresses;
        EXPECT_GT(flood.Answers(503), refusedBefore) << addresses;
        std::ranges::sort(took);
        RecordProperty(Format("floodServedDuringACall{0}", addresses), static_cast<int>(mostServedMeanwhile));
        RecordProperty(Format("medianMs{0}", addresses), static_cast<int>(took[took.size() / 2] * 1000));
        RecordProperty(Format("slowestMs{0}", addresses), static_cast<int>(took.back() * 1000));
        EXPECT_EQ(program->Stop(), 0);
    }
}

// Under a limit on address space, with 1,300 sign-ins in flight, the threads leave room for the calls: another
// player's calls are all answered, what fails is the flood's own, and nothing rolls back a transaction that never
// began.
TEST_F(NuvoServerTest, UnderALimitOnAddressSpaceOnlyTheFloodsOwnCallsFail) {
    if (!QuietFlood::RaiseFileLimit(2000)) {
        GTEST_SKIP() << "the flood needs a limit of open files that this process may not raise to";
    }
    File::WriteAtomic(folder.Path() / "content/data/loc.ko.json", "{}");
    std::unique_ptr<Process> program = Start("limited");
    WireClient player(AddressOf("limited"));
    const int port = std::stoi(Split(AddressOf("limited"), ':').Last());
    const std::string token = SignUp(player, "썰물");
    ASSERT_FALSE(token.empty());
    // What the program maps now, its sanitizer's shadow among it, and 700 MB beside it.
    const std::string status = File::ReadAll(Format("/proc/{0}/status", program->Id()));
    const Regex vmSize(R"(VmSize:\s+(\d+) kB)");
    const std::optional<Regex::Match> mapped = vmSize.Find(status);
    ASSERT_TRUE(mapped) << status;
    const uint64_t limit = (std::stoull(mapped->groups[1]) + 700 * 1024) * 1024;
    ASSERT_EQ(Process({"prlimit", "--pid", std::to_string(program->Id()), Format("--as={0}", limit)},
                      folder.Path() / "prlimit")
                  .Wait(),
              0);
    const SignInFlood flood(port, player, 1);
    ASSERT_TRUE(Eventually([&] { return flood.Answers(200) > 100; }));

    int answered = 0;
    for (int call = 0; call < 10; ++call) {
        answered += player.Call("Platform/getTimestamp", Json::Array(), token)["status"] == Json(ApiCode::SUCCESS);
        answered += player.Call("Messenger/getMessages", Json::Array(), token)["status"] == Json(ApiCode::SUCCESS);
    }
    EXPECT_EQ(answered, 20);
    EXPECT_EQ(flood.Answers(500), 0u);
    EXPECT_EQ(program->Stop(), 0);
    const std::string log = Output("limited");
    for (const char* failure : {"no transaction is active", "out of memory", "bad_alloc", "Deriving the key failed"}) {
        EXPECT_THAT(log, testing::Not(testing::HasSubstr(failure))) << failure;
    }
}

}
}
