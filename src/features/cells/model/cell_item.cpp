/*
 * Holds the player's cells and applies to them what the server grants, takes or lists. Opening
 * fills the map with a blank holding per known cell, so the cell service has to be open by then;
 * server ids are indexed in a second map that shares the same objects. Rewards, fusion resets,
 * upgrades and the full list change those objects in place, so both maps see the change. Server
 * replies come later through callbacks and are dropped if the service has closed or changed
 * generation meanwhile.
 */
#include "features/cells/model/cell_item.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/buffs/buff_price.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "net/api/cell_deck_api.h"
#include "net/except_handler.h"
#include "play/rules/skill.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Domain::Entity::CellEntity;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
namespace Http = Api::Http;

namespace {

void NotifyRefresh(const List<int64_t>& codes) {
    if (!Core::GlobalEventManager::IsOpened()) return;
    Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Inventory,
                                     Core::GlobalEvents::InventoryType::Refresh, {Any(codes)});
}

}

CellItem::CellItem(const Ref<CellEntity>& entity) { SetCellItemEntity(*entity); }

// Overwrites the holding in place, so references held elsewhere stay valid. The "new" mark is not
// part of the entity and keeps its value.
void CellItem::SetCellItemEntity(const CellEntity& entity) {
    // Set before the level, because MaxLevel() reads the upgrade sheet through this cell. An
    // entity at level 20 whose sheet ends at 15 becomes 15; without a sheet it becomes 1.
    cell = Content::Cell::IsOpened() ? Content::Cell::GetData(entity.cellId) : nullptr;
    code = entity.cellId;
    id = entity.objectId;
    count = entity.count;
    // A level past the sheet's last has no stats, costs or materials: the cell is shown and played at its last.
    level = std::min(entity.level, MaxLevel());
}

Ref<CellItem> CellItem::GetData(int64_t code) { return Singleton().GetData(code); }
Ref<CellItem> CellItem::GetDataAtId(int64_t id) { return Singleton().idMap.GetOrDefault(id); }
bool CellItem::HasDataAtId(int64_t id) { return Singleton().idMap.ContainsKey(id); }
int CellItem::DataCount() { return Singleton().DataCount(); }
List<Ref<CellItem>> CellItem::Datas() { return Singleton().Datas(); }

Ref<CellItem> CellItem::CreateZeroItem(int64_t code, int64_t objectId) {
    CellEntity entity;
    entity.objectId = objectId;
    entity.cellId = code;
    entity.level = 1;
    return MakeRef<CellItem>(MakeRef<CellEntity>(entity));
}

// Does not return null: when both lookups fail, the error is logged and the caller gets an
// unregistered blank, to which changes do not reach the player's holdings.
Ref<CellItem> CellItem::GetItem(int64_t objectId, int64_t code) {
    if (const Ref<CellItem> byId = GetDataAtId(objectId)) return byId;
    if (const Ref<CellItem> byCode = GetData(code)) return byCode;
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellItem_GetItem_Null_CellItem, objectId, code);
    return CreateZeroItem(code, objectId);
}

// Copies onto the registered holding rather than storing the item passed in. The item's own count
// is ignored; the quantity argument is what gets added.
void CellItem::AddItem(const Ref<CellItem>& item, int32_t quantity) {
    if (!item) return;
    const Ref<CellItem> held = GetData(item->Code());
    // A reward of a cell that this content does not know changes nothing that a screen could show.
    if (!held) return;
    held->id = item->id;
    held->level = item->level;
    held->isNew = item->isNew;
    held->count = ObtainingItem::AddCount(held->count, quantity);
    if (item->id >= 0) Singleton().idMap.TryAdd(item->id, held);
}

bool CellItem::SetInitItem(int64_t code, bool useEvent) {
    const Ref<CellItem> held = GetData(code);
    if (!held) {
        ExceptHandler::SystemExcept(AnalystClientErrorCode::CellItem_SetInitItem_Null_CellItem, true, code);
        return false;
    }
    held->level = 1;
    // A cell reset to one copy still counts as owned at level 1, while a Bonus cell drops to no
    // copies and so becomes unowned.
    held->count = held->SpecialType() == Domain::Type::CellSpecialType::Bonus ? 0 : 1;
    if (useEvent) NotifyRefresh({code});
    return true;
}

bool CellItem::SetInitItems(const List<int64_t>& codes) {
    if (codes.IsEmpty()) return false;
    for (const int64_t code : codes) {
        // Events are off here so that the batch sends one refresh with all its codes, once the
        // last cell is reset.
        if (!SetInitItem(code, false)) return false;
    }
    NotifyRefresh(codes);
    return true;
}

// The refusals listed here match those that Upgrade() registers as handled; a new one has to be
// added in both places. Any other status becomes EXCEPT.
CellItem::HttpResult CellItem::UpgradeResult(int32_t status) {
    switch (status) {
        case ApiCode::SUCCESS: return HttpResult::OK;
        case ApiCode::NOT_ENOUGH_GOLD: return HttpResult::NOT_ENOUGH_GOLD;
        case ApiCode::MAX_CELL_LEVEL_REACHED: return HttpResult::MAX_CELL_LEVEL_REACHED;
        case ApiCode::NOT_EXISTS_CELL: return HttpResult::NOT_EXISTS_CELL;
        case ApiCode::NOT_ENOUGH_MATERIAL_CELLS: return HttpResult::NOT_ENOUGH_MATERIAL_CELLS;
        default: return HttpResult::EXCEPT;
    }
}

void CellItem::Upgrade(int64_t cellCode, ResultCallback callback) {
    // The handled codes are shared state, so those of an earlier request are cleared before this
    // one registers its own.
    ExceptHandler::ClearHandledApiCodes();
    for (const int32_t code : {ApiCode::NOT_ENOUGH_GOLD, ApiCode::MAX_CELL_LEVEL_REACHED, ApiCode::NOT_EXISTS_CELL,
                               ApiCode::NOT_ENOUGH_MATERIAL_CELLS}) {
        ExceptHandler::SetHandledApiCode(code);
    }
    // Captured before the request, so that the reply can tell whether the service it was meant for
    // is still the current one. A reply that fails the test ends there, without calling the
    // callback.
    const int32_t generation = Generation();
    Http::CellDeck::Upgrade(cellCode, [cellCode, callback, generation](Ref<Http::Handler> handle) {
        if (!IsOpened() || Generation() != generation) return;
        HttpResult result = UpgradeResult(handle->Status());
        if (result == HttpResult::OK) {
            const Ref<CellItem> held = GetData(cellCode);
            // The level test also protects the count: without an upgrade sheet the highest level
            // is 1 and GetMaterial() gives -1, which negated would add a copy.
            if (held && held->level < held->MaxLevel()) {
                // The copies must be taken before the level rises, since the need is read at the
                // old level. With 12 copies at level 3 and a need of 10, 2 remain and the cell
                // becomes level 4.
                held->count = ObtainingItem::AddCount(held->count, -int64_t{held->GetMaterial(held->level)});
                held->level += 1;
                AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::UpgradeCell);
            } else {
                result = HttpResult::EXCEPT;
            }
            // The gold spent comes as the reply's transaction.
            ObtainingItem::AddToClient(ObtainingItem::Parse(handle->Response()));
        }
        // Called last, so that the receiver already sees the new level, copies and transaction.
        if (callback) callback(result);
    });
}

void CellItem::GetCells(ResultCallback callback) {
    ExceptHandler::ClearHandledApiCodes();
    const int32_t generation = Generation();
    Http::CellDeck::GetCells([callback, generation](Ref<Http::Handler> handle, Ref<List<Ref<CellEntity>>> entities) {
        if (!IsOpened() || Generation() != generation) return;
        if (handle->Status() != ApiCode::SUCCESS) {
            if (callback) callback(HttpResult::EXCEPT);
            return;
        }
        Service& service = Singleton();
        // Rebuilt from the reply, so an id that the server no longer lists stops resolving, though
        // its holding stays reachable by code. A failed reply returns earlier and leaves the ids
        // as they were.
        service.idMap.Clear();
        if (entities) {
            for (const Ref<CellEntity>& entity : *entities) {
                if (!entity) continue;
                const Ref<CellItem> held = GetData(entity->cellId);
                if (!held) {
                    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellItem_GetCells_Null_CellItem,
                                                      entity->cellId);
                    continue;
                }
                held->SetCellItemEntity(*entity);
                service.idMap.Set(entity->objectId, held);
            }
        }
        if (callback) callback(HttpResult::OK);
    });
}

Domain::Type::FamilyType CellItem::FamilyType() const {
    const Ref<Content::Skill> skill = cell ? cell->Skill() : nullptr;
    return skill ? skill->FamilyType() : Domain::Type::FamilyType::Normal;
}

// Without an upgrade sheet the highest level is 1, which makes a level 1 cell count as complete
// and not upgradable.
int32_t CellItem::MaxLevel() const {
    const Ref<Content::CellUpgrade> upgrade = cell ? cell->CellUpgrade() : nullptr;
    return upgrade ? upgrade->MaxLv() : 1;
}

// Sums the needs from the current level onward. With steps of 2, 4 and 10 copies, a level 2 cell
// needs 14.
int32_t CellItem::CurrentMaxMaterial() const {
    const Ref<Content::CellUpgrade> upgrade = cell ? cell->CellUpgrade() : nullptr;
    return upgrade ? upgrade->SumMaterialFromLevel(level) : 0;
}

// Gives -1 both for a cell without stats and for a level outside its sheet, so GetHpNext() at the
// last stat level gives -1 too.
int32_t CellItem::GetHp(int32_t at) const {
    const Ref<Content::CellStat> stat = cell ? cell->CellStat() : nullptr;
    return stat ? stat->GetHp(at) : -1;
}

int32_t CellItem::GetScore(int32_t at) const {
    const Ref<Content::CellStat> stat = cell ? cell->CellStat() : nullptr;
    return stat ? stat->GetScore(at) : -1;
}

int32_t CellItem::GetMaterial(int32_t at) const {
    const Ref<Content::CellUpgrade> upgrade = cell ? cell->CellUpgrade() : nullptr;
    return upgrade ? upgrade->GetMaterial(at) : -1;
}

// The gold for the step from this level to the next, lowered by the biggest running discount.
// Without a sheet the -1 is returned before any discount is applied.
int32_t CellItem::GetCost(int32_t at) const {
    const Ref<Content::CellUpgrade> upgrade = cell ? cell->CellUpgrade() : nullptr;
    if (!upgrade) return -1;
    const Ref<BuffItem> buff = BuffItem::IsOpened()
                                   ? BuffItem::GetBiggestBuffItem(Domain::Type::BuffType::CellUpgradePriceDown_X_Per)
                                   : nullptr;
    return Rules::BuffPrice::Lowered(upgrade->GetCost(at), buff ? buff->Value() : 0);
}

void CellItem::Service::OpenSingleton() {
    InitContents();
    // With no cells to seed from, the map stays empty, and GetCells() would then log and skip the
    // entities it receives.
    if (!Content::Cell::IsOpened()) return;
    for (const Ref<Content::Cell>& cell : Content::Cell::Datas()) {
        if (ContainsKey(cell->Code())) continue;
        CellEntity entity;
        entity.cellId = cell->Code();
        entity.level = 1;
        BaseData().Set(cell->Code(), MakeRef<CellItem>(MakeRef<CellEntity>(entity)));
    }
}

void CellItem::Service::CloseSingleton() {
    // This map belongs to this service and holds references to the same holdings, so it is cleared
    // here alongside the base's data.
    idMap.Clear();
    Dispose();
}

}
