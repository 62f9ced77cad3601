#pragma once

#include "content/domain/entity/cell_entities.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/cells/model/cell.h"
#include "runtime/delegate.h"

namespace Program::Model::Service::Content {

/// The player's holding of one cell: copies, level, the server's id of the holding and the "new" mark. Every cell has
/// one, owned or not, so that any screen can ask any cell for its level and needs; an unowned cell is level 1 with no
/// copies.
class CellItem : public Core::ContentsSingleton<CellItem> {
    friend InternalSingleton;
    class Service;

public:
    enum class HttpResult { OK, EXCEPT, NOT_ENOUGH_GOLD, MAX_CELL_LEVEL_REACHED, NOT_EXISTS_CELL, NOT_ENOUGH_MATERIAL_CELLS };
    using ResultCallback = Delegate<void(HttpResult)>;

    /// Tests of the equipped deck, for conditions that name it. Each sets `valueOfHelper` to 0.
    class TriggerHelper {
    public:
        static bool IsCellFmailySameAll(int32_t value, int32_t& valueOfHelper);
        static bool IsCellFmailyNotSameAll(int32_t value, int32_t& valueOfHelper);
        static bool IsFamily0_More_X(int32_t value, int32_t& valueOfHelper);
        static bool IsFamily1_More_X(int32_t value, int32_t& valueOfHelper);
        static bool IsFamily2_More_X(int32_t value, int32_t& valueOfHelper);
        static bool IsFamily3_More_X(int32_t value, int32_t& valueOfHelper);
        static bool IsEquipped_Cell_X(int32_t value, int32_t& valueOfHelper);

    private:
        static bool IsFamily_More_X(int32_t value, Domain::Type::FamilyType family);
    };

    explicit CellItem(const Ref<Domain::Entity::CellEntity>& entity);

    /// None for a code without a cell.
    static Ref<CellItem> GetData(int64_t code);
    /// None for an id that is not registered.
    static Ref<CellItem> GetDataAtId(int64_t id);
    static bool HasDataAtId(int64_t id);
    static int DataCount();
    static List<Ref<CellItem>> Datas();
    /// A holding of nothing, registered nowhere: level 1, no copies, and the id given (-1, none, by default).
    static Ref<CellItem> CreateZeroItem(int64_t code, int64_t objectId = -1);
    /// The holding that a reward of that id and code goes to: by id first, then by code.
    static Ref<CellItem> GetItem(int64_t objectId, int64_t code);
    /// Applies an obtained cell: its id, level and mark, and `quantity` more copies. A negative id is none and is never
    /// registered, so that it cannot stand for a holding.
    static void AddItem(const Ref<CellItem>& item, int32_t quantity);
    /// Resets the cells that a fusion used up; false at the first code without a holding.
    static bool SetInitItems(const List<int64_t>& codes);

    /// Raises the cell a level on the server, which takes the copies and the gold.
    static void Upgrade(int64_t cellCode, ResultCallback callback);
    /// Takes the holdings from the server; holdings that its list lacks keep what they had.
    static void GetCells(ResultCallback callback);

    const Ref<Content::Cell>& Cell() const { return cell; }
    int64_t Code() const { return cell ? cell->Code() : code; }
    Domain::TextId NameCode() const { return cell ? cell->NameCode() : -1; }
    Domain::Type::CellGradeType GradeType() const {
        return cell ? cell->GradeType() : Domain::Type::CellGradeType::Lock;
    }
    Domain::Type::CellSpecialType SpecialType() const {
        return cell ? cell->SpecialType() : Domain::Type::CellSpecialType::Common;
    }
    int32_t UnlockChapter() const { return cell ? cell->UnlockChapter() : -1; }
    Domain::TextId UnlockLocaleCode() const { return cell ? cell->UnlockLocaleCode() : -1; }
    Ref<CdnHelper::CdnSprite> CdnSpriteSmall() const { return cell ? cell->CdnSpriteSmall() : nullptr; }
    Ref<CdnHelper::CdnSprite> CdnSpriteLarge() const { return cell ? cell->CdnSpriteLarge() : nullptr; }
    /// The family of the cell's skill; Normal without one.
    Domain::Type::FamilyType FamilyType() const;

    int64_t Id() const { return id; }
    int32_t Level() const { return level; }
    int32_t Count() const { return count; }
    bool IsNew() const { return isNew; }
    void SetIsNew(bool value) { isNew = value; }

    int32_t MaxLevel() const;
    bool IsOwned() const { return level > 1 || (level == 1 && count >= 1); }
    bool IsMaxLevel() const { return level == MaxLevel(); }
    /// Copies still needed to reach the highest level.
    int32_t CurrentMaxMaterial() const;
    bool IsMaxMaterial() const { return IsMaxLevel() || count >= CurrentMaxMaterial(); }
    /// Enough copies for the next level; gold is not looked at.
    bool IsUpgradalbe() const { return level >= 1 && level < MaxLevel() && count >= GetMaterial(level); }

    int32_t GetHp(int32_t at) const;
    int32_t GetScore(int32_t at) const;
    int32_t GetMaterial(int32_t at) const;
    int32_t GetCost(int32_t at) const;
    int32_t GetHp() const { return GetHp(level); }
    int32_t GetScore() const { return GetScore(level); }
    int32_t GetMaterial() const { return GetMaterial(level); }
    int32_t GetCost() const { return GetCost(level); }
    int32_t GetHpNext() const { return GetHp(level + 1); }
    int32_t GetScoreNext() const { return GetScore(level + 1); }
    int32_t GetMaterialNext() const { return GetMaterial(level + 1); }
    int32_t GetCostNext() const { return GetCost(level + 1); }

    void Confirm() { isNew = false; }
    void Dispose() { cell = nullptr; }

    void SetCellItemEntity(const Domain::Entity::CellEntity& entity);

private:
    static bool SetInitItem(int64_t code, bool useEvent);
    static HttpResult UpgradeResult(int32_t status);

    Ref<Content::Cell> cell;
    int64_t code = -1; // for a holding whose cell is gone
    int64_t id = 0;
    int32_t count = 0;
    int32_t level = 1;
    bool isNew = false;
};

class CellItem::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, CellItem> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<CellItem>> idMap;
};

}
