/*
 * Keeps players' boxes from the grant through the timer to the opening. Give stores a box, Unpack
 * writes the end of its timer, and Open checks that end, settles the cost of opening early, hands
 * out the contents and deletes the row. The stored end leaves buffs out; OpenableAt works out the
 * real one on each read, and Owned, Unpack and Open all go through it. Free early openings are
 * counted by player and day in a table of their own.
 */
#include "server/store/boxes.h"

#include <cmath>

#include "net/api_code.h"
#include "server/buffs.h"
#include "server/call.h"
#include "server/cells.h"
#include "server/store/database.h"
#include "server/store/holdings.h"

namespace Program::Server::Boxes {

namespace {

using Model::Domain::Entity::ItemTransactionEntity;
using Model::Domain::Entity::ParcelBoxEntity;
using Model::Domain::Type::BuffType;
using Model::Domain::Type::ItemType;
using Tag = Model::Domain::Type::ItemTransactionTagType;

constexpr int64_t MinuteMs = 60 * 1000;

struct Owned {
    int64_t code = 0;
    std::optional<int64_t> availableAt;
};

Owned Find(Database& database, int64_t player, int64_t box) {
    Statement row = database.Prepare("SELECT box_code, available_at FROM parcel_boxes WHERE id = ? AND user_id = ?");
    // A box of another player is refused just like one that does not exist. Callers rely on this
    // ownership check, since their later UPDATE and DELETE go by id alone.
    if (!row.BindAll(box, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_BOX);
    return {row.Integer(0), row.OptionalInteger(1)};
}

// A kind that the rules do not know counts as having no lock.
int32_t LockMinutes(const GameRules& rules, int64_t code) {
    const auto kind = rules.Box(code);
    return kind ? kind->lockMinutes : 0;
}

/// When a started timer ends, which the player's box-timer buffs bring forward as the client's timer runs ahead.
int64_t OpenableAt(Database& database, const GameRules& rules, int64_t player, int64_t code, int64_t availableAt) {
    const int64_t length = int64_t{LockMinutes(rules, code)} * MinuteMs;
    // The start of the timer is not stored but taken back from its end, so a changed lock length
    // in the rules also shifts the start of timers already running.
    return Buffs::SpedUpEnd(database, rules, player, BuffType::StickerPackOpenTimeAcceleration_X_Per,
                            availableAt - length, length);
}

}

void CreateTables(Database& database) {
    // The upsert in Open needs this primary key as its conflict target. A new day gets a new row,
    // so the count starts again without any reset.
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS free_opens (
    user_id INTEGER NOT NULL REFERENCES users(id),
    day INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (user_id, day)
);
)");
}

int32_t FreeOpensToday(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    Statement row = database.Prepare("SELECT count FROM free_opens WHERE user_id = ? AND day = ?");
    return row.BindAll(player, rules.Day(nowMs)).Step() ? row.Integer32(0) : 0;
}

int64_t Give(Database& database, const GameRules& rules, int64_t player, int64_t boxCode) {
    if (!rules.Box(boxCode)) throw Refusal(ApiCode::NOT_EXISTS_BOX, "no box of that kind");
    std::optional<int64_t> slot;
    // Only locked boxes take up a slot; the others are stored with a null slot and are never
    // refused for lack of room.
    if (LockMinutes(rules, boxCode) > 0) {
        Statement taken = database.Prepare("SELECT slot FROM parcel_boxes WHERE user_id = ? AND slot IS NOT NULL "
                                           "ORDER BY slot");
        taken.Bind(1, player);
        // Walks the taken slots in ascending order and stops at the first gap: with 0, 1 and 3
        // taken, lowest ends at 2. This depends on the ORDER BY. Slots run from 0 to boxSlots - 1,
        // so with four slots all taken lowest reaches 4 and the box is refused.
        int64_t lowest = 0;
        while (taken.Step() && taken.Integer(0) == lowest) ++lowest;
        if (lowest >= rules.boxSlots) throw Refusal(ApiCode::MAX_BOX_COUNT_REACHED);
        slot = lowest;
    }
    database.Prepare("INSERT INTO parcel_boxes (user_id, box_code, slot) VALUES (?, ?, ?)")
        .BindAll(player, boxCode, slot)
        .Run();
    return database.LastInsertId();
}

List<Ref<ParcelBoxEntity>> Owned(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    Statement rows =
        database.Prepare("SELECT id, box_code, slot, available_at FROM parcel_boxes WHERE user_id = ? ORDER BY id");
    rows.Bind(1, player);
    List<Ref<ParcelBoxEntity>> boxes;
    while (rows.Step()) {
        const auto box = MakeRef<ParcelBoxEntity>();
        box->objectId = rows.Integer(0);
        box->boxId = rows.Integer(1);
        if (const auto slot = rows.OptionalInteger(2)) box->slot = static_cast<int32_t>(*slot);
        if (const auto availableAt = rows.OptionalInteger(3)) {
            // What the buffs have run ahead so far is taken off; the client runs the rest ahead itself.
            const int64_t start = *availableAt - int64_t{LockMinutes(rules, box->boxId)} * MinuteMs;
            const int64_t end = OpenableAt(database, rules, player, box->boxId, *availableAt);
            // Counting stops at the sped-up end, so a box that has long been ready does not have
            // its shown time moved further back by buffs that are still active.
            box->availableAt = *availableAt - static_cast<int64_t>(Buffs::Integral(
                                                  database, rules, player, BuffType::StickerPackOpenTimeAcceleration_X_Per,
                                                  start, std::min(nowMs, end)));
        }
        boxes.Add(box);
    }
    return boxes;
}

void Unpack(Database& database, const GameRules& rules, int64_t player, int64_t box, int64_t nowMs) {
    const auto found = Find(database, player, box);
    const int32_t lock = LockMinutes(rules, found.code);
    // A timer can be started once: available_at stays set after it has run out, until Open deletes
    // the row.
    if (found.availableAt || lock <= 0) throw Refusal(ApiCode::UNAVAILABLE_BOX_UNLOCK);
    Statement started =
        database.Prepare("SELECT box_code, available_at FROM parcel_boxes WHERE user_id = ? AND available_at IS NOT NULL");
    started.Bind(1, player);
    while (started.Step()) {
        // A box whose timer has run out but which is still unopened does not block another. A
        // timer ending exactly now counts as over, as it does in Open.
        if (nowMs < OpenableAt(database, rules, player, started.Integer(0), started.Integer(1))) {
            throw Refusal(ApiCode::UNAVAILABLE_BOX_UNLOCK, "a timer runs");
        }
    }
    // Stores the plain end without buffs. Storing a sped-up end would count the buffs twice, as
    // OpenableAt applies them on every read.
    database.Prepare("UPDATE parcel_boxes SET available_at = ? WHERE id = ?")
        .BindAll(nowMs + lock * MinuteMs, box)
        .Run();
}

int32_t ImmediatePrice(const GameRules& rules, int32_t minutesLeft) {
    // A setting of zero or less makes opening at once free, and also keeps the division below from
    // dividing by zero.
    if (rules.boxCashPerMinutes <= 0 || minutesLeft < 0) return 0;
    // With 10 minutes to one cash, 0 to 9 minutes left cost 1, 10 cost 2 and 25 cost 3.
    return minutesLeft / rules.boxCashPerMinutes + 1;
}

List<Ref<ItemTransactionEntity>> Open(Database& database, const GameRules& rules, int64_t player, int64_t box,
                                     bool immediately, int64_t nowMs) {
    const auto found = Find(database, player, box);
    const auto kind = rules.Box(found.code);
    List<Ref<ItemTransactionEntity>> records;
    const int32_t lock = LockMinutes(rules, found.code);
    const std::optional<int64_t> openableAt =
        found.availableAt ? std::optional(OpenableAt(database, rules, player, found.code, *found.availableAt))
                          : std::nullopt;
    // A ready box skips the payment branch, so it costs nothing even when immediately is set.
    const bool ready = lock <= 0 || (openableAt && *openableAt <= nowMs);
    if (!ready) {
        if (!immediately) throw Refusal(ApiCode::UNAVAILABLE_BOX_OPEN);
        // A box whose timer was never started is priced by its whole lock. Otherwise seconds are
        // dropped: 90 seconds left count as 1 minute, and 30 seconds as 0, which ImmediatePrice
        // still charges for.
        const auto left = openableAt ? static_cast<int32_t>((*openableAt - nowMs) / MinuteMs) : lock;
        const auto freeOpens = static_cast<int32_t>(
            Buffs::Biggest(database, rules, player, Model::Domain::Type::BuffType::StickerPackFreeOpen_X, nowMs));
        // Free opens are used up before any cash is taken, and only when the box is not ready yet.
        if (FreeOpensToday(database, rules, player, nowMs) < freeOpens) {
            database
                .Prepare("INSERT INTO free_opens (user_id, day, count) VALUES (?, ?, 1) "
                         "ON CONFLICT (user_id, day) DO UPDATE SET count = count + 1")
                .BindAll(player, rules.Day(nowMs))
                .Run();
        } else if (const int32_t price = ImmediatePrice(rules, left); price > 0) {
            const auto cash = rules.FirstOf(ItemType::Cash);
            if (!cash) throw Refusal(ApiCode::NOT_ENOUGH_CASH, "no cash item to pay with");
            // The negative quantity takes the cash away. It comes before the contents are given,
            // so its record is first in the list.
            records.Add(Holdings::Give(database, rules, player, cash->code, -price,
                                       Tag::SPEND_CASH_FROM_IMMEDIATELY_BOX_OPEN));
        }
    }
    using Model::Domain::Type::CellGradeType;
    if (kind) {
        const std::pair<CellGradeType, int32_t> cells[] = {{CellGradeType::Lv00, kind->normalCellQuantity},
                                                           {CellGradeType::Lv01, kind->rareCellQuantity},
                                                           {CellGradeType::Lv02, kind->epicCellQuantity},
                                                           {CellGradeType::Lv03, kind->legendCellQuantity}};
        for (const auto& [grade, quantity] : cells) {
            records.AddRange(Cells::GiveRandom(database, rules, player, grade, false, quantity,
                                               Tag::EARN_ITEM_FROM_PARCEL_BOX));
        }
    }
    if (kind && kind->goldQuantity > 0) {
        if (const auto gold = rules.FirstOf(ItemType::Gold)) {
            // A gold buff adds its share, rounded down.
            const double more = Buffs::Biggest(database, rules, player, BuffType::StickerPackGoldGetUp_X_Per, nowMs);
            // The tiny addition makes up for floating-point error: 100 gold with a share of 0.29
            // multiplies to just under 29, which floor alone would cut to 28.
            const auto quantity = kind->goldQuantity + static_cast<int32_t>(std::floor(kind->goldQuantity * more + 1e-9));
            records.Add(Holdings::Give(database, rules, player, gold->code, quantity, Tag::EARN_ITEM_FROM_PARCEL_BOX));
        }
    }
    database.Prepare("DELETE FROM parcel_boxes WHERE id = ?").Bind(1, box).Run();
    return records;
}

}
