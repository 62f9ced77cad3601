#include "features/title_lobby/screens/popups/pp_agreement_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/settings/app_settings.h"
#include "engine/ui/controls/button.h"
#include "platform/browser/browser.h"
#include "view/overlays/toast.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::Presents::PopupController {

using Core::AppSettings;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(PPAgreementPopView, ppCbtn, tosCbtn, pushCbtn, nightPushCbtn, applyCbtn, ppDetailBtn,
                   tosDetailButton, allCheckBtn, toastPlace);

void PPAgreementPopView::OnCreate() {
    Base::OnCreate();
    const auto relay = [this](const Handle<Extension::Lumo3D::UI::CheckButton>& box, Event event) {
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
    if (applyCbtn->IsOn()) DoEvent(Event::onClick_Apply);
}

void PPAgreementPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    for (const auto& box : {ppCbtn, tosCbtn, pushCbtn, nightPushCbtn, applyCbtn}) box->SetIsOn(false);
}

void PPAgreementPopView::AllCbtnToOn() {
    for (const auto& box : {ppCbtn, tosCbtn, pushCbtn, nightPushCbtn, applyCbtn}) box->SetIsOn(true);
}

namespace {

/// The page opens outside the game, so the player is told where it went; where no browser opens it, as on a desktop
/// without one, the player is told that instead of being left waiting. The message shows below the agreements, which
/// stay readable.
void OpenDetail(const Handle<PPAgreementPopView>& view, const char* address, Model::Domain::TextId opened) {
    constexpr Model::Domain::TextId NoBrowser = 130009003, NotHere = 130009009;
    using Platform::Browser::Result;
    const Result result = Platform::Browser::Open(address);
    const Model::Domain::TextId told = result == Result::Opened ? opened : result == Result::NoBrowser ? NoBrowser : NotHere;
    View::Toast::Show(View::UILocale::Data(told), view ? view->ToastPlace() : nullptr, 1.5f, true);
}

}

bool PPAgreementPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    using Event = PPAgreementPopView::Event;
    const auto click = [] { BuiltInAudio::Play(BuiltInAudio::NormalButton); };
    BindEvent(Event::onClick_PpDetail, [self = Ref(this), click] {
        click();
        OpenDetail(self->CastedView(), PrivacyPolicyUrl, 130009004);
    });
    BindEvent(Event::onClick_TosDetail, [self = Ref(this), click] {
        click();
        OpenDetail(self->CastedView(), TermsOfServiceUrl, 130009005);
    });
    BindEvent(Event::onClick_AllCheck, [self = Ref(this), click] {
        self->isOnPP = self->isOnTos = self->isOnPush = self->isOnNightPush = true;
        click();
        if (self->CastedView()) self->CastedView()->AllCbtnToOn();
    });
    BindEvent(Event::onClick_Apply, [self = Ref(this), click] {
        click();
        AppSettings::SetAdsPushOn(self->isOnPush);
        AppSettings::SetNightAdsPushOn(self->isOnNightPush);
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
    if (CastedView()) CastedView()->ApplyCbtn()->SetIsOn(isOnPP && isOnTos);
}

}
