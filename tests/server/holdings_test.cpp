#include <limits>

#include <gtest/gtest.h>

#include "net/api_code.h"
#include "server/call.h"
#include "server/players.h"
#include "server/store/holdings.h"
#include "server/store/store.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using Model::Domain::Asset::ItemData;
using Model::Domain::Type::ItemType;
using Tag = Holdings::TagType;

Ref<ItemData> Row(int64_t code, ItemType type, List<int64_t> option = {}) {
    const auto row = MakeRef<ItemData>();
    row->code = code;
    row->type = type;
    row->option = std::move(option);
    return row;
}

class HoldingsTest : public EngineTest {
protected:
    HoldingsTest() {
        for (const auto& row : {Row(1, ItemType::Gold), Row(3, ItemType::Ticket), Row(9, ItemType::Cell, {100}),
                                Row(20, ItemType::Package, {1, 500, 3, 2}), Row(21, ItemType::Package, {1, 5, 9, 1})}) {
            rules.items.Set(row->code, row);
        }
    }

    int32_t Refusal(const std::function<void(Database&)>& work) {
        try {
            store.InTransaction(work);
        } catch (const Server::Refusal& refusal) {
            return refusal.Status();
        }
        return ApiCode::SUCCESS;
    }

    GameRules rules;
    Store store{TempFolder()};
};

TEST_F(HoldingsTest, APackageGivesItsContentsAndASpendingNeedsTheBalance) {
    const int64_t player = store.InTransaction([&](Database& db) {
        return Players::Create(db, rules, "보관함", 0, {.gold = 100, .ticket = 1});
    });
    const auto record = store.InTransaction([&](Database& db) {
        return Holdings::Give(db, rules, player, 20, 2, Tag::EARN_ITEM_FROM_MESSAGE, 0);
    });
    ASSERT_EQ(record->additionalItem.Count(), 2);
    EXPECT_EQ(record->additionalItem[0]->quantity, 1000);
    EXPECT_EQ(record->additionalItem[1]->quantity, 4);
    const auto self = store.InTransaction([&](Database& db) { return Players::Self(db, player); });
    EXPECT_EQ(self->gold, 1100);
    EXPECT_EQ(self->ticket, 5);

    const auto spend = [&](int64_t item, int32_t quantity) {
        return Refusal([&](Database& db) { Holdings::Give(db, rules, player, item, quantity, Tag::SPEND_TICKET_FROM_STAGE_START, 0); });
    };
    EXPECT_EQ(spend(3, -6), ApiCode::NOT_ENOUGH_TICKET);
    EXPECT_EQ(spend(1, -1100), ApiCode::SUCCESS);
    EXPECT_EQ(spend(1, -1), ApiCode::NOT_ENOUGH_GOLD);
    // What the stand-in does not keep yet it does not pretend to give.
    EXPECT_FALSE(Holdings::CanGive(rules, 9));
    EXPECT_FALSE(Holdings::CanGive(rules, 21));
    EXPECT_FALSE(Holdings::CanGive(rules, 404));
    EXPECT_EQ(spend(21, 1), ApiCode::UNAVAILABLE_MESSAGE);
}

// The player's record holds a balance in 32 bits: a gain past the largest is refused whole, so that the call that
// paid for it keeps nothing, rather than taking the price and adding less than it sold.
TEST_F(HoldingsTest, AGainThatTheBalanceCannotHoldIsRefusedWhole) {
    constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
    const int64_t player = store.InTransaction([&](Database& db) {
        return Players::Create(db, rules, "부자", 0, {.gold = Largest - 300, .ticket = 1});
    });
    struct Case {
        int64_t item;
        int32_t quantity;
        int32_t status;
        /// The gold in the transaction's record, and the balance after it.
        int32_t recorded;
        int32_t gold;
    };
    const Case cases[] = {
        {1, 100, ApiCode::SUCCESS, 100, Largest - 200},
        {20, 1, Holdings::CannotHold, 0, Largest - 200}, // the package's 500 gold, of which 200 would fit
        {1, Largest, Holdings::CannotHold, 0, Largest - 200},
        {20, Largest, Holdings::CannotHold, 0, Largest - 200}, // a package whose amounts pass 32 bits
        {1, 200, ApiCode::SUCCESS, 200, Largest},
        {1, 1, Holdings::CannotHold, 0, Largest},
        {1, -5, ApiCode::SUCCESS, -5, Largest - 5},
    };
    for (const Case& c : cases) {
        int32_t recorded = 0;
        EXPECT_EQ(Refusal([&](Database& db) {
                      // The price is taken first, as a buy takes it; a refusal gives it back.
                      Holdings::Give(db, rules, player, 3, -1, Tag::SPEND_MONEY_FROM_ITEM_STORE, 0);
                      const auto record = Holdings::Give(db, rules, player, c.item, c.quantity,
                                                         Tag::EARN_ITEM_FROM_MESSAGE, 0);
                      recorded = c.item == 20 ? record->additionalItem[0]->quantity : record->quantity;
                      Holdings::Give(db, rules, player, 3, 1, Tag::EARN_ITEM_FROM_MESSAGE, 0);
                  }),
                  c.status)
            << c.item << " " << c.quantity;
        EXPECT_EQ(recorded, c.recorded) << c.item << " " << c.quantity;
        const auto self = store.InTransaction([&](Database& db) { return Players::Self(db, player); });
        EXPECT_EQ(self->gold, c.gold) << c.item << " " << c.quantity;
        EXPECT_EQ(self->ticket, 1) << c.item << " " << c.quantity;
    }
}

}
}
