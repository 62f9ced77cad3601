/*
 * Deals the shop's daily slots and sells them. Slots and Purchase both take the calendar day from
 * the clock and compute the slot's item from that day, so the offer is never stored and the two
 * agree as long as the rules stay the same. What is stored is the purchase, one row per player,
 * day and slot, and on the user's row the time a free slot was last taken. Both are read again on
 * each call. Purchase opens no transaction, so its payment, gift and marks are undone together
 * only within the caller's.
 */
#include "server/store/daily_items.h"

#include "net/api_code.h"
#include "server/call.h"
#include "server/cell_rules.h"
#include "server/store/database.h"
#include "server/store/holdings.h"

namespace Program::Server::DailyItems {

namespace {

using Model::Domain::Asset::DailyItemData;
using Model::Domain::Type::CellSpecialType;
using Tag = Model::Domain::Type::ItemTransactionTagType;

constexpr int SlotCount = 3;
// Turns a day number back into a time in Slots. With an offset of 32400000 ms, nine hours, day 0
// ends at 86400000 - 32400000 = 54000000.
constexpr int64_t DayMs = 24LL * 60 * 60 * 1000;

/// The sheet's first three slots by code, as the client orders them.
List<Ref<DailyItemData>> SheetSlots(const GameRules& rules) {
    List<Ref<DailyItemData>> slots = rules.dailySlots;
    slots.Sort([](const Ref<DailyItemData>& a, const Ref<DailyItemData>& b) { return a->code < b->code; });
    while (slots.Count() > SlotCount) slots.RemoveAt(slots.Count() - 1);
    return slots;
}

/// The item that the slot deals on that day, 0 for none: the day's turn through the common cells' items.
int64_t DealtItem(const GameRules& rules, int64_t day, int slot) {
    // Rebuilt on each call in the order in which the cells are iterated, so a change to the common
    // cells shifts what later calls deal, even within the same day.
    List<int64_t> items;
    if (rules.cells) {
        for (const auto& [code, rule] : rules.cells->cells) {
            const int64_t item = rules.cells->CellItemCode(code);
            if (rule.row->specialType == CellSpecialType::Common && item) items.Add(item);
        }
    }
    if (items.IsEmpty()) return 0;
    // Each day moves on by three places. With 5 items, day 7 has turns 21 to 23 and deals indexes
    // 1, 2 and 3; day 8 has 24 to 26 and deals 4, 0 and 1. With fewer than three items a day
    // repeats some.
    const int64_t turn = day * SlotCount + slot;
    // The second remainder keeps the index in range for a day before day 0: with 5 items, turn -1
    // gives -1, then 4.
    return items[static_cast<int>(((turn % items.Count()) + items.Count()) % items.Count())];
}

bool Bought(Database& database, int64_t player, int64_t day, int slot) {
    Statement row = database.Prepare("SELECT 1 FROM daily_purchases WHERE user_id = ? AND day = ? AND slot = ?");
    return row.BindAll(player, day, int64_t{slot}).Step();
}

/// Whether a free slot taken before still cools down: its countdown runs from the taking, across the day's end.
bool FreeCooling(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    // The time is kept per player and not per slot, so taking one free slot cools every free slot.
    Statement row = database.Prepare("SELECT last_free_purchased_at FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) return false;
    const std::optional<int64_t> taken = row.OptionalInteger(0);
    // A null column means that no free slot was taken yet. The product is made in 64 bits, as 600
    // hours are already 2160000000 ms, and the slot opens at the very millisecond the countdown
    // ends.
    return taken && nowMs < *taken + int64_t{rules.dailyFreeCoolHours} * 60 * 60 * 1000;
}

}

void CreateTables(Database& database) {
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS daily_purchases (
    user_id INTEGER NOT NULL REFERENCES users(id),
    day INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    PRIMARY KEY (user_id, day, slot)
);
)");
}

Ref<Model::Domain::Entity::DailyItemSlotEntity> Slots(Database& database, const GameRules& rules, int64_t player,
                                                     int64_t nowMs) {
    const int64_t day = rules.Day(nowMs);
    const List<Ref<DailyItemData>> rows = SheetSlots(rules);
    const int count = rows.Count();
    const bool cooling = FreeCooling(database, rules, player, nowMs);
    const auto entity = MakeRef<Model::Domain::Entity::DailyItemSlotEntity>();
    // The tuples hold references, so the loop's assignments write straight into the entity's
    // numbered fields.
    const std::tuple<int64_t&, int32_t&, bool&> fields[] = {{entity->itemSlot1, entity->quantity1, entity->buySlot1},
                                                            {entity->itemSlot2, entity->quantity2, entity->buySlot2},
                                                            {entity->itemSlot3, entity->quantity3, entity->buySlot3}};
    // SheetSlots gives at most three rows, which keeps the index within `fields`. Where the sheet
    // has fewer, the remaining fields stay as the entity was made.
    for (int slot = 0; slot < count; ++slot) {
        const auto& [item, quantity, bought] = fields[slot];
        item = DealtItem(rules, day, slot);
        quantity = item ? 1 : 0;
        bought = Bought(database, player, day, slot) || (!rows[slot]->currency && cooling);
    }
    // The day ends at the next midnight of the game's calendar.
    entity->endAt = (day + 1) * DayMs - rules.utcOffsetMs;
    return entity;
}

List<Ref<Model::Domain::Entity::ItemTransactionEntity>> Purchase(Database& database, const GameRules& rules,
                                                                int64_t player, int32_t slot, int64_t nowMs) {
    // Comes first because the slot indexes the rows below and enters the day's turn.
    if (slot < 0 || slot >= SlotCount) throw Refusal(ApiCode::BAD_REQUEST, "no daily slot " + std::to_string(slot));
    const List<Ref<DailyItemData>> slots = SheetSlots(rules);
    const int64_t day = rules.Day(nowMs);
    const int64_t item = DealtItem(rules, day, slot);
    // Every refusal about the item comes before the first write. Without CanGive here, Give would
    // refuse the item only after the payment was taken.
    if (slot >= slots.Count() || !item || !Holdings::CanGive(rules, item)) {
        throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
    }
    const Ref<DailyItemData>& row = slots[slot];
    if (Bought(database, player, day, slot) || (!row->currency && FreeCooling(database, rules, player, nowMs))) {
        throw Refusal(ApiCode::PURCHASE_COUNT_LIMIT_REACHED);
    }
    List<Ref<Model::Domain::Entity::ItemTransactionEntity>> records;
    // A slot with a currency but a price of 0 charges nothing, yet it is not a free slot: it
    // neither waits for the countdown nor starts it.
    if (row->currency && row->price > 0) {
        if (!rules.Item(*row->currency)) throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
        // The negative quantity takes the price, and Give throws when the balance does not cover
        // it, before the item is given.
        records.Add(Holdings::Give(database, rules, player, *row->currency, -row->price,
                                   Tag::SPEND_MONEY_FROM_ITEM_STORE, nowMs));
    }
    records.Add(Holdings::Give(database, rules, player, item, 1, Tag::PURCHASE_ITEM_FROM_ITEM_STORE, nowMs));
    // The free slot's countdown runs from this moment, on any device and after a restart.
    if (!row->currency) {
        database.Prepare("UPDATE users SET last_free_purchased_at = ? WHERE id = ?").BindAll(nowMs, player).Run();
    }
    // Bought finds this row from now on. The table's primary key would refuse a second one for the
    // same player, day and slot.
    database.Prepare("INSERT INTO daily_purchases (user_id, day, slot) VALUES (?, ?, ?)")
        .BindAll(player, day, int64_t{slot})
        .Run();
    return records;
}

}
