/*
 * Exercises the pooled containers and the helpers beside them, mainly for which free node or entry
 * is reused next, who still holds an entry and which misuse throws. In the dictionary tests
 * Commit, and Add unless told otherwise, takes a hold and Decommit gives it back; an entry can be
 * evicted once nobody holds it. A hold object does the same through its lifetime, with
 * ClearGarbages settling holds that were dropped without Dispose.
 */
#include <gtest/gtest.h>

#include "foundation/collections/cached_list.h"
#include "foundation/collections/indexed_pool.h"
#include "foundation/collections/multi_sorted_dictionary.h"
#include "foundation/collections/pool_dictionary_auto_obj.h"
#include "foundation/collections/ref_counted.h"

namespace {

using namespace AntiGC;
using namespace Extension;
using Ints = List<int>;
using Cache = PoolDictionary<std::string, int>;
using Hold = PoolDictionaryAutoObj<std::string, int>;

TEST(CachedList, KeepsOrderAndReusesTheNewestFreeNode) {
    CachedList<int> list(2);
    const auto node = list.AddLast(0);
    list.AddBefore(node, Ints{1, 2});
    list.AddAfter(node, Ints{3, 4});
    list.AddFirst(Ints{5, 6});
    EXPECT_EQ(Ints::From(list), (Ints{5, 6, 1, 2, 0, 3, 4}));
    EXPECT_EQ(list.FindLast([](int value) { return value > 4; })->Value(), 6);

    list.RemoveLast();
    list.Remove(node);
    EXPECT_THROW(list.Remove(node), InvalidOperationException);
    // The node of 0 was freed after that of 4, so it is the newest free one and comes back for 7.
    EXPECT_EQ(list.AddFirst(7), node);
    EXPECT_EQ(Ints::From(*list.Clone()), (Ints{7, 5, 6, 1, 2, 3}));
    EXPECT_EQ(list.GetAllCount(), 7);

    Ints tooShort{0, 0};
    EXPECT_THROW(list.CopyTo(tooShort, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(for (int value : list) list.Remove(value), InvalidOperationException);
}

TEST(CachedPool, HandsBackTheObjectsThatItMade) {
    CachedPool<Ref<Object>> pool(1, [] { return MakeRef<Object>(); });
    const Ref<Object> first = pool.AllocLast()->Value();
    const Ref<Object> second = pool.AllocLast()->Value();
    pool.Clear();
    EXPECT_EQ(pool.AllocFirst()->Value(), second);
    EXPECT_EQ(pool.AllocFirst()->Value(), first);
    EXPECT_THROW(CachedPool<int>().AllocLast(), NullReferenceException);
}

TEST(IndexedPool, FreesRangesAndChecksIndices) {
    IndexedPool<int> pool([](IndexedPool<int>& self) { return self.GetAllCount(); });
    for (int i = 0; i < 5; ++i) pool.Alloc();
    // Trim returns the range without taking it out: the RemoveRange below still finds 1 and 2 in
    // place.
    EXPECT_EQ(pool.Trim(1, 2), (Ints{1, 2}));
    EXPECT_THROW(pool.Trim(4, 2), InvalidOperationException);
    EXPECT_THROW(pool.RemoveRange(4, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(pool.AllocAt(6), ArgumentOutOfRangeException);
    pool.RemoveRange(1, 2);
    // Of the freed 1 and 2 the later one is reused first, so 2 goes to the end and 1 to the front.
    pool.Alloc();
    pool.AllocAt(0);
    EXPECT_EQ(Ints::From(pool), (Ints{1, 0, 3, 4, 2}));
    pool.Reserve(9);
    EXPECT_EQ(pool.GetBackCount(), 4);
    EXPECT_GE(pool.Capacity(), 9);
}

TEST(PoolDictionary, EvictsTheOldestReleaseAndNeverAHeldEntry) {
    Cache cache(2, 0);
    cache.Add("a", 1, 0);
    cache.Add("b", 2, 0);
    EXPECT_THROW(cache.Add("c", 3, 0), Exception);
    cache.Decommit("a", true, false);
    cache.Decommit("b", true, false);
    cache.Add("c", 3, 0);
    EXPECT_EQ(cache.GetReferenceCount("a"), -1);
    EXPECT_EQ(cache.Commit("b")->Generation(), 2);
    // Entry b has generation 2, so a release meant for generation 1 is refused.
    EXPECT_FALSE(cache.Decommit("b", true, false, 1));
}

TEST(PoolDictionary, ReachingTheWeightCapacityCountsAsOver) {
    // With a and b at 30 each, 39 makes 99 and all stay; 40 makes exactly 100, which evicts a. The
    // held c stays even at 500, above the capacity by itself.
    for (const auto& [added, left] : {std::pair{39, 3}, {40, 2}, {70, 1}, {500, 1}}) {
        Cache cache(10, 100);
        cache.Add("a", 1, 30, false);
        cache.Add("b", 2, 30, false);
        cache.Add("c", 3, added);
        EXPECT_EQ(cache.Count(), left) << added;
        EXPECT_EQ(cache.Weight(), added + 30 * (left - 1));
    }
    Cache cache(10, 100);
    cache.Add("a", 1, 30, false);
    cache.Add("b", 2, 30, false);
    cache.ModifyWeight("a", 200);
    // Entry a now outweighs the capacity alone, yet the entry just changed is spared and b goes.
    EXPECT_EQ(cache.Entries().Map([](const auto& entry) { return entry->Value(); }), Ints{1});
}

TEST(PoolDictionary, EachHoldIsGivenBackOnce) {
    const auto cache = MakeRef<Cache>(4, 0);
    auto lost = MakeRef<Hold>("a", 1, 0, cache);
    auto disposed = MakeRef<Hold>(cache->Commit("a"), cache);
    disposed->Dispose();
    disposed->Dispose();
    disposed = nullptr;
    lost = nullptr;
    // The second Dispose gave nothing back. The hold in lost is still counted, since dropping it
    // takes effect only at ClearGarbages.
    EXPECT_EQ(cache->GetReferenceCount("a"), 1);
    cache->ClearGarbages();
    EXPECT_TRUE(cache->IsUncommitted("a"));
}

TEST(PoolDictionary, AHoldOnAPurgedEntryLeavesItsSuccessorAlone) {
    const auto cache = MakeRef<Cache>(4, 0);
    auto disposed = MakeRef<Hold>("a", 1, 0, cache);
    auto lost = MakeRef<Hold>(cache->Commit("a"), cache);
    cache->Purge();
    EXPECT_FALSE(lost->Valid());
    const auto fresh = MakeRef<Hold>("a", 2, 0, cache);
    // Both old holds carry the key a, which now belongs to the fresh entry; giving them back must
    // not release that one.
    disposed->Dispose();
    lost = nullptr;
    cache->ClearGarbages();
    EXPECT_TRUE(fresh->Valid());
}

TEST(RefCounted, DestroysOnceWithTheLastUser) {
    int destroyed = 0;
    RefCounted<Ref<Object>> counted(MakeRef<Object>(), [&] { ++destroyed; });
    counted.AddRef();
    counted.AddRef();
    counted.ReleaseRef();
    EXPECT_TRUE(counted);
    counted.ReleaseRef();
    counted.ReleaseRef();
    EXPECT_EQ(destroyed, 1);
}

TEST(MultiSortedDictionary, SortsKeysAndKeepsValuesInOrder) {
    MultiSortedDictionary<char, int> dictionary;
    dictionary.Add('k', 2);
    dictionary.Add('k', 1);
    dictionary.Add('j', 3);
    // Reading a missing key adds it with an empty list, which is why a appears among the keys
    // below.
    EXPECT_TRUE(dictionary['a']->IsEmpty());
    EXPECT_EQ(dictionary.Values(), (Ints{3, 2, 1}));
    EXPECT_EQ(dictionary.Keys(), (List<char>{'a', 'j', 'k'}));
    EXPECT_TRUE(dictionary.ContainsValue(1));
}

TEST(ArrayExtension, SearchesWithinARange) {
    const Ints array{5, 7, 5};
    EXPECT_EQ(ArrayExtension::IndexOf(array, 1, 9, 5), 2);
    EXPECT_EQ(ArrayExtension::LastIndexOf(array, 0, 2, 5), 0);
    EXPECT_FALSE(ArrayExtension::Contains(array, 1, 2, 5));
    EXPECT_THROW(ArrayExtension::IndexOf(array, -1, 2, 5), ArgumentException);
    // An end past the array matters only when the search runs that far; the search for 5 above
    // stopped at index 2.
    EXPECT_THROW(ArrayExtension::IndexOf(array, 0, 9, 6), ArgumentOutOfRangeException);
}

TEST(ArrayExtension, DrawsDistinctIndicesAndSortsStably) {
    Ints drawn = ArrayExtension::ToIndexArrayAdvanced(4, 4, 10, 14);
    ArrayExtension::InsertionSort(drawn, std::minus());
    EXPECT_EQ(drawn, (Ints{10, 11, 12, 13}));
    // Compares by parity alone, so 10 and 12 tie and keep their order, as do 11 and 13.
    ArrayExtension::InsertionSort(drawn, [](int left, int right) { return left % 2 - right % 2; });
    EXPECT_EQ(drawn, (Ints{10, 12, 11, 13}));
    EXPECT_THROW(ArrayExtension::ToIndexArrayAdvanced(1, 5, 0, 3), ArgumentException);
}

}
