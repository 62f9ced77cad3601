/*
 * Follows a refresh of the day from its notification to its end. Two Screen objects stand for the
 * refresh work: each writes its name into one shared list, which shows the order of the calls, and
 * holds its completion until the test calls Finish. A refresh needs a synchronised clock, a time
 * later than the last refresh and no lock, and it goes on until each action it started has
 * completed.
 */
#include "features/player/model/daily/daily_refresher.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Core::GlobalEvents::Category;
using Core::GlobalEvents::SystemType;
using Action = DailyRefresher::RefreshAction;

/// A screen's refresh work: it notes its calls and keeps their completions until the test lets them go.
struct Screen : Object {
    explicit Screen(std::string name, Ref<List<std::string>> calls) : name(std::move(name)), calls(std::move(calls)) {}
    void OnRefresh(Delegate<void()> done) {
        calls->Add(name);
        waiting.Add(std::move(done));
    }
    void Finish() {
        // Runs over a copy, so a completion that changes the waiting list cannot disturb the loop.
        for (const auto& done : List<Delegate<void()>>(waiting)) done();
        waiting.Clear();
    }
    std::string name;
    Ref<List<std::string>> calls;
    List<Delegate<void()>> waiting;
};

class DailyRefresherTest : public PlayerTest {
protected:
    DailyRefresherTest() { DailyRefresher::Open(); }

    void DayPasses() { Core::GlobalEventManager::Notify(Category::System, SystemType::DayPassed, {}); }
    void Sync() {
        const Ref<HttpClient::Handler> synced = Core::NetTime::Resync({});
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(FramesUntil([&] { return synced->IsDone(); }));
    }

    // Must stay declared before the screens: members are initialised in this order, and both
    // screens take this list.
    Ref<List<std::string>> calls = MakeRef<List<std::string>>();
    Ref<Screen> lobby = MakeRef<Screen>("lobby", calls);
    Ref<Screen> shop = MakeRef<Screen>("shop", calls);
};

TEST_F(DailyRefresherTest, ANewDayRunsTheForemostActionsFirstAndEndsWhenAllHaveCompleted) {
    EXPECT_TRUE(DailyRefresher::Regist(false, Action(lobby, &Screen::OnRefresh)));
    EXPECT_FALSE(DailyRefresher::Regist(false, Action(lobby, &Screen::OnRefresh)));
    // Registered last, but the flag puts it in the foremost group, so shop is called before lobby
    // below.
    EXPECT_TRUE(DailyRefresher::Regist(true, Action(shop, &Screen::OnRefresh)));

    // An unsynchronised clock starts nothing.
    DayPasses();
    EXPECT_FALSE(DailyRefresher::IsProceeding());
    EXPECT_TRUE(calls->IsEmpty());

    Sync();
    DayPasses();
    EXPECT_TRUE(DailyRefresher::IsProceeding());
    EXPECT_EQ(*calls, (List<std::string>{"shop", "lobby"}));
    DayPasses(); // while one runs
    EXPECT_EQ(calls->Count(), 2);
    shop->Finish();
    Frame();
    EXPECT_TRUE(DailyRefresher::IsProceeding());
    lobby->Finish();
    ASSERT_TRUE(FramesUntil([] { return !DailyRefresher::IsProceeding(); }));
    EXPECT_EQ(DailyRefresher::LastRefreshTime(), Core::NetTime::Time());

    // Not past the last refresh: nothing; locked: nothing until unlocked.
    DayPasses();
    EXPECT_EQ(calls->Count(), 2);
    EXPECT_TRUE(DailyRefresher::Unregist(true, Action(shop, &Screen::OnRefresh)));
    EXPECT_FALSE(DailyRefresher::Unregist(true, Action(shop, &Screen::OnRefresh)));
    DailyRefresher::SetIsLock(true);
    Frame();
    // Moves the clock past the last refresh. Otherwise the next notification would be ignored for
    // its time, and the lock would not be what is tested.
    Core::NetTime::Update();
    DayPasses();
    EXPECT_FALSE(DailyRefresher::IsProceeding());
    DailyRefresher::SetIsLock(false);
    // Unlocking starts the held refresh by itself, with no further notification. Only lobby is
    // still registered, so the count goes from 2 to 3.
    EXPECT_TRUE(DailyRefresher::IsProceeding());
    EXPECT_EQ(calls->Last(), "lobby");
    EXPECT_EQ(calls->Count(), 3);
    lobby->Finish();
    ASSERT_TRUE(FramesUntil([] { return !DailyRefresher::IsProceeding(); }));
}

TEST_F(DailyRefresherTest, WithoutActionsARefreshEndsAtOnce) {
    Sync();
    DayPasses();
    ASSERT_TRUE(FramesUntil([] { return !DailyRefresher::IsProceeding(); }));
    // Not proceeding would also hold if nothing had started; the changed time shows that a refresh
    // did run.
    EXPECT_GT(DailyRefresher::LastRefreshTime(), DateTime::MinValue);
    DailyRefresher::Close();
    EXPECT_FALSE(DailyRefresher::Regist(false, Action(lobby, &Screen::OnRefresh)));
    EXPECT_EQ(DailyRefresher::LastRefreshTime(), DateTime::MinValue);
}

}
}
