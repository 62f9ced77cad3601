/*
 * Checks how held buffs are ranked, announced, ended and used up, on a clock that the tests move
 * by hand. Setting a buff's end time enters it among the held ones; a refresh then picks the
 * biggest of each kind and sends its value as an event. Alarms drop buffs whose time has run out,
 * which picks and announces again. The fixture records the events in order, so the tests compare
 * whole sequences.
 */
#include "core/app/alarm.h"
#include "core/data/model.h"
#include "features/player/model/buffs/buff.h"
#include "features/player/model/buffs/buff_item.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Core::GlobalEvents::Category;
using Domain::Asset::BuffData;
using Type = Domain::Type::BuffType;
using Event = Core::GlobalEvents::BuffType;

/// Held buffs on the game clock, with one kind each of box timers (44), ticket time (47), free opens (48) and gold (45).
class BuffTest : public PlayerTest {
protected:
    BuffTest() {
        List<Ref<BuffData>> rows;
        // Codes 1 and 5 share a type, so that two different buffs can compete within one kind.
        for (const auto& [code, type] : {std::pair{1, Type::StickerPackOpenTimeAcceleration_X_Per},
                                         {2, Type::MusicTicketChargeTimeDown_X_Mins},
                                         {3, Type::StickerPackFreeOpen_X},
                                         {4, Type::StickerPackGoldGetUp_X_Per},
                                         {5, Type::StickerPackOpenTimeAcceleration_X_Per}}) {
            const auto row = MakeRef<BuffData>();
            row->code = code;
            row->type = type;
            rows.Add(row);
        }
        MVC::Model<int64_t, BuffData>::Open([](const Ref<BuffData>& row) { return row->code; }, rows);
        Alarm::Open();
        Buff::Open();
        BuffItem::Open();
        for (const Event event : {Event::ChangedCellPackTimeAcceleration, Event::ChangedMusicTicketDecreasePeriod,
                                  Event::Expiration}) {
            // The handler takes its own share of the list. An expiration carries the buff's type
            // and the other two a value, so the type is turned into a double to fit the same list.
            Core::GlobalEventManager::Regist(Category::Buff, event, [heard = heard, event](const Core::EventValues& v) {
                heard->Add({event, event == Event::Expiration ? static_cast<double>(v[0].As<Type>())
                                                              : v[0].As<double>()});
            });
        }
        // End times are reckoned from the network time, so it is synchronized before any test
        // holds a buff.
        const Ref<HttpClient::Handler> synced = Core::NetTime::Resync({});
        EXPECT_TRUE(FramesUntil([&] { return synced->IsDone(); }));
    }
    ~BuffTest() override { Alarm::Close(); }

    // Setting the end is what makes the buff held; a negative span gives one that has ended
    // already.
    Ref<BuffItem> Hold(int64_t code, double value, TimeSpan left) {
        const auto buff = MakeRef<BuffItem>(code, value, false);
        buff->Set(Core::NetTime::Time() + left);
        return buff;
    }
    // The alarms run last, after the network time has caught up with the clock, so that one
    // falling due within the span goes off in this same call.
    void Pass(TimeSpan span) {
        clock->Advance(span);
        Frame();
        Core::NetTime::Update();
        Alarm::Update();
    }

    Ref<List<std::pair<Event, double>>> heard = MakeRef<List<std::pair<Event, double>>>();
};

TEST_F(BuffTest, TheBiggestBuffOfAKindIsAnnouncedAndFallsBackWhenItEnds) {
    EXPECT_EQ(Buff::Get(Type::StickerPackOpenTimeAcceleration_X_Per)->Code(), 1); // the first row of its type
    const auto small = Hold(1, 0.3, TimeSpan::FromHours(2));
    const auto big = Hold(5, 0.5, TimeSpan::FromHours(1));
    const auto sameButLater = Hold(1, 0.3, TimeSpan::FromHours(3));
    small->Set(small->EndAt()); // a second add keeps one entry
    ASSERT_EQ(BuffItem::GetBuffItemsBy(Type::StickerPackOpenTimeAcceleration_X_Per)->Count(), 3);
    EXPECT_FALSE(BuffItem::GetBiggestBuffItem(Type::StickerPackOpenTimeAcceleration_X_Per)); // until a refresh

    // News of the clothes list is enough to cause a refresh. 0.5 beats both buffs of 0.3 although
    // it ends first, and the ticket kind, with nothing held, is announced as 0.
    Core::GlobalEventManager::Notify(Category::Clothes, Core::GlobalEvents::ClothesType::GetClothesList, {});
    EXPECT_EQ(BuffItem::GetBiggestBuffItem(Type::StickerPackOpenTimeAcceleration_X_Per), big);
    EXPECT_TRUE(BuffItem::IsBiggestBuffItem(big));
    EXPECT_FALSE(BuffItem::IsBiggestBuffItem(small));
    EXPECT_EQ(*heard, (List<std::pair<Event, double>>{{Event::ChangedCellPackTimeAcceleration, 0.5},
                                                      {Event::ChangedMusicTicketDecreasePeriod, 0}}));

    // When the biggest ends, its alarm drops it; of two equal values the later end is the bigger.
    heard->Clear();
    // One second past the hour ends only the 0.5. Both others have 0.3, so the one with three
    // hours wins over the one with two. Only the kind that lost a buff is announced again.
    Pass(TimeSpan::FromHours(1) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(*heard, (List<std::pair<Event, double>>{
                          {Event::Expiration, static_cast<double>(Type::StickerPackOpenTimeAcceleration_X_Per)},
                          {Event::ChangedCellPackTimeAcceleration, 0.3}}));
    EXPECT_EQ(BuffItem::GetBiggestBuffItem(Type::StickerPackOpenTimeAcceleration_X_Per), sameButLater);
    EXPECT_FALSE(BuffItem::IsBiggestBuffItem(big));
    EXPECT_FALSE(BuffItem::IsBiggestBuffItem(nullptr));
    // A buff that has ended already is not held.
    Hold(1, 0.9, TimeSpan::FromSeconds(-1));
    // Two are left of the first three, so the ended one was not added.
    EXPECT_EQ(BuffItem::GetBuffItemsBy(Type::StickerPackOpenTimeAcceleration_X_Per)->Count(), 2);
}

// A percent kind is shown times a hundred, 0.25 as 25, while minutes and free opens are shown as
// they are.
TEST_F(BuffTest, ValuesReadAsPercentOrAsTheyAreAndFreeOpensCountDown) {
    struct Case {
        int64_t code;
        double value;
        double uiValue;
        bool percent;
    };
    for (const Case& c : {Case{1, 0.25, 25, true}, Case{2, 30, 30, false}, Case{3, 3, 3, false}}) {
        const BuffItem buff(c.code, c.value, false);
        EXPECT_EQ(buff.IsPercentType(), c.percent) << c.code;
        EXPECT_DOUBLE_EQ(buff.UIValue(), c.uiValue) << c.code;
    }
    const auto frees = Hold(3, 2.9, TimeSpan::FromHours(1));
    // The fraction is cut off, not rounded: 2.9 gives 2 opens.
    EXPECT_EQ(BuffItem::GetAvailableFreeOpenCount(frees), 2);
    EXPECT_EQ(BuffItem::GetAvailableFreeOpenCount(Hold(4, 5, TimeSpan::FromHours(1))), 0); // another kind
    BuffItem::RefreshBuffAll();
    Core::GlobalEventManager::Notify(Category::Clothes, Core::GlobalEvents::ClothesType::GetNewClothes, {});
    // Use is asked for by kind, not by buff, and it lowers the count of the one held here from 2
    // to 1.
    BuffItem::UseAvailableBuff(Type::StickerPackFreeOpen_X);
    EXPECT_EQ(BuffItem::GetAvailableFreeOpenCount(frees), 1);
    // Four more uses with one open left must stop at 0 and not go below it.
    for (int use = 0; use < 4; ++use) BuffItem::UseAvailableBuff(Type::StickerPackFreeOpen_X);
    EXPECT_EQ(BuffItem::GetAvailableFreeOpenCount(frees), 0);
}

}
}
