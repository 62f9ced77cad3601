/*
 * Runs the membership offer and the question that follows when an offer that opened by itself is
 * closed. The close button, the blind button and Back all end in SubscriptionPopInstance::OnClose,
 * which hides a requested offer at once and asks first about an automatic one. The answer comes
 * back through a callback; a yes stores the next automatic date in the preferences under
 * NextAutoShowKey, and only then hides the offer. NextAutoShowAt reads that date back, but
 * comparing it with the present is left to the caller.
 */
#include "features/shop/screens/offers/subscription_pop.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "core/events/broker.h"
#include "engine/preferences.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/offers/subscription_reward_pop.h"
#include "net/net_time.h"
#include "view/system/web_linker.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::View::Pop::Content {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(SubscriptionPopView, contents, policyTrans, policyText, privacypolicyButton, thumbnailButton,
                   thumbnail, subscribedImage);
REGISTER_COMPONENT(SubscriptionClosePopView, cancelButton, noButton, yesButton, Optional(sizer), toggle, messageLocale,
                   toggleLocale);

namespace {

// Plays the sound, then raises the event with whatever the argument delegate returns at the moment
// of the click; without a delegate the event carries an empty Any.
void RaiseWithSound(BaseView& view, const Handle<Engine::Button>& button, const char* sound, EventKey event,
                    Delegate<Any()> argument = {}) {
    button->OnClick().Add({&view, [view = Handle<BaseView>(&view), sound, event, argument] {
                               BuiltInAudio::Play(sound);
                               if (view) view->DoEvent(event, argument ? argument() : Any());
                           }});
}

}

void SubscriptionPopView::OnCreate() {
    Base::OnCreate();
    RaiseWithSound(*this, thumbnailButton, BuiltInAudio::NormalButton, Event::Thumbnail);
    RaiseWithSound(*this, privacypolicyButton, BuiltInAudio::NormalButton, Event::PrivacyPolicy);
}

void SubscriptionPopView::OnClickCloseButton() {
    if (!Interactable()) return;
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    DoEvent(Event::Close);
}

void SubscriptionPopView::OnClickBlindButton() { OnClickCloseButton(); }

void SubscriptionPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> shown) {
    Base::SetOnShowTask(std::move(shown));
    const Ref<SubscriptionPopViewData>& data = ViewData();
    if (!data) return;
    thumbnail->Set(data->Thumbnail);
    subscribedImage->SetActive(data->HasSubscription);
}

void SubscriptionPopView::OnLateFrame() {
    Base::OnLateFrame();
    if (!policyText || !contents || !policyTrans) return;
    const float height = policyText->PreferredHeight();
    // The panel is resized only when the text's height differs from the last one seen; a frame
    // with an unchanged text stops here.
    if (height == preferredHeight) return;
    preferredHeight = height;
    // The panel reaches to the end of the text plus 35: with the text anchored at y -400 and 900
    // high, it becomes 400 + 900 + 35 = 1335. The width stays.
    contents->SetSizeDelta({contents->SizeDelta().x, std::abs(policyTrans->AnchoredPosition().y) + height + 35});
}

void SubscriptionClosePopView::OnCreate() {
    Base::OnCreate();
    RaiseWithSound(*this, cancelButton, BuiltInAudio::ReturnButton, Event::Cancel);
    RaiseWithSound(*this, noButton, BuiltInAudio::NormalButton, Event::Cancel);
    // The toggle is read when yes is pressed, not when the button is bound, so the event carries
    // its latest state.
    RaiseWithSound(*this, yesButton, BuiltInAudio::NormalButton, Event::Ok,
                   {this, [this] { return Any(toggle && toggle->IsOn()); }});
    toggle->BindEvent(::Extension::Lumo3D::UI::CheckButton::Event::OnClicked,
                      {this, [](bool) { BuiltInAudio::Play(BuiltInAudio::NormalButton); }});
}

void SubscriptionClosePopView::SetOnActive() {
    const Ref<SubscriptionClosePopViewData>& data = ViewData();
    if (!data) return;
    messageLocale->SetDatas(data->MessageLocale);
    toggleLocale->SetDatas(data->ToggleLocale);
    if (sizer) sizer->UpdateTextSize();
}

void SubscriptionClosePopView::OnClickCloseButton() {
    if (Interactable()) DoEvent(Event::Cancel);
}

void SubscriptionClosePopView::OnClickBlindButton() { OnClickCloseButton(); }

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Service::Content::BuiltInAudio;
using View::UILocale;
using View::Pop::Content::SubscriptionClosePopView;
using View::Pop::Content::SubscriptionPopView;

namespace {

constexpr Model::Domain::TextId CloseText = 230020001, CloseWeekText = 230020002;

}

void SubscriptionPop::Show(bool has, bool isAuto) {
    if (!IsOpened()) Open(true);
    if (Current()) Current()->Show(has, isAuto);
}

DateTime SubscriptionPop::NextAutoShowAt() {
    const std::string stored = Engine::Preferences::GetString(NextAutoShowKey);
    if (stored.empty()) return DateTime::MinValue;
    try {
        return DateTime(std::stoll(stored));
    } catch (const std::exception&) {
        // Text that is not a number, or a number too large for stoll, throws and counts as nothing
        // stored.
        return DateTime::MinValue;
    }
}

// Counting from midnight makes the wait run in calendar days: closed at 15:30 on 10 March, the
// offer may return at 00:00 on 11 March, or on 17 March with the week chosen.
DateTime SubscriptionPop::NextAutoShowAfter(DateTime now, bool forAWeek) { return now.Date().AddDays(forAWeek ? 7 : 1); }

bool SubscriptionPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    subscription = ShopCash::IsOpened() ? ShopCash::GetData(Store::SubscriptionId) : nullptr;
    // Without the product in the catalogue the pop refuses to be created, before any event is
    // bound.
    if (!subscription) return false;
    CastedData()->Thumbnail = subscription->CdnSprite();
    BindEvent(SubscriptionPopView::Event::Thumbnail, {[] { SubscriptionRewardPop::Show(); }});
    BindEvent(SubscriptionPopView::Event::PrivacyPolicy, {[] {
                  View::WebLinker::Open(View::WebLinker::Link::PrivacyPolicy);
              }});
    BindEvent(SubscriptionPopView::Event::Close, {this, &SubscriptionPopInstance::OnClose});
    return true;
}

void SubscriptionPopInstance::Show(bool has, bool auto_) {
    // Set on each showing, because the instance can be shown again and OnClose depends on how it
    // was opened this time.
    isAuto = auto_;
    if (CastedData()) CastedData()->HasSubscription = has;
    BasePop::Show();
}

void SubscriptionPopInstance::Back() {
    // Back repeats the close button's check and sound, since it goes to OnClose without passing
    // through the view.
    if (!CastedView() || !CastedView()->Interactable()) return;
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    OnClose();
}

void SubscriptionPopInstance::OnClose() {
    if (!isAuto) return Hide();
    SubscriptionClosePop::Show({this, [this](int button, bool forAWeek) {
                                    if (button != 1) return;
                                    const DateTime next = SubscriptionPop::NextAutoShowAfter(Core::NetTime::Time(), forAWeek);
                                    Engine::Preferences::SetString(SubscriptionPop::NextAutoShowKey,
                                                                   std::to_string(next.Ticks()));
                                    Engine::Preferences::Save();
                                    Hide();
                                }});
}

void SubscriptionPopInstance::Hide() {
    GenericBasePop::Hide();
    Core::Broker::Receive("lateShowObtains");
}

void SubscriptionPopInstance::DestroyPop() {
    subscription = nullptr;
    // The benefits pop is opened from this offer's picture, so it is closed along with it.
    SubscriptionRewardPop::Close();
    GenericBasePop::DestroyPop();
}

void SubscriptionClosePop::Show(SubscriptionClosePopInstance::Callback callback) {
    if (!IsOpened()) Open(true);
    if (Current()) Current()->Show(std::move(callback));
}

bool SubscriptionClosePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    callback = nullptr;
    BindEvent(SubscriptionClosePopView::Event::Ok, {this, [this](int, Any toggle) { OnYes(toggle); }});
    BindEvent(SubscriptionClosePopView::Event::Cancel, {this, &SubscriptionClosePopInstance::OnCancel});
    CastedData()->MessageLocale = UILocale::Data(CloseText);
    CastedData()->ToggleLocale = UILocale::Data(CloseWeekText);
    return true;
}

void SubscriptionClosePopInstance::Show(Callback value) {
    callback = std::move(value);
    BasePop::Show();
}

void SubscriptionClosePopInstance::OnYes(const Any& toggle) {
    if (!callback) return;
    // The callback is copied so that it stays alive even if the call leads to DestroyPop, which
    // clears the member.
    const Callback answer = callback;
    // A missing or non-bool argument counts as an unticked box. The answer runs before Hide, so on
    // a yes the offer goes first and this question after it.
    answer(1, toggle.Is<bool>() && toggle.As<bool>());
    Hide();
}

void SubscriptionClosePopInstance::OnCancel() {
    if (!callback) return;
    const Callback answer = callback;
    answer(0, false);
    Hide();
}

void SubscriptionClosePopInstance::DestroyPop() {
    callback = nullptr;
    GenericBasePop::DestroyPop();
}

}
