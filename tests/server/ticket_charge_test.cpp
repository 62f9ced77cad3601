#include <gtest/gtest.h>

#include "server/players.h"
#include "server/store/store.h"
#include "server/store/wardrobe.h"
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

}
}
