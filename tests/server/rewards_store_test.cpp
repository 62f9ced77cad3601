/*
 * Runs boxes, missions, coupons and clothes buffs straight against the store and compares the
 * outcome with small hand-made rules. The steps run in transactions of their own, so a later one
 * sees what the earlier ones committed, and a refused one comes back as its status code. Time is a
 * plain argument to the calls that depend on it, so a test moves through hours and days by passing
 * other numbers. Rewards are read back as the player's gold or as waiting mail.
 */
#include <gtest/gtest.h>

#include "net/api_code.h"
#include "server/call.h"
#include "server/buffs.h"
#include "server/players.h"
#include "server/store/boxes.h"
#include "server/store/coupons.h"
#include "server/store/mailbox.h"
#include "server/store/missions.h"
#include "server/store/store.h"
#include "server/store/wardrobe.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using Model::Domain::Asset::AchieveMissionData;
using Model::Domain::Asset::ItemData;
using Model::Domain::Asset::ParcelBoxData;
using Model::Domain::Type::AchieveType;
using Model::Domain::Type::ItemType;

constexpr int64_t DayMs = 24LL * 60 * 60 * 1000;
constexpr int64_t MinuteMs = 60 * 1000;

/// The stand-in's boxes, missions and coupons on a store of its own, with two box kinds (locked for an hour, and
/// open), three daily missions of different kinds and a chain of two limited ones.
class RewardsStoreTest : public EngineTest {
protected:
    RewardsStoreTest() {
        for (const auto& [code, type] : {std::pair{1, ItemType::Gold}, {2, ItemType::Cash}}) {
            const auto row = MakeRef<ItemData>();
            row->code = code;
            row->type = type;
            rules.items.Set(code, row);
        }
        // Box 1 is locked for 60 minutes and holds 100 gold; box 2 has no lock and holds 200, so
        // the gold gained tells which boxes were opened.
        for (const auto& [code, lock] : {std::pair{1, 60}, {2, 0}}) {
            const auto row = MakeRef<ParcelBoxData>();
            row->code = code;
            row->lockMinutes = lock;
            row->goldQuantity = 100 * code;
            rules.boxes.Set(code, row);
        }
        rules.boxSlots = 2;
        rules.boxCashPerMinutes = 10;
        // The reward's quantity is the mission's own code, so a letter in the mailbox shows which
        // mission paid it: a quantity of 21 is from mission 21.
        const auto mission = [this](int64_t code, AchieveType type, int32_t value, bool daily) {
            const auto row = MakeRef<AchieveMissionData>();
            row->code = code;
            row->type = type;
            row->value = value;
            row->daily = daily;
            row->rewardItem = 1;
            row->rewardQuantity = static_cast<int32_t>(code);
            rules.missions.Add(row);
        };
        mission(11, AchieveType::StageClearParcelBoxOpen, 2, true);
        mission(12, AchieveType::StageModeTry, 1, true);
        mission(13, AchieveType::UpgradeCell, 1, true);
        mission(21, AchieveType::StageClearParcelBoxOpen, 1, false);
        mission(22, AchieveType::StageClearParcelBoxOpen, 3, false);
        player = NewPlayer("보물상자");
    }

    int64_t NewPlayer(const std::string& name) {
        return store.InTransaction(
            [&](Database& db) { return Players::Create(db, rules, name, 0, {.cash = 5, .gold = 0}); });
    }

    /// The refusal that the work ends with, or SUCCESS.
    int32_t Status(const std::function<void(Database&)>& work) {
        // The refusal has to leave InTransaction as an exception before it is caught here, so the
        // transaction does not end as a normal one. Any other exception passes through and fails
        // the test.
        try {
            store.InTransaction(work);
        } catch (const Refusal& refusal) {
            return refusal.Status();
        }
        return ApiCode::SUCCESS;
    }

    int32_t Gold() {
        return store.InTransaction([&](Database& db) { return Players::Self(db, player)->gold; });
    }

    GameRules rules;
    Store store{TempFolder()};
    int64_t player = 0;
};

// A timer buff of value v makes the timer run at 1 + v times its speed while the buff lasts, and
// at the plain speed afterwards. The gold buff adds its value as a share of the box's gold.
TEST_F(RewardsStoreTest, ABoxTimerBuffRunsTheTimerAheadAndAGoldBuffAddsItsShare) {
    using Model::Domain::Type::BuffType;
    for (const auto& [code, type] : {std::pair{4, BuffType::StickerPackOpenTimeAcceleration_X_Per},
                                     {5, BuffType::StickerPackGoldGetUp_X_Per}}) {
        const auto kind = MakeRef<Model::Domain::Asset::BuffData>();
        kind->code = code;
        kind->type = type;
        rules.buffs.Set(code, kind);
    }
    // Clothes whose timer buff runs so many minutes at a value; the first also adds half to a box's gold.
    const struct {
        int64_t clothes;
        double value;
        int32_t minutes;
        int64_t endMinutes; // of an hour's timer started when the clothes were obtained
    } cases[] = {{900, 1.0, 30, 30}, {901, 0.5, 30, 45}, {902, 1.0, 120, 30}, {903, 0, 30, 60}};
    for (const auto& [clothes, value, minutes, endMinutes] : cases) {
        const auto row = MakeRef<Model::Domain::Asset::ClothesData>();
        row->code = clothes;
        row->buffCode1 = 4;
        row->buffValue1 = value;
        row->buffExpMins1 = minutes;
        if (clothes == 900) {
            row->buffCode2 = 5;
            row->buffValue2 = 0.5;
            row->buffExpMins2 = 600;
        }
        rules.clothes.Set(clothes, row);
    }
    for (const auto& [clothes, value, minutes, endMinutes] : cases) {
        SCOPED_TRACE(clothes);
        // Each case has an owner of its own, so that the buffs of one set of clothes cannot speed
        // up the timer of another.
        const int64_t owner = NewPlayer("옷" + std::to_string(clothes));
        store.InTransaction([&](Database& db) { Wardrobe::Give(db, rules, owner, clothes, 0); });
        const int64_t end = store.InTransaction([&](Database& db) {
            return Buffs::SpedUpEnd(db, rules, owner, BuffType::StickerPackOpenTimeAcceleration_X_Per, 0, 60 * MinuteMs);
        });
        // For 60 minutes of timer: at value 1.0, 30 real minutes run all 60; at 0.5 they run 45,
        // and the 15 left take 15 more, so the end is 45. With a buff of 120 minutes the end is
        // still 30, because the timer is done first, and a value of 0 changes nothing.
        EXPECT_EQ(end, endMinutes * MinuteMs);
    }

    // The first clothes' box: shut a minute before the buffed end, shown with what has run ahead taken off, then open
    // with half as much gold again.
    const int64_t owner = NewPlayer("빠른상자");
    // Clothes and timer both start at 0, so the 30 minutes of the buff cover the timer from its
    // first moment.
    store.InTransaction([&](Database& db) { Wardrobe::Give(db, rules, owner, 900, 0); });
    const int64_t box = store.InTransaction([&](Database& db) { return Boxes::Give(db, rules, owner, 1); });
    store.InTransaction([&](Database& db) { Boxes::Unpack(db, rules, owner, box, 0); });
    const auto shown = store.InTransaction([&](Database& db) { return Boxes::Owned(db, rules, owner, 10 * MinuteMs); });
    ASSERT_EQ(shown.Count(), 1);
    // Ten real minutes at double speed have run 20 of the 60, so 40 are left, and 10 + 40 is
    // minute 50.
    EXPECT_EQ(shown[0]->availableAt, 50 * MinuteMs);
    EXPECT_EQ(Status([&](Database& db) { Boxes::Open(db, rules, owner, box, false, 29 * MinuteMs); }),
              ApiCode::UNAVAILABLE_BOX_OPEN);
    const auto opened =
        store.InTransaction([&](Database& db) { return Boxes::Open(db, rules, owner, box, false, 30 * MinuteMs); });
    ASSERT_EQ(opened.Count(), 1);
    EXPECT_EQ(opened[0]->quantity, 150);
}

// The box without a lock takes no slot, so it can be given when both slots are full, while a third
// locked box is refused.
TEST_F(RewardsStoreTest, LockedBoxesTakeSlotsAndOpenOnceTheirOneTimerHasRun) {
    const auto give = [&](int64_t code) {
        return store.InTransaction([&](Database& db) { return Boxes::Give(db, rules, player, code); });
    };
    const int64_t first = give(1), second = give(1), open = give(2);
    EXPECT_EQ(Status([&](Database& db) { Boxes::Give(db, rules, player, 1); }), ApiCode::MAX_BOX_COUNT_REACHED);
    const auto owned = store.InTransaction([&](Database& db) { return Boxes::Owned(db, rules, player, 0); });
    ASSERT_EQ(owned.Count(), 3);
    EXPECT_EQ(owned[0]->slot, 0);
    EXPECT_EQ(owned[1]->slot, 1);
    EXPECT_FALSE(owned[2]->slot);

    const int64_t other = NewPlayer("남의상자");
    const int64_t now = 1000 * DayMs;
    struct Case {
        const char* what;
        std::function<void(Database&)> work;
        int32_t status;
    };
    // The cases share one set of boxes and run from top to bottom, so their order is part of the
    // test: the second box's timer is refused because the first one's runs, and the first box is
    // gone once opened.
    const Case cases[] = {
        {"another's box", [&](Database& db) { Boxes::Unpack(db, rules, other, first, now); }, ApiCode::NOT_EXISTS_BOX},
        {"a box without a lock", [&](Database& db) { Boxes::Unpack(db, rules, player, open, now); },
         ApiCode::UNAVAILABLE_BOX_UNLOCK},
        {"the first timer", [&](Database& db) { Boxes::Unpack(db, rules, player, first, now); }, ApiCode::SUCCESS},
        {"the same timer again", [&](Database& db) { Boxes::Unpack(db, rules, player, first, now); },
         ApiCode::UNAVAILABLE_BOX_UNLOCK},
        {"a second timer while one runs", [&](Database& db) { Boxes::Unpack(db, rules, player, second, now); },
         ApiCode::UNAVAILABLE_BOX_UNLOCK},
        {"opening before the end", [&](Database& db) { Boxes::Open(db, rules, player, first, false, now); },
         ApiCode::UNAVAILABLE_BOX_OPEN},
        // 60 minutes at 10 a cash is 7 cash, more than the 5 held; nothing is taken.
        {"paying more than is held",
         [&](Database& db) { Boxes::Open(db, rules, player, second, true, now); }, ApiCode::NOT_ENOUGH_CASH},
        {"opening after the end",
         [&](Database& db) { Boxes::Open(db, rules, player, first, false, now + 60 * MinuteMs); }, ApiCode::SUCCESS},
        {"opening it twice",
         [&](Database& db) { Boxes::Open(db, rules, player, first, false, now + 61 * MinuteMs); },
         ApiCode::NOT_EXISTS_BOX},
        {"an open box at any time", [&](Database& db) { Boxes::Open(db, rules, player, open, false, now); },
         ApiCode::SUCCESS},
    };
    for (const Case& c : cases) EXPECT_EQ(Status(c.work), c.status) << c.what;
    // Box 1's 100 and the unlocked box's 200; the refused attempts add nothing, and the second
    // locked box is the one still owned.
    EXPECT_EQ(Gold(), 100 + 200);
    EXPECT_EQ(store.InTransaction([&](Database& db) { return Boxes::Owned(db, rules, player, 0); }).Count(), 1);
    // Minutes that do not fill a ten are paid as a whole one: 59 minutes are five tens and 9 left,
    // so 6 cash, and 9 minutes alone still cost 1.
    EXPECT_EQ(Boxes::ImmediatePrice(rules, 59), 6);
    EXPECT_EQ(Boxes::ImmediatePrice(rules, 9), 1);
}

TEST_F(RewardsStoreTest, EachDayDealsTheDailyMissionsInTurnAndOnlyTheCurrentOneCounts) {
    // 3000 is a multiple of 3, the number of daily missions, and 3001 leaves a remainder of 1; the
    // first missions expected on the two days rest on that.
    const int64_t day = 3000 * DayMs;
    const auto daily = [&](int64_t now) {
        return store.InTransaction([&](Database& db) { return Missions::Daily(db, rules, player, now); });
    };
    // One count reaches the daily mission and the limited chain alike, so the box openings counted
    // below also fill mission 21.
    const auto count = [&](AchieveType type, int64_t now) {
        store.InTransaction([&](Database& db) { Missions::Count(db, rules, player, type, 1, now); });
    };
    const auto takeDaily = [&](int64_t now) {
        return Status([&](Database& db) { Missions::TakeDaily(db, rules, player, now); });
    };
    // Day 3000 of three missions starts at the first; the next day at the second.
    EXPECT_EQ(daily(day)->missionId1, 11);
    EXPECT_EQ(daily(day)->missionId3, 13);
    EXPECT_EQ(daily(day)->missionId4, -1);
    count(AchieveType::StageModeTry, day); // not the current one
    count(AchieveType::StageClearParcelBoxOpen, day);
    EXPECT_EQ(daily(day)->value1, 1);
    EXPECT_EQ(daily(day)->value2, 0);
    EXPECT_EQ(takeDaily(day), ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
    count(AchieveType::StageClearParcelBoxOpen, day);
    count(AchieveType::StageClearParcelBoxOpen, day);
    EXPECT_EQ(daily(day)->value1, 2); // never beyond the goal
    EXPECT_EQ(takeDaily(day), ApiCode::SUCCESS);
    EXPECT_TRUE(daily(day)->take1);
    EXPECT_EQ(takeDaily(day), ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);

    const auto next = daily(day + DayMs);
    EXPECT_EQ(next->missionId1, 12);
    EXPECT_EQ(next->value1, 0);
    EXPECT_FALSE(next->take1);

    // The limited chain: the first box counted for mission 21 only; its reward, once, moves the chain on.
    const auto limited = [&] {
        return store.InTransaction([&](Database& db) { return Missions::Limited(db, rules, player); });
    };
    ASSERT_EQ(limited().Count(), 1);
    EXPECT_EQ(limited()[0]->missionId, 21);
    EXPECT_EQ(limited()[0]->value, 1);
    const auto takeLimited = [&](int64_t mission) {
        return Status([&](Database& db) { Missions::TakeLimited(db, rules, player, mission); });
    };
    EXPECT_EQ(takeLimited(22), ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
    EXPECT_EQ(takeLimited(11), ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD); // a daily one
    EXPECT_EQ(takeLimited(21), ApiCode::SUCCESS);
    EXPECT_EQ(takeLimited(21), ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
    const auto renew = [&](int64_t mission) {
        return store.InTransaction([&](Database& db) { return Missions::RenewLimited(db, rules, player, mission); });
    };
    // Renewing works from a mission whose reward has been taken: 21 is paid and brings in 22,
    // while 22 at 0 of 3 brings in nothing.
    EXPECT_TRUE(renew(21));
    EXPECT_FALSE(renew(22));
    ASSERT_EQ(limited().Count(), 2);
    // The two openings counted after 21 was full were not saved up for 22, which starts at 0.
    EXPECT_EQ(limited()[1]->value, 0);

    // Both rewards wait in the mailbox.
    const auto mail = store.InTransaction([&](Database& db) { return Mailbox::Waiting(db, player, day); });
    ASSERT_EQ(mail.Count(), 2);
    EXPECT_EQ(mail[0]->quantity, 21);
    EXPECT_EQ(mail[1]->quantity, 11);
}

// A serial is matched without regard to case or to spaces around it. A player can use one serial
// of a campaign, so after SPRING the other serial of campaign 7 is refused with a status of its
// own, while another player may still use SPRING.
TEST_F(RewardsStoreTest, ACouponGivesOnceAPlayerAndOnceACampaign) {
    const int64_t now = 100 * DayMs;
    store.InTransaction([&](Database& db) {
        Coupons::Add(db, {.serial = "spring", .campaign = 7, .itemId = 1, .quantity = 50, .expiresAt = now + DayMs});
        Coupons::Add(db, {.serial = "SPRING-2", .campaign = 7, .itemId = 1, .quantity = 50, .expiresAt = now + DayMs});
        // A coupon for single use is spent by the first player who takes it: ONLYONE goes to the
        // other player and is then refused to this one as already used.
        Coupons::Add(db, {.serial = "ONLYONE", .campaign = 8, .itemId = 2, .quantity = 1, .expiresAt = now + DayMs,
                          .singleUse = true});
        // Expires at the very moment of use, which already counts as expired.
        Coupons::Add(db, {.serial = "OLD", .campaign = 9, .itemId = 1, .quantity = 1, .expiresAt = now});
        // No item 404 is in the rules, so the coupon is answered as one that does not exist, and
        // no letter with an unknown item is sent.
        Coupons::Add(db, {.serial = "ODD", .campaign = 10, .itemId = 404, .quantity = 1, .expiresAt = now + DayMs});
    });
    const int64_t other = NewPlayer("쿠폰수집가");
    const auto use = [&](int64_t who, const std::string& serial) {
        return Status([&](Database& db) { Coupons::Use(db, rules, who, serial, now); });
    };
    struct Case {
        int64_t who;
        const char* serial;
        int32_t status;
    };
    const Case cases[] = {
        {player, "  Spring ", ApiCode::SUCCESS},
        {player, "SPRING", ApiCode::ALREADY_USED_COUPON},
        {player, "spring-2", ApiCode::ALREADY_APPLICANT_CAMPAIGN},
        {other, "SPRING", ApiCode::SUCCESS},
        {other, "ONLYONE", ApiCode::SUCCESS},
        {player, "ONLYONE", ApiCode::ALREADY_USED_COUPON},
        {player, "OLD", ApiCode::COUPON_EXPIRED},
        {player, "'; DROP TABLE coupons; --", ApiCode::NOT_EXISTS_COUPON},
        {player, "ODD", ApiCode::NOT_EXISTS_COUPON},
    };
    for (const Case& c : cases) EXPECT_EQ(use(c.who, c.serial), c.status) << c.serial;
    const auto mail = store.InTransaction([&](Database& db) { return Mailbox::Waiting(db, player, now); });
    // Of the player's attempts SPRING alone succeeded, so one letter waits; the other player has
    // two, for SPRING and ONLYONE.
    ASSERT_EQ(mail.Count(), 1);
    EXPECT_EQ(mail[0]->itemId, 1);
    EXPECT_EQ(mail[0]->quantity, 50);
    EXPECT_EQ(store.InTransaction([&](Database& db) { return Mailbox::Waiting(db, other, now); }).Count(), 2);
}

}
}
