#include <gtest/gtest.h>

#include "net/api_code.h"
#include "runtime/system/program_folder.h"
#include "server/players.h"
#include "server/stand_in.h"
#include "server/store/store.h"
#include "server/store/wardrobe.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

constexpr int64_t MinuteMs = 60 * 1000;

class TicketChargeTest : public EngineTest {};

/// Free tickets come back one each ten minutes, up to ten; a ticket-time buff of clothes shortens the period while it
/// runs, as the client's charger counts it.
TEST_F(TicketChargeTest, ABuffShortensThePeriodWhileItRunsAndTheMaximumHolds) {
    GameRules rules;
    rules.maxTicket = 10;
    rules.ticketPeriodSeconds = 600;
    const auto kind = MakeRef<Model::Domain::Asset::BuffData>();
    kind->code = 6;
    kind->type = Model::Domain::Type::BuffType::MusicTicketChargeTimeDown_X_Mins;
    rules.buffs.Set(kind->code, kind);
    const struct {
        const char* name;
        std::optional<int32_t> buffMinutes; // none: clothes without the buff
        int32_t tickets;
        int64_t lastChargeMinutes;
    } cases[] = {
        {"없음", std::nullopt, 6, 60},
        // Five-minute periods for the first half hour, then ten: the period running at its end takes the new length.
        {"반시간", 30, 8, 55},
        {"내내", 600, 10, 60},
    };
    Store store{TempFolder()};
    int64_t clothes = 900;
    for (const auto& [name, buffMinutes, tickets, lastChargeMinutes] : cases) {
        SCOPED_TRACE(name);
        const auto row = MakeRef<Model::Domain::Asset::ClothesData>();
        row->code = ++clothes;
        if (buffMinutes) {
            row->buffCode1 = kind->code;
            row->buffValue1 = 5;
            row->buffExpMins1 = *buffMinutes;
        }
        rules.clothes.Set(row->code, row);
        const Ref<Players::Entity::SelfUserEntity> self = store.InTransaction([&](Database& db) {
            const int64_t player = Players::Create(db, rules, name, 0, {.ticket = 0});
            Wardrobe::Give(db, rules, player, row->code, 0);
            Players::ChargeTickets(db, rules, player, 60 * MinuteMs);
            return Players::Self(db, player);
        });
        EXPECT_EQ(self->ticket, tickets);
        EXPECT_EQ(self->lastTicketCharge, lastChargeMinutes * MinuteMs);
    }
}

/// A ticket that comes due between two calls is the player's before the next call changes the count: the client has
/// added it on its own frame, so a purchase that takes the count above the charge's limit must not swallow it.
TEST_F(TicketChargeTest, ATicketDueBeforeAPurchaseAboveTheLimitIsKept) {
    constexpr int64_t FirstStage = 10001, FiveTickets = 200100;
    const std::filesystem::path folder = TempFolder();
    StandIn server{{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"}};
    WireClient wire{server.Address()};
    const struct {
        const char* name;
        int minutesAway;
        int32_t tickets; // after the start's ticket, the free ones due and the five bought
    } cases[] = {
        {"아직", 5, 9 + 5},
        {"한장", 11, 10 + 5},
        // The free charge stops at ten, however long she is away.
        {"오래", 45, 10 + 5},
    };
    for (const auto& [name, minutesAway, tickets] : cases) {
        SCOPED_TRACE(name);
        const Json login = wire.Call("Account/create", Json::Array({name}))["result"];
        const auto signIn = [&] {
            return wire.Call("Account/login", Json::Array({login["provider"], login["id"], login["password"], 0, 1}));
        };
        const std::string token = PushedToken(signIn());
        ASSERT_EQ(wire.Call("Stage/start", Json::Array({FirstStage}), token)["status"], Json(ApiCode::SUCCESS));
        server.Clock().Advance(TimeSpan::FromMinutes(minutesAway));
        const Json bought = wire.Call("Store/purchase", Json::Array({FiveTickets, 0}), token);
        ASSERT_EQ(bought["status"], Json(ApiCode::SUCCESS)) << bought.ToString();
        EXPECT_EQ(signIn()["result"]["ticket"].As<int32_t>(), tickets);
    }
}

}
}
