#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/family_type.h"
#include "view/grid/dynamic_grid_layout.h"
#include "view/text/ui_locale.h"

namespace Program::View::Content::CellInventory {

/// What every sticker, card and status widget shows of one cell. One record a cell is shared by all the places that
/// show it, so a change made for one of them shows in all.
class CellViewShareData : public DynamicGridUI::Scroller::DynamicGridBaseViewData {
public:
    using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

    int64_t CellCode = -1;
    Ref<CdnSprite> IconSmall;
    Ref<CdnSprite> IconLarge;
    Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
    Model::Domain::Type::CellSpecialType SpecialType = Model::Domain::Type::CellSpecialType::Common;
    Model::Domain::Type::FamilyType FamilyType = Model::Domain::Type::FamilyType::Normal;
    int32_t Level = 0;
    int32_t Count = 0;
    int32_t Hp = 0;
    int32_t Score = 0;
    /// -1 at the highest level, once refreshed.
    int32_t NeedUpgradeCount = 0;
    int32_t NeedUpgradeCost = 0;
    int32_t UnlockChapter = 0;
    bool IsNew = false;
    bool IsOwned = false;
    /// Shown for information only: neither greyed nor unfit.
    bool IsOnlyInfo = false;
    bool IsFindable = false;
    bool IsMaxLevel = false;
    /// The status line under the gauge; empty until made.
    UILocale::Data HasData;

    bool IsBonus() const { return SpecialType == Model::Domain::Type::CellSpecialType::Bonus; }
    void Close() {
        IconSmall = nullptr;
        IconLarge = nullptr;
    }
};

/// One place where a cell is shown: a grid item or a deck card. Only the unfit mark is its own; the rest is the
/// shared record's.
class CellViewData : public DynamicGridUI::Scroller::DynamicGridBaseViewData {
public:
    CellViewData() = default;
    explicit CellViewData(Ref<CellViewShareData> share) : viewShareData(std::move(share)) {}

    /// Throws when the placement was closed.
    CellViewShareData& Share() const { return *viewShareData; }
    const Ref<CellViewShareData>& ShareData() const { return viewShareData; }
    int64_t CellCode() const { return viewShareData ? viewShareData->CellCode : -1; }

    bool IsUnfit = false;

    void Close() {
        if (viewShareData) viewShareData->Close();
        viewShareData = nullptr;
    }

private:
    Ref<CellViewShareData> viewShareData;
};

}
