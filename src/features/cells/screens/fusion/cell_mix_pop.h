#pragma once

#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_fusion.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/fusion/cell_mix_info_view.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::View::Content::CellInventory {
class CellInventoryView;
class CellStickerView;
}

namespace Program::Presents::Helper {
class CellInventory;
}

namespace Program::View::Content::CellMix {

/// The mix screen: its own inventory below, the info panel with the gauge above, and the sticker of the chosen cell,
/// which the add effect shrinks away into the gauge.
class CellMixPopView : public Presents::PopupController::GenericBasePopView<Presents::PopupController::BasePopViewData> {
    COMPONENT(CellMixPopView, Presents::PopupController::GenericBasePopView<Presents::PopupController::BasePopViewData>);

public:
    enum class Event { Touch_Guide, Touch_Mix, Action_Add, Action_Absorb, Action_Compose };
    enum class State { Default, Select };

    static constexpr float AddMiddleSeconds = 0.1f, AddSeconds = 0.35f, AddExtinctionAt = 0.2f, AddHold = 1.25f;

    void OnCreate() override;
    void OnDestroy() override;

    const Handle<CellInventory::CellInventoryView>& InventoryView() const { return inventoryView; }
    const Handle<CellMixInfoView>& MixInfoView() const { return mixInfoView; }
    State CurrentState() const { return currentState; }
    void SetCurrentState(State value);
    bool IsMixable() const { return isMixable; }
    void SetIsMixable(bool value);
    void SetCost(int value);
    void SetActiveDiscount(bool value);
    bool IsPlayAdd() const { return static_cast<bool>(add); }

    /// Cost box shown only when mixable; the gauge touchable while a cell is chosen, or when mixable.
    void Refresh();
    void Initialize();
    void SetConditions(const List<float>& list);
    void SetDiscount(int rate, int originCost, int discountedCost);
    /// Puts the chosen cell's sticker back as it was before an add.
    void InitAdd();
    void PlayAdd();
    void PlayAbsorb(float targetGauge);
    void PlayGenerate(int grade, const Ref<Model::Service::Content::CdnHelper::CdnSprite>& sprite);

private:
    Task Add();

    State currentState = State::Default;
    bool isMixable = false;
    bool initialized = false;
    Handle<CellInventory::CellInventoryView> inventoryView;
    Handle<CellMixInfoView> mixInfoView;
    Handle<CellInventory::CellStickerView> selectedSticker;
    Handle<Engine::CanvasGroup> selectedGroup;
    Handle<Engine::Node> fx_Extinction;
    TaskHandle add;
};

}

namespace Program::Presents::PopupController {

/// The mix: the player chooses owned cells one by one and feeds them into the gauge; how far their points fill it
/// sets the fusion grade and its price. After a confirmation the server takes the cells and the gold and gives new
/// cells, which come out as a pack and are revealed. Every refusal gives the materials back.
class CellMixPopInstance : public GenericBasePop<View::Content::CellMix::CellMixPopView, BasePopViewData> {
public:
    using PopView = View::Content::CellMix::CellMixPopView;

    /// Where the drawn gauge passes each fusion grade.
    static inline const List<float> ViewConditions{0.1f, 0.25f, 0.45f, 0.7f, 1.0f};

    CellMixPopInstance();

    /// The drawn position of a fill, piecewise linear between the table's grade thresholds and the drawn ones, so that
    /// the drawn gauge passes a grade exactly when the points reach it. None when the lists differ in length.
    static std::optional<float> ConvertViewGauge(float gauge, const List<float>& conditions,
                                                 const List<float>& viewConditions);
    /// Grade, then the material's own points, then code, all descending.
    static void SortMaterials(List<Ref<Model::Service::Content::CellItem>>& materials);
    static int32_t MaterialPoint(const Model::Service::Content::CellItem& item);

    bool Show() override;
    void Hide() override;
    void Back() override;

    /// Whether the inventory may let the player choose the cell; a refusal says why.
    bool CheckSelectable(int64_t code);
    void SetDiscountRate(double rate);

    const List<Ref<Model::Service::Content::CellItem>>& Materials() const { return materialList; }
    const Ref<Model::Service::Content::CellItem>& SelectedItem() const { return selectedItem; }
    float PrevGauge() const { return prevGauge; }
    const Ref<Model::Service::Content::CellFusionGauge>& GaugeData() const { return gaugeData; }
    double DiscountRate() const { return discountRate; }
    /// The gold that the mix costs now, as shown: none before a grade is reached.
    std::optional<int32_t> ShownCost() const;
    const Ref<Helper::CellInventory>& Inventory() const { return inven; }

protected:
    std::string TemplatePath() const override { return "cells/fusion/popup/cell_mix_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void RegistEvents(bool on);
    void OnSelect(const Core::EventValues& values);
    void OnSelectCancel(const Core::EventValues& values);
    void OnTouchMix();
    void OnAdd();
    void CalculateEnergy();
    void OnAbsorb();
    void OnTouchMixRequest();
    void OnMix(const Core::EventValues& values);
    void OnFusion(Model::Service::Content::CellFusion::HttpResult result,
                  Ref<Model::Service::Content::CellFusionBox> box, List<int64_t> codes, int32_t cost);
    void OnCompose();
    void OnReset(const Core::EventValues& values);
    void OnShopOpen(const Core::EventValues& values);
    void OnBuffExpiration(const Core::EventValues& values);
    void Reset();
    void RefreshCost();
    void FinishHide();

    Ref<Helper::CellInventory> inven;
    Delegate<bool(int64_t)> selectableCheck;
    List<float> viewConditions;
    double discountRate = 0;
    Ref<Model::Service::Content::CellItem> selectedItem;
    List<Ref<Model::Service::Content::CellItem>> materialList;
    float prevGauge = 0;
    Ref<Model::Service::Content::CellFusionGauge> gaugeData;
    Ref<Model::Service::Content::ObtainingItem::ObtainTransaction> items;
    bool hiding = false;
    bool inputOff = false;
};

class CellMixPop : public DynamicPop<CellMixPopInstance> {
public:
    static bool Show();
};

}
