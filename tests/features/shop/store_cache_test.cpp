/*
 * Checks the shop's day comparison and its local cache on hand-made records, with no server and no
 * fixture. Purchase records are merged first, the merged result is put into a cache, and counts
 * are then read back by shop type and id together. The goods already seen are a separate part of
 * the same cache, which the last test fills by itself.
 */
#include <gmock/gmock.h>

#include "features/shop/model/store.h"

namespace {

using Program::Model::Service::Content::Store;
using Program::Model::Domain::Entity::PurchaseStatusEntity;
using ShopType = Program::Model::Domain::Type::ShopType;

Ref<PurchaseStatusEntity> Status(ShopType type, int64_t id, int32_t count) {
    auto record = MakeRef<PurchaseStatusEntity>();
    record->shopType = type;
    record->shopId = id;
    record->count = count;
    return record;
}

TEST(StoreCache, ANewDayIsAnotherDateNotAnotherDayOfTheMonth) {
    struct Case {
        DateTime last, now;
        bool newDay;
    };
    const Case cases[] = {
        {DateTime(2026, 3, 5, 23, 0), DateTime(2026, 4, 5, 9, 0), true},  // the same day number a month later
        {DateTime(2026, 3, 5, 1, 0), DateTime(2026, 3, 5, 23, 0), false},
        {DateTime(2026, 3, 31), DateTime(2026, 4, 1), true},
        {DateTime(2025, 4, 1), DateTime(2026, 4, 1), true},
        {DateTime::MinValue, DateTime(2026, 4, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(Store::IsNewDay(c.last, c.now), c.newDay) << c.now.ToString();
}

TEST(StoreCache, CountsOfOneIdInTwoTablesStayApart) {
    // The two Item records of id 7 merge into one of 2 + 3 = 5, while the Clothes record with the
    // same id keeps its 1, so four records leave three.
    const auto statuses = Store::MergeStatuses({Status(ShopType::Item, 7, 2), Status(ShopType::Clothes, 7, 1),
                                                Status(ShopType::Item, 7, 3), Status(ShopType::Item, 8, 1)});
    Store::LocalCache cache;
    cache.purchaseStatuses = statuses;
    EXPECT_EQ(statuses.Count(), 3);
    EXPECT_EQ(cache.GetPurchaseCount(ShopType::Item, 7), 5);
    EXPECT_EQ(cache.GetPurchaseCount(ShopType::Clothes, 7), 1);
    EXPECT_EQ(cache.GetPurchaseCount(ShopType::Cash, 7), 0);
    EXPECT_EQ(cache.GetPurchaseUpdateAt(ShopType::Cash, 7), DateTime::MinValue);
}

TEST(StoreCache, SeenGoodsNeedTheirTypesSet) {
    Store::LocalCache cache;
    EXPECT_FALSE(cache.AddCheckItem(ShopType::Item, 5));
    EXPECT_FALSE(cache.ContainsItem(ShopType::Item, 5));
    // Adding does not create the set of a type: until this entry exists the add returns false and
    // stores nothing.
    cache.checkSet.GetOrAdd(ShopType::Item);
    EXPECT_TRUE(cache.AddCheckItem(ShopType::Item, 5));
    EXPECT_TRUE(cache.ContainsItem(ShopType::Item, 5));
    EXPECT_FALSE(cache.ContainsItem(ShopType::Clothes, 5));
}

}
