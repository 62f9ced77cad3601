/*
 * Declares a popup that waits for one confirmation: the view raises Touch_Confirm, the instance
 * hides itself on it, and callers go through CellMixGuidePop.
 */
#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::View::Content::CellMix {

/// How the mix works, with one confirm button.
class CellMixGuidePopView
    : public Presents::PopupController::GenericBasePopView<Presents::PopupController::BasePopViewData> {
    COMPONENT(CellMixGuidePopView, Presents::PopupController::GenericBasePopView<Presents::PopupController::BasePopViewData>);

public:
    enum class Event { Touch_Confirm };

    void OnCreate() override;

private:
    Handle<Engine::Button> confirmButton;
};

}

namespace Program::Presents::PopupController {

// Carries no data of its own, so the plain BasePopViewData serves. Show and Hide are overridden to
// ignore calls that would not change whether it is shown.
class CellMixGuidePopInstance
    : public GenericBasePop<View::Content::CellMix::CellMixGuidePopView, BasePopViewData> {
public:
    bool Show() override;
    void Hide() override;

protected:
    std::string TemplatePath() const override { return "cells/fusion/popup/cell_mix_guide_pop_view"; }
    bool CreatePop() override;
};

class CellMixGuidePop : public DynamicPop<CellMixGuidePopInstance> {
public:
    static void Show();
};

}
