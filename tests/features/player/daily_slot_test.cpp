/*
 * Tests the shop's daily slots from their table rows to the server's readings and purchases. The
 * fixture fills the item and slot tables first, then opens the services that read them, with the
 * slot items last as they build on the other two. The tests then read slots by index, which
 * follows the order of their codes, so index 0 is the slot with code 1. Replies are scripted on
 * the loopback server, and a request is answered when the test finishes its last call.
 */
#include <gtest/gtest.h>

#include "core/data/model.h"
#include "features/player/model/daily/daily_slot.h"
#include "foundation/time/time_extension.h"
#include "net/except_handler.h"
#include "tests/net/net_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Domain::Asset::DailyItemData;
using Domain::Asset::ItemData;
using Domain::Type::ItemType;
using Currency = DailySlot::CurrencyType;

/// The shop's daily slots on a loopback server: one paid in gold, one in a cell (no currency) and one free.
class DailySlots : public Core::Web::NetTest {
protected:
    DailySlots() {
        Core::ExceptHandler::Open();
        List<Ref<ItemData>> items;
        // The codes are what the slots' currency column refers to: slot 1 asks for item 1 (gold),
        // slot 2 for item 9 (a cell).
        for (const auto& [code, type] : {std::pair{1, ItemType::Gold}, {2, ItemType::Cash}, {9, ItemType::Cell}}) {
            const auto row = MakeRef<ItemData>();
            row->code = code;
            row->type = type;
            items.Add(row);
        }
        MVC::Model<int64_t, ItemData>::Open([](const auto& row) { return row->code; }, items);
        const auto slot = [](int64_t code, std::optional<int64_t> currency) {
            const auto row = MakeRef<DailyItemData>();
            row->code = code;
            row->currency = currency;
            row->price = 10 * static_cast<int32_t>(code);
            return row;
        };
        // The rows are out of code order on purpose, so that reading them back as 1, 2, 3 shows
        // the sorting.
        MVC::Model<int64_t, DailyItemData>::Open([](const auto& row) { return row->code; },
                                                 {slot(3, std::nullopt), slot(1, 1), slot(2, 9)});
        Item::Open();
        DailySlot::Open();
        DailySlotItem::Open();
    }
    // Services close in the reverse of their opening, and the tables go only after the services
    // that use them.
    ~DailySlots() override {
        DailySlotItem::Close();
        DailySlot::Close();
        Item::Close();
        MVC::ModelDisposer::CloseAll();
        Core::ExceptHandler::Close();
    }
};

TEST_F(DailySlots, SlotsTakeTheirCurrencyByItemTypeInCodeOrder) {
    struct Case {
        int64_t code;
        Currency currency;
        bool free;
    };
    // Slots 2 and 3 both read as None; only IsFree tells a price in something other than a
    // currency from no price at all.
    const Case cases[] = {{1, Currency::Gold, false}, {2, Currency::None, false}, {3, Currency::None, true}};
    ASSERT_EQ(DailySlot::DataCount(), 3);
    for (int index = 0; index < 3; ++index) {
        const Ref<DailySlotItem> slot = DailySlotItem::GetDataAtIndex(index);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->Code(), cases[index].code);
        EXPECT_EQ(slot->GetCurrencyType(), cases[index].currency) << cases[index].code;
        EXPECT_EQ(slot->IsFree(), cases[index].free) << cases[index].code;
    }
    EXPECT_FALSE(DailySlotItem::GetDataAtIndex(3));
}

TEST_F(DailySlots, AReadingFillsTheSlotsWhoseItemIsKnownAndTheirEnd) {
    // Gives the second slot a known content beforehand: the reply offers quantity 1 with an
    // unknown item, so a count still at 7 proves that the slot was left alone.
    DailySlotItem::GetDataAtIndex(1)->SetEntity(Item::GetData(2), 7, false);
    server.Set("Store/getDailyItemSlots",
               {R"({"status":100,"result":{"itemSlot1":1,"quantity1":500,"buySlot1":true,"itemSlot2":404,)"
                R"("quantity2":1,"itemSlot3":2,"quantity3":30,"endAt":1767193200000}})"});
    std::optional<Store::HttpResult> answer;
    // The callback writes to a local by reference, so the call has to be finished before the test
    // returns.
    DailySlotItem::HttpGetDailyItemSlots([&answer](Store::HttpResult result) { answer = result; });
    Finish(HttpClient::LastCall());
    // An empty optional equals no result, so this also proves that the callback ran.
    EXPECT_EQ(answer, Store::HttpResult::OK);
    EXPECT_EQ(DailySlotItem::GetDataAtIndex(0)->Count(), 500);
    EXPECT_TRUE(DailySlotItem::GetDataAtIndex(0)->IsPurchased());
    EXPECT_EQ(DailySlotItem::GetDataAtIndex(1)->Count(), 7); // item 404 is unknown: the slot stays
    EXPECT_EQ(DailySlotItem::GetDataAtIndex(2)->GetItem()->Type(), ItemType::Cash);
    EXPECT_EQ(DailySlotItem::EndAt(), Extension::TimeExtension::MsToDateTime(1767193200000));

    server.Set("Store/purchaseDailyItem", {R"({"status":-1101})"});
    std::optional<Store::HttpResult> bought;
    // Starts as true, so that false at the end can only come from the callback.
    bool hadTransaction = true;
    DailySlotItem::HttpPurchaseDailyItem(0, [&](Store::HttpResult result, Ref<ObtainingItem::ObtainTransaction> got) {
        bought = result;
        hadTransaction = static_cast<bool>(got);
    });
    Finish(HttpClient::LastCall());
    EXPECT_EQ(bought, Store::HttpResult::PURCHASE_COUNT_LIMIT_REACHED);
    EXPECT_FALSE(hadTransaction);
}

}
}
