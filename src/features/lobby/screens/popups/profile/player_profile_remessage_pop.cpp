/*
 * Lets players edit their own profile message and sends it to the account. The view keeps the
 * field and its length counter in step and raises typing, end of editing and save as events. The
 * instance corrects the text with a different set of checks at each of these moments and writes
 * the result back into the field. A successful save hides the popup and hands the sent text to the
 * callback given to Show, which must be set before the save answers.
 */
#include "features/lobby/screens/popups/profile/player_profile_remessage_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "net/except_handler.h"
#include "runtime/format.h"
#include "runtime/text/utf8.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/validation/text_valid_check_helper.h"

namespace Program::View::Pop::Content::PlayerProfile {

REGISTER_COMPONENT(PlayerProfileRemessagePopView, saveButton, saveLabel, descText, warnText, inputText,
                   limitLengthText, placeHolderText);

void PlayerProfileRemessagePopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(saveButton, Event::onClick_Save);
    inputText->OnValueChanged().Add({this, [this](const std::string& text) {
                                         // The counter is updated before the event goes out. The
                                         // handler may shorten the text and set the counter again,
                                         // and in the reverse order the length of the uncorrected
                                         // text would be left on screen.
                                         SetLimitLengthText(text);
                                         DoEvent(Event::onValueChanged_Message, text);
                                     }});
    inputText->OnEndEdit().Add({this, [this](const std::string& text) { DoEvent(Event::onEndEdit_Message, text); }});
}

void PlayerProfileRemessagePopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<PlayerProfileRemessagePopViewData>& shown = ViewData();
    if (!shown) return;
    saveLabel->SetDatas(shown->saveData);
    descText->SetDatas(shown->descData);
    warnText->SetDatas(shown->warnData);
    placeHolderText->SetDatas(shown->placeHolderData);
    // The limit is -1 until InitParams has filled the data; it is passed on as 0 so that the field
    // does not get a negative number.
    inputText->SetCharacterLimit(std::max(shown->limitCharCount, 0));
    inputText->SetTextWithoutNotify(shown->message);
    // The text was set without notifying, so the value-changed handler does not run and the
    // counter has to be updated by hand. SetMessage and SetInputText do the same.
    SetLimitLengthText(shown->message);
    descText->GetNode()->SetActive(true);
    warnText->GetNode()->SetActive(false);
}

void PlayerProfileRemessagePopView::SetMessage() {
    const Ref<PlayerProfileRemessagePopViewData>& shown = ViewData();
    if (!shown) return;
    inputText->SetTextWithoutNotify(shown->message);
    SetLimitLengthText(shown->message);
}

// Counts UTF-16 units rather than the bytes of the UTF-8 string: "안녕" takes six bytes but shows as
// "2/45" with a limit of 45. Without view data the limit is shown as 0.
void PlayerProfileRemessagePopView::SetLimitLengthText(const std::string& message) {
    const Ref<PlayerProfileRemessagePopViewData>& shown = ViewData();
    limitLengthText->SetText(Format("{0}/{1}", Utf16Length(message), shown ? shown->limitCharCount : 0));
}

std::string PlayerProfileRemessagePopView::InputText() const { return inputText->GetText(); }

void PlayerProfileRemessagePopView::SetInputText(const std::string& text) {
    inputText->SetTextWithoutNotify(text);
    SetLimitLengthText(text);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Core::ExceptHandler;
using Helper::TextValidCheckHelper;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using View::UILocale;
using View::Pop::Content::PlayerProfile::PlayerProfileRemessagePopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

// Joins the errors into one value by setting their bits, so a single argument can ask for several
// checks.
constexpr auto Flags(std::initializer_list<InvalidTextError> errors) {
    int32_t bits = 0;
    for (InvalidTextError error : errors) bits |= static_cast<int32_t>(error);
    return static_cast<InvalidTextError>(bits);
}

// Side spaces are left alone while typing, because the space between two words is at the end of
// the text until the next letter arrives. Bad words also wait until editing ends.
const InvalidTextError WhileTyping = Flags({InvalidTextError::Emoji, InvalidTextError::LongWord});
const InvalidTextError AtTheEnd = Flags({InvalidTextError::SideSpace, InvalidTextError::LongWord, InvalidTextError::BadChatWord});
// Saving reads the field directly, so length, bad words and emoji are checked again whatever the
// earlier events did.
const InvalidTextError WhenSaving = Flags({InvalidTextError::ShortWord, InvalidTextError::LongWord,
                                           InvalidTextError::BadChatWord, InvalidTextError::Emoji});

}

void PlayerProfileRemessagePop::Show(PlayerProfileRemessagePopInstance::ResultCallbackType resultCallback) {
    if (!Current() || !Current()->IsOpened()) Open();
    // Opening may not produce an instance, in which case the callback is dropped without being
    // called.
    if (!Current()) return;
    // Replaces any callback left from an earlier opening that ended without a save.
    Current()->SetResultCallback(std::move(resultCallback));
    Current()->Show();
}

// The length comes from the configuration, with 45 as the fallback. It is read anew for each
// check, while the view's counter uses the value stored by InitParams.
int PlayerProfileRemessagePopInstance::Limit() { return Config::GetInteger(ConfigCode::MAX_COMMENT_LENGTH, 45); }

std::string PlayerProfileRemessagePopInstance::TextToSend(const std::string& text, int limit) {
    return TextValidCheckHelper::ChangeToValid(WhenSaving, text, std::nullopt, 1, limit);
}

bool PlayerProfileRemessagePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // The events are bound only if the own profile was found. Without it the popup is still
    // created, but saving and typing have no handlers.
    if (InitParams()) InitEvents();
    return true;
}

bool PlayerProfileRemessagePopInstance::InitParams() {
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    if (!mine) {
        ExceptHandler::SystemExcept(AnalystClientErrorCode::PlayerProfileRemessagePop_Init_Me_Null);
        return false;
    }
    const Ref<View::Pop::Content::PlayerProfile::PlayerProfileRemessagePopViewData>& data = CastedData();
    data->descData = UILocale::Data(static_cast<TextId>(Codes::USERINFO_PROFILE_MESSAGE_CHANGE));
    // Reads "Swear words cannot be used!". This and the save label are literal texts, while the
    // other two come from locale codes.
    data->warnData = UILocale::Data(std::string("비속어는 사용하실 수 없습니다 !"));
    data->placeHolderData = UILocale::Data(static_cast<TextId>(Codes::USERINFO_PROFILE_MESSAGE_TEXT));
    data->saveData = UILocale::Data(std::string("저장"));
    data->message = mine->Comment();
    data->limitCharCount = Limit();
    return true;
}

void PlayerProfileRemessagePopInstance::InitEvents() {
    BindEvent(PlayerProfileRemessagePopView::Event::onClick_Save, {this, &PlayerProfileRemessagePopInstance::Save});
    BindEvent(PlayerProfileRemessagePopView::Event::onValueChanged_Message,
              {this, &PlayerProfileRemessagePopInstance::OnValueChanged});
    BindEvent(PlayerProfileRemessagePopView::Event::onEndEdit_Message, {this, &PlayerProfileRemessagePopInstance::OnEndEdit});
}

bool PlayerProfileRemessagePopInstance::Show() {
    if (!GenericBasePop::Show()) return false;
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    if (!mine) return false;
    // Close clears the message and InitParams runs only on creation, so the current comment is
    // fetched again for each showing and then pushed into the field.
    CastedData()->message = mine->Comment();
    if (const Handle<PlayerProfileRemessagePopView>& view = CastedView()) view->SetMessage();
    return true;
}

void PlayerProfileRemessagePopInstance::OnValueChanged(const std::string& text) {
    const std::string valid = TextValidCheckHelper::ChangeToValid(WhileTyping, text, std::nullopt, 1, Limit());
    // The field is rewritten only when the check changed something. SetInputText does not notify,
    // so the correction does not lead back into this handler.
    if (valid != text) {
        if (const Handle<PlayerProfileRemessagePopView>& view = CastedView()) view->SetInputText(valid);
    }
}

void PlayerProfileRemessagePopInstance::OnEndEdit(const std::string& text) {
    const std::string valid = TextValidCheckHelper::ChangeToValid(AtTheEnd, text, std::nullopt, 1, Limit());
    if (const Handle<PlayerProfileRemessagePopView>& view = CastedView()) view->SetInputText(valid);
}

void PlayerProfileRemessagePopInstance::Save() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const Handle<PlayerProfileRemessagePopView>& view = CastedView();
    if (!view) return;
    // The corrected text is copied into the callback, so what the listener hears is exactly what
    // was sent, even if the field changes in the meantime.
    const std::string text = TextToSend(view->InputText(), Limit());
    View::SimpleIndicatorView::Show(1.5f);
    Account::SetComment(text, {this, [this, text](Account::HttpResult result) {
                                   View::SimpleIndicatorView::Hide();
                                   // On failure the popup stays open and the callback is kept, so
                                   // the player can try again.
                                   if (result != Account::HttpResult::Success) return;
                                   Hide();
                                   // The member is emptied before the call, so the callback runs
                                   // once per Show and may itself open the editor with a new
                                   // callback.
                                   if (resultCallback) std::exchange(resultCallback, nullptr)(text);
                               }});
}

}
