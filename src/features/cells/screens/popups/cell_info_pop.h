#pragma once

#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_item.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "runtime/task.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
class Shadow;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class DynamicTextSizer;
}

namespace Program::View::Content::CellInventory {
class CellDescriptionView;
class CellDetailView;
}

namespace Program::View::Pop::Content {

/// What the cell info popup shows; made once when the popup opens and filled again at each show.
struct CellInfoPopViewData : Presents::PopupController::BasePopViewData {
    using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

    Ref<CdnSprite> Icon;
    bool Alter = false;
    int32_t Level = 1;
    int32_t Count = 0;
    int32_t NeedUpgradeCount = 0;
    int32_t OriginUpgradeCost = 0;
    int32_t DiscountedUpgradeCost = 0;
    int32_t NeedUpgradeCost = 0;
    int32_t CurrentHasGold = 0;
    Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
    Model::Domain::Type::FamilyType FamilyType = Model::Domain::Type::FamilyType::Normal;
    Model::Domain::Type::CellSpecialType SpecialType = Model::Domain::Type::CellSpecialType::Common;
    bool IsMaxLevel = false;
    bool IsFounded = false;
    bool IsUpgradable = false;
    bool HasUpgradeBuff = false;
    bool IsEquipped = false;
    bool IsOnlyInfo = false;
    bool IsBonus = false;
    bool IsFusion = false;
    bool RestrictUpgrade = false;
    int32_t Hp = 0, NextHp = 0;
    int32_t Score = 0, NextScore = 0;
    int32_t UpgradeBuffValue = 0;
    UILocale::Data SkillNameData = UILocale::Data::Empty();
    UILocale::Data SkillDescData = UILocale::Data::Empty();
    UILocale::Data GradeData = UILocale::Data::Empty();
    UILocale::Data FamilyData = UILocale::Data::Empty();
    UILocale::Data NameData = UILocale::Data::Empty();
    UILocale::Data DescData = UILocale::Data::Empty();
    UILocale::Data LevelData{true, 1, nullptr};
    UILocale::Data HasCountData{true, 2, nullptr};
    UILocale::Data EquipData = UILocale::Data::Empty();

    void Close() override { Icon = nullptr; }
};

/// One cell at large: picture, grade, family, level and copies, HP, score and skill now and at the next level, the
/// upgrade with its cost, and a confirm button that equips, swaps, picks for fusion or only closes.
class CellInfoPopView : public Presents::PopupController::GenericBasePopView<CellInfoPopViewData> {
    COMPONENT(CellInfoPopView, Presents::PopupController::GenericBasePopView<CellInfoPopViewData>);

public:
    enum class Event { Cancel, Select, Swap, Upgrade };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    void SetOnShowAnim() override;
    /// After an upgrade: the new level and copies, the figures, the buttons.
    void OnUpdateView();
    void CheckSetUpgradable(bool restrict);
    void SetActiveButton();
    void SetUpgradeState();
    void SetConfirmBtn(const UILocale::Data& locale, bool isFusion, bool isOnlyInfo);
    void SetPattern(int gradeIndex);
    void SetOutLine(int gradeIndex);
    void PlayUpgradeEffect();
    bool RestrictUpgrade() const { return restrictUpgrade; }
    const Handle<Engine::Button>& UpgradeButton() const { return upgradeButton; }
    const Handle<Engine::Button>& ConfirmButton() const { return confirmButton; }

protected:
    void OnClickCloseButton() override;
    void OnClickBlindButton() override;

private:
    void OnConfirm();

    Handle<Extension::Lumo3D::UI::IndexedImage> background;
    List<Handle<Engine::Node>> effectOutLine;
    List<Handle<Engine::Node>> effectPattern;
    Handle<Engine::Button> confirmButton;
    Handle<UILocale> confirmText;
    Handle<Extension::Lumo3D::UI::IndexedImage> confirmImage;
    Handle<Engine::Shadow> confirmShadow;
    Handle<Engine::Shadow> confirmOutline;
    Handle<Engine::Button> upgradeButton;
    Handle<Program::View::Extensions::DynamicTextSizer> upgradeSizer;
    Handle<Engine::Text> upgradeCostText;
    Handle<Engine::Shadow> upgradeCostOutline;
    Handle<Engine::Shadow> upgradeCostShadow;
    Handle<Engine::Node> upgradeButtonDefault;
    Handle<Engine::Node> upgradeButtonCover;
    Handle<Engine::Node> upgradeMaxLabel;
    Handle<Engine::Node> buffView;
    Handle<Engine::Text> buffText;
    Handle<View::Content::CellInventory::CellDescriptionView> descriptionView;
    Handle<View::Content::CellInventory::CellDetailView> detailView;
    bool restrictUpgrade = false;
};

}

namespace Program::Presents::PopupController {

struct CellInfoPopShowParams {
    /// A cell the player does not own is a holding at level 1 with no copies.
    Ref<Model::Service::Content::CellItem> CellItem;
    bool IsOnlyInfo = false;
    bool IsEquipped = false;
    /// The caller changed something about the cell already; it comes back with the hide.
    bool Alter = false;
    bool BuffInfo = false;
    bool IsFusion = false;
};

class CellInfoPopInstance
    : public GenericBasePop<View::Pop::Content::CellInfoPopView, View::Pop::Content::CellInfoPopViewData> {
public:
    using ShowParams = CellInfoPopShowParams;

    /// Nothing while already shown: the shown cell stays.
    void Show(const ShowParams& params);
    using BasePop::Show;
    void Hide() override;
    const Ref<Model::Service::Content::CellItem>& SelectCellItem() const { return selectCellItem; }

    /// Fills the data from the holding and the parameters; the view is not touched.
    static void SetParams(View::Pop::Content::CellInfoPopViewData& data, const Model::Service::Content::CellItem& item,
                          const ShowParams& params);
    /// The cost after a discount of `percent`, rounded down.
    static int32_t Discounted(int32_t cost, int32_t percent);

protected:
    std::string TemplatePath() const override { return "cells/popup/cell_info_pop_view"; }
    bool CreatePop() override;

private:
    void OnSwap();
    void OnSelect();
    void OnCancel();
    void OnUpgrade();
    void StartUpgrade();
    void OnUpgraded(Model::Service::Content::CellItem::HttpResult result);
    void UpgradeSucceed();
    void OnBuffExpiration(const Core::EventValues& values);
    /// The active upgrade-price buff in percent, or none.
    static std::optional<int32_t> UpgradeBuff();

    Ref<Model::Service::Content::CellItem> selectCellItem;
    bool listensBuff = false;
};

class CellInfoPop : public DynamicPop<CellInfoPopInstance> {
public:
    using ShowParams = CellInfoPopShowParams;

    static void Show(const ShowParams& params);
};

}
