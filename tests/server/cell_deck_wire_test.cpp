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
    // Creates an account and logs in with the id and password from the creation reply. The token
    // is taken from the login reply by PushedToken. The new account already holds cells, so the
    // tests can upgrade straight away.
    std::string SignedIn(WireClient& wire) {
        const Json created = wire.Call("Account/create", Json::Array({"셀선수"}));
        const Json login = wire.Call("Account/login", Json::Array({0, created["result"]["id"].As<std::string>(),
                                                                   created["result"]["password"].As<std::string>(), 1,
                                                                   1}));
        return PushedToken(login);
    }

    static int StatusOf(const Json& reply) { return reply["status"].As<int>(); }

    // Declared before options, whose initialiser reads it; members are initialised in the order of
    // their declaration.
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
    // All cases run on one account and each is refused, so none disturbs the next. A deck has four
    // slots, so 0 and 5 lie just outside on either side. The swap on deck 2 has valid slots and
    // fails only because the deck is missing, hence a different status.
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
    // Leaves out the token that the calls above pass.
    EXPECT_EQ(StatusOf(wire.Call("CellDeck/getCells")), ApiCode::INVALID_ACCESS_TOKEN);
}

// The inner scope ends the first server before a second one opens the same data folder. The old
// token is used again without a new login, so the sign-in has to survive as well.
TEST_F(CellDeckWireTest, HoldingsAndDecksOutliveTheStandIn) {
    std::string token;
    Json before;
    {
        StandIn server(options);
        WireClient wire{server.Address()};
        token = SignedIn(wire);
        // The upgrade alters the holdings and the equip alters a deck, so both lists differ from a
        // new account's when they are recorded.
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
    // Two failed replies could also compare equal, so the count shows that real holdings came
    // back: the six cells that a new account starts with.
    EXPECT_EQ(after[0].Count(), 6);
}

TEST_F(CellDeckWireTest, EveryChangeOfGoldAndCellsIsPushedAsAnItemTransaction) {
    StandIn server(options);
    WireClient wire{server.Address()};
    const std::string token = SignedIn(wire);
    // The records of the reply's item transactions: tag, item, quantity, and whether it names a holding.
    const auto pushed = [](const Json& reply) {
        List<std::tuple<int, int64_t, int, bool>> records;
        for (const Json& spm : reply["spms"].Items()) {
            // A reply can carry other kinds of push; only those with action 1 are read as item
            // transactions here.
            if (spm["action"].As<int>() != 1) continue;
            for (const Json& record : spm["params"].Items()) {
                records.Add({record["tag"].As<int>(), record["itemId"].As<int64_t>(), record["quantity"].As<int>(),
                             !record["itemObjId"].IsNull()});
            }
        }
        return records;
    };
    // The upgrade's copies are not announced: the client takes them off itself.
    const Json upgraded = wire.Call("CellDeck/upgrade", Json::Array({200002}), token);
    ASSERT_EQ(StatusOf(upgraded), ApiCode::SUCCESS);
    EXPECT_EQ(pushed(upgraded), (List<std::tuple<int, int64_t, int, bool>>{{1, 1, -100, false}}));

    // Possible after the upgrade because 200002 started with two copies and one is left.
    const Json fused = wire.Call("CellDeck/fusion", Json::Array({Json::Array({200001, 200002})}), token);
    ASSERT_EQ(StatusOf(fused), ApiCode::SUCCESS);
    const auto records = pushed(fused);
    ASSERT_EQ(records.Count(), 2);
    // The payment comes first and the cell gained second; the lookup by index below relies on this
    // order.
    EXPECT_EQ(records[0], (std::tuple<int, int64_t, int, bool>{23, 1, -200, false}));
    const auto& [tag, item, quantity, named] = records[1];
    EXPECT_EQ(tag, 24);
    EXPECT_EQ(quantity, 1);
    EXPECT_TRUE(named);
    // The cell is the item of its own code, held under the id that the transaction names.
    int64_t namedId = 0;
    for (const Json& spm : fused["spms"].Items()) {
        if (spm["action"].As<int>() == 1) namedId = spm["params"][1]["itemObjId"].As<int64_t>();
    }
    // Fetched anew after the fusion, so the pushed id is checked against what the server now lists
    // for that cell.
    const Json holdings = wire.Call("CellDeck/getCells", Json::Array(), token);
    int64_t held = -1;
    for (const Json& holding : holdings["result"].Items()) {
        if (holding["cellId"].As<int64_t>() == item) held = holding["objectId"].As<int64_t>();
    }
    EXPECT_EQ(held, namedId) << item;
}

}
}
