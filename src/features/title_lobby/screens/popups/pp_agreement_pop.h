#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Extension::Lumo3D::UI {
class CheckButton;
}

namespace Program::Presents::PopupController {

/// Four boxes (privacy policy, terms, push, night-time push), agree-all, the two full texts, and an apply button that
/// turns on only with both agreements ticked.
class PPAgreementPopView : public BasePopView {
    COMPONENT(PPAgreementPopView, BasePopView);

public:
    enum class Event {
        onClick_PpDetail,
        onClick_TosDetail,
        onClick_AllCheck,
        onClick_Apply,
        onValueChange_PP,
        onValueChange_Tos,
        onValueChange_Push,
        onValueChange_NightPush
    };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    const Handle<Extension::Lumo3D::UI::CheckButton>& ApplyCbtn() const { return applyCbtn; }
    /// Where a message about the popup shows, clear of the rows that the player is reading.
    const Handle<Engine::Node>& ToastPlace() const { return toastPlace; }
    void AllCbtnToOn();

private:
    void OnClickApply();

    Handle<Extension::Lumo3D::UI::CheckButton> ppCbtn;
    Handle<Extension::Lumo3D::UI::CheckButton> tosCbtn;
    Handle<Extension::Lumo3D::UI::CheckButton> pushCbtn;
    Handle<Extension::Lumo3D::UI::CheckButton> nightPushCbtn;
    Handle<Extension::Lumo3D::UI::CheckButton> applyCbtn;
    Handle<Engine::Button> ppDetailBtn;
    Handle<Engine::Button> tosDetailButton;
    Handle<Engine::Button> allCheckBtn;
    Handle<Engine::Node> toastPlace;
};

/// Stores the two push choices and hides. Consent cannot be skipped: the back key and the backdrop do nothing.
class PPAgreementPopInstance : public GenericBasePop<PPAgreementPopView, BasePopViewData> {
public:
    void Back() override {}

protected:
    std::string TemplatePath() const override { return "title/pp_agreement_pop_view"; }
    bool CreatePop() override;

private:
    void RefreshApply();

    bool isOnPP = false;
    bool isOnTos = false;
    bool isOnPush = false;
    bool isOnNightPush = false;
};

using PPAgreementPop = DynamicPop<PPAgreementPopInstance>;

}
