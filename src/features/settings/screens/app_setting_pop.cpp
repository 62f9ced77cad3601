/*
 * Shows the settings popup and carries out what is tapped in it. The view only raises events and
 * draws values; the presenter binds those events in CreatePop, writes the switches to AppSettings
 * at once, and saves them in Hide. Show fills the popup's data afresh each time from the settings,
 * the account and the sign-in state. Renaming and account linking run through callbacks that keep
 * their state in the presenter: the typed name, and a lock that allows one sign-in at a time. A
 * static listener on the top bar's setting event opens the popup while no presenter with a view
 * exists.
 */
#include "features/settings/screens/app_setting_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/events/global_event_manager.h"
#include "core/settings/app_settings.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "features/settings/screens/coupon_pop.h"
#include "features/settings/screens/staff_roll_pop.h"
#include "features/settings/screens/sync_setting_pop.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/shop/screens/offers/subscription_pop.h"
#include "net/sign_in/social_auth.h"
#include "net/sign_in/social_auth_controller.h"
#include "platform/community/portal_community.h"
#include "popup/input/input_field_pop.h"
#include "popup/system/system_pop.h"
#include "runtime/log.h"
#include "view/overlays/toast.h"
#include "view/system/web_linker.h"
#include "view/validation/text_valid_check_helper.h"
#include "widgets/common/buttons/extended_buttons.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/toolkit/controls/check_button.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::UI::CheckButton;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
using Model::Domain::Type::AuthProviderType;
using Core::AppSettings;
using Model::Service::SocialAuthController;
using View::UILocale;

REGISTER_COMPONENT(SnsButton, image, disableMask, button);
// The subscription box and button are optional, so the code tests both before use; the other
// controls are used untested, apart from the entries of snsButtons.
REGISTER_COMPONENT(AppSettingPopView, nuvoView, nickName, gameSettingTab, customerCenterTab, changeNameBtn, settingTab, bgmBtn,
                   sfxBtn, dontReduceScreenSizeBtn, vfxBtn, touchAssistBtn, snsButtons, snsSprites, pushMsgBtn,
                   adsPushbtn, nightAdsPushBtn, Optional(subscriptionBox), Optional(subscriptionBtn), createByBtn,
                   couponBtn, syncSettingBtn, communityBtn, custommerCenterBtn, privacyPolicyBtn);

namespace {

// The least 32-bit integer, given to Config as the default, so that a missing entry cannot be
// mistaken for a real length or price.
constexpr int32_t NotSet = -2147483648;
constexpr Model::Domain::TextId RenameTitle = 130003001, DuplicateName = 130003006, RenameUnavailable = 130009001, CommunityMissing = 130009002;

// Unscoped on purpose of use: the values pass as the plain int that ApplyPush and OnPush take.
enum PushSwitch { Push, Ads, Night };

/// The membership's box shows while its product is offered.
bool SubscriptionOnOffer() {
    // The catalogue is asked only once it is open; a closed catalogue or an unknown product counts
    // as not offered.
    const Ref<ShopCash> product = ShopCash::IsOpened() ? ShopCash::GetData(Store::SubscriptionId) : nullptr;
    return product && product->Expose();
}

}

void SnsButton::Set(const Data& data) {
    // Without an image the button keeps the sprite it has.
    if (data.image) image->SetSprite(data.image);
    // A linked account cannot be linked again, so its button goes dead under the mask; an unlinked
    // one is set back to live, as the same button may be drawn many times.
    button->SetInteractable(!data.isConected);
    disableMask->SetActive(data.isConected);
}

// The view.

void AppSettingPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(changeNameBtn, Event::onClick_ChangeName);
    settingTab->BindEvent(Extension::Lumo3D::UI::CheckButtonGroup::Event::OnValueChanged,
                          {this, [this] { DoEvent(Event::onValueChanged_SettingTab, settingTab->SelectedButtonIndex()); }});
    // Each of these switches reports its new state with its event, so one loop binds them all; a
    // new switch needs a line here and a binding in CreatePop.
    const std::pair<Handle<CheckButton>, Event> checks[] = {
        {bgmBtn, Event::onClick_Bgm},       {sfxBtn, Event::onClick_Sfx},
        {vfxBtn, Event::onClick_Vfx},       {touchAssistBtn, Event::onClick_TouchAssist},
        {pushMsgBtn, Event::onClick_PushMsg}, {adsPushbtn, Event::onClick_AdsPush},
        {nightAdsPushBtn, Event::onClick_NightAdsPush}};
    for (const auto& [check, event] : checks) {
        check->BindEvent(CheckButton::Event::OnClicked, {this, [this, event](bool on) { DoEvent(event, on); }});
    }
    // This button steps through phases, so its event carries a number rather than on or off.
    dontReduceScreenSizeBtn->BindEvent(View::Extensions::PhaseButton::Event::Touch,
                                       {this, [this](int phase) { DoEvent(Event::onClick_DontReduceScreenSize, phase); }});
    for (int index = 0; index < snsButtons.Count(); ++index) {
        // The button's place in the list travels with the event. OnSns reads 0 as Facebook, 1 as
        // Portal and anything else as Google Play, so the list must keep that order.
        if (snsButtons[index]) RaiseOnClick(snsButtons[index]->Button(), Event::onClick_SNS, index);
    }
    RaiseOnClick(createByBtn, Event::onClick_CreatedBy);
    RaiseOnClick(syncSettingBtn, Event::onClick_SyncSetting);
    RaiseOnClick(couponBtn, Event::onClick_Coupon);
    RaiseOnClick(communityBtn, Event::onClick_Community);
    RaiseOnClick(custommerCenterBtn, Event::onClick_CustomerCenter);
    RaiseOnClick(privacyPolicyBtn, Event::onClick_PrivacyPolicy);
    if (subscriptionBtn) RaiseOnClick(subscriptionBtn, Event::onClick_Subscription);
}

void AppSettingPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<AppSettingPopViewData>& shown = ViewData();
    // Without data the controls stay as they are.
    if (!shown) return;
    SetNickname(shown->nickName);
    SetTabIndex(shown->tabIndex);
    bgmBtn->SetIsOn(shown->bgmOn);
    sfxBtn->SetIsOn(shown->sfxOn);
    vfxBtn->SetIsOn(shown->vfxOn);
    dontReduceScreenSizeBtn->SetPhase(shown->screenReducePhase);
    touchAssistBtn->SetIsOn(shown->touchAssistOn);
    // The shorter list sets the limit: with three entries and two buttons, the third entry is not
    // drawn.
    for (int index = 0; index < shown->snsButtonDatas.Count() && index < snsButtons.Count(); ++index) {
        if (snsButtons[index]) snsButtons[index]->Set(shown->snsButtonDatas[index]);
    }
    pushMsgBtn->SetIsOn(shown->pushOn);
    adsPushbtn->SetIsOn(shown->adsPushOn);
    nightAdsPushBtn->SetIsOn(shown->nightAdsPushOn);
}

std::string AppSettingPopView::Nickname() const { return nickName->GetText(); }
void AppSettingPopView::SetNickname(const std::string& value) { nickName->SetText(value); }

Ref<Engine::Sprite> AppSettingPopView::GetSpriteByIcon(SnsButton::IconType type) const {
    // The sprites are keyed by the number of the icon type, so changing the values of that enum
    // would mix up the pictures.
    return snsSprites.GetOrDefault(static_cast<int>(type));
}

void AppSettingPopView::SetSnsButton(const SnsButton::Data& data, int index) {
    // An index outside the list, or an empty place in it, is ignored.
    if (index >= 0 && index < snsButtons.Count() && snsButtons[index]) snsButtons[index]->Set(data);
}

void AppSettingPopView::SetTabIndex(int value) {
    tabIndex = value;
    settingTab->SelectButton(value);
    // Tab 0 is the game settings and tab 1 the customer centre; with any other number both pages
    // are hidden.
    gameSettingTab->SetActive(value == 0);
    customerCenterTab->SetActive(value == 1);
}

void AppSettingPopView::SetPrintSubscription(bool value) {
    if (subscriptionBox) subscriptionBox->SetActive(value);
}

// The presenter.

std::optional<int32_t> AppSettingPopInstance::RenamePrice() {
    const int32_t price = Config::GetInteger(ConfigCode::NICKNAME_CHANGE_JEWEL_PRICE, NotSet, true);
    // A missing price reads as the "not set" marker, which no balance could be charged.
    if (price < 0) return std::nullopt;
    // Zero is a valid price and passes; only negative values count as missing.
    return price;
}

// Works out the three switches after one tap, touching no settings. The main switch carries the
// other two with it, and it stays on exactly while at least one of them is on, provided the state
// came in that way. With ads and night both on, turning ads off leaves push on; turning night off
// as well then turns push off. Turning ads on from all off gives push and ads on, night off.
AppSettingPopInstance::PushState AppSettingPopInstance::OnPush(PushState state, int which, bool value) {
    switch (which) {
        case Push: return {value, value, value};
        case Ads:
            state.ads = value;
            if (value) state.push = true;
            else if (!state.night) state.push = false;
            return state;
        default:
            state.night = value;
            if (value) state.push = true;
            else if (!state.ads) state.push = false;
            return state;
    }
}

bool AppSettingPopInstance::CreatePop() {
    // The base builds the popup first; the bindings and the use of the view below depend on it.
    if (!GenericBasePop::CreatePop()) return false;
    // The name limits are read once here and serve both the typing filter and the check on Yes.
    minNameLength = Config::GetInteger(ConfigCode::MIN_NICKNAME_LENGTH, NotSet, true);
    maxNameLength = Config::GetInteger(ConfigCode::MAX_NICKNAME_LENGTH, NotSet, true);
    using Event = AppSettingPopView::Event;
    // Wraps a plain action so that the button sound comes before it.
    const auto click = [this](Event event, Delegate<void()> action) {
        BindEvent(event, {this, [action] {
                              BuiltInAudio::Play(BuiltInAudio::NormalButton);
                              action();
                          }});
    };
    // Same for a switch whose new state goes straight to a setter. The setting holds from that
    // moment, but it is saved only when the popup hides.
    const auto flag = [this](Event event, void (*set)(bool)) {
        BindEvent(event, {this, [set](bool on) {
                              BuiltInAudio::Play(BuiltInAudio::NormalButton);
                              set(on);
                          }});
    };
    click(Event::onClick_ChangeName, {this, &AppSettingPopInstance::OnChangeName});
    // The view reports the chosen tab but does not turn the page itself; the page changes when the
    // presenter calls SetTabIndex.
    BindEvent(Event::onValueChanged_SettingTab, {this, [this](int index) {
                                                     BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                                     if (CastedView()) CastedView()->SetTabIndex(index);
                                                 }});
    flag(Event::onClick_Bgm, &AppSettings::SetBgmOn);
    flag(Event::onClick_Sfx, &AppSettings::SetSfxOn);
    flag(Event::onClick_Vfx, &AppSettings::SetVfxOn);
    flag(Event::onClick_TouchAssist, &AppSettings::SetTouchAssist);
    BindEvent(Event::onClick_DontReduceScreenSize, {this, [](int phase) {
                                                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                                        AppSettings::SetScreenReductPhase(phase);
                                                    }});
    // This handler and ApplyPush play the button sound themselves, so they are bound without the
    // click wrapper, which would play it twice.
    BindEvent(Event::onClick_SNS, {this, &AppSettingPopInstance::OnSns});
    BindEvent(Event::onClick_PushMsg, {this, [this](bool on) { ApplyPush(Push, on); }});
    BindEvent(Event::onClick_AdsPush, {this, [this](bool on) { ApplyPush(Ads, on); }});
    BindEvent(Event::onClick_NightAdsPush, {this, [this](bool on) { ApplyPush(Night, on); }});
    click(Event::onClick_CreatedBy, {[] { StaffRollPop::ShowOnce(); }});
    click(Event::onClick_SyncSetting, {[] { SyncSettingPop::Show(); }});
    click(Event::onClick_Coupon, {[] { CouponPop::Show(); }});
    click(Event::onClick_Community, {[] {
              Platform::PortalCommunity& community = Platform::PortalCommunity::Shared();
              community.SetWidgetStartPosition(Platform::PortalCommunity::Side::Right, 0.6f);
              // A platform without the plug-in still answers the tap.
              if (!community.OpenHome()) View::Toast::Show(UILocale::Data(CommunityMissing), nullptr, 1.5f, true);
          }});
    click(Event::onClick_CustomerCenter, {[] { View::WebLinker::Open(View::WebLinker::Link::ServiceCenter); }});
    click(Event::onClick_PrivacyPolicy, {[] { View::WebLinker::Open(View::WebLinker::Link::PrivacyPolicy); }});
    // Nothing on a desktop sells the membership, so nobody holds it.
    click(Event::onClick_Subscription, {[] {
              // Asked again at the tap, since the offer may have ended after the box was drawn.
              if (SubscriptionOnOffer()) SubscriptionPop::Show(false, false);
          }});
    // The box is shown or hidden here, at creation; Show does not look at the offer again.
    CastedView()->SetPrintSubscription(SubscriptionOnOffer());
    // Each of these three registrations has its counterpart in DestroyPop. One added here must be
    // removed there too, or the event would still point at a presenter that is gone.
    GlobalEventManager::Regist(Category::AccountLabel, Core::GlobalEvents::AccountLabelType::Setting,
                               {this, &AppSettingPopInstance::OnShowByAccountLabel});
    GlobalEventManager::Regist(Category::Shop, Core::GlobalEvents::ShopType::FocusingCurrency,
                               {this, &AppSettingPopInstance::OnFocusShop});
    GlobalEventManager::Regist(Category::System, Core::GlobalEvents::SystemType::ChangeNickname,
                               {this, &AppSettingPopInstance::OnNicknameChanged});
    return true;
}

void AppSettingPopInstance::DestroyPop() {
    // At shutdown the event manager may have closed before the popup, and then there is nothing to
    // unregister from.
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::System, Core::GlobalEvents::SystemType::ChangeNickname,
                                     {this, &AppSettingPopInstance::OnNicknameChanged});
        GlobalEventManager::Unregist(Category::Shop, Core::GlobalEvents::ShopType::FocusingCurrency,
                                     {this, &AppSettingPopInstance::OnFocusShop});
        GlobalEventManager::Unregist(Category::AccountLabel, Core::GlobalEvents::AccountLabelType::Setting,
                                     {this, &AppSettingPopInstance::OnShowByAccountLabel});
    }
    GenericBasePop::DestroyPop();
}

void AppSettingPopInstance::OnShowByAccountLabel(const Core::EventValues&) { Show(); }
// When the shop is brought to a currency, the settings make way for it.
void AppSettingPopInstance::OnFocusShop(const Core::EventValues&) { Hide(); }

// Keeps the shown name in step with any rename announced through the event, including the one
// OnChangeName sends. An event whose first value is not a string clears the label.
void AppSettingPopInstance::OnNicknameChanged(const Core::EventValues& values) {
    if (!CastedView()) return;
    CastedView()->SetNickname(!values.IsEmpty() && values[0].Is<std::string>() ? values[0].As<std::string>()
                                                                             : std::string());
}

bool AppSettingPopInstance::Show() {
    // Everything is read anew on each Show, so changes made elsewhere since the last time are
    // seen.
    const Ref<AppSettingPopViewData>& data = CastedData();
    data->bgmOn = AppSettings::BgmOn();
    data->sfxOn = AppSettings::SfxOn();
    data->vfxOn = AppSettings::VfxOn();
    data->screenReducePhase = AppSettings::ScreenReductPhase();
    data->touchAssistOn = AppSettings::TouchAssist();
    data->pushOn = AppSettings::PushOn();
    data->adsPushOn = AppSettings::AdsPushOn();
    data->nightAdsPushOn = AppSettings::NightAdsPushOn();
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    // Without the player's data the name is shown empty.
    data->nickName = mine ? mine->NickName() : std::string();
    // Without a slot in use she wears the packaged outfit, as at home; as there, she shows once all her layers have
    // loaded, never as blank layers.
    const Ref<ClothesSlot> slot = ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(true) : nullptr;
    if (const Handle<AppSettingPopView>& shown = CastedView(); shown && slot) {
        CharacterNuvoHelper::ChangeClothes(true, true, true, shown->NuvoView(), slot->PartsItem());
    } else if (shown) {
        CharacterNuvoHelper::ChangeClothes(true, true, true, shown->NuvoView(), *MakeRef<ClothesSlot::PartsItems>());
    }
    // Google Play goes by the live sign-in, whereas Facebook and Portal go by what the account has
    // on record.
    const Ref<Model::Service::SocialAuthBase> games =
        SocialAuthController::IsOpened() ? SocialAuthController::GetSocialAuth(AuthProviderType::GPGS) : nullptr;
    const bool gamesLinked = games && games->IsLoggedIn();
    // One link stands for both: with Facebook linked and Portal not, both buttons are drawn as
    // linked and neither can be tapped.
    const bool socialLinked = Account::GetAuth(AuthProviderType::Facebook) || Account::GetAuth(AuthProviderType::Portal);
    // The popup opens on the game settings, whichever tab was left last.
    data->tabIndex = 0;
    const Handle<AppSettingPopView>& view = CastedView();
    const auto entry = [&view](SnsButton::IconType type, bool linked) {
        return SnsButton::Data{.type = type, .image = view ? view->GetSpriteByIcon(type) : nullptr, .isConected = linked};
    };
    // The order must match the view's buttons and the indices that OnSns reads: Facebook 0, Portal
    // 1, Google Play 2.
    snsButtonDatas = {entry(SnsButton::IconType::Facebook, socialLinked), entry(SnsButton::IconType::Portal, socialLinked),
                      entry(SnsButton::IconType::GooglePlay, gamesLinked)};
    // The presenter holds on to the list too, since MarkLinked looks up the entry there when a
    // sign-in succeeds.
    data->snsButtonDatas = snsButtonDatas;
    // A Show while the popup is already up refreshes it without announcing it a second time.
    if (!IsShown()) GlobalEventManager::Notify(Category::AppSetting, Core::GlobalEvents::AppSettingType::Show);
    return BasePop::Show();
}

void AppSettingPopInstance::Hide() {
    // The switches have so far only set values; this is where they are saved, so each way out of
    // the popup should lead through Hide.
    AppSettings::Save();
    // The rename, sync and coupon popups open from here and go with the settings.
    PurchasementInputFieldPop::Hide();
    SyncSettingPop::Hide();
    CouponPop::Hide();
    // Asked before the base hides the popup, so that a Hide of one not shown announces nothing.
    if (IsShown()) GlobalEventManager::Notify(Category::AppSetting, Core::GlobalEvents::AppSettingType::Hide);
    BasePop::Hide();
}

// One tap can move all three switches, so the three settings and the three buttons are written
// together from the result. With everything off, a tap on night turns push on as well, and the
// push button must show it.
void AppSettingPopInstance::ApplyPush(int which, bool value) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const PushState state =
        OnPush({AppSettings::PushOn(), AppSettings::AdsPushOn(), AppSettings::NightAdsPushOn()}, which, value);
    AppSettings::SetPushOn(state.push);
    AppSettings::SetAdsPushOn(state.ads);
    AppSettings::SetNightAdsPushOn(state.night);
    if (const Handle<AppSettingPopView>& view = CastedView()) {
        view->PushMsgBtn()->SetIsOn(state.push);
        view->PushAdsBtn()->SetIsOn(state.ads);
        view->PushNightBtn()->SetIsOn(state.night);
    }
}

void AppSettingPopInstance::OnChangeName() {
    // Starts empty, so a name typed in an earlier try cannot be sent; OnNameTyped fills it from
    // here on.
    newName.clear();
    // The name on the label serves as the text to begin with and as the one that the check for an
    // unchanged name compares against.
    oldName = CastedView() ? CastedView()->Nickname() : std::string();
    const std::optional<int32_t> price = RenamePrice();
    if (!price) {
        // Without a price a rename cannot be charged, so none is offered.
        Log::Warning("SETTING:RENAME_PRICE_NOT_SET");
        View::Toast::Show(UILocale::Data(RenameUnavailable), nullptr, 1.0f, true);
        return;
    }
    PurchasementInputFieldPop::Open(false, false, false);
    // The listener is in place before the input shows, so no change goes by unheard.
    PurchasementInputFieldPop::AddListenerOnValueChanged({this, &AppSettingPopInstance::OnNameTyped});
    // The price is fixed as cost when the input opens; the balance check and the analytics use the
    // same figure that the player was shown.
    PurchasementInputFieldPop::Show(
        Locale::Get(RenameTitle), oldName, minNameLength, maxNameLength, SystemPopBtnStyle::OkCancel, false,
        Model::Domain::Type::ItemType::Cash, *price,
        {this, [this, cost = *price](SystemPopResult result, const std::string&) {
             // Any answer but Yes ends the rename: the listener goes, and so does the input.
             if (result != SystemPopResult::Yes) {
                 PurchasementInputFieldPop::RemoveListenerOnValueChanged({this, &AppSettingPopInstance::OnNameTyped});
                 PurchasementInputFieldPop::Hide();
                 return;
             }
             // The balance comes before the name check. A balance equal to the cost is enough: at
             // a cost of 50, 50 passes and 49 leads to the currency popup.
             if (Account::Cash() < cost) {
                 // Yes leads to the shop, so the settings go, and the rename with them; any other answer keeps the
                 // rename open for another try.
                 NeedMoreCurrencyPop::Show(Model::Domain::Type::ItemType::Cash, {this, [this](SystemPopResult answer) {
                                               if (answer == SystemPopResult::Yes) Hide();
                                           }});
                 return;
             }
             using Error = InvalidTextError;
             // The full set of rules is applied only on Yes, since a name still being typed may
             // well be too short or unchanged for a moment.
             const Error errors =
                 Helper::TextValidCheckHelper::Check(Error::ShortWord | Error::LongWord | Error::BadWord |
                                                       Error::NothingChanged | Error::Emoji,
                                                   newName, oldName, minNameLength, maxNameLength);
             // The input stays open with the warning, and the next Yes comes through this callback
             // again.
             if (errors != Error::None) return PurchasementInputFieldPop::SetWarningMeesage(errors);
             // The input stays up while the request runs and closes on success only, so after a
             // refusal the player can correct the name and try again.
             Account::ChangeNickname(newName, {this, [this, cost](Account::HttpResult reply) {
                                                   if (reply == Account::HttpResult::Success) {
                                                       // The account has taken the price from the balance already.
                                                       View::Common::TopView::UpdateCurrency(
                                                           View::Common::TopView::CurrencyType::Cash, {});
                                                       // Spent currency is reported only after a successful
                                                       // reply, so a refused rename never counts as
                                                       // spending.
                                                       Model::Service::Implement::Analyst::UseJewel(
                                                           Model::Domain::Type::AnalystSpentReason::ChangeNickname, cost);
                                                       // This also reaches OnNicknameChanged of this
                                                       // presenter, which is how the new name gets onto the
                                                       // settings' own label.
                                                       GlobalEventManager::Notify(
                                                           Category::System, Core::GlobalEvents::SystemType::ChangeNickname,
                                                           {Any(newName)});
                                                       PurchasementInputFieldPop::RemoveListenerOnValueChanged(
                                                           {this, &AppSettingPopInstance::OnNameTyped});
                                                       PurchasementInputFieldPop::Hide();
                                                   } else if (reply == Account::HttpResult::DuplicateNickname) {
                                                       PurchasementInputFieldPop::SetWarningMeesage(
                                                           true, Locale::Get(DuplicateName, "이미 쓰이고 있는 닉네임이에요."));
                                                   } else {
                                                       // Replies other than success and a taken name are
                                                       // all shown with the bad-word warning.
                                                       PurchasementInputFieldPop::SetWarningMeesage(Error::BadWord);
                                                   }
                                               }});
         }});
}

void AppSettingPopInstance::OnNameTyped(const std::string& text) {
    using Error = InvalidTextError;
    // Length, emoji and spaces are handled while typing. A name that is too short, unchanged or
    // holds a bad word is left alone here and answered on Yes. There is no old name to compare
    // with, hence the empty argument.
    newName = Helper::TextValidCheckHelper::ChangeToValid(Error::LongWord | Error::Emoji | Error::Space, text,
                                                        std::nullopt, minNameLength, maxNameLength);
    // Text that needed no change is not written back, so if writing it calls this method again,
    // the round ends as soon as the text is valid.
    if (newName != text) PurchasementInputFieldPop::SetMessage(newName);
}

void AppSettingPopInstance::OnSns(int index) {
    const AuthProviderType provider =
        index == 0 ? AuthProviderType::Facebook : index == 1 ? AuthProviderType::Portal : AuthProviderType::GPGS;
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // One sign-in at a time: a second tap still sounds but starts nothing. Each way out of the
    // callbacks below must release the lock, or linking would stay blocked for this presenter.
    if (lockSocialAuthConnect) return;
    lockSocialAuthConnect = true;
    SocialAuthController::SignIn(provider, {this, [this, provider](bool succeeded) {
        if (!succeeded) {
            lockSocialAuthConnect = false;
            return;
        }
        // Google Play needs no credential on the account; being signed in is the link, which is
        // also how Show judges it.
        if (provider == AuthProviderType::GPGS) {
            MarkLinked(provider);
            lockSocialAuthConnect = false;
            return;
        }
        const Ref<Model::Service::SocialAuthBase> auth = SocialAuthController::GetSocialAuth(provider);
        // Without the provider's object there is no id or token to send, so the attempt ends here.
        if (!auth) {
            lockSocialAuthConnect = false;
            return;
        }
        // The id names the player on the provider's side; the token is never written down.
        Log::Info("[login id PutCredential] - " + auth->UserId());
        // The account has to accept the credential before the button is marked. The callback holds
        // auth as well, because a refusal must log it out.
        Account::PutCredential(provider, auth->UserId(), auth->UserToken(), auth->UserInfo(),
                               {this, [this, provider, auth](Account::HttpResult reply) {
                                    // Released before the reply is examined, so success and
                                    // failure alike allow the next try.
                                    lockSocialAuthConnect = false;
                                    if (reply == Account::HttpResult::Success) {
                                        Model::Service::Implement::Analyst::AuthAdd(provider, 1);
                                        MarkLinked(provider);
                                        return;
                                    }
                                    // The provider's sign-in worked but the account refused it, so
                                    // it is undone; otherwise the player would stay signed in with
                                    // a provider that is not linked.
                                    auth->Logout({});
                                    using Reason = SocialAuthController::FaileReason;
                                    // Two replies have a message of their own, a provider that
                                    // could not be reached and a credential already registered;
                                    // the rest share the general one.
                                    const Reason reason =
                                        reply == Account::HttpResult::ThirdPartyAuthProviderCommunicationFail
                                            ? Reason::THIRD_PARTY_AUTH_PROVIDER_COMMUNICATION_FAIL
                                        : reply == Account::HttpResult::AlreadyRegAuthenticationCredential
                                            ? Reason::ALREADY_AUTHENTICATION_CREDENTIAL
                                            : Reason::EXCEPT;
                                    SocialAuthController::ShowLoginFailMessage(reason, provider, {});
                                }});
    }});
}

// Draws a button as linked right after a successful sign-in, without waiting for the next Show to
// rebuild the list.
void AppSettingPopInstance::MarkLinked(AuthProviderType provider) {
    // The reverse of the choice in OnSns: anything but Facebook and Portal is Google Play.
    const SnsButton::IconType icon = provider == AuthProviderType::Facebook ? SnsButton::IconType::Facebook
                                     : provider == AuthProviderType::Portal ? SnsButton::IconType::Portal
                                                                            : SnsButton::IconType::GooglePlay;
    int index = snsButtonDatas.FindIndex([icon](const SnsButton::Data& data) { return data.type == icon; });
    if (index < 0) index = 0;
    // Show fills the list, so before the first Show it is empty and there is nothing to mark.
    if (!snsButtonDatas.HasIndex(index)) return;
    snsButtonDatas[index].isConected = true;
    // The list and the view's buttons share one order, so the same index serves both.
    if (CastedView()) CastedView()->SetSnsButton(snsButtonDatas[index], index);
}

void AppSettingPop::ListenToTopBar() {
    // Removed before it is added, so calling this again leaves one registration and one tap does
    // not open the popup twice.
    GlobalEventManager::Unregist(Category::AccountLabel, Core::GlobalEvents::AccountLabelType::Setting,
                                 &AppSettingPop::OnTopBarSetting);
    GlobalEventManager::Regist(Category::AccountLabel, Core::GlobalEvents::AccountLabelType::Setting,
                               &AppSettingPop::OnTopBarSetting);
}

void AppSettingPop::OnTopBarSetting(const Core::EventValues&) {
    // Once the popup has a view, it listens itself. A presenter whose view went with the game's last run is let go.
    if (IsOpened() && Current()->BaseView()) return;
    // What is left of an old presenter is closed before a new one is opened in its place.
    Close();
    Open(false, false, false);
    // Opening registers the new presenter's own listener, which serves later taps; for this one
    // Show is called directly. If opening gave no presenter, the tap does nothing.
    if (const Ref<AppSettingPopInstance>& instance = Current()) instance->Show();
}

}
