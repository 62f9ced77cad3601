/*
 * Collects the player's answers on the two agreements and the two push choices. The view turns
 * clicks into events that carry the new value of a box, and the popup instance keeps those values
 * in four flags. The flags, not the boxes, decide whether the apply button is on and what is
 * stored when it is pressed. The apply button is itself a check button, and its on state is the
 * permission to apply.
 */
#include "features/title_lobby/screens/popups/pp_agreement_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/settings/app_settings.h"
#include "engine/ui/controls/button.h"
#include "view/system/web_linker.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::Presents::PopupController {

using Core::AppSettings;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(PPAgreementPopView, ppCbtn, tosCbtn, pushCbtn, nightPushCbtn, applyCbtn, ppDetailBtn,
                   tosDetailButton, allCheckBtn, toastPlace);

void PPAgreementPopView::OnCreate() {
    Base::OnCreate();
    const auto relay = [this](const Handle<Extension::Lumo3D::UI::CheckButton>& box, Event event) {
        // The box has already turned over when its click is raised, so IsOn gives the new value,
        // which the presenter's handlers store as it is.
        box->BindEvent(Extension::Lumo3D::UI::CheckButton::Event::OnClicked, [self = Handle(this), box, event] {
            BuiltInAudio::Play(BuiltInAudio::Privacypolicy_CheckBox);
            if (self) self->DoEvent(event, box->IsOn());
        });
    };
    relay(ppCbtn, Event::onValueChange_PP);
    relay(tosCbtn, Event::onValueChange_Tos);
    relay(pushCbtn, Event::onValueChange_Push);
    relay(nightPushCbtn, Event::onValueChange_NightPush);
    applyCbtn->BindEvent(Extension::Lumo3D::UI::CheckButton::Event::OnClicked,
                         {this, &PPAgreementPopView::OnClickApply});
    allCheckBtn->OnClick().Add([self = Handle(this)] {
        BuiltInAudio::Play(BuiltInAudio::Privacypolicy_All_Accept);
        if (self) self->DoEvent(Event::onClick_AllCheck);
    });
    RaiseOnClick(ppDetailBtn, Event::onClick_PpDetail);
    RaiseOnClick(tosDetailButton, Event::onClick_TosDetail);
}

void PPAgreementPopView::OnClickApply() {
    // The tap has turned the button over already; whether it may apply is the presenter's to say.
    applyCbtn->SetIsOn(!applyCbtn->IsOn());
    // With an agreement missing the button was off, the tap turned it on and the line above turned
    // it off again, so nothing is raised. With both ticked it goes on, off, on, and the event goes
    // out.
    if (applyCbtn->IsOn()) DoEvent(Event::onClick_Apply);
}

void PPAgreementPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    for (const auto& box : {ppCbtn, tosCbtn, pushCbtn, nightPushCbtn, applyCbtn}) box->SetIsOn(false);
}

void PPAgreementPopView::AllCbtnToOn() {
    // The apply button is set along with the four boxes, so agree-all needs no RefreshApply; it
    // does need the presenter's flags set to match.
    for (const auto& box : {ppCbtn, tosCbtn, pushCbtn, nightPushCbtn, applyCbtn}) box->SetIsOn(true);
}

namespace {

/// The page opens outside the game, through the same link as the settings' own, so both tell the player the same thing
/// of where it went. The message shows below the agreements, which stay readable.
void OpenDetail(const Handle<PPAgreementPopView>& view, View::WebLinker::Link link) {
    View::WebLinker::Open(link, view ? view->ToastPlace() : nullptr);
}

}

bool PPAgreementPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    using Event = PPAgreementPopView::Event;
    const auto click = [] { BuiltInAudio::Play(BuiltInAudio::NormalButton); };
    BindEvent(Event::onClick_PpDetail, [self = Ref(this), click] {
        click();
        OpenDetail(self->CastedView(), View::WebLinker::Link::PrivacyPolicy);
    });
    BindEvent(Event::onClick_TosDetail, [self = Ref(this), click] {
        click();
        OpenDetail(self->CastedView(), View::WebLinker::Link::TermsOfService);
    });
    BindEvent(Event::onClick_AllCheck, [self = Ref(this), click] {
        // Set here as well as on the boxes, because Apply stores from these flags and RefreshApply
        // judges by them.
        self->isOnPP = self->isOnTos = self->isOnPush = self->isOnNightPush = true;
        click();
        if (self->CastedView()) self->CastedView()->AllCbtnToOn();
    });
    BindEvent(Event::onClick_Apply, [self = Ref(this), click] {
        click();
        AppSettings::SetAdsPushOn(self->isOnPush);
        AppSettings::SetNightAdsPushOn(self->isOnNightPush);
        // Derived from the two settings just written, so it has to come after them. Night push
        // alone is enough: push off and night push on still turn the general setting on.
        AppSettings::SetPushOn(AppSettings::AdsPushOn() || AppSettings::NightAdsPushOn());
        self->Hide();
    });
    BindEvent(Event::onValueChange_PP, [self = Ref(this), click](bool value) {
        self->isOnPP = value;
        self->RefreshApply();
        click();
    });
    BindEvent(Event::onValueChange_Tos, [self = Ref(this), click](bool value) {
        self->isOnTos = value;
        self->RefreshApply();
        click();
    });
    // The push choices are optional, so unlike the agreements they leave the apply button alone.
    BindEvent(Event::onValueChange_Push, [self = Ref(this), click](bool value) {
        self->isOnPush = value;
        click();
    });
    BindEvent(Event::onValueChange_NightPush, [self = Ref(this), click](bool value) {
        self->isOnNightPush = value;
        click();
    });
    return true;
}

void PPAgreementPopInstance::RefreshApply() {
    // Works in both directions: unticking either agreement turns the button off again.
    if (CastedView()) CastedView()->ApplyCbtn()->SetIsOn(isOnPP && isOnTos);
}

}
