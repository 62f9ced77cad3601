/*
 * Checks how a pool of reusable items moves them between its free and used lists. Probe items log
 * each call the pool makes, so the tests can compare the exact order of opening, clearing and
 * switching on or off. The pool hands out free items from the end of its list and, once empty,
 * shares the item in use the longest.
 */
#include "features/ingame/screens/pool/pool_lists.h"

#include <gtest/gtest.h>

#include "runtime/object.h"

namespace Program::View {
namespace {

/// An item that writes down what the pool did to it.
struct Probe : Object {
    explicit Probe(char name) : name(name) {}
    void Open() { log += std::string(1, name) + "+"; }
    void Clear() { log += std::string(1, name) + "-"; }
    void SetActive(bool value) { log += std::string(1, name) + (value ? "on " : "off "); }
    char name;
    std::string log;
};

class PoolListsTest : public testing::Test {
protected:
    // Opening the pool already clears each item, so the logs are emptied for the tests to see only
    // what happens afterwards.
    PoolListsTest() {
        pool.Open({a, b}, false, true);
        a->log.clear();
        b->log.clear();
    }
    // Names come in the order of use, oldest first: "ba" means that b was taken before a.
    std::string Used() const {
        std::string names;
        for (const Ref<Probe>& item : pool.UsedList()) names += item->name;
        return names;
    }

    Ref<Probe> a = MakeRef<Probe>('a'), b = MakeRef<Probe>('b');
    PoolLists<Ref<Probe>> pool;
};

TEST_F(PoolListsTest, OpeningAwakesEachItemOnceWhenAsked) {
    struct Case {
        bool doAwake, activeAfterAwake;
        std::string log;
    };
    // Every item is cleared first. Awaking then switches it on, and off again only if it is not to
    // stay active; without awaking, the last flag changes nothing in the log.
    const Case cases[] = {{false, true, "a-"}, {true, false, "a-aon aoff "}, {true, true, "a-aon "}};
    for (const Case& test : cases) {
        Ref<Probe> item = MakeRef<Probe>('a');
        PoolLists<Ref<Probe>> fresh;
        fresh.Open({item}, test.doAwake, test.activeAfterAwake);
        EXPECT_EQ(item->log, test.log);
        EXPECT_EQ(fresh.UnusedCount(), 1);
    }
}

TEST_F(PoolListsTest, HandsOutTheLastReturnedFirstAndTakesBackInAnyOrder) {
    EXPECT_EQ(pool.UseItem(), b);
    EXPECT_EQ(pool.UseItem(), a);
    EXPECT_EQ(Used(), "ba");
    pool.UnuseItem(b);
    EXPECT_EQ(Used(), "a");
    EXPECT_EQ(pool.UseItem(), b); // the one returned last
    EXPECT_EQ(Used(), "ab");
    EXPECT_EQ(a->log, "a+");
    EXPECT_EQ(b->log, "b+b-b+");
    pool.UnuseAll();
    EXPECT_EQ(Used(), "");
    EXPECT_EQ(pool.UnusedCount(), 2);
}

TEST_F(PoolListsTest, AnExhaustedPoolSharesItsOldestItemAndNeverFreesAnItemTwice) {
    pool.UseItem();
    pool.UseItem();
    const Ref<Probe> shared = pool.UseItem();
    EXPECT_EQ(shared, b);
    EXPECT_EQ(b->log, "b+"); // not opened again
    EXPECT_EQ(Used(), "ba");
    pool.UnuseItem(shared);
    pool.UnuseItem(shared); // the second user's return of the same item
    EXPECT_EQ(b->log, "b+b-");
    EXPECT_EQ(pool.UnusedCount(), 1);
    // Free items and strangers are ignored too.
    pool.UnuseItem(MakeRef<Probe>('x'));
    pool.UnuseItem(nullptr);
    EXPECT_EQ(pool.UnusedCount(), 1);
    EXPECT_EQ(pool.UseItem(), b);
    // Had the double return put b on the free list twice, this call would give b again. Instead
    // the pool is empty and shares a, which has been in use longer.
    EXPECT_EQ(pool.UseItem(), a); // the oldest in use again: nothing was free twice
}

}
}
