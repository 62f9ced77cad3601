/*
 * Drives two popups around a club notice: one shows the text with a confirm button, the other
 * composes a notice and holds back the next one until a cool time has passed. The views forward
 * clicks and text edits as events; the popup instances bind those events in CreatePop, clean the
 * text and talk to ChatManager. What a view displays on opening comes from its view data, read in
 * SetOnShowTask, so the data must be filled before the popup is shown. The button's countdown and
 * the check on sending both measure from the last send time in ChatManager's cache.
 */
#include "features/community/screens/popups/community_noti_pops.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/screens/community_text.h"
#include "net/net_time.h"
#include "view/overlays/toast.h"
#include "view/text/ui_locale.h"
#include "view/validation/text_valid_check_helper.h"

namespace Program::View::Pop::Content::Community {

using Model::Domain::Code::LocaleCode::Codes;
using View::Content::Community::ClubText;

REGISTER_COMPONENT(CommunityNotiPopView, notiMsgText, buttonConfirm);
REGISTER_COMPONENT(CommunitySendNotiPopView, notiInputField, sendButton, localeSend, sendButtonCover);

// Reading the notice.

void CommunityNotiPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonConfirm, Event::onClick_Confirm);
}

void CommunityNotiPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    if (ViewData()) notiMsgText->SetText(ViewData()->NotiMessage);
}

// Writing one.

std::string CommunitySendNotiPopView::Message() const { return notiInputField->GetText(); }
// Writes without raising the value-changed event, so the instance can correct the text from inside
// its own change handler without being called again.
void CommunitySendNotiPopView::SetMessage(const std::string& value) { notiInputField->SetTextWithoutNotify(value); }

void CommunitySendNotiPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(sendButton, Event::onClick_Send);
    notiInputField->OnValueChanged().Add(
        {this, [this](const std::string& text) { DoEvent(Event::onValueChanged_Message, text); }});
    notiInputField->OnEndEdit().Add({this, [this](const std::string& text) { DoEvent(Event::onEndEdit_Message, text); }});
}

void CommunitySendNotiPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    if (!ViewData()) return;
    // The field's own limit and the instance's cut read the same maxNoticeLength, so the two
    // cannot drift apart.
    notiInputField->SetCharacterLimit(ViewData()->maxNoticeLength);
    // Each showing starts with an empty draft; text left over from an earlier one is dropped.
    SetMessage("");
}

void CommunitySendNotiPopView::RefreshSendButton(DateTime lastSend) {
    lastSendTime = lastSend;
    RefreshSendButton();
}

// Compares the time since the last notice with the cool time and sets the cover and label to
// match. Reaching the cool time exactly already enables the button. With a cool time of 180
// minutes, 30 minutes after a notice leaves 2 hours 30 minutes and the hour-and-minute text; after
// 150 minutes and 20 seconds, 29 minutes 40 seconds remain and the minute-and-second text takes
// over.
void CommunitySendNotiPopView::RefreshSendButton() {
    const TimeSpan elapsedSince = Core::NetTime::Time() - lastSendTime;
    const TimeSpan cooldown = Presents::PopupController::Community::CommunitySendNotiPopInstance::CoolTime();
    sendEnable = cooldown <= elapsedSince;
    sendButtonCover->SetActive(!sendEnable);
    if (sendEnable) {
        localeSend->SetDatas(UILocale::Data(ClubText(Codes::FAMILY_MANAGE_POP_NOTICE_BTN_SEND, "보내기")));
        return;
    }
    const TimeSpan remaining = cooldown - elapsedSince;
    const std::string text =
        remaining.Hours() < 1 && remaining.Days() < 1
            ? Format(ClubText(Codes::FAMILY_MANAGE_POP_NOTICE_BTN_COOLTIME_LEVEL_2, "{0}분 {1}초"),
                     Format("{0}", remaining.Minutes()), Format("{0}", remaining.Seconds()))
            : Format(ClubText(Codes::FAMILY_MANAGE_POP_NOTICE_BTN_COOLTIME_LEVEL_1, "{0}시간 {1}분"),
                     Format("{0}", remaining.Hours()), Format("{0}", remaining.Minutes()));
    localeSend->SetDatas(UILocale::Data(text));
}

// Redraws the countdown about once a second, and only while the button is held back. The test
// comes before the frame's time is added, so the redraw falls on the frame after the sum reaches
// 1: with frames of 0.5 s, the third frame refreshes and resets the sum. The refresh that finds
// the cool time over sets sendEnable, which ends the polling.
void CommunitySendNotiPopView::OnFrame() {
    if (sendEnable) return;
    const bool due = elapsed >= 1;
    elapsed += Engine::FrameTime::Delta();
    if (!due) return;
    RefreshSendButton();
    elapsed = 0;
}

}

namespace Program::Presents::PopupController::Community {

using Helper::TextValidCheckHelper;
using Model::Domain::Code::ConfigCode::COMMUNITY_NOTICE_COOLTIME;
using Model::Domain::Code::LocaleCode::Codes;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::Config;
using Model::Service::Content::Community::Chat::ChatManager;
using View::Content::Community::ClubText;
using View::Pop::Content::Community::CommunityNotiPopView;
using View::Pop::Content::Community::CommunitySendNotiPopView;

// Reading the notice.

bool CommunityNotiPopInstance::CreatePop() {
    if (!CommunityBasePopInstance::CreatePop()) return false;
    BindEvent(CommunityNotiPopView::Event::onClick_Confirm, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  Hide();
              }});
    return true;
}

// Reuses the open popup if there is one. The second check covers an opening that yields no
// instance. The message goes into the view data before Show, because the view copies it from there
// when it is shown.
void CommunityNotiPop::Show(const std::string& notiMessage) {
    if (!Current()) Open(false, false, false);
    if (!Current()) return;
    if (Current()->CastedData()) Current()->CastedData()->NotiMessage = notiMessage;
    Current()->Show();
}

// Writing one.

TimeSpan CommunitySendNotiPopInstance::CoolTime() {
    // Closed config takes the same path as a missing key. Zero and negative values also mean no
    // cool time, which leaves the send button enabled as long as the last send time is not in the
    // future.
    const int32_t minutes = Config::IsOpened() ? Config::GetInteger(COMMUNITY_NOTICE_COOLTIME) : Config::NoInteger;
    // A missing key is the smallest integer: no cool time rather than an overflowing span.
    return minutes > 0 ? TimeSpan::FromMinutes(minutes) : TimeSpan::Zero;
}

// The cut comes last so that the limit applies to the text as masked, whatever masking did to its
// length. A negative maxLength skips the cut, and the result may be empty.
std::string CommunitySendNotiPopInstance::FinishMessage(const std::string& text, int32_t maxLength) {
    std::string message = text;
    TextValidCheckHelper::Trim(message);
    message = TextValidCheckHelper::ChangeToValid(InvalidTextError::BadChatWord, message, std::nullopt, 0, 0);
    if (maxLength >= 0 && TextValidCheckHelper::IsLongWord(message, maxLength)) {
        TextValidCheckHelper::RemoveLongWord(message, maxLength);
    }
    return message;
}

bool CommunitySendNotiPopInstance::CreatePop() {
    if (!CommunityBasePopInstance::CreatePop()) return false;
    if (CastedData()) {
        // Set here, once the base has created the popup, so the limit is in place when the view
        // applies it to the input field.
        CastedData()->minNoticeLength = 1;
        CastedData()->maxNoticeLength = 200;
    }
    msgBoxTitle = ClubText(Codes::FAMILY_MANAGE_POP_NOTICE_TITLE, "공지 작성");
    BindEvent(CommunitySendNotiPopView::Event::onClick_Send, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  OnSend();
              }});
    BindEvent(CommunitySendNotiPopView::Event::onValueChanged_Message,
              {this, &CommunitySendNotiPopInstance::OnValueChanged});
    BindEvent(CommunitySendNotiPopView::Event::onEndEdit_Message, {this, &CommunitySendNotiPopInstance::OnEndEdit});
    return true;
}

void CommunitySendNotiPopInstance::DestroyPop() {
    msgBoxTitle.clear();
    CommunityBasePopInstance::DestroyPop();
}

bool CommunitySendNotiPopInstance::Show() {
    // Hands over the latest send time before the base shows the popup, so the button does not open
    // with the state of an earlier showing.
    if (CastedView()) CastedView()->RefreshSendButton(ChatManager::Cache().LastTimeSendNotice());
    return CommunityBasePopInstance::Show();
}

// Light cleaning while the player types: emoji go first, so they do not use up the length limit,
// then the rest is cut. Trimming and bad words wait for OnEndEdit, as trimming here would swallow
// a space typed between two words. The field is rewritten only if something changed.
void CommunitySendNotiPopInstance::OnValueChanged(const std::string& text) {
    if (!CastedView() || !CastedData()) return;
    std::string message = text;
    if (TextValidCheckHelper::HasEmoji(message)) TextValidCheckHelper::ReplaceEmoji(message, "");
    if (TextValidCheckHelper::IsLongWord(message, CastedData()->maxNoticeLength)) {
        TextValidCheckHelper::RemoveLongWord(message, CastedData()->maxNoticeLength);
    }
    if (message != text) CastedView()->SetMessage(message);
}

void CommunitySendNotiPopInstance::OnEndEdit(const std::string& text) {
    if (CastedView() && CastedData()) CastedView()->SetMessage(FinishMessage(text, CastedData()->maxNoticeLength));
}

void CommunitySendNotiPopInstance::OnSend() {
    if (!CastedView()) return;
    // Works the cool time out afresh from ChatManager's cache instead of relying on the view's
    // flag, which is only as recent as its last refresh.
    const bool enabled = CoolTime() <= Core::NetTime::Time() - ChatManager::Cache().LastTimeSendNotice();
    if (!enabled) {
        View::Toast::Show(ClubText(Codes::FAMILY_MANAGE_POP_NOTICE_COOLTIME, "아직 공지를 쓸 수 없어요."), nullptr, 1.5f,
                          true);
        return;
    }
    // An empty notice is how a notice is taken down.
    ChatManager::Instance().SetNoticeMessage(CastedView()->Message(), {this, [this](bool succeeded) {
                                                  ShowMessageBox(succeeded ? ClubText(Codes::FAMILY_MANAGE_POP_NOTICE_SEND)
                                                                           : ClubText(Codes::FAMILY_MANAGE_POP_NOTICE_FAIL));
                                              }});
    Hide();
}

void CommunitySendNotiPop::Show() {
    if (!Current()) Open(false, false, false);
    if (Current()) Current()->Show();
}

}
