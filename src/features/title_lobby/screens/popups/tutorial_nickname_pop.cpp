/*
 * Takes a name for a new account and carries it through to a signed-in player. Typing repairs the
 * name in the field; the button checks it, asks for the account, logs in, reports the starting
 * goods, ties the collected login to the account and hides. The account request and the login each
 * continue in a callback that holds a reference to the popup, so it outlives them. Two fields
 * guard the request: lockRequest stops a second tap while one is under way, and nickname holds the
 * last attempt, so that the same name is not sent again unchanged.
 */
#include "features/title_lobby/screens/popups/tutorial_nickname_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/app/app.h"
#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/player/model/account.h"
#include "features/title_lobby/model/login_helper.h"
#include "popup/system/system_pop.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/validation/text_valid_check_helper.h"

namespace Program::Presents::PopupController {

using Helper::TextValidCheckHelper;
using Model::Domain::Type::AnalystGainReason;
using Model::Domain::Type::AuthProviderType;
using Model::Service::Content::Account;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::Config;
using Model::Service::Content::Locale;
using Model::Service::Content::LoginHelper;
using Model::Service::Implement::Analyst;
using View::SimpleIndicatorView;
namespace ConfigCode = Model::Domain::Code::ConfigCode;

REGISTER_COMPONENT(TutorialNicknamePopView, nicknameInputField, warningMessageText, useButton,
                   Optional(warningMsgAnimator));

namespace {

constexpr int64_t ErrorShort = 130003004, ErrorBad = 130003005, ErrorAlready = 130003006;

// A limit that the configuration lacks binds nothing here: the server judges the name in the end.
int MaxLength() {
    // The fallback for a missing value is negative and so takes the same path as a negative limit:
    // 12 stays 12, while -1 or a missing value becomes 2147483647.
    const int32_t limit = Config::GetInteger(ConfigCode::MAX_NICKNAME_LENGTH, std::numeric_limits<int32_t>::min());
    return limit < 0 ? std::numeric_limits<int32_t>::max() : limit;
}
// A missing or negative minimum becomes 0, which asks for no length at all.
int MinLength() { return std::max(0, Config::GetInteger(ConfigCode::MIN_NICKNAME_LENGTH, 0)); }

std::string Warning(int64_t id, std::string_view fallback) { return Locale::Get(id, fallback); }

}

void TutorialNicknamePopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(useButton, Event::onClick_Use);
    nicknameInputField->OnValueChanged().Add([self = Handle(this)](const std::string& text) {
        if (self) self->DoEvent(Event::onValueChanged_Name, text);
    });
}

void TutorialNicknamePopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    nicknameInputField->SetText("");
    warningMessageText->SetText("");
}

std::string TutorialNicknamePopView::Nickname() const { return nicknameInputField->GetText(); }

void TutorialNicknamePopView::SetNickname(const std::string& text) { nicknameInputField->SetText(text); }

void TutorialNicknamePopView::ClearWarningMessage() { warningMessageText->SetText(""); }

void TutorialNicknamePopView::SetWarningMessage(const std::string& message) {
    warningMessageText->SetText(message);
    // The animator is the one part that the layout may leave out; the warning then appears without
    // its animation.
    if (warningMsgAnimator) warningMsgAnimator->SetTrigger("p");
}

bool TutorialNicknamePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(TutorialNicknamePopView::Event::onClick_Use, {this, &TutorialNicknamePopInstance::TryCreateAccount});
    BindEvent(TutorialNicknamePopView::Event::onValueChanged_Name,
              [self = Ref(this)](const std::string& text) { self->OnNameChanged(text); });
    return true;
}

// Runs when the field changes. Spaces, emoji and excess length are repaired at once, while a short
// name or a bad word waits for the button, since a name is bound to be short while it is being
// typed.
void TutorialNicknamePopInstance::OnNameChanged(const std::string& text) {
    // A warning speaks of the name that was tried; once the player types again it no longer holds.
    if (text != newNameSb && CastedView()) CastedView()->ClearWarningMessage();
    newNameSb = text;
    const std::string repaired = TextValidCheckHelper::ChangeToValid(
        InvalidTextError::Space | InvalidTextError::Emoji | InvalidTextError::LongWord, newNameSb, std::nullopt, 0,
        MaxLength());
    // Written back only when the repair changed something, so a name that is already valid does
    // not set the field again.
    if (repaired != text && CastedView()) CastedView()->SetNickname(repaired);
}

void TutorialNicknamePopInstance::TryCreateAccount() {
    // Taps are dropped from here until the check fails or the account request is answered. A way
    // out that lets the player try again has to clear the lock, or the button stays dead.
    if (lockRequest) return;
    lockRequest = true;
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const InvalidTextError found = TextValidCheckHelper::Check(
        InvalidTextError::ShortWord | InvalidTextError::LongWord | InvalidTextError::BadWord |
            InvalidTextError::NothingChanged | InvalidTextError::Emoji,
        newNameSb, nickname, MinLength(), MaxLength());
    // Updated only after the check, which compares the new name with the previous attempt. Moved
    // above it, this line would make a name count as unchanged on its first try.
    nickname = CastedView() ? CastedView()->Nickname() : newNameSb;
    // The result is a set of flags, so several may be present, and the short-name warning goes
    // before the bad-word one. A name that is merely unchanged gets no new text; the warning from
    // the earlier attempt is still showing.
    if (Contain(found, InvalidTextError::ShortWord)) {
        CastedView()->SetWarningMessage(Warning(ErrorShort, "닉네임이 너무 짧아요."));
    } else if (Contain(found, InvalidTextError::BadWord)) {
        CastedView()->SetWarningMessage(Warning(ErrorBad, "쓸 수 없는 말이 들어 있어요."));
    }
    if (found != InvalidTextError::None) {
        lockRequest = false;
        return;
    }
    SimpleIndicatorView::Show(1.5f);
    Account::CreateNewAccount(nickname, [self = Ref(this)](Account::HttpResult result) {
        self->lockRequest = false;
        // The spinner stays up on success, because TryLogin carries on under it and hides it on
        // each of its ways out.
        if (result == Account::HttpResult::Success) return self->TryLogin();
        // A refused name may be tried again once it has changed; the spinner goes either way.
        SimpleIndicatorView::Hide(false);
        // A request that never got its answer says nothing of the name, which may then be sent again as it is.
        if (result == Account::HttpResult::Unknown) self->nickname.clear();
        // The answer may come after the view has gone, and then there is nowhere to show a
        // warning.
        if (!self->CastedView()) return;
        self->CastedView()->SetWarningMessage(result == Account::HttpResult::ContainsBadWord
                                                  ? Warning(ErrorBad, "쓸 수 없는 말이 들어 있어요.")
                                                  : Warning(ErrorAlready, "이미 쓰이고 있는 닉네임이에요."));
    });
}

void TutorialNicknamePopInstance::TryLogin() {
    LoginHelper::TryLogin(nullptr, nullptr, [self = Ref(this)](bool result, bool isRestrict) {
        if (isRestrict) {
            // The ban dialog quits the game; the spinner must not hang over it.
            SimpleIndicatorView::Hide(false);
            return;
        }
        if (result) {
            self->SendAnalyst_CreateAccount();
            self->AppendAuthToAccount();
            return;
        }
        // The account exists by now, so the player is not sent back to the name field, where
        // another try would ask for a second account. Confirming restarts the game instead.
        SystemPop::Show(Locale::Get(90005001, "로그인 실패"), Locale::Get(90006102, "재구동 해보시겠어요?"),
                        SystemPopBtnStyle::Ok, true, SystemPopIconType::Default, Locale::Get(90005003, "예"), "",
                        nullptr, nullptr, [](SystemPopResult) { Model::Service::App::Reset(); });
        SimpleIndicatorView::Hide(false);
    });
}

// Reports what the new account starts with as gains, all under the one reason. It runs after the
// login has succeeded, since the balances are read from Account.
void TutorialNicknamePopInstance::SendAnalyst_CreateAccount() {
    const AnalystGainReason reason = AnalystGainReason::CreateAccount;
    Analyst::GetGold(reason, Account::Gold());
    Analyst::GetJewel(reason, Account::Cash(), -1, -1, -1.0);
    Analyst::GetMusicTicket(reason, Account::Ticket());
    // The starting cells are taken from the configuration's four default deck slots, one of each,
    // whereas the clothes below come from what the player owns.
    for (const int64_t slot : {ConfigCode::DEFAULT_CELL_DECK_SLOT_1, ConfigCode::DEFAULT_CELL_DECK_SLOT_2,
                               ConfigCode::DEFAULT_CELL_DECK_SLOT_3, ConfigCode::DEFAULT_CELL_DECK_SLOT_4}) {
        Analyst::GetCell(Config::GetLong(slot, std::numeric_limits<int64_t>::min()), reason, 1);
    }
    using Model::Service::Content::ClothesItem;
    if (ClothesItem::IsOpened()) {
        for (const Ref<ClothesItem>& owned : ClothesItem::Datas()) {
            // An owned entry without its clothes data is left out of the report.
            if (owned && owned->GetClothes()) Analyst::GetClothes(owned->Code(), reason, 1);
        }
    }
}

void TutorialNicknamePopInstance::AppendAuthToAccount() {
    // A guest, or a player for whom no login was collected, has nothing to tie and goes straight
    // to hiding.
    if (authData && authData->authProvider != AuthProviderType::Guest) {
        const AuthProviderType provider = authData->authProvider;
        // The popup hides without waiting for this answer, which is why the callback captures only
        // the provider and touches nothing of the popup.
        Account::PutCredential(provider, authData->userId, authData->userKey, authData->userInfo.value_or(""),
                               [provider](Account::HttpResult result) {
                                   if (result == Account::HttpResult::Success) Analyst::AuthAdd(provider, 0);
                               });
    }
    SimpleIndicatorView::Hide(false);
    Hide();
}

void TutorialNicknamePop::Show(Ref<Model::Service::AuthProviderData> auth) {
    if (!IsOpened()) Open(true, false, false);
    if (!Current()) return;
    // Set before the popup shows, as AppendAuthToAccount reads it at the end of the flow. Null is
    // allowed and is treated like a guest.
    Current()->SetAuthData(std::move(auth));
    // The base is named on purpose: this class's own Show without arguments does nothing.
    DynamicPop::Show();
}

}
