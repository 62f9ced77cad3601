/*
 * Keeps each player's cells and decks in two tables and changes them by the rules of the content
 * sheets. A deck slot stores the id of a row in the cells table, not a cell code, so nothing here
 * deletes a row from that table: a cell that is used up stays at level 1 with no copies. Upgrade
 * and Fusion check the request first, then take the gold, then rewrite the rows, so that a refused
 * payment leaves the cells as they were. Cells won at random go out as items through
 * Holdings::Give, which yields the records that the reply pushes. A deck gets a row only once it
 * is saved; until then Equip and Use start from the default deck.
 */
#include "server/cells.h"

#include <limits>
#include <random>

#include "features/cells/model/cell_fusion_gauge.h"
#include "features/cells/model/cell_fusion_point.h"
#include "features/cells/model/cell_upgrade.h"
#include "net/api_code.h"
#include "runtime/random.h"
#include "server/buffs.h"
#include "server/call.h"
#include "server/cell_rules.h"
#include "server/store/database.h"
#include "server/store/holdings.h"

namespace Program::Server::Cells {

namespace {

using Model::Domain::Type::BuffType;
using Model::Domain::Type::CellDeckSeqType;
using Model::Domain::Type::CellGradeType;
using Model::Domain::Type::CellSpecialType;
using Model::Domain::Type::ItemTransactionTagType;
using Model::Service::Content::CellFusionGauge;

// Tied to the columns slot1 to slot4, to the size of the rules' default deck and to the array that
// EquippedCells returns; they change together.
constexpr int SlotCount = 4;

/// What a new account holds beside its deck.
constexpr std::array<std::pair<int64_t, int32_t>, 2> StartingCopies{{{200001, 1}, {200002, 2}}};

// Without cell sheets each caller gets the same empty rules, so lookups find nothing and no caller
// has to test the pointer. The static object outlives the call, which keeps the returned reference
// valid.
const CellRules& RulesOf(const GameRules& rules) {
    static const CellRules none;
    return rules.cells ? *rules.cells : none;
}

// One row of the cells table, as read at that moment; later writes to the store do not reach it.
struct Held {
    int64_t id = 0;
    int32_t level = 1;
    int32_t count = 0;

    // A row alone does not mean that the player has the cell. Level 3 with 0 copies is owned,
    // since upgrades used the copies up; level 1 with 0 copies is not, which is how a bonus cell
    // is left after a fusion.
    bool IsOwned() const { return level > 1 || count >= 1; }
};

// The table allows one row for a player and a code, so a single step is enough. The row may be one
// that is not owned, which callers that need the cell test with IsOwned.
std::optional<Held> FindHeld(Database& database, int64_t player, int64_t code) {
    Statement row = database.Prepare("SELECT id, level, count FROM cells WHERE user_id = ? AND cell_code = ?");
    if (!row.BindAll(player, code).Step()) return std::nullopt;
    return Held{row.Integer(0), row.Integer32(1), row.Integer32(2)};
}

/// The holding's object id; a cell held for the first time starts at level 1.
int64_t AddHeld(Database& database, int64_t player, int64_t code, int32_t quantity) {
    // A row left at level 1 with no copies is found here too, so a cell that comes back keeps its
    // id, and the deck slots that name it still match.
    if (const std::optional<Held> held = FindHeld(database, player, code)) {
        // The holding's record counts its copies in 32 bits: copies past them are refused, with what paid for them.
        if (int64_t{held->count} + quantity > std::numeric_limits<int32_t>::max()) {
            throw Holdings::Overflow("the cell's record cannot hold the copies");
        }
        database.Prepare("UPDATE cells SET count = count + ? WHERE id = ?").BindAll(int64_t{quantity}, held->id).Run();
        return held->id;
    }
    // A quantity of 0 also makes a row, at level 1 with no copies, which does not count as owned.
    database.Prepare("INSERT INTO cells (user_id, cell_code, level, count) VALUES (?, ?, 1, ?)")
        .BindAll(player, code, int64_t{quantity})
        .Run();
    return database.LastInsertId();
}

// Writes both numbers outright instead of adjusting them. Copies added between the caller's read
// and this write would be lost.
void SetHeld(Database& database, int64_t id, int32_t level, int32_t count) {
    database.Prepare("UPDATE cells SET level = ?, count = ? WHERE id = ?")
        .BindAll(int64_t{level}, int64_t{count}, id)
        .Run();
}

/// Takes the gold through the holdings, which announce it; the refusal comes before anything changes.
void SpendGold(Database& database, const GameRules& given, int64_t player, int32_t amount, ItemTransactionTagType tag,
               List<Ref<Entity::ItemTransactionEntity>>& pushed) {
    // A price that is zero or below adds no record to the reply, and passes even where the sheets
    // have no gold item.
    if (amount <= 0) return;
    const int64_t item = RulesOf(given).GoldItemCode();
    if (!item) throw Refusal(ApiCode::BAD_REQUEST, "the item sheet has no gold");
    // Gold is taken by giving a negative number of its item, so a price of 300 goes in as -300.
    pushed.Add(Holdings::Give(database, given, player, item, -amount, tag));
}

// Slots 1 to 4 of the game sit at indexes 0 to 3. Each holds the id of a row in the cells table,
// or nothing when the slot is empty.
struct DeckRow {
    std::array<std::optional<int64_t>, SlotCount> slots;
    bool equip = false;
};

// Nothing comes back for a deck that was never saved. Equip and Use then take the default deck,
// while Swap refuses.
std::optional<DeckRow> FindDeck(Database& database, int64_t player, int32_t sequence) {
    Statement row = database.Prepare(
        "SELECT slot1, slot2, slot3, slot4, equip FROM decks WHERE user_id = ? AND sequence = ?");
    if (!row.BindAll(player, int64_t{sequence}).Step()) return std::nullopt;
    DeckRow deck;
    // The slots are the first four columns of the query, which puts the equip flag at column 4.
    for (int slot = 0; slot < SlotCount; ++slot) deck.slots[slot] = row.OptionalInteger(slot);
    deck.equip = row.Integer(4) != 0;
    return deck;
}

// Replaces the whole row under its player and sequence. The caller must therefore pass all the
// slots and the equip flag, not only what changed.
void SaveDeck(Database& database, int64_t player, int32_t sequence, const DeckRow& deck) {
    database
        .Prepare("INSERT OR REPLACE INTO decks (user_id, sequence, slot1, slot2, slot3, slot4, equip) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .BindAll(player, int64_t{sequence}, deck.slots[0], deck.slots[1], deck.slots[2], deck.slots[3],
                 int64_t{deck.equip})
        .Run();
}

/// A new deck holds the default cells that the player has.
DeckRow DefaultDeck(Database& database, const CellRules& rules, int64_t player) {
    // The equip flag stays false here; GiveStart and Use set it themselves.
    DeckRow deck;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // A default cell that the player lacks leaves its own slot empty; the later ones do not
        // move up.
        const std::optional<Held> held = FindHeld(database, player, rules.defaultDeck[slot]);
        if (held && held->IsOwned()) deck.slots[slot] = held->id;
    }
    return deck;
}

// Sequences count from 0 and have two limits: the last deck that the type names, and the number of
// decks that the account has opened.
void CheckSequence(Database& database, int64_t player, int32_t sequence) {
    if (sequence < 0 || sequence > static_cast<int32_t>(CellDeckSeqType::Seq4)) {
        throw Refusal(ApiCode::BAD_REQUEST, "no such deck");
    }
    Statement row = database.Prepare("SELECT max_deck FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    // With a max_deck of 2, sequences 0 and 1 pass and 2 is refused.
    if (sequence >= row.Integer(0)) throw Refusal(ApiCode::MAX_CELL_DECK_REACHED);
}

// Requests count slots from 1 and the arrays from 0: slot 4 becomes index 3, while 0 and 5 are
// refused.
int SlotIndex(int32_t slot) {
    if (slot < 1 || slot > SlotCount) throw Refusal(ApiCode::BAD_REQUEST, "no such slot");
    return slot - 1;
}

/// The code of the cell held under an object id of the player.
std::optional<int64_t> CodeOfHolding(Database& database, int64_t player, int64_t id) {
    // The player is part of the query, so an id that belongs to someone else's cell reads as no
    // cell at all.
    Statement row = database.Prepare("SELECT cell_code FROM cells WHERE id = ? AND user_id = ?");
    if (!row.BindAll(id, player).Step()) return std::nullopt;
    return row.Integer(0);
}

}

// Without cell sheets no code is known, so AddCopies then refuses them all.
bool Knows(const GameRules& rules, int64_t cellCode) { return RulesOf(rules).Find(cellCode) != nullptr; }

// The entry for callers outside this namespace: AddHeld tests neither the code nor the sign of the
// quantity, so both are settled here.
int64_t AddCopies(Database& database, const GameRules& rules, int64_t player, int64_t cellCode, int32_t quantity) {
    if (!Knows(rules, cellCode)) throw Refusal(ApiCode::NOT_EXISTS_CELL);
    // A negative quantity would get past AddHeld's upper limit and could pull the count below
    // zero. Zero is let through.
    if (quantity < 0) throw Refusal(ApiCode::BAD_REQUEST, "cells are given, never taken, by item");
    return AddHeld(database, player, cellCode, quantity);
}

// Tables that already exist are left as they are, so a column added to this text does not reach an
// older store. FindHeld relies on the UNIQUE pair, and SaveDeck on the decks' primary key to
// replace a row.
void CreateTables(Database& database) {
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS cells (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    cell_code INTEGER NOT NULL,
    level INTEGER NOT NULL,
    count INTEGER NOT NULL,
    UNIQUE (user_id, cell_code)
);
-- A slot holds the object id of one of the player's cells.
CREATE TABLE IF NOT EXISTS decks (
    user_id INTEGER NOT NULL REFERENCES users(id),
    sequence INTEGER NOT NULL,
    slot1 INTEGER,
    slot2 INTEGER,
    slot3 INTEGER,
    slot4 INTEGER,
    equip INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, sequence)
);
)");
}

// The cells come before the deck, because DefaultDeck looks up the ids of their rows. Copies are
// added to what is there, so a second run for the same player would give them again.
void GiveStart(Database& database, const GameRules& given, int64_t player) {
    const CellRules& rules = RulesOf(given);
    for (const int64_t code : rules.defaultDeck) {
        // The code is tested first and AddHeld called directly, so a code that the sheets lack is
        // skipped, where AddCopies would refuse and stop the whole start.
        if (rules.Find(code)) AddHeld(database, player, code, 1);
    }
    // These add to the default cells: if 200002 is in the default deck as well, its row ends with
    // 1 + 2 = 3 copies.
    for (const auto& [code, copies] : StartingCopies) {
        if (rules.Find(code)) AddHeld(database, player, code, copies);
    }
    DeckRow deck = DefaultDeck(database, rules, player);
    // Set here because DefaultDeck leaves it off, and EquippedCells finds nothing until some deck
    // has it.
    deck.equip = true;
    SaveDeck(database, player, static_cast<int32_t>(CellDeckSeqType::Seq1), deck);
}

// Lists every row of the player, including those at level 1 with no copies. The function shares
// its name with the Holdings of Holdings::Give; a name before "::" is looked up among types and
// namespaces only, so the two do not clash.
List<Ref<Entity::CellEntity>> Holdings(Database& database, int64_t player) {
    List<Ref<Entity::CellEntity>> holdings;
    Statement row = database.Prepare("SELECT id, cell_code, level, count FROM cells WHERE user_id = ? ORDER BY id");
    row.Bind(1, player);
    while (row.Step()) {
        const auto entity = MakeRef<Entity::CellEntity>();
        entity->objectId = row.Integer(0);
        entity->cellId = row.Integer(1);
        entity->level = row.Integer32(2);
        entity->count = row.Integer32(3);
        holdings.Add(entity);
    }
    return holdings;
}

// Only saved decks are listed. A deck that the player may use but has never changed or chosen has
// no row and does not appear.
List<Ref<Entity::DeckEntity>> Decks(Database& database, int64_t player) {
    List<Ref<Entity::DeckEntity>> decks;
    Statement row = database.Prepare(
        "SELECT sequence, slot1, slot2, slot3, slot4, equip FROM decks WHERE user_id = ? ORDER BY sequence");
    row.Bind(1, player);
    while (row.Step()) {
        const auto entity = MakeRef<Entity::DeckEntity>();
        entity->sequence = static_cast<CellDeckSeqType>(row.Integer(0));
        entity->slot1 = row.OptionalInteger(1);
        entity->slot2 = row.OptionalInteger(2);
        entity->slot3 = row.OptionalInteger(3);
        entity->slot4 = row.OptionalInteger(4);
        entity->equip = row.Integer(5) != 0;
        decks.Add(entity);
    }
    return decks;
}

std::array<Ref<Entity::CellEntity>, 4> EquippedCells(Database& database, int64_t player) {
    std::array<Ref<Entity::CellEntity>, SlotCount> equipped;
    // Reads one row only, relying on GiveStart and Use to leave a single deck equipped.
    Statement deck = database.Prepare("SELECT slot1, slot2, slot3, slot4 FROM decks WHERE user_id = ? AND equip = 1");
    if (!deck.Bind(1, player).Step()) return equipped;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::optional<int64_t> id = deck.OptionalInteger(slot);
        if (!id) continue;
        Statement row = database.Prepare("SELECT cell_code, level, count FROM cells WHERE id = ? AND user_id = ?");
        // A slot whose id matches none of the player's rows stays empty, and the other cells keep
        // their places.
        if (!row.BindAll(*id, player).Step()) continue;
        const auto entity = MakeRef<Entity::CellEntity>();
        entity->objectId = *id;
        entity->cellId = row.Integer(0);
        entity->level = row.Integer32(1);
        entity->count = row.Integer32(2);
        equipped[slot] = entity;
    }
    return equipped;
}

List<Ref<Entity::ItemTransactionEntity>> Upgrade(Database& database, const GameRules& given, int64_t player,
                                                int64_t cellCode, int64_t nowMs) {
    const CellRules& rules = RulesOf(given);
    const CellRules::CellRule* rule = rules.Find(cellCode);
    // An unknown code skips the query and leaves this empty, so that it gets the same refusal as a
    // cell the player does not own.
    const std::optional<Held> held = rule ? FindHeld(database, player, cellCode) : std::nullopt;
    if (!held || !held->IsOwned()) throw Refusal(ApiCode::NOT_EXISTS_CELL);
    // A cell without an upgrade table counts as being at its top level. This has to come before
    // the table is asked for material and cost.
    if (!rule->upgrade || held->level >= rule->upgrade->MaxLv()) throw Refusal(ApiCode::MAX_CELL_LEVEL_REACHED);
    // Material and cost are looked up by the level that the cell has now, not the one it goes to.
    // At level 3 with 10 copies and a material of 4, the cell ends at level 4 with 6 copies.
    const int32_t material = rule->upgrade->GetMaterial(held->level);
    if (held->count < material) throw Refusal(ApiCode::NOT_ENOUGH_MATERIAL_CELLS);
    const int32_t cost = Buffs::Lowered(database, given, player, BuffType::CellUpgradePriceDown_X_Per,
                                        rule->upgrade->GetCost(held->level), nowMs);
    List<Ref<Entity::ItemTransactionEntity>> pushed;
    // Paid before the row is written: if this throws, the level and the copies have not been
    // touched.
    SpendGold(database, given, player, cost, ItemTransactionTagType::SPEND_GOLD_FROM_CELL_UPGRADE, pushed);
    // The copies used up go unannounced: the client takes them off itself.
    SetHeld(database, held->id, held->level + 1, held->count - material);
    return pushed;
}

// The first loop only reads: it checks each cell, adds up the points and remembers the rows. Gold,
// resets and rewards follow once the whole list has passed.
List<Ref<Entity::ItemTransactionEntity>> Fusion(Database& database, const GameRules& given, int64_t player,
                                               const List<int64_t>& cellCodes, int64_t nowMs) {
    const CellRules& rules = RulesOf(given);
    if (cellCodes.Count() < 2) throw Refusal(ApiCode::ILLEGAL_FUSION_CELL_COUNT_POLICY);
    int32_t total = 0;
    List<std::pair<int64_t, Held>> used;
    for (int index = 0; index < cellCodes.Count(); ++index) {
        const int64_t code = cellCodes[index];
        const CellRules::CellRule* rule = rules.Find(code);
        // IndexOf gives the first place of a code, so a repeat shows up as a mismatch: in A, B, A
        // the last A stands at 2 but is found at 0. Without this a cell's points would count
        // twice.
        if (!rule || cellCodes.IndexOf(code) != index) throw Refusal(ApiCode::ILLEGAL_FUSION_CELL_POLICY);
        const std::optional<Held> held = FindHeld(database, player, code);
        if (!held || !held->IsOwned()) throw Refusal(ApiCode::NOT_ENOUGH_CELL);
        // The point tables are keyed by grade + 1, so a grade of value 0 reads key 1. A grade
        // without a table adds no points, but its cell is still fed in.
        const auto point = rules.fusionPoints.GetOrDefault(static_cast<int64_t>(rule->row->grade) + 1);
        // A negative result counts as 0, so that no cell lowers the total of the others.
        if (point) total += std::max(point->PointOf(held->level, held->count), 0);
        used.Add({code, *held});
    }
    const CellFusionGauge::Grade gauge = CellFusionGauge::GradeIn(rules.fusionGauges, total);
    // The gauge's value serves as a position in the list, which must therefore stay in grade
    // order. It also sets the reward: a gauge of value 2 gives 2 + 1 = 3 cells of grades up to 2.
    const Ref<CellFusionGauge> row = rules.fusionGauges.GetOrDefault(static_cast<int>(gauge));
    if (!row) throw Refusal(ApiCode::ILLEGAL_FUSION_CELL_POLICY, "no gauge grade for the points");
    List<Ref<Entity::ItemTransactionEntity>> pushed;
    // The cost that the mix screen shows, so that what the player agreed to is what is taken.
    const int32_t price = CellFusionGauge::DiscountedPrice(
        row->Price(), Buffs::Biggest(database, given, player, BuffType::Cell_Fusion_Price_Down_X_Per, nowMs));
    SpendGold(database, given, player, price, ItemTransactionTagType::SPEND_GOLD_FROM_CELL_FUSION, pushed);

    // The cells fed in are reset, as the client resets them: level 1, and one copy unless it is a bonus cell.
    for (const auto& [code, held] : used) {
        // The rule exists, since the first loop refused unknown codes. The reset has to come
        // before GiveRandom, which may hand out one of these same cells: done afterwards, it would
        // wipe out the new copy.
        const bool bonus = rules.Find(code)->row->specialType == CellSpecialType::Bonus;
        SetHeld(database, held.id, 1, bonus ? 0 : 1);
    }
    // A better gauge gives more cells, and better ones: up to its own grade.
    pushed.AddRange(GiveRandom(database, given, player, static_cast<CellGradeType>(gauge), true,
                               static_cast<int>(gauge) + 1, ItemTransactionTagType::EARN_CELL_FROM_CELL_FUSION));
    return pushed;
}

List<Ref<Entity::ItemTransactionEntity>> GiveRandom(Database& database, const GameRules& given, int64_t player,
                                                   CellGradeType grade, bool orLower, int32_t count,
                                                   ItemTransactionTagType tag) {
    const CellRules& rules = RulesOf(given);
    // The cells are given by item, so that the client hears of each; a cell that no item names is never given.
    List<int64_t> candidates;
    // Collects item codes, not cell codes, since Holdings::Give works on items.
    for (const auto& [code, rule] : rules.cells) {
        const int cellGrade = static_cast<int>(rule.row->grade);
        // Grades compare by their number, so with orLower a grade of 2 also admits 1 and 0.
        const bool fits = orLower ? cellGrade <= static_cast<int>(grade) : cellGrade == static_cast<int>(grade);
        if (rule.row->specialType == CellSpecialType::Common && fits && rules.CellItemCode(code)) {
            candidates.Add(rules.CellItemCode(code));
        }
    }
    List<Ref<Entity::ItemTransactionEntity>> received;
    // Leaves before the draw, which needs at least one candidate to index.
    if (candidates.IsEmpty()) return received;
    Random random(std::random_device{}());
    // Each draw is made from the full list, so the same cell can come up more than once, with a
    // record for each time.
    for (int index = 0; index < count; ++index) {
        const int64_t item = candidates[random.Range(0, candidates.Count())];
        received.Add(Holdings::Give(database, given, player, item, 1, tag));
    }
    return received;
}

void Equip(Database& database, const GameRules& given, int64_t player, int32_t sequence, int32_t slot,
           int64_t cellCode) {
    const CellRules& rules = RulesOf(given);
    CheckSequence(database, player, sequence);
    const int index = SlotIndex(slot);
    const CellRules::CellRule* rule = rules.Find(cellCode);
    const std::optional<Held> held = rule ? FindHeld(database, player, cellCode) : std::nullopt;
    if (!held || !held->IsOwned()) throw Refusal(ApiCode::NOT_EXISTS_CELL);
    // Bonus cells are only there to be fed into a fusion.
    if (rule->row->specialType == CellSpecialType::Bonus) throw Refusal(ApiCode::CAN_NOT_EQUIP_INGREDIENT_TYPE);
    // The argument of value_or is worked out even when a saved deck is found, which costs only
    // reads. A deck without a row starts from the default cells, and the save below stores those
    // along with the change.
    DeckRow deck = FindDeck(database, player, sequence).value_or(DefaultDeck(database, rules, player));
    for (int other = 0; other < SlotCount; ++other) {
        // The slot being filled is left out, because its present cell goes away and may share the
        // new one's skill group.
        if (other == index || !deck.slots[other]) continue;
        const std::optional<int64_t> code = CodeOfHolding(database, player, *deck.slots[other]);
        const CellRules::CellRule* otherRule = code ? rules.Find(*code) : nullptr;
        // This also keeps one cell from sitting in two slots, since it shares a group with itself.
        // A slot whose cell is gone or unknown to the rules does not count.
        if (otherRule && otherRule->skillGroup == rule->skillGroup) {
            throw Refusal(ApiCode::CAN_NOT_EQUIP_SAME_SKILL_GROUP);
        }
    }
    deck.slots[index] = held->id;
    SaveDeck(database, player, sequence, deck);
}

void Use(Database& database, const GameRules& given, int64_t player, int32_t sequence) {
    CheckSequence(database, player, sequence);
    DeckRow deck = FindDeck(database, player, sequence).value_or(DefaultDeck(database, RulesOf(given), player));
    // The flags of all the player's decks are cleared before this one is saved with its own; the
    // other way round the new flag would be cleared too.
    database.Prepare("UPDATE decks SET equip = 0 WHERE user_id = ?").Bind(1, player).Run();
    deck.equip = true;
    SaveDeck(database, player, sequence, deck);
}

// Works only on a saved deck with both slots filled, and does not create one from the defaults.
// Skill groups need no new check, since the deck holds the same cells afterwards.
void Swap(Database& database, int64_t player, int32_t sequence, int32_t slot1, int32_t slot2) {
    const int first = SlotIndex(slot1), second = SlotIndex(slot2);
    std::optional<DeckRow> deck = FindDeck(database, player, sequence);
    if (!deck || !deck->slots[first] || !deck->slots[second]) throw Refusal(ApiCode::NOT_EXISTS_CELL);
    std::swap(deck->slots[first], deck->slots[second]);
    SaveDeck(database, player, sequence, *deck);
}

}
