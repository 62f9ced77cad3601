/*
 * Covers the shared services: singletons that open and close, a sorted content map, the event bus,
 * the observer, kept events and the broker. Callbacks append to one trace string that the fixture
 * empties before each test, so the final comparison checks the order, the number of calls and the
 * calls that must not happen.
 */
#include <gmock/gmock.h>

#include "core/events/broker.h"
#include "core/events/global_event_manager.h"
#include "core/events/observer.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Core {
namespace {

std::string trace;

class Clock : public InternalSingletonMT<Clock> {
public:
    // Counts up from 0 in each instance. As the open and close hooks call it through the
    // singleton, the instance must already be reachable in the first and still be so in the
    // second.
    static int Ticks() { return Singleton().ticks++; }

private:
    void OpenSingleton() override { trace += "open" + std::to_string(Ticks()); }
    void CloseSingleton() override { trace += "close" + std::to_string(Ticks()); }

    int ticks = 0;
};

class Fruit : public ContentsSingleton<Fruit> {
public:
    explicit Fruit(int code) : code(code) {}
    static const ContentsSortMapBase<int, Fruit>& Shelf();
    void Dispose() { trace += std::to_string(code); }

    int code;

private:
    friend InternalSingleton;
    class Service;
};

class Fruit::Service : public ISingleton, public ContentsSortMapBase<int, Fruit> {
    void OpenSingleton() override {
        // The codes come unsorted and with 3 twice; the second 3 adds nothing, and after the
        // removal of 4 the sorted shelf holds 1, 2 and 3.
        for (int code : {3, 1, 3, 4, 2}) CheckAddData(code, [code] { return MakeRef<Fruit>(code); });
        RemoveData(4);
        Sort();
    }
    void CloseSingleton() override { Dispose(); }
    bool SortComparison(const Fruit& left, const Fruit& right) const override { return left.code < right.code; }
};

const ContentsSortMapBase<int, Fruit>& Fruit::Shelf() { return Singleton(); }

class Services : public testing::Test {
    void SetUp() override { trace.clear(); }
};

TEST_F(Services, ReopeningClosesTheOldInstanceAndCountsAGeneration) {
    // Closing what is not open leaves no trace.
    Clock::Close();
    Clock::Open();
    // Opening an open singleton closes the old instance first. The new one counts from 0 again,
    // and the two opens make generation 2.
    Clock::Open();
    Clock::Close();
    EXPECT_EQ(trace, "open0close1open0close1");
    EXPECT_EQ(Clock::Generation(), 2);
    EXPECT_THAT(Clock::Ticks, testing::ThrowsMessage<Exception>(testing::StartsWith("SINGLETON:NOT_OPENED:Program.")));
}

TEST_F(Services, ContentIsSortedAndDisposedWhenTheDisposerRuns) {
    Fruit::Open();
    // The arguments are a start index and a count. With three entries, an empty range at the very
    // end is still valid, but four entries from the start give null.
    EXPECT_EQ(Fruit::Shelf().GetRangeData(1, 2)->First(), Fruit::Shelf().GetData(2));
    EXPECT_TRUE(Fruit::Shelf().GetRangeData(3, 0)->IsEmpty());
    EXPECT_FALSE(Fruit::Shelf().GetRangeData(0, 4));
    EXPECT_FALSE(Fruit::Shelf().GetDataAtIndex(3));

    ContentsSingletonDisposer::Run();
    EXPECT_FALSE(Fruit::IsOpened());
    EXPECT_EQ(trace, "123");
}

void Note(const EventValues& values) { trace += values[0].ToString(); }

TEST_F(Services, TheBusKeepsCategoriesApartAndForgetsListenersWhenItCloses) {
    using namespace GlobalEvents;
    // A listener registered before the bus opens is not kept, so the first notice reaches nobody.
    GlobalEventManager::Regist(Category::Shop, ShopType::Open, Note);
    GlobalEventManager::Open();
    GlobalEventManager::Notify(Category::Shop, ShopType::Open, {"registered while closed"});

    for (int times = 0; times < 3; ++times) GlobalEventManager::Regist(Category::Shop, ShopType::Open, Note);
    // Takes away one of three equal registrations; the two left turn the notice of 7 into "77".
    GlobalEventManager::Unregist(Category::Shop, ShopType::Open, Note);
    GlobalEventManager::Notify(Category::Inventory, InventoryType::Refresh, {"another category"});
    GlobalEventManager::Notify(Category::Shop, ShopType::Open, {7});

    GlobalEventManager::Open();
    GlobalEventManager::Notify(Category::Shop, ShopType::Open, {"reopened"});
    GlobalEventManager::Close();
    EXPECT_EQ(trace, "77");
}

TEST_F(Services, AReceiverUnderTwoKeysIsRemovedFromTheOneThatIsNamed) {
    // The plus turns the lambda into a plain function pointer, so adding and removing name the
    // same receiver.
    const auto note = +[](int value) { trace += std::to_string(value); };
    Observer::Open();
    for (const char* key : {"first", "first", "second"}) Observer::Add<int>(key, note);
    // One removal silences "first" although the receiver was added there twice, and leaves
    // "second" alone.
    Observer::Remove<int>("first", note);
    Observer::SetGroup("moved");

    Observer::Notify("first", 1);
    EXPECT_FALSE(Observer::TryNotify("second", 2, 2));
    // The callback runs before the receiver, which gives "set3"; the try above returned false and
    // delivered nothing.
    EXPECT_TRUE(Observer::TryNotify("second", 3, 2, [] { trace += "set"; }));
    EXPECT_THROW(Observer::Notify("second", "text"), InvalidCastException);
    Observer::Close();
    Observer::Remove<int>("second", note);
    EXPECT_EQ(trace, "set3");
}

TEST_F(Services, KeptEventsAndOfferedActionsRunOnceInOrder) {
    GlobalEventManager::BackupHelper backup;
    backup.OnBackup({"a"}, Note);
    backup.OnBackup({"b"}, Note);
    backup.DoBackupEventsAll();
    // The kept events were used up by the first run, so this one adds nothing.
    backup.DoBackupEventsAll();

    Broker::Open();
    Broker::Offer("key", [] { trace += "c"; });
    Broker::Offer("key", [] { trace += "d"; });
    // One receive runs both offers under the key, oldest first, and leaves none for the next.
    EXPECT_TRUE(Broker::Receive("key"));
    EXPECT_FALSE(Broker::Receive("key"));
    Broker::Close();
    EXPECT_EQ(trace, "abcd");
}

}
}
