/*
 * Runs the network check, and the game clock that it sets, against a server inside the test. A
 * check reads the manifest, makes a test call to the API address named there, and leaves its
 * outcome in NetStat, NetTime and ExceptHandler. These services are shared by the whole process,
 * so the fixture opens NetStat before a test and closes it afterwards. Answers must be set on the
 * server before the call that fetches them. The clock tests sync through NetTime directly, without
 * running a check.
 */
#include "net/net_stat.h"

#include "content/files/cdn_server_check.h"
#include "core/app/versions.h"
#include "core/events/global_event_manager.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "engine/preferences.h"
#include "engine/scene/scene.h"
#include "runtime/text/strings.h"
#include "tests/net/net_fixture.h"
#include "widgets/toolkit/tools/environment_variables_editor.h"

namespace Program::Core {
namespace {

using Web::Loopback;
using ServerState = ApiServerInfo::State;

// CheckWith puts the server's address in place of API. The capitals and the empty entry in cdns
// show how the list is cleaned.
constexpr const char* Healthy = R"({"api":"API","cdn":"API/cdn","ws":"ws://x","cdns":["CDN-A","","cdn-b"]})";

/// The network services as the game opens them, with the manifest and the server on loopback.
class NetworkCheck : public Web::NetTest {
protected:
    NetworkCheck() {
        HttpClient::Close();
        Model::Service::Versions::Open();
        Model::Service::Versions::SetManifestBaseUrl(server.Address());
        NetStat::Open();
        server.Set("Platform/getTimestamp", {R"({"status":100,"result":1710471600000})"});
    }
    ~NetworkCheck() override { NetStat::Close(); }

    // Returns once the check is over, whether it succeeded or failed, so the caller has to look at
    // the outcome. It may be called again without Stop.
    void CheckWith(const std::string& manifest) {
        server.Set("manifest", {Replace(manifest, "API", server.Address())});
        NetStat::Start();
        EXPECT_TRUE(StepUntil(&NetStat::IsDone));
    }
};

TEST_F(NetworkCheck, FindsTheServersAndSetsTheClock) {
    CheckWith(Healthy);
    EXPECT_TRUE(NetStat::IsAvailable());
    EXPECT_EQ(HttpClient::ApiAddress(), server.Address());
    EXPECT_EQ(NetStat::GetApiServerInfo().GetCode(), 100);
    EXPECT_TRUE(NetTime::IsSynced());
    // 1710471600000 ms after the Unix epoch is 03:00 UTC on 15 March 2024; game time is nine hours
    // ahead, hence noon.
    EXPECT_EQ(NetTime::Time(), DateTime(2024, 3, 15, 12, 0, 0));
    EXPECT_TRUE(ExceptHandler::Enabled());

    const NetManifest manifest = NetStat::GetManifest();
    // Names are stored in lower case and the empty entry is dropped. The lookup ignores case too,
    // so CDN-a is known and cdn-c is not.
    EXPECT_EQ(manifest.GetCdnServers(), (List<std::string>{"cdn-a", "cdn-b"}));
    EXPECT_EQ(manifest.GetWsApi(), "ws://x");
    const auto invalid = [&](const char* name) { return manifest.IsInvalidCdnServer(name); };
    EXPECT_EQ((List{"CDN-a", "cdn-b", "cdn-c"}.Map(invalid)), (List<bool>{false, false, true}));

    NetStat::Stop();
    EXPECT_FALSE(NetStat::IsDone());
    EXPECT_EQ(HttpClient::ApiAddress(), "");
}

TEST_F(NetworkCheck, TheContentServersAreCheckedAgainstTheManifestOnlyWhileTheCheckHoldsIt) {
    using Extension::Lumo3D::Cdn::CdnServerCheck;
    const auto accepted = [](const char* server) {
        return CdnServerCheck::OnCheckHeader("http://cdn/file",
                                             "HTTP/1.1 200 OK\r\nServer: " + std::string(server) + "\r\n");
    };
    CheckWith(Healthy);
    EXPECT_TRUE(accepted("cdn-b"));
    EXPECT_FALSE(accepted("cdn-c"));
    // A soft restart closes the check and opens it again; until it has read the manifest anew, no server is refused.
    NetStat::Close();
    EXPECT_TRUE(accepted("cdn-c"));
    NetStat::Open();
    EXPECT_TRUE(accepted("cdn-c"));
    CheckWith(Healthy);
    EXPECT_FALSE(accepted("cdn-c"));
    NetStat::Stop();
    EXPECT_TRUE(accepted("cdn-c"));
}

TEST_F(NetworkCheck, ABuildWithoutAManifestAsksTheDeveloperForIt) {
    using Extension::Lumo3D::UI::EnvironmentVariablesEditor;
    Model::Service::Versions::SetManifestBaseUrl("");
    // Set by hand, because CheckWith would wait for an end that cannot come before the editor is
    // confirmed.
    server.Set("manifest", {Replace(Healthy, "API", server.Address())});
    NetStat::Start();
    Step();
    const auto editor = Engine::Scenes::Roots().Find([](const Handle<Engine::Node>& root) {
        return root->Name() == "EnvironmentVariablesEditor";
    })->GetComponent<EnvironmentVariablesEditor>();
    EXPECT_EQ(editor->GetValue("manifest"), "http://");
    Step(5);
    EXPECT_FALSE(NetStat::IsDone());

    editor->TypeValue(editor->FindIndex("manifest"), server.Address());
    editor->PressConfirm();
    EXPECT_TRUE(StepUntil(&NetStat::IsDone));
    EXPECT_TRUE(NetStat::IsAvailable());
    EXPECT_EQ(Engine::Preferences::GetString("network.manifest"), server.Address());
}

// The first two cases end at the manifest, so the code stays -1. The other three have a good
// manifest and fail on the test call: -203 and -201 are its status, while a 503 gives the client's
// own ERROR_HTTP with the status line as the error.
TEST_F(NetworkCheck, TellsWhatWentWrong) {
    const struct {
        std::string manifest;
        Loopback::Answer testCall;
        ServerState state;
        int32_t code;
        std::string error;
    } cases[] = {
        {R"({"api":"API","not":"{\"L\":1,\"P\":[\"15:00\"]}"})", {}, ServerState::Maintenance, -1, "MAINTENANCE"},
        {"<html>", {}, ServerState::Failed, -1, "INVALID_MANIFEST"},
        {Healthy, {R"({"status":-203})"}, ServerState::Updated, -203, "UPDATED"},
        {Healthy, {R"({"status":-201})"}, ServerState::Error, -201, "API_ERROR"},
        {Healthy, {"", 503}, ServerState::Failed, HttpClient::ERROR_HTTP, "HTTP/1.1 503 Service Unavailable"},
    };
    for (const auto& [manifest, testCall, state, code, error] : cases) {
        server.Set("Platform/getTimestamp", testCall);
        CheckWith(manifest);
        const ApiServerInfo info = NetStat::GetApiServerInfo();
        EXPECT_EQ(info.GetState(), state) << manifest;
        EXPECT_EQ(info.GetCode(), code) << manifest;
        EXPECT_EQ(info.GetError(), error) << manifest;
        EXPECT_FALSE(NetStat::IsAvailable());
        EXPECT_TRUE(ExceptHandler::Enabled());
    }
    TakeLog("NETSTAT_TESTCALL_ERROR");
    EXPECT_EQ(NetStat::GetManifest().GetMaintenance(), nullptr);

    // The notice is JSON inside a JSON string: its L arrives as localeId and its P as args.
    CheckWith(cases[0].manifest);
    const auto maintenance = NetStat::GetManifest().GetMaintenance();
    ASSERT_TRUE(maintenance);
    EXPECT_EQ(maintenance->localeId, 1);
    EXPECT_EQ(maintenance->args, (List<Json>{"15:00"}));
}

// A plain string counts as a list of one. Without cdns no name is refused, and the second check
// shows that the first one's list does not linger.
TEST_F(NetworkCheck, ASingleServerNameIsLowerCasedToo) {
    CheckWith(R"({"api":"API","cdns":"CDN-A"})");
    EXPECT_EQ(NetStat::GetManifest().GetCdnServers(), (List<std::string>{"cdn-a"}));
    EXPECT_FALSE(NetStat::GetManifest().IsInvalidCdnServer("Cdn-A"));
    CheckWith(R"({"api":"API"})");
    EXPECT_FALSE(NetStat::GetManifest().IsInvalidCdnServer("anything"));
}

TEST_F(NetworkCheck, ATestCallWithoutAnAnswerIsDroppedAfterThirtySeconds) {
    server.Set("Platform/getTimestamp", {.held = true});
    server.Set("manifest", {Replace(Healthy, "API", server.Address())});
    NetStat::Start();
    EXPECT_TRUE(StepUntil([] { return NetStat::GetState() == NetStat::State::CheckApiServer; }));
    // Virtual time, so nothing really waits: 29 s is short of the 30 s limit, and 29 + 1.5 = 30.5
    // s is past it.
    Advance(29);
    EXPECT_FALSE(NetStat::IsDone());
    Advance(1.5f);
    EXPECT_TRUE(NetStat::IsDone());
    EXPECT_EQ(NetStat::GetApiServerInfo().GetCode(), HttpClient::ERROR_TIMEOUT_AND_DISPOSE);
    EXPECT_EQ(TakeLog("NETSTAT_TESTCALL_ERROR"), 1);
}

/// The game clock, synchronised to a server time of the test's choosing.
class GameClock : public NetworkCheck {
protected:
    // The API address is set directly because no check runs here to supply it. Advance then calls
    // NetStat::Update before each frame.
    GameClock() {
        HttpClient::SetApiAddress(server.Address());
        eachFrame = &NetStat::Update;
        GlobalEventManager::Open();
        GlobalEventManager::Regist(GlobalEvents::Category::System, GlobalEvents::SystemType::DayPassed,
                                   [days = days](const auto&) { ++*days; });
    }
    ~GameClock() override { GlobalEventManager::Close(); }

    // The epoch reads 09:00 on 1 January 1970 in game time and is subtracted as such, so noon on
    // 15 March 2024 becomes 1710471600000. Finish waits for the reply, so a readable time is in
    // force on return.
    void SyncTo(DateTime gameTime) {
        const int64_t ms = (gameTime - DateTime(1970, 1, 1, 9)).Ticks() / TimeSpan::TicksPerMillisecond;
        server.Set("Platform/getTimestamp", {R"({"status":100,"result":)" + std::to_string(ms) + "}"});
        Finish(NetTime::Resync({}));
    }

    std::shared_ptr<int> days = std::make_shared<int>(0);
};

TEST_F(GameClock, ReadsNothingBeforeItsFirstSynchronisation) {
    EXPECT_EQ(NetTime::Time(), DateTime::MinValue);
    EXPECT_EQ(NetTime::TimeMs(), -1);
    EXPECT_EQ(NetTime::Day(), 0);
    EXPECT_EQ(NetTime::DayOfMonth(), 0);
    EXPECT_EQ(NetTime::ToUtcMs(0), 0);
}

// Midnight passes 1 s after the sync, yet the event is still absent at 30.1 s and must have come
// once by 61.1 s. The second evening covers the day number falling from 31 to 1, and the jump to
// it adds no event of its own.
TEST_F(GameClock, RaisesEachNewDayAMinuteLaterAtMostAlsoAtTheTurnOfAMonth) {
    for (const DateTime evening : {DateTime(2024, 3, 14, 23, 59, 59), DateTime(2024, 3, 31, 23, 59, 59)}) {
        *days = 0;
        SyncTo(evening);
        Advance(1.1f);
        EXPECT_EQ(*days, 0);
        Advance(29);
        EXPECT_EQ(*days, 0);
        Advance(31);
        EXPECT_EQ(*days, 1) << evening.ToString("yyyy-MM-dd");
    }
}

// A resync makes the time unknown at once, but days are still counted from the earlier sync: 1 s
// to midnight plus a minute at most is 61 s, so 62 s is enough.
TEST_F(GameClock, KeepsCountingDuringAResync) {
    SyncTo(DateTime(2024, 3, 14, 23, 59, 59));
    // Held until the test ends; the late answer is a readable time, so that it leaves nothing in the log.
    const int64_t ms = (DateTime(2024, 3, 15, 0, 1) - DateTime(1970, 1, 1, 9)).Ticks() / TimeSpan::TicksPerMillisecond;
    server.Set("Platform/getTimestamp", {.body = R"({"status":100,"result":)" + std::to_string(ms) + "}", .held = true});
    NetTime::Resync({}, 0);
    EXPECT_EQ(NetTime::Time(), DateTime::MinValue);
    Advance(62);
    EXPECT_EQ(*days, 1);
    EXPECT_FALSE(NetTime::IsSynced());
}


// Each round syncs first, to prove that an unreadable result takes away a known time. The first
// large number is one above the top of int64_t; the second is its lowest value, which fits the
// type but is no usable time.
TEST_F(GameClock, AServerTimeThatCannotBeReadLeavesTheClockUnknown) {
    for (const std::string result : {"null", "\"soon\"", "[1]", "{}", "9223372036854775808", "-9223372036854775808"}) {
        SyncTo(DateTime(2024, 3, 14, 12));
        ASSERT_TRUE(NetTime::IsSynced());
        server.Set("Platform/getTimestamp", {R"({"status":100,"result":)" + result + "}"});
        // As the network check's own call: the failure comes back here rather than as a dialog.
        Finish(NetTime::Resync({})->SetExternalOption(ExceptHandler::FLAG_IGNORE));
        EXPECT_FALSE(NetTime::IsSynced()) << result;
        EXPECT_EQ(NetTime::Time(), DateTime::MinValue) << result;
        EXPECT_EQ(NetTime::TimeMs(), -1) << result;
    }
    EXPECT_EQ(TakeLog("HTTP:RESULT:UNREADABLE:Platform/getTimestamp"), 6);
}

}
}
