#include "server/list_bounds.h"

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "net/api_code.h"
#include "runtime/system/program_folder.h"
#include "server/chat/chat_service.h"
#include "server/stand_in.h"
#include "server/store/store.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using namespace std::chrono_literals;

/// The calls that take lists, on the wire, against the stand-in on the sample content that the build packs.
class ListBoundsTest : public EngineTest {
protected:
    /// A new player who founds a club, and a chat session of theirs in it.
    void SetUp() override {
        // The order matters: founding the club needs the token from signing up, and connecting to
        // chat needs the chat access token that getMyUser returns.
        token = SignUp(wire, "목록대장");
        const Json club = wire.Call("Community/create", Json::Array({"목록클럽", 3, "소개", 0, 1}), token)["result"];
        url = club["chatUrl"].As<std::string>();
        const Json member = wire.Call("Community/getMyUser", Json::Array(), token)["result"];
        const Json connected = Chat("connect", Json::Object({{"userId", "production-" + std::to_string(PlayerId())},
                                                             {"accessToken", member["chatAccessToken"]}}));
        session = connected["session"].As<std::string>();
    }

    // Reads the id straight from the server's store by nickname, so it works only after SignUp has
    // stored the player.
    int64_t PlayerId() {
        return server.Store().InTransaction([](Database& database) {
            Statement row = database.Prepare("SELECT id FROM users WHERE nickname = ?");
            row.Bind(1, "목록대장").Step();
            return row.Integer(0);
        });
    }

    // Sends the session header only once SetUp has filled the session, so the connect call itself
    // goes without one. When no HTTP reply arrives, the result is a default Json.
    Json Chat(const std::string& action, const Json& body) {
        httplib::Headers headers;
        if (!session.empty()) headers.emplace(ChatService::SessionHeader, session);
        const auto reply = chat.Post("/chat/" + action, headers, body.ToString(), "application/json");
        return reply ? Json::Parse(reply->body) : Json();
    }

    /// The made-up players' ids, as many as asked for.
    List<int64_t> PlayerIds(int count) {
        return server.Store().InTransaction([count](Database& database) {
            Statement rows = database.Prepare("SELECT id FROM users ORDER BY id LIMIT ?");
            // LIMIT only caps the count: with fewer users in the table the list comes back shorter
            // than asked.
            rows.Bind(1, int64_t{count});
            List<int64_t> ids;
            while (rows.Step()) ids.Add(rows.Integer(0));
            return ids;
        });
    }

    // Members are built in this order and destroyed in reverse: the server needs the folder, and
    // both clients need the server's address.
    const std::filesystem::path folder = TempFolder();
    StandIn server{{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"}};
    WireClient wire{server.Address()};
    httplib::Client chat{server.Address()};
    std::string token, url, session;
};

// Builds the key used in the request table from the call and the list's place, which is either an
// argument index or a field name. Index 7 of Community/search gives "Community/search 7".
std::string NameOf(const ListBound& bound) {
    const std::string place = std::holds_alternative<int>(bound.place) ? std::to_string(std::get<int>(bound.place))
                                                                       : std::string(std::get<1>(bound.place));
    return std::string(bound.call) + " " + place;
}

TEST_F(ListBoundsTest, EveryListIsTakenUpToItsBoundAndALongerOneIsRefusedAsABadArgument) {
    // Each list in the place of the game's own, among arguments that the game sends.
    const std::map<std::string, std::function<Json(const Json&)>> requests = {
        {"Stage/getScores 0", [](const Json& list) { return Json::Array({list}); }},
        {"Stage/getStageStatus 0", [](const Json& list) { return Json::Array({list}); }},
        {"CellDeck/fusion 0", [](const Json& list) { return Json::Array({list}); }},
        {"Dressroom/equip 1", [](const Json& list) { return Json::Array({0, list}); }},
        {"Community/getMembersStatistics 0", [](const Json& list) { return Json::Array({list}); }},
        {"Community/search 7", [](const Json& list) { return Json::Array({0, 20, "", 0, 0, 0, 0, list, nullptr}); }},
        {"Community/search 8", [](const Json& list) { return Json::Array({0, 20, "", 0, 0, 0, 0, nullptr, list}); }},
        {"Chat/metadata keys", [this](const Json& list) { return Json::Object({{"url", url}, {"keys", list}}); }},
    };
    // Whether a request with a list of that length was refused as a bad argument.
    const auto refused = [&](const ListBound& bound, int length) {
        // Chat lists hold distinct strings k0, k1, k2; the others repeat 0, 1, 2, so a list of
        // more than three entries contains duplicates and its length alone decides.
        Json list = Json::Array();
        for (int index = 0; index < length; ++index) {
            list.Add(bound.call.starts_with("Chat/") ? Json("k" + std::to_string(index)) : Json(index % 3));
        }
        const Json request = requests.at(NameOf(bound))(list);
        // Chat reports a refusal as an error object with a code, while the other calls put it in
        // the status. Dropping the first five characters removes "Chat/", which the helper adds to
        // the path itself.
        if (bound.call.starts_with("Chat/")) {
            const Json reply = Chat(std::string(bound.call.substr(5)), request);
            return reply.Has("error") && reply["error"]["code"] == Json(ChatService::BadRequest);
        }
        return wire.Call(std::string(bound.call), request, token)["status"] == Json(ApiCode::BAD_REQUEST);
    };
    for (const ListBound& bound : ListBound::All()) {
        // A bound without a request stops the test here by name, before the lookup in the lambda
        // could throw.
        ASSERT_TRUE(requests.contains(NameOf(bound))) << NameOf(bound) << " needs a request here";
        const int most = bound.most(server.Rules());
        ASSERT_GT(most, 0) << NameOf(bound);
        // Accepted means only that the answer is not a bad argument; another error would still
        // pass. With a bound of 60, 60 entries must get through and 61 must not.
        EXPECT_FALSE(refused(bound, most)) << NameOf(bound) << " " << most;
        EXPECT_TRUE(refused(bound, most + 1)) << NameOf(bound) << " " << most;
    }
}

TEST_F(ListBoundsTest, ALongListIsRefusedBeforeTheTokenIsLookedAt) {
    // The sample's clubs take 30 members, and as many applications.
    const int most = 2 * 30;
    Json ids = Json::Array();
    for (int index = 0; index < 100'000; ++index) ids.Add(index);
    // No token is sent, so a bad argument rather than an invalid token shows that the length is
    // judged first.
    EXPECT_EQ(wire.Call("Community/getMembersStatistics", Json::Array({ids}))["status"], Json(ApiCode::BAD_REQUEST));
    Json fits = Json::Array();
    for (const int64_t id : PlayerIds(most)) fits.Add(id);
    EXPECT_EQ(wire.Call("Community/getMembersStatistics", Json::Array({fits}))["status"],
              Json(ApiCode::INVALID_ACCESS_TOKEN));
    // The same ids with a token give one result per id, so at least 60 users must exist.
    const Json answered = wire.Call("Community/getMembersStatistics", Json::Array({fits}), token);
    EXPECT_EQ(answered["result"].Count(), most) << answered.ToString().substr(0, 200);
}

TEST_F(ListBoundsTest, AnOrdinaryCallIsAnsweredAtOnceBesideEightClientsThatSendTheLongestListInALoop) {
    const ListBound& members = *std::ranges::find(ListBound::All(), "Community/getMembersStatistics", &ListBound::call);
    Json longest = Json::Array();
    for (const int64_t id : PlayerIds(members.most(server.Rules()))) longest.Add(id);
    Json tooLong = Json::Array();
    for (int index = 0; index < 100'000; ++index) tooLong.Add(index);

    for (const Json* list : {&longest, &tooLong}) {
        // Encoded once and shared by reference, so the clients spend their time sending rather
        // than encoding.
        const std::string body = Core::Web::WireFormat::EncodeParams(Json::Array({*list}));
        // Declared before the threads, so that it outlives them: leaving the scope joins the
        // clients first.
        std::atomic<int> sent = 0;
        std::vector<std::jthread> clients;
        for (int client = 0; client < 8; ++client) {
            clients.emplace_back([&](const std::stop_token& stop) {
                WireClient own(server.Address());
                // Each client stops after ten seconds or 2000 posts even if nobody asks it to.
                const auto until = std::chrono::steady_clock::now() + 10s;
                for (int round = 0; round < 2000 && !stop.stop_requested() && std::chrono::steady_clock::now() < until;
                     ++round) {
                    own.Post("Community/getMembersStatistics", body, token);
                    ++sent;
                }
            });
        }
        while (sent < 8) std::this_thread::sleep_for(10ms);
        std::vector<std::chrono::steady_clock::duration> waits;
        for (int round = 0; round < 10; ++round) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(wire.Call("Platform/getTimestamp")["status"], Json(ApiCode::SUCCESS));
            waits.push_back(std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_for(50ms);
        }
        // All are asked to stop before clear() joins them, so they wind down together instead of
        // one after another.
        for (std::jthread& client : clients) client.request_stop();
        clients.clear();
        // A starved call waits every time; one slow round on a machine busy with other tests is no fault.
        std::ranges::sort(waits);
        // Of ten sorted waits this is the sixth, so up to four may take a second or longer,
        // provided the slowest stays under five.
        EXPECT_LT(waits[waits.size() / 2], 1s) << list->Count() << " ids";
        EXPECT_LT(waits.back(), 5s) << list->Count() << " ids";
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(waits.back()).count();
        RecordProperty(list == &longest ? "slowestBesideTheLongestMs" : "slowestBesideTooLongMs",
                       static_cast<int>(milliseconds));
    }
}

}
}
