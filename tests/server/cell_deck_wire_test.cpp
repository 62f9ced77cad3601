#include <gtest/gtest.h>

#include "net/api_code.h"
#include "runtime/system/program_folder.h"
#include "server/stand_in.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

/// The stand-in's cell calls on the wire, on the sample content that the build packs.
class CellDeckWireTest : public EngineTest {
protected:
    std::string SignedIn(WireClient& wire) {
        const Json created = wire.Call("Account/create", Json::Array({"셀선수"}));
        const Json login = wire.Call("Account/login", Json::Array({0, created["result"]["id"].As<std::string>(),
                                                                   created["result"]["password"].As<std::string>(), 1,
                                                                   1}));
        return PushedToken(login);
    }

    static int StatusOf(const Json& reply) { return reply["status"].As<int>(); }

    const std::filesystem::path folder = TempFolder();
    const StandIn::Options options{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"};
};

TEST_F(CellDeckWireTest, RefusesArgumentsThatNameNothingAndCallsWithoutAToken) {
    StandIn server(options);
    WireClient wire{server.Address()};
    const std::string token = SignedIn(wire);
    struct Case {
        const char* call;
        Json arguments;
        int status;
    };
    const Case cases[] = {
        {"CellDeck/equip", Json::Array({0, 0, 200001}), ApiCode::BAD_REQUEST},  // slot 0 is no slot
        {"CellDeck/equip", Json::Array({0, 5, 200001}), ApiCode::BAD_REQUEST},
        {"CellDeck/equip", Json::Array({-1, 1, 200001}), ApiCode::BAD_REQUEST}, // nor is deck -1
        {"CellDeck/equip", Json::Array({0, 1}), ApiCode::BAD_REQUEST},
        {"CellDeck/swap", Json::Array({0, 1, 9}), ApiCode::BAD_REQUEST},
        {"CellDeck/swap", Json::Array({2, 1, 2}), ApiCode::NOT_EXISTS_CELL}, // a deck that was never made
        {"CellDeck/fusion", Json::Array({Json::Array({200001})}), ApiCode::ILLEGAL_FUSION_CELL_COUNT_POLICY},
        {"CellDeck/upgrade", Json::Array({999}), ApiCode::NOT_EXISTS_CELL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusOf(wire.Call(c.call, c.arguments, token)), c.status) << c.call << c.arguments.ToString();
    }
    EXPECT_EQ(StatusOf(wire.Call("CellDeck/getCells")), ApiCode::INVALID_ACCESS_TOKEN);
}

TEST_F(CellDeckWireTest, HoldingsAndDecksOutliveTheStandIn) {
    std::string token;
    Json before;
    {
        StandIn server(options);
        WireClient wire{server.Address()};
        token = SignedIn(wire);
        ASSERT_EQ(StatusOf(wire.Call("CellDeck/upgrade", Json::Array({200002}), token)), ApiCode::SUCCESS);
        ASSERT_EQ(StatusOf(wire.Call("CellDeck/equip", Json::Array({0, 3, 200002}), token)), ApiCode::SUCCESS);
        before = Json::Array({wire.Call("CellDeck/getCells", Json::Array(), token)["result"],
                              wire.Call("CellDeck/getDecks", Json::Array(), token)["result"]});
    }
    StandIn again(options);
    WireClient wire{again.Address()};
    const Json after = Json::Array({wire.Call("CellDeck/getCells", Json::Array(), token)["result"],
                                    wire.Call("CellDeck/getDecks", Json::Array(), token)["result"]});
    EXPECT_EQ(after.ToString(), before.ToString());
    EXPECT_EQ(after[0].Count(), 6);
}

}
}
