/*
 * Checks what the ordered collections promise: a change during a walk is noticed, a bad index
 * leaves the list as it was, and a map keeps the order in which its keys came.
 */
#include <gtest/gtest.h>

#include "runtime/list.h"
#include "runtime/ordered_map.h"
#include "runtime/ordered_set.h"

namespace {

// Takes the collection by value, so each call spoils only its own copy.
template <class Collection>
void ExpectWalkThrows(Collection collection, auto change) {
    const auto walk = [&] {
        for ([[maybe_unused]] const auto& item : collection) change(collection);
    };
    EXPECT_THROW(walk(), InvalidOperationException);
}

TEST(Collections, AChangeDuringAWalkThrows) {
    ExpectWalkThrows(List<int>{1}, [](auto& list) { list.Add(2); });
    ExpectWalkThrows(List<bool>{true, false}, [](auto& list) { list.RemoveAt(0); });
    ExpectWalkThrows(List<int>{1, 2}, [](auto& list) { list = {3}; });
    // The only entry is removed, so nothing is left to visit; the walk must still throw and not
    // just end.
    ExpectWalkThrows(OrderedMap<int, int>{{1, 1}}, [](auto& map) { map.Remove(1); });
    ExpectWalkThrows(OrderedSet<int>{1, 2}, [](auto& set) { set.Clear(); });
}

TEST(List, ABadIndexThrowsAndChangesNothing) {
    List<int> list = {1, 2};
    EXPECT_THROW(list[2], ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveAt(-1), ArgumentOutOfRangeException);
    // Inserting at 2, the count, is allowed and appends, as below; 3 would leave a gap.
    EXPECT_THROW(list.Insert(3, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveRange(1, 2), ArgumentOutOfRangeException);
    list.Insert(2, 3);
    // Adding a list to itself must read the three old items only, not the ones being added.
    list.AddRange(list);
    EXPECT_EQ(list, (List<int>{1, 2, 3, 1, 2, 3}));
}

TEST(OrderedMap, KeepsInsertionOrderThroughEditsAndCopies) {
    OrderedMap<std::string, int> map = {{"c", 1}, {"a", 2}, {"b", 3}};
    map.Set("c", 4);
    map.Remove("a");
    // The removed key returns as a new one: it goes to the end and starts from 0, so it holds 5.
    // Setting "c" again kept its place.
    map.GetOrAdd("a") += 5;
    const auto copy = map;
    map.Clear();

    EXPECT_EQ(copy.Keys(), (List<std::string>{"c", "b", "a"}));
    EXPECT_EQ(copy.Values(), (List<int>{4, 3, 5}));
    EXPECT_THROW(copy["z"], KeyNotFoundException);
    map.Add("a", 1);
    EXPECT_THROW(map.Add("a", 2), ArgumentException);
}

}
