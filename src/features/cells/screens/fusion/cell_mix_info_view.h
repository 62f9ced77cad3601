#pragma once

#include "features/cells/screens/fusion/mix_energy_view.h"

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}
namespace Program::View::Content::Buff {
class BuffDiscountInfoView;
}

namespace Program::View::Content::CellMix {

/// The panel beside the mix's inventory: the guide button, the gold a mix costs (with a running discount) and the
/// energy gauge. While a cell is chosen the panel takes the selected look and only the gauge answers touches.
class CellMixInfoView : public BaseView {
    COMPONENT(CellMixInfoView, BaseView);

public:
    enum class Event { Touch_Guide, Touch_Mix, Action_Absorb, Action_Compose };

    static constexpr float FadeSeconds = 0.15f;

    void OnCreate() override;
    void OnDestroy() override;

    bool IsSelected() const { return selected; }
    void SetIsSelected(bool value);
    /// -1 without a gauge.
    float CurrentGauge() const { return energyView ? energyView->CurrentGauge() : -1; }
    void SetCurrentGauge(float value);
    void SetEnergyInteractable(bool value);
    void SetActiveCostBox(bool value);
    void SetActiveDiscount(bool value);
    void SetCost(int value);

    void Initialize();
    void SetConditions(const List<float>& list);
    void SetDiscount(int rate, int originCost, int discountedCost);
    void PlayFade(bool fadeIn);
    void PlayAbsorb(float targetGauge);
    void PlayGenerate(int grade, const Ref<Model::Service::Content::CdnHelper::CdnSprite>& sprite);
    bool IsPlayFade() const { return static_cast<bool>(fade); }
    const Handle<MixEnergyView>& EnergyView() const { return energyView; }

private:
    Task Fade(bool fadeIn);

    Handle<Engine::CanvasGroup> group;
    Handle<Engine::Animator> anim;
    Handle<Engine::Button> guideButton;
    Handle<MixEnergyView> energyView;
    Handle<Engine::CanvasGroup> fx_Mask;
    Handle<Engine::Node> label;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> costBox;
    Handle<Buff::BuffDiscountInfoView> buffView;
    bool selected = false;
    bool activeDiscount = false;
    TaskHandle fade;
};

}
