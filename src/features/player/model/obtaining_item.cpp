/*
 * Turns the item transactions of server replies into entries grouped by kind and moves the
 * player's balances and holdings by them. CheckReply, registered with the HTTP client, adds up the
 * raw records and describes what would not fit, without building entries. Parse builds the
 * entries, with replacements and contents nested inside them; AddToClient or AddBalancesToClient
 * applies them through one shared UpdateData, and a flag on the entry keeps a second pass from
 * applying it again. The Combine methods put fresh entries in place of parsed ones, so it matters
 * whether applying and analytics run before or after them. Push and Pop hold transactions back,
 * last in, first out.
 */
#include "features/player/model/obtaining_item.h"

#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/ranking/model/rank.h"
#include "features/stage/model/chapter_item.h"
#include "net/except_handler.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/numeric.h"

namespace Program::Model::Service::Content {

namespace {

using namespace Domain::Asset;
using Domain::Entity::ItemTransactionEntity;
using Domain::Type::ItemType;
using Error = Domain::Type::AnalystClientErrorCode;
using Implement::Analyst;
using Kind = ObtainingItem::ObtainItemType;
using ObtainItem = ObtainingItem::ObtainItem;
using ObtainList = ObtainingItem::ObtainList;
using ObtainTransaction = ObtainingItem::ObtainTransaction;
using UpdateData = ObtainingItem::UpdateData;

void Fail(Error code) { Core::ExceptHandler::SystemExcept(code); }

/// Each entry of a transaction, in its lists' order.
template <class Visit>
void EachEntry(const ObtainTransaction& transaction, Visit visit) {
    for (const auto& [kind, list] : transaction.Lists()) {
        for (const Ref<ObtainItem>& entry : list) {
            // A list may hold null entries; they are dropped here, so a visitor can take a
            // reference and needs no check.
            if (entry) visit(*entry);
        }
    }
}

/// Orders by kind and keeps the order within one.
void SortByType(ObtainList& list) {
    // Both sides are dereferenced unchecked. That holds because ParseContents, which fills the
    // lists sorted here, leaves out null entries.
    list.Sort([](const Ref<ObtainItem>& left, const Ref<ObtainItem>& right) {
        return left->GetObtainItemType() < right->GetObtainItemType();
    });
}

/// The event box's order: by kind, and cells further by grade, special type and quantity.
void SortEventBox(ObtainList& list) {
    // A cell entry without a holding goes after the cells that have one; other kinds compare by kind alone.
    const auto rank = [](const Ref<ObtainItem>& entry) {
        const auto cell = entry.As<ObtainingItem::ObtainCell>();
        const bool held = cell && cell->cellItem;
        // False sorts before true, so !held puts the cells with a holding first. Entries without
        // one get the same placeholder values, which leaves the kind alone to order them.
        return std::tuple(entry->GetObtainItemType(), !held, held ? cell->cellItem->GradeType() : Domain::Type::CellGradeType{},
                          held ? cell->cellItem->SpecialType() : Domain::Type::CellSpecialType{},
                          held ? entry->quantity : 0);
    };
    list.Sort([&rank](const Ref<ObtainItem>& left, const Ref<ObtainItem>& right) { return rank(left) < rank(right); });
}

// Nesting comes from here: ParseCreate calls this for the contents of boxes, packages and
// subscriptions, and this calls ParseCreate again for each record. A record that yields no entry
// is left out and the rest still parse.
ObtainList ParseContents(const List<Ref<ItemTransactionEntity>>& records) {
    ObtainList entries;
    for (const Ref<ItemTransactionEntity>& record : records) {
        if (Ref<ObtainItem> entry = ObtainingItem::ParseCreate(record)) entries.Add(std::move(entry));
    }
    return entries;
}

// ParseCreate casts the result by item type without a check, so a case here and its case there
// must name the same class. A type without a class gives null, and the record is then left out.
Ref<ObtainItem> Create(ItemType type) {
    switch (type) {
        case ItemType::Gold: return MakeRef<ObtainingItem::ObtainGold>();
        case ItemType::Cash: return MakeRef<ObtainingItem::ObtainCash>();
        case ItemType::Cell: return MakeRef<ObtainingItem::ObtainCell>();
        case ItemType::ParcelBox: return MakeRef<ObtainingItem::ObtainParcelBox>();
        case ItemType::Clothes: return MakeRef<ObtainingItem::ObtainClothes>();
        case ItemType::Ticket: return MakeRef<ObtainingItem::ObtainTicket>();
        case ItemType::EventBox: return MakeRef<ObtainingItem::ObtainEventBox>();
        case ItemType::Package: return MakeRef<ObtainingItem::ObtainPackage>();
        case ItemType::DailyInstallments: return MakeRef<ObtainingItem::ObtainDailyInstallments>();
        case ItemType::RankTicket: return MakeRef<ObtainingItem::ObtainRankTicket>();
        case ItemType::FashionCoupon: return MakeRef<ObtainingItem::ObtainFashionCoupon>();
        case ItemType::Subscription: return MakeRef<ObtainingItem::ObtainSubscription>();
        default: return nullptr;
    }
}

/// Fills what every kind but the installments takes from its record.
void FillCommon(ObtainItem& entry, const ItemTransactionEntity& record) {
    entry.tag = record.tag;
    entry.quantity = record.quantity;
    // The replacement is parsed like a record of its own and hangs on the entry, not in the
    // transaction's lists. Whoever walks those lists reaches it through alternative.
    if (record.replaceItem) entry.alternative = ObtainingItem::ParseCreate(record.replaceItem);
}

template <Kind K>
void Fill(ObtainingItem::ObtainBalance<K>& entry, const ItemTransactionEntity& record, const Ref<Item>& item) {
    FillCommon(entry, record);
    entry.item = item;
}

/// The balance of a currency kind, through the account.
struct Balance {
    int32_t (*get)();
    void (*set)(int32_t);
    int32_t UpdateData::*total;
};

// The default branch is the rank ticket's, so a kind that is no balance would move rank tickets.
// Callers pass one of the five balance kinds.
Balance BalanceOf(Kind kind) {
    switch (kind) {
        case Kind::Gold: return {&Account::Gold, &Account::SetGold, &UpdateData::gold};
        case Kind::Cash: return {&Account::Cash, &Account::SetCash, &UpdateData::cash};
        case Kind::FashionCoupon: return {&Account::FashionCoupon, &Account::SetFashionCoupon, &UpdateData::fashionCoupon};
        case Kind::Ticket: return {&Account::Ticket, &Account::SetTicket, &UpdateData::ticket};
        default: return {&Account::RankTicket, &Account::SetRankTicket, &UpdateData::rankTicket};
    }
}

// Gold has index 0 and the others follow in the order of the kinds. This is not the order of
// MyAccountData::CurrencyType, where cash is 0.
size_t BalanceIndex(Kind kind) { return static_cast<size_t>(kind) - static_cast<size_t>(Kind::Gold); }

void AddBalance(Kind kind, const ObtainItem& entry, int32_t quantity, ObtainingItem::UpdateData& updateData) {
    const Balance balance = BalanceOf(kind);
    // An entry that the server has already counted leaves the account alone, but still adds to the
    // update's total below.
    if (!entry.isCountedInBalances) {
        // Held at the ends of 32 bits only on the device; the reply's next entries go on from the exact sum. A balance
        // that something else changed meanwhile, as a ticket's charge, is taken as it is now.
        std::optional<int64_t>& exact = updateData.exactBalances[BalanceIndex(kind)];
        if (!exact || SaturatingCast<int32_t>(*exact) != balance.get()) exact = balance.get();
        const int32_t held = balance.get();
        // With 2147483640 held, a gain of 10 makes exact 2147483650 while the account gets
        // 2147483647. A following spending of 20 finds the account at the clamped value, goes on
        // from exact and sets 2147483630; counting from the account would give 2147483627.
        exact = SaturatingAdd(*exact, int64_t{quantity});
        if (*exact != SaturatingCast<int32_t>(*exact)) {
            Log::Warning(Format("OBTAINITEM:BEYOND_32_BITS:{0}+{1}", held, quantity));
        }
        balance.set(SaturatingCast<int32_t>(*exact));
    }
    // The member access binds before the pointer to member, so this picks the field of updateData
    // that balance.total points to.
    updateData.*balance.total = ObtainingItem::AddCount(updateData.*balance.total, quantity);
}

// Relies on the balance kinds standing side by side in the enum from Gold to RankTicket. A kind
// put between them would pass as a balance and shift the indices of BalanceIndex.
bool IsBalanceKind(Kind kind) { return kind >= Kind::Gold && kind <= Kind::RankTicket; }

/// The balance that an item of the catalogue moves, if it moves one.
std::optional<Kind> BalanceKindOf(ItemType type) {
    switch (type) {
        case ItemType::Gold: return Kind::Gold;
        case ItemType::Cash: return Kind::Cash;
        case ItemType::FashionCoupon: return Kind::FashionCoupon;
        case ItemType::Ticket: return Kind::Ticket;
        case ItemType::RankTicket: return Kind::RankTicket;
        default: return std::nullopt;
    }
}

/// Marks the entry, its replacement and all that it holds as counted in the balances already.
void MarkCountedInBalances(ObtainItem& entry) {
    // Works on a finished tree, because the mark belongs to the whole transaction and ParseCreate
    // knows nothing of it. An inner entry left unmarked would move its balance a second time when
    // applied.
    entry.isCountedInBalances = true;
    if (entry.alternative) MarkCountedInBalances(*entry.alternative);
    const auto each = [](const ObtainList& list) {
        for (const Ref<ObtainItem>& inner : list) {
            if (inner) MarkCountedInBalances(*inner);
        }
    };
    // These three kinds get their contents from ParseCreate. It leaves a parcel box's openResult
    // unset, so there is nothing to mark in one at this point.
    if (auto* box = dynamic_cast<ObtainingItem::ObtainEventBox*>(&entry)) each(box->openResult);
    if (auto* package = dynamic_cast<ObtainingItem::ObtainPackage*>(&entry)) each(package->openResult);
    if (auto* subscription = dynamic_cast<ObtainingItem::ObtainSubscription*>(&entry)) each(subscription->openResult);
}

/// What the records of a reply do to each balance, in 64 bits: the sums of its gains and of its spendings over every
/// record, and the path that the records not counted already take it on, record by record in the reply's order; and the
/// copies of each cell, which every record moves.
struct BalanceMoves {
    struct Move {
        int64_t gains = 0;
        int64_t spendings = 0;
    };
    /// How far the balance goes up and down from where it stands, step by step; none where no record moves it.
    struct Path {
        int64_t at = 0;
        std::optional<int64_t> highest;
        std::optional<int64_t> lowest;

        // The first step sets both ends, so the starting point itself is not among them. Steps of
        // +50, -80 and +10 take at through 50, -30 and -20, leaving highest at 50 and lowest at
        // -30; a single +50 leaves both at 50.
        void Step(int64_t quantity) {
            at += quantity;
            highest = std::max(highest.value_or(at), at);
            lowest = std::min(lowest.value_or(at), at);
        }
    };
    std::array<Move, 5> all{};
    std::array<Path, 5> uncounted{};
    OrderedMap<int64_t, Move> cells;

    void Add(const ItemTransactionEntity& record, bool counted) {
        // A replacement is applied before the entry that it stands in for, and a package's contents after it.
        if (record.replaceItem) Add(*record.replaceItem, counted);
        // An item missing from the catalogue, or one that is neither cell nor balance, moves
        // nothing itself, but its contents below are still walked.
        if (const Ref<Item> item = Item::GetData(record.itemId)) {
            if (item->Type() == ItemType::Cell) {
                if (const Ref<Domain::Asset::CellData> cell = item->GetCell()) {
                    // Keyed by the cell's code, so records of the same cell add up whatever object
                    // ids they carry.
                    Move& move = cells.GetOrAdd(cell->code);
                    (record.quantity < 0 ? move.spendings : move.gains) += record.quantity;
                }
            } else if (const std::optional<Kind> kind = BalanceKindOf(item->Type())) {
                const size_t index = BalanceIndex(*kind);
                (record.quantity < 0 ? all[index].spendings : all[index].gains) += record.quantity;
                // The order of these calls matters, since the path keeps its extremes on the way
                // and not just the end. Records that the server has counted already take no step,
                // as AddBalance will not move the account for them.
                if (!counted) uncounted[index].Step(record.quantity);
            }
        }
        for (const Ref<ItemTransactionEntity>& inner : record.additionalItem) {
            if (inner) Add(*inner, counted);
        }
    }
};

// The new entry has a kind and a quantity. It takes over no item, tag or replacement from the
// entries it sums up, nor their applied and isCountedInBalances flags.
Ref<ObtainItem> NewBalanceEntry(Kind kind, int32_t quantity) {
    Ref<ObtainItem> entry;
    switch (kind) {
        case Kind::Gold: entry = MakeRef<ObtainingItem::ObtainGold>(); break;
        case Kind::Cash: entry = MakeRef<ObtainingItem::ObtainCash>(); break;
        case Kind::FashionCoupon: entry = MakeRef<ObtainingItem::ObtainFashionCoupon>(); break;
        case Kind::Ticket: entry = MakeRef<ObtainingItem::ObtainTicket>(); break;
        default: entry = MakeRef<ObtainingItem::ObtainRankTicket>(); break;
    }
    entry->quantity = quantity;
    return entry;
}

void RemoveSpendings(ObtainList& list) {
    // Runs from the end, so that a removal does not shift the entries still to be looked at. Null
    // entries and quantities of 0 stay.
    for (int index = list.Count() - 1; index >= 0; --index) {
        if (list[index] && list[index]->quantity < 0) list.RemoveAt(index);
    }
}

}

// The transaction.

void ObtainTransaction::Add(const Ref<ObtainItem>& entry) { lists.GetOrAdd(entry->GetObtainItemType()).Add(entry); }

// Unlike GetOrAdd, this adds no list for a kind that is missing. The shared empty list is never
// freed, so a reference to it stays valid even during shutdown.
const ObtainList& ObtainTransaction::Get(ObtainItemType type) const {
    static const ObtainList& none = *new ObtainList();
    const auto found = lists.Find(type);
    return found ? *found : none;
}

// Applying.

void ObtainItem::AddToClientData(UpdateData& updateData) {
    // The flag is set before the work, so a second call returns at once. That lets a transaction
    // go through AddBalancesToClient first and AddToClient later without moving a balance twice.
    if (std::exchange(applied, true)) return;
    // The replacement goes first, the same order in which BalanceMoves::Add takes its steps;
    // changing one without the other would make CheckReply test a different path.
    if (alternative && AppliesAlternative()) alternative->AddToClientData(updateData);
    Apply(updateData);
}

// A balance entry is applied in full and flagged as such. Another kind stays unapplied for a later
// AddToClient, but its replacement is searched in the same way, so a coin balance given in place
// of an item is not missed.
void ObtainItem::AddBalanceToClientData(UpdateData& updateData) {
    if (IsBalanceKind(GetObtainItemType())) {
        return AddToClientData(updateData);
    }
    if (alternative && AppliesAlternative()) alternative->AddBalanceToClientData(updateData);
}

template <Kind K>
void ObtainingItem::ObtainBalance<K>::Apply(UpdateData& updateData) {
    AddBalance(K, *this, quantity, updateData);
}

void ObtainingItem::ObtainCell::Apply(UpdateData& updateData) {
    // ParseCreate leaves cellItem empty when the cell holdings were not open, and then nothing is
    // added or announced.
    if (!cellItem) return;
    CellItem::AddItem(cellItem, quantity);
    updateData.cells.Add(cellItem->Code());
}

void ObtainingItem::ObtainClothes::Apply(UpdateData& updateData) {
    if (!clothes) return;
    // The code below is recorded even without a clothesItem, which ParseCreate makes just when the
    // clothes holdings are open.
    if (clothesItem) ClothesItem::AddItem(clothesItem);
    updateData.clothesCodes.Add(clothes->code);
}

void ObtainingItem::ObtainParcelBox::Apply(UpdateData& updateData) {
    if (addedParcelBoxItem || !box) return;
    addedParcelBoxItem = true;
    // An id of -1 stands for a record that brought none. The list of instance ids below takes real
    // ids, so -1 does not get into it.
    if (ParcelBoxItem::IsOpened()) ParcelBoxItem::AddItem(ParcelBoxItem::CreateItem(objectId.value_or(-1), box->code));
    if (objectId) updateData.parcelBoxItemInstanceIds.Add(*objectId);
}

void ObtainingItem::ObtainEventBox::Apply(UpdateData& updateData) {
    // Records the box's code and leaves its contents in openResult alone.
    if (eventBox) updateData.eventBoxCodes.Add(eventBox->code);
}

bool ObtainingItem::ObtainPackage::IsSpriteLoadingDone() const {
    // A null entry counts as done, and so does a package without contents; otherwise one of them
    // could keep a caller waiting for good.
    return std::all_of(openResult.begin(), openResult.end(),
                       [](const Ref<ObtainItem>& entry) { return !entry || entry->IsSpriteLoadingDone(); });
}

void ObtainingItem::ObtainSubscription::Apply(UpdateData& updateData) {
    // Its quantity is always 0: this only announces the coupon balance.
    AddBalance(Kind::FashionCoupon, *this, quantity, updateData);
}

void ObtainingItem::ObtainCurrency::Apply(UpdateData& updateData) {
    // These are the sums that CombineCurrency collected. Each has an applied flag of its own, so
    // gains applied before the merge would be applied again through their sum.
    for (const Ref<ObtainItem>& entry : obtainItems.Values()) {
        if (entry) entry->AddToClientData(updateData);
    }
}

// Parsing.

Ref<ObtainItem> ObtainingItem::ParseCreate(const Ref<ItemTransactionEntity>& record) {
    // Null comes back for a missing record, an item that the catalogue lacks, or a type without an
    // entry class. The first two are reported as failures, the last is passed over silently.
    if (!record) {
        Fail(Error::ObtainingItem_ParseCreate_Null_Transaction);
        return nullptr;
    }
    const Ref<Item> item = Item::GetData(record->itemId);
    if (!item) {
        Fail(Error::ObtainingItem_Parse_Item_Null);
        return nullptr;
    }
    const Ref<ObtainItem> entry = Create(item->Type());
    if (!entry) return nullptr;
    switch (item->Type()) {
        case ItemType::Gold: Fill(static_cast<ObtainGold&>(*entry), *record, item); break;
        case ItemType::Cash: Fill(static_cast<ObtainCash&>(*entry), *record, item); break;
        case ItemType::FashionCoupon: Fill(static_cast<ObtainFashionCoupon&>(*entry), *record, item); break;
        case ItemType::Ticket: Fill(static_cast<ObtainTicket&>(*entry), *record, item); break;
        case ItemType::RankTicket: Fill(static_cast<ObtainRankTicket&>(*entry), *record, item); break;
        case ItemType::Cell: {
            auto& cell = static_cast<ObtainCell&>(*entry);
            cell.cell = item->GetCell();
            // After a failure like this one the entry is still returned, without its cell and
            // quantity. It goes into the transaction, and Apply has to cope with the empty field.
            if (!cell.cell) {
                Fail(Error::ObtainingItem_Parse_Cell_Null);
                break;
            }
            FillCommon(cell, *record);
            // With the holdings closed the entry still gets its cell and quantity, but no holding
            // to add them to.
            if (CellItem::IsOpened()) {
                const int64_t objectId = record->itemObjId.value_or(-1);
                cell.cellItem = CellItem::GetItem(objectId, cell.cell->code);
                // The result is used unchecked, so GetItem has to give an item even for a cell
                // that is not owned. The question is asked while parsing, before Apply adds the
                // quantity to the holding.
                cell.isNew = !cell.cellItem->IsOwned();
                // The new holding keeps the server's id, so that later rewards and decks find it by that id.
                if (cell.isNew) cell.cellItem = CellItem::CreateZeroItem(cell.cell->code, objectId);
            }
            // The missions are marked while parsing, whether or not the transaction is applied
            // later.
            AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::TakeCell);
            AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::CollectCell);
            break;
        }
        case ItemType::Clothes: {
            auto& clothes = static_cast<ObtainClothes&>(*entry);
            clothes.clothes = item->GetClothes();
            if (!clothes.clothes) {
                Fail(Error::ObtainingItem_Parse_Clothes_Null);
                break;
            }
            FillCommon(clothes, *record);
            clothes.objectId = record->itemObjId;
            // Made here but handed to the holdings in Apply, so a transaction that is parsed and
            // dropped adds no clothes through this entry.
            if (ClothesItem::IsOpened()) clothes.clothesItem = ClothesItem::CreateItem(record->itemObjId.value_or(-1), clothes.clothes->code);
            break;
        }
        case ItemType::ParcelBox: {
            auto& box = static_cast<ObtainParcelBox&>(*entry);
            box.box = item->GetParcelBox();
            if (!box.box) {
                Fail(Error::ObtainingItem_Parse_ParcelBox_Null);
                break;
            }
            FillCommon(box, *record);
            box.objectId = record->itemObjId;
            break;
        }
        case ItemType::EventBox: {
            auto& box = static_cast<ObtainEventBox&>(*entry);
            // The record's quantity is not taken over for a box. A missing eventBox is not
            // reported either; Apply checks for it.
            box.tag = record->tag;
            box.eventBox = item->GetEventBox();
            box.openResult = ParseContents(record->additionalItem);
            if (!box.openResult.IsEmpty()) SortEventBox(box.openResult);
            if (record->replaceItem) box.alternative = ParseCreate(record->replaceItem);
            break;
        }
        case ItemType::Package: {
            auto& package = static_cast<ObtainPackage&>(*entry);
            // A package has to bring contents, whereas an event box or a subscription may come
            // without. On failure the tag and the replacement are not read.
            if (record->additionalItem.IsEmpty()) {
                Fail(Error::ObtainingItem_Parse_Package_Null);
                break;
            }
            package.tag = record->tag;
            package.openResult = ParseContents(record->additionalItem);
            SortByType(package.openResult);
            if (record->replaceItem) package.alternative = ParseCreate(record->replaceItem);
            break;
        }
        case ItemType::DailyInstallments: {
            auto& daily = static_cast<ObtainDailyInstallments&>(*entry);
            const List<int64_t>& option = item->Option();
            // The options are the item type, the quantity and the days, in that order. The
            // quantity thus comes from the catalogue and not from the record: a second option of
            // 300 and a third of 30 give 300 over 30 days.
            if (option.Count() != 3) {
                Fail(Error::ObtainingItem_Parse_DailyInstallments_Null);
                break;
            }
            daily.tag = record->tag;
            daily.itemType = static_cast<ItemType>(option[0]);
            daily.quantity = static_cast<int32_t>(option[1]);
            daily.days = static_cast<int32_t>(option[2]);
            break;
        }
        case ItemType::Subscription: {
            auto& subscription = static_cast<ObtainSubscription&>(*entry);
            // The quantity is left out on purpose of the entry's Apply, which counts on it being
            // 0.
            subscription.tag = record->tag;
            subscription.openResult = ParseContents(record->additionalItem);
            SortByType(subscription.openResult);
            if (record->replaceItem) subscription.alternative = ParseCreate(record->replaceItem);
            break;
        }
        default: break;
    }
    return entry;
}

// The item transactions of a reply all go into one result. On a broken one the parsing stops and
// returns what was read until then, so the result is not null but may be incomplete.
Ref<ObtainTransaction> ObtainingItem::Parse(const List<Core::Web::HttpSpm>& spms) {
    const auto transaction = MakeRef<ObtainTransaction>();
    for (const Core::Web::HttpSpm& spm : spms) {
        if (spm.action != SpmAction::ActionType::ItemTransaction) continue;
        List<Ref<ItemTransactionEntity>> records;
        try {
            // Thrown here to share the handling of unreadable records below: a log line, the
            // failure code and an early return.
            if (spm.jarray.IsNull()) throw JsonException("no records");
            records = spm.jarray.As<List<Ref<ItemTransactionEntity>>>();
        } catch (const JsonException& error) {
            Log::Warning(Format("OBTAINITEM:PARSE:{0}", error));
            Fail(Error::ObtainingItem_Transaction_Null);
            return transaction;
        }
        for (const Ref<ItemTransactionEntity>& record : records) {
            if (!record) {
                Fail(Error::ObtainingItem_Transaction_Null2);
                return transaction;
            }
            // A record that moves nothing is skipped. One with a quantity of 0 goes on if it has
            // contents or a replacement, since those can still bring something.
            if (record->quantity == 0 && record->additionalItem.IsEmpty() && !record->replaceItem) continue;
            if (const Ref<ObtainItem> entry = ParseCreate(record)) {
                // Comes after ParseCreate, when replacements and contents are in place, and before
                // anything can apply the entry.
                if (spm.isCountedInBalances) MarkCountedInBalances(*entry);
                transaction->Add(entry);
            }
        }
    }
    return transaction;
}

Ref<ObtainTransaction> ObtainingItem::Parse(const Ref<Core::Web::HttpResponse>& reply) {
    // A missing reply gives an empty transaction rather than null, so callers can pass it on; Push
    // drops it.
    return reply ? Parse(reply->Spms()) : MakeRef<ObtainTransaction>();
}

// Adds in 64 bits and clamps to 32: 2147483640 and 10 give 2147483647 and a warning in the log,
// where a plain 32-bit sum would overflow.
int32_t ObtainingItem::AddCount(int32_t held, int64_t quantity) {
    const int64_t sum = SaturatingAdd(int64_t{held}, quantity);
    if (sum != SaturatingCast<int32_t>(sum)) Log::Warning(Format("OBTAINITEM:BEYOND_32_BITS:{0}+{1}", held, quantity));
    return SaturatingCast<int32_t>(sum);
}

// Returns an empty text when there is no objection, otherwise a description of the first problem
// found. It reads the raw records instead of calling ParseCreate, which would mark missions and
// create holdings.
std::string ObtainingItem::CheckReply(const Core::Web::HttpResponse& reply) {
    BalanceMoves moves;
    for (const Core::Web::HttpSpm& spm : reply.Spms()) {
        if (spm.action != SpmAction::ActionType::ItemTransaction || spm.jarray.IsNull()) continue;
        List<Ref<ItemTransactionEntity>> records;
        try {
            records = spm.jarray.As<List<Ref<ItemTransactionEntity>>>();
        } catch (const JsonException&) {
            // Parse reports a transaction that cannot be read with its own failure.
            return {};
        }
        for (const Ref<ItemTransactionEntity>& record : records) {
            if (record) moves.Add(*record, spm.isCountedInBalances);
        }
    }
    // Kept in 64 bits, so that the sums compared with them below do not overflow themselves.
    constexpr int64_t Least = std::numeric_limits<int32_t>::min(), Most = std::numeric_limits<int32_t>::max();
    for (const Kind kind : {Kind::Gold, Kind::Cash, Kind::FashionCoupon, Kind::Ticket, Kind::RankTicket}) {
        const size_t index = BalanceIndex(kind);
        const BalanceMoves::Move& all = moves.all[index];
        const BalanceMoves::Path& path = moves.uncounted[index];
        // Gains and spendings are bounded apart and over the counted records too. CombineSameType
        // and CombineCurrency add them up in plain 32-bit sums, which fit for a transaction from a
        // reply that passed here.
        if (all.gains > Most || all.spendings < Least) {
            return Format("{0} of {1} and {2} beyond 32 bits", EnumName(kind), all.gains, all.spendings);
        }
        // No balance goes below nothing or past 32 bits, not even on the way: the device applies the steps one by one,
        // and a step past an end would leave it apart from the server's. Without an account there is none to move.
        if (!Account::IsOpened() || !path.lowest) continue;
        const int64_t held = BalanceOf(kind).get();
        // With 100 held, a spending of 150 followed by a gain of 200 has its lowest point at -150.
        // That makes -50 on the way and is refused, although the balance would end at 150.
        if (held + *path.lowest < 0 || held + *path.highest > Most) {
            return Format("{0} from {1} would reach {2} and {3} on the way", EnumName(kind), held, held + *path.lowest,
                          held + *path.highest);
        }
    }
    for (const auto& [code, move] : moves.cells) {
        const Ref<CellItem> cell = CellItem::IsOpened() ? CellItem::GetData(code) : nullptr;
        const int64_t held = cell ? cell->Count() : 0;
        // No path is needed for cells: in whatever order the records come, the count stays between
        // held plus the spendings and held plus the gains. If both ends fit into 32 bits, so does
        // everything between.
        if (held + move.gains > Most || held + move.spendings < Least) {
            return Format("Cell {0} of {1} and {2} beyond a count of {3}", code, move.gains, move.spendings, held);
        }
    }
    return {};
}

void ObtainingItem::OpenSingleton() {
    itemTransactions.Clear();
    // Registered here and withdrawn in CloseSingleton, so the two calls belong together.
    HttpClient::SetReplyCheck(&ObtainingItem::CheckReply);
}

void ObtainingItem::CloseSingleton() {
    HttpClient::SetReplyCheck({});
    itemTransactions.Clear();
}

void ObtainingItem::NotifyCells(const UpdateData& updateData) {
    // Without this, a transaction that touched no cell would still send a refresh to the
    // inventory's listeners.
    if (updateData.cells.IsEmpty()) return;
    Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Inventory, Core::GlobalEvents::InventoryType::Refresh,
                                     {updateData.cells});
}

void ObtainingItem::AddToClient(const Ref<ObtainTransaction>& transaction) {
    if (!transaction) return;
    // One UpdateData serves the whole transaction: its exact balances have to carry over from
    // entry to entry, and its cells are announced once, after the last entry is in.
    UpdateData updateData;
    EachEntry(*transaction, [&](ObtainItem& entry) { entry.AddToClientData(updateData); });
    NotifyCells(updateData);
}

void ObtainingItem::AddBalancesToClient(const Ref<ObtainTransaction>& transaction) {
    if (!transaction) return;
    UpdateData updateData;
    // Cells, clothes and boxes of the transaction stay unapplied; a later AddToClient brings them
    // in and skips the balances done here.
    EachEntry(*transaction, [&](ObtainItem& entry) { entry.AddBalanceToClientData(updateData); });
}

void ObtainingItem::RemoveMinusQuantity(const Ref<ObtainTransaction>& transaction) {
    if (!transaction) return;
    for (auto& [kind, list] : transaction->Lists()) {
        // Runs backwards because of the removals. A list may end up empty while its kind stays in
        // the transaction, so Contains alone does not tell that there are entries.
        for (int index = list.Count() - 1; index >= 0; --index) {
            const Ref<ObtainItem> entry = list[index];
            if (!entry) continue;
            if (entry->GetObtainItemType() == Kind::ParcelBox) {
                const auto& box = static_cast<const ObtainParcelBox&>(*entry);
                // An opened parcel box holds a transaction of its own, which is cleared of
                // spendings one level deep. The contents of event boxes and packages are not
                // searched.
                if (box.openResult) {
                    for (auto& [openedKind, opened] : box.openResult->Lists()) RemoveSpendings(opened);
                }
            }
            if (entry->quantity < 0) list.RemoveAt(index);
        }
    }
}

void ObtainingItem::Push(const Ref<ObtainTransaction>& transaction) {
    // Empty transactions are not kept, so null from Pop means that nothing is waiting, not that a
    // reply brought nothing.
    if (!transaction || transaction->IsEmpty()) return;
    Singleton().itemTransactions.Add(transaction);
}

Ref<ObtainTransaction> ObtainingItem::Pop() {
    List<Ref<ObtainTransaction>>& stack = Singleton().itemTransactions;
    if (stack.IsEmpty()) return nullptr;
    // The newest comes first: after pushing A and then B, Pop gives B, then A, then null. The
    // reference is copied before the removal, so the transaction outlives its place in the list.
    Ref<ObtainTransaction> top = stack[stack.Count() - 1];
    stack.RemoveAt(stack.Count() - 1);
    return top;
}

// Merging.

void ObtainingItem::CombineSameType(const Ref<ObtainTransaction>& transaction) {
    if (!transaction) return;
    // Fashion coupons are not merged here and keep their separate entries, unlike in
    // CombineCurrency.
    for (const Kind kind : {Kind::Gold, Kind::Cash, Kind::Ticket, Kind::RankTicket}) {
        if (!transaction->Contains(kind)) continue;
        ObtainList& list = transaction->GetOrAdd(kind);
        int32_t spent = 0, gained = 0;
        for (const Ref<ObtainItem>& entry : list) {
            if (entry) (entry->quantity < 0 ? spent : gained) += entry->quantity;
        }
        // The list then has two entries, the spending first and the gain second, even if one is 0:
        // gold of 100, -30 and 50 becomes -30 and 150. Replacements that hung on the old entries
        // go with them.
        list = {NewBalanceEntry(kind, spent), NewBalanceEntry(kind, gained)};
    }
}

void ObtainingItem::CombineCurrency(const Ref<ObtainTransaction>& transaction) {
    if (!transaction) return;
    ObtainList& groups = transaction->GetOrAdd(Kind::Currency);
    // The group is made even if no gain follows. On a second call the existing one is used, and
    // new gains are added to its sums.
    if (groups.IsEmpty()) groups.Add(MakeRef<ObtainCurrency>());
    const auto group = groups[0].As<ObtainCurrency>();
    if (!group) return;
    for (const Kind kind : {Kind::Gold, Kind::Cash, Kind::FashionCoupon, Kind::Ticket, Kind::RankTicket}) {
        if (!transaction->Contains(kind)) continue;
        ObtainList& list = transaction->GetOrAdd(kind);
        if (list.IsEmpty()) continue;
        Ref<ObtainItem>& sum = group->obtainItems.GetOrAdd(kind);
        if (!sum) sum = NewBalanceEntry(kind, 0);
        for (int index = list.Count() - 1; index >= 0; --index) {
            // Gains move into the group; spendings and zeros stay where they are. Gold of 100, -30
            // and 50 leaves -30 in its own list and a sum of 150 in the group.
            if (list[index] && list[index]->quantity > 0) {
                sum->quantity += list[index]->quantity;
                list.RemoveAt(index);
            }
        }
    }
}

// Analytics.

int32_t ObtainingItem::GetTotalQuantity(const ObtainList& list) {
    int32_t total = 0;
    for (const Ref<ObtainItem>& entry : list) {
        // Spendings count by their size, so 100 and -30 give 130, not 70.
        if (entry) total += std::abs(entry->quantity);
    }
    return total;
}

void ObtainingItem::SendAnalystLog(GainReason reason, const Ref<ObtainTransaction>& transaction) {
    if (!transaction) {
        Implement::ClientErrorLogHandler::OnErrorLog(Error::ObtainingItem_SendAnalystLog_Null_Map, EnumName(reason));
        Log::Info(Format("<color=#558855><b>[OBTAINITEM]</b> SendAnalystLog RETURN. map == null. reason: {0}</color>",
                         EnumName(reason)));
        return;
    }
    // Rank tickets, installments, subscriptions and the Currency group are not reported. Gains
    // that CombineCurrency has moved into the group are therefore missing from the log, so it has
    // to be sent before that merge.
    for (const Kind kind : {Kind::Gold, Kind::Cash, Kind::Cell, Kind::Ticket, Kind::Clothes, Kind::ParcelBox,
                            Kind::EventBox, Kind::FashionCoupon, Kind::Package}) {
        if (transaction->Contains(kind)) SendAnalystLog(kind, reason, transaction->Get(kind));
    }
}

void ObtainingItem::SendAnalystLog(ObtainItemType obtainType, GainReason reason,
                                   const Ref<ObtainTransaction>& transaction) {
    if (transaction && transaction->Contains(obtainType)) SendAnalystLog(obtainType, reason, transaction->Get(obtainType));
}

void ObtainingItem::SendAnalystLog(ObtainItemType obtainType, GainReason reason, const ObtainList& list) {
    switch (obtainType) {
        case Kind::Cell:
        case Kind::Clothes:
            for (const Ref<ObtainItem>& entry : list) {
                if (!entry) continue;
                // The replacement is reported before the entry is tested, so it still counts when
                // the entry itself has a quantity of 0 or no code.
                if (entry->alternative) SendAnalystLog(reason, entry->alternative);
                if (entry->quantity == 0 || entry->Code() == -1) continue;
                if (obtainType == Kind::Cell) Analyst::GetCell(entry->Code(), reason, entry->quantity);
                else Analyst::GetClothes(entry->Code(), reason, entry->quantity);
            }
            break;
        case Kind::Gold:
        case Kind::Cash:
        case Kind::FashionCoupon:
        case Kind::Ticket: {
            // Balances are reported as one total for the list, while cells and clothes above are
            // reported entry by entry.
            const int32_t total = GetTotalQuantity(list);
            if (total < 1) break;
            if (obtainType == Kind::Gold) Analyst::GetGold(reason, total);
            if (obtainType == Kind::Cash) {
                // The story's last chosen chapter and stage, and the final rank of the ranked season that runs.
                const bool story = ChapterItem::IsOpened();
                const Ref<Rank> season = Rank::OnGoingData();
                Analyst::GetJewel(reason, total, story ? ChapterItem::Cache().LastSelectedChapterCode() : -1,
                                  story ? ChapterItem::Cache().LastSelectedStageCode() : -1,
                                  season ? season->FinalRank() : -1.0);
            }
            if (obtainType == Kind::FashionCoupon) Analyst::GetFashionCoupon(reason, total);
            if (obtainType == Kind::Ticket) Analyst::GetMusicTicket(reason, total);
            break;
        }
        case Kind::ParcelBox:
            for (const Ref<ObtainItem>& entry : list) {
                // The contents are a whole transaction, so they go back through the overload that
                // walks the kinds.
                if (const auto box = entry.As<ObtainParcelBox>()) SendAnalystLog(reason, box->openResult);
            }
            break;
        case Kind::EventBox:
        case Kind::Package:
            for (const Ref<ObtainItem>& entry : list) {
                // An entry is a box or a package, so at most one of the casts succeeds. The
                // pointer refers into the entry, which the list keeps alive during the loop.
                const ObtainList* contents = nullptr;
                if (const auto box = entry.As<ObtainEventBox>()) contents = &box->openResult;
                if (const auto package = entry.As<ObtainPackage>()) contents = &package->openResult;
                if (!contents) continue;
                for (const Ref<ObtainItem>& inner : *contents) {
                    if (inner) SendAnalystLog(reason, inner);
                }
            }
            break;
        default: break;
    }
}

// Reports a single entry found inside another. The quantity goes out as it stands, with its sign
// and even if 0, and the entry's own replacement is not followed.
void ObtainingItem::SendAnalystLog(GainReason reason, const Ref<ObtainItem>& entry) {
    if (!entry) return;
    switch (entry->GetObtainItemType()) {
        case Kind::Cell: Analyst::GetCell(entry->Code(), reason, entry->quantity); break;
        case Kind::Clothes: Analyst::GetClothes(entry->Code(), reason, entry->quantity); break;
        case Kind::Gold: Analyst::GetGold(reason, entry->quantity); break;
        // Inside a box or package no chapter, stage or rank is looked up; fixed values take their
        // places.
        case Kind::Cash: Analyst::GetJewel(reason, entry->quantity, 0, 0, -1); break;
        case Kind::FashionCoupon: Analyst::GetFashionCoupon(reason, entry->quantity); break;
        case Kind::Ticket: Analyst::GetMusicTicket(reason, entry->quantity); break;
        case Kind::ParcelBox:
            if (const auto box = entry.As<ObtainParcelBox>()) SendAnalystLog(reason, box->openResult);
            break;
        case Kind::EventBox:
            if (const auto box = entry.As<ObtainEventBox>()) {
                // Null entries need no check here, as the call returns at once for them. Boxes
                // within boxes are followed to the end, but a package at this level falls to the
                // default and is not reported.
                for (const Ref<ObtainItem>& inner : box->openResult) SendAnalystLog(reason, inner);
            }
            break;
        default: break;
    }
}

}
