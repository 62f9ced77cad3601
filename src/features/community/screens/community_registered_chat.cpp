/*
 * Turns taps and typed text on the chat tab into chat messages and club requests, and keeps its
 * ban state, online members and badges up to date. Open builds the list, keyboard and ticket
 * helpers, binds the events and starts the list's load; Close takes this down while the view is
 * still there. Sends go through ChatBridgeHelper with the indicator shown until the answer, and
 * points or history follow only a successful one. The emoji picker, text input and message menu
 * share the view's one touch detector, so each must leave it alone when it isn't the one showing.
 */
#include "features/community/screens/community_registered_chat.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/pages/present.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/hit_test.h"
#include "features/community/model/bad_word.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/lobby/screens/lobby.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/player/model/badges/badge.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "features/ranking/screens/popups/last_week_reward_pop.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "net/net_time.h"
#include "runtime/pending.h"
#include "runtime/random.h"
#include "runtime/time/clock.h"
#include "view/overlays/toast.h"
#include "view/validation/text_valid_check_helper.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/common/touch/touch_sensors.h"

namespace Program::Presents::LobbyPage {

using namespace Model::Service::Content;
using Community::Chat::ChatManager;
using Community::Chat::ChatBridge::ChatBridgeHelper;
using Core::GlobalEventManager;
using Core::GlobalEvents::BadgeType;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CommunityType;
using Helper::TextValidCheckHelper;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::CommunityActDetailType;
using Model::Domain::Type::CommunityChatType;
using Model::Domain::Type::CommunityTendencyType;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::InvalidTextError;
using View::UILocale;
using Event = CommunityRegisteredChat::PageView::Event;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

namespace {

// Compared with a sum of frame times, so it counts only the time in which OnUpdate gets as far as
// the poll.
constexpr float PendingPollSeconds = 60;

// Read anew on each call, so a changed config value applies from the next check on; 150 is the
// fallback.
int MaxChatLength() { return Config::GetInteger(ConfigCode::MAX_CHAT_MESSAGE_LENGTH, 150); }

}

// The online event, the list, the ticket helper and the bindings are all in place before the final
// OnAppResume(true) sets the list loading, so nothing that the load brings about arrives too
// early. True tells the list that this is the first load of an opening.
void CommunityRegisteredChat::Open(const Handle<PageView>& page) {
    view = page;
    GlobalEventManager::Regist(Category::Community, CommunityType::UpdateOnlineUser,
                               {this, &CommunityRegisteredChat::OnUpdateOnlineUser});
    chatList = MakeRef<CommunityChat::ChatList>();
    keyboard = MakeRef<CommunityChat::ChatKeyboard>();
    chatList->Open(view, Handle<CommunityRegisteredChat>(this));
    requestTicket = MakeRef<CommunityChat::ChatRequestTicket>();
    requestTicket->Open(Handle<CommunityRegisteredChat>(this), view);
    BindEvents();
    OnAppResume(true);
}

void CommunityRegisteredChat::Close() {
    // Makes a second Close, or one without an Open, do nothing.
    if (!view) return;
    // The activation task goes first: it may be waiting on the ticket check or the next frame, and
    // would otherwise resume on helpers that have been dropped.
    CoroutineTaskManager::RemoveTask(coroutineActivateProcess);
    coroutineActivateProcess = nullptr;
    // The chat stays connected: the dress room shares outfits through it.
    if (chatList) chatList->Close();
    chatList = nullptr;
    if (requestTicket) requestTicket->Close();
    requestTicket = nullptr;
    // Needs both the view and the keyboard, so it runs before either is cleared. False drops the
    // unsent text.
    CloseInput(false);
    keyboard = nullptr;
    indicator.Close();
    // The manager may have closed before this page, and then there is nothing left to take the
    // handler off.
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::Community, CommunityType::UpdateOnlineUser,
                                     {this, &CommunityRegisteredChat::OnUpdateOnlineUser});
    }
    view = nullptr;
}

void CommunityRegisteredChat::OnActivate() {
    // The task handle doubles as a running mark: a second activation during the first starts
    // nothing. ActivateProcess clears it at its end, Close when it stops the task early.
    if (!coroutineActivateProcess) coroutineActivateProcess = CoroutineTaskManager::AddTask(ActivateProcess());
}

// Brings the tab up to date step by step after it comes into view. As a task it can wait for the
// ticket check without holding up the frame; Close removes it, so the steps after a wait don't run
// on a closed page.
Task CommunityRegisteredChat::ActivateProcess() {
    if (chatList) chatList->RefreshAllMessages(false, -1);
    if (view) view->EnableButtonScrollLast(false);
    if (requestTicket) {
        // Turns the helper's callback into something that can be awaited. The value true carries
        // no result; it only ends the wait, so if the helper never called back, the steps below
        // would not run.
        Pending<bool> checked;
        requestTicket->CheckMyRequestComplete([done = checked.Callback()] { done(true); });
        co_await checked;
    }
    OnRefreshLobbyCommunityNewIcon();
    co_await NextFrame();
    // The reward popup comes last, after the ticket check has answered and a frame has passed, and
    // only when the club has past seasons.
    if (CommunityItem::IsOpened() && CommunityItem::HasPastSeasons()) PopupController::LastWeekRewardPop::HasShow(true);
    // Lets the next OnActivate start a new run.
    coroutineActivateProcess = nullptr;
}

void CommunityRegisteredChat::OnDeactivate() {
    // The typed text is kept, so a player who looks at another tab in between finds it again in
    // the input.
    CloseInput(true);
    if (view) view->ListViewChat()->SetScrollLast(false, nullptr);
}

void CommunityRegisteredChat::OnAppSuspend() {
    if (chatList) chatList->OnAppSuspend();
    // A send may still be waiting for its answer when the app goes to the background; its
    // indicator isn't left over the page.
    indicator.Close();
}

void CommunityRegisteredChat::OnAppResume(bool isOpenTiming) {
    // The list checks the ticket request and the season mark once its reload has ended.
    if (chatList) chatList->OnAppResume(isOpenTiming);
}

void CommunityRegisteredChat::OnClickScrollLast() {
    if (!view || !chatList) return;
    const Ref<View::Content::Community::Chat::ChatRows>& rows = view->Param()->listViewData;
    if (!rows || rows->Count() == 0) return;
    // The first unread line when there is one, else the newest.
    const int32_t line = chatList->NewMessageLineDataIndex();
    // With 40 rows and the first unread one at index 35, this scrolls to 35. Without an unread
    // line the index is negative and it scrolls to 39, the last row.
    view->ListViewChat()->OnScrollLast(line >= 0 ? line : rows->Count() - 1);
}

void CommunityRegisteredChat::CheckSeasonOffActRewardMessage() {
    // The first member to open the chat in a new season marks it in the channel, which also announces the season.
    const int64_t endAt = Extension::TimeExtension::DateTimeToUnixTimeMs(CommunityItem::ResetDateTime());
    if (ChatManager::Instance().GetSeasonStart() == endAt) return;
    indicator.Show();
    // The indicator goes away whether or not the mark was stored; if it wasn't, the numbers still
    // differ and the next check tries again.
    ChatManager::Instance().SetSeasonStart(endAt, {this, [this](bool) { indicator.Hide(); }});
}

// An open view is not enough: the lobby must be on the club tab, and the chat, not the support
// tab, must be selected on it.
bool CommunityRegisteredChat::IsCurrentlyActivatedChat() const {
    const Ref<Lobby> lobby = Lobby::Current();
    return view && lobby && lobby->GetState() == static_cast<int32_t>(LobbyPage::State::Community) &&
           view->Param()->tabChatSelected;
}

void CommunityRegisteredChat::OnUpdate() {
    // Without a connection the timers below stand still too, as they only add up time here. A poll
    // that has counted 40 of its 60 seconds needs 20 more connected seconds, however long the
    // break was.
    if (!view || !ChatBridgeHelper::IsConnected()) return;
    if (keyboard) keyboard->OnUpdate();
    if (requestTicket) requestTicket->OnUpdate();
    OnChattingBanUpdate();
    OnCommunityInfoNewIconUpdate();
}

void CommunityRegisteredChat::OnChattingBanUpdate() {
    // With no ban on record there is nothing to lift, and the clock isn't asked every frame.
    if (ChatManager::Cache().ChattingBanCount() < 1) return;
    // Checks about once a second. At 0.25 s a frame, a check leaves the sum at 0.25, three more
    // frames bring it to 1.0, and the fourth checks again.
    if (elapsedChattingBanCheck >= 1.0f) {
        if (ChatFloodBan::CheckChattingBan(Clock::UtcNow()) && view) view->ChattingEnable(true);
        elapsedChattingBanCheck = 0;
    }
    elapsedChattingBanCheck += FrameTime::Delta();
}

void CommunityRegisteredChat::OnCommunityInfoNewIconUpdate() {
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) return;
    if (elapsedCommunityInfoNewIcon >= PendingPollSeconds) {
        // The members are marked as outdated before the update, so that it asks for them again; a
        // new applicant would otherwise not show up.
        mine->SetDirtyStatus(CommunityItem::InfoType::Members);
        mine->Update({this, [this](CommunityItem::Result) {
                          const bool has = CommunityItem::HasPendingMemberAsOperator();
                          // The page may have closed while the record was on its way. Its own mark
                          // follows the answer both ways, on and off, unlike the lobby badge
                          // below.
                          if (view && view->CommunityInfoNewIcon()) view->CommunityInfoNewIcon()->SetActive(has);
                          // Only lights the badge: a poll that finds no one leaves it to the next full check.
                          const Ref<UserItem> me = UserItem::MyDataIfOpen();
                          if (me && has && CommunityItem::IsOperator(&me->Community())) {
                              GlobalEventManager::Notify(Category::UpdateBadge, BadgeType::RefreshLobbyCommunityNewIcon,
                                                         {Any(true)});
                          }
                      }});
        // The count restarts when the request goes out, not when it is answered. Otherwise a slow
        // answer would let every following frame send another request.
        elapsedCommunityInfoNewIcon = 0;
    }
    elapsedCommunityInfoNewIcon += FrameTime::Delta();
}

// Fills the view's Params and resets the parts of the page that this tab owns. It runs on opening
// and on each press of the chat tab button, so every step has to stand being repeated. The ticket
// helper is refreshed before the Params are filled and draws its UI after.
void CommunityRegisteredChat::Refresh() {
    if (!view) return;
    const Ref<PageView::Params>& param = view->Param();
    if (requestTicket) requestTicket->Refresh();
    param->localeChat = UILocale::Data(LocaleCode::FAMILY_CHAT_BTN_CHAT);
    param->localeEmoji = UILocale::Data(LocaleCode::FAMILY_CHAT_BTN_EMOTION);
    param->requestTicketEnable = true;
    // The Params outlive a refresh. Without clearing, each run would add another EmojiCount cells
    // to the picker.
    param->emojiDatas->Clear();
    for (int32_t emoji = 0; emoji < EmojiCount; ++emoji) {
        const auto cell = MakeRef<Program::View::Content::Community::Chat::ListViewEmojiItemView::Data>();
        cell->dataIndex = emoji;
        param->emojiDatas->Add(cell);
    }
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    // Without a club record the refresh stops here: the labels and emoji above are set, while club
    // data, ban state and messages stay as they were. The case is logged as a client error.
    if (!mine)
        return ClientErrorLogHandler::OnErrorLog(
            AnalystClientErrorCode::CommunityRegisteredChat_Refresh_Community_Null);
    param->spriteCommunityIcon = mine->Badge() ? mine->Badge()->CdnSprite() : nullptr;
    param->communityRank = mine->Rank();
    param->localeCommunityInfo = UILocale::Data(mine->Name());
    // The online number comes from the list that OnUpdateOnlineUser last stored in the Params, the
    // total from the club record. The two come from different sources and are brought together
    // only here.
    param->localeOnlineMembers = UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_ONLINE, param->onlineMembers.Count(),
                                                           mine->TotalMemberCount());
    param->totalMemberCount = mine->TotalMemberCount();
    param->localeCommunitySupportBoxLevel =
        UILocale::Data::Formatted(LocaleCode::FAMILY_INFO_BOX_LEVEL, mine->BoxLevel());
    param->localePopupChatMenuProfile = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_BTN_PROFILE);
    // The menu and the input panel are put away, so a refresh ends with neither of them over the
    // list.
    view->SetPopupChatMenu(false, {});
    view->PanelInput()->SetActive(false);
    // Worked out from the clock each time, since a ban may have begun or run out while the tab
    // wasn't updating.
    view->ChattingEnable(!ChatFloodBan::IsStillChattingBan(Clock::UtcNow()));
    view->CommunityInfoNewIcon()->SetActive(CommunityItem::HasPendingMemberAsOperator());
    if (requestTicket) {
        requestTicket->RefreshUI();
    } else {
        view->RefreshRequestTicketStatus();
    }
    if (chatList) chatList->RefreshAllMessages(false, -1);
    OnRefreshLobbyCommunityNewIcon();
}

void CommunityRegisteredChat::BindEvents() {
    // Wraps an action so that the button sound plays before it. The action is copied into the new
    // delegate, because the events fire long after BindEvents has returned.
    const auto sound = [](Delegate<void()> action) {
        return Delegate<void()>([action] {
            BuiltInAudio::Play(BuiltInAudio::NormalButton);
            action();
        });
    };
    view->BindEvent(Event::ClickButtonChat, sound({this, &CommunityRegisteredChat::OnClickChat}));
    // Typing is not a button press, so this handler and the next are bound without the sound.
    view->BindEvent(Event::EndEditChat, {this, &CommunityRegisteredChat::OnEndEditChat});
    view->BindEvent(Event::ValueChangedChat, {this, &CommunityRegisteredChat::OnValueChangedChat});
    view->BindEvent(Event::ClickButtonSend, {this, [this](const std::string& text) {
                                                 BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                                 OnPanelPress(text);
                                             }});
    // Cancel takes the same path as send with an empty text. OnClickSend then closes the panel,
    // keeps what the player typed and sends nothing.
    view->BindEvent(Event::ClickButtonInputCancel, {this, [this] {
                                                        BuiltInAudio::Play(BuiltInAudio::ReturnButton);
                                                        OnPanelPress("");
                                                    }});
    view->BindEvent(Event::ClickButtonEmoji, sound({this, &CommunityRegisteredChat::OnClickEmoji}));
    view->BindEvent(Event::ClickButtonScrollLast, sound({this, &CommunityRegisteredChat::OnClickScrollLast}));
    view->BindEvent(Event::ClickButtonRequestTicket, sound({this, [this] {
                                                                if (requestTicket)
                                                                    requestTicket->OnClickRequestTicket();
                                                            }}));
    // Bound without the sound wrapper, because the handler plays the sound itself and would
    // otherwise play it twice. The same goes for the like handler below.
    view->BindEvent(Event::ClickButtonPopupChatMenuProfile,
                    {this, &CommunityRegisteredChat::OnClickPopupChatMenuProfile});
    view->GetListViewEmoji()->BindEvent(Program::View::Content::Community::Chat::ListViewEmoji::Event::ClickButton,
                                        {this, [this](EmojiType emoji) {
                                             BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                             OnClickEmojiButton(emoji);
                                         }});
    using ListEvent = Program::View::Content::Community::Chat::ListViewCommunityChat::Event;
    const Handle<Program::View::Content::Community::Chat::ListViewCommunityChat> list = view->ListViewChat();
    // The lambdas look the helper up when the event fires, so one that comes after the helper was
    // dropped is ignored.
    list->BindEvent(ListEvent::ScrolledToTop, {this, [this] {
                                                   if (chatList) chatList->OnScrolledToTop();
                                               }});
    list->BindEvent(ListEvent::ClickButtonMiniEmoji, {this, [this](const std::pair<int64_t, int>& target) {
                                                          OnClickMiniEmoji(target.first,
                                                                           static_cast<EmojiType>(target.second));
                                                      }});
    list->BindEvent(ListEvent::ClickButtonLike, {this, &CommunityRegisteredChat::OnClickLike});
    list->BindEvent(ListEvent::ClickButtonRequestTicketHelp, {this, [this](const std::pair<int64_t, Vector3>& target) {
                                                                  OnClickRequestTicketHelp(target.first, target.second);
                                                              }});
    list->BindEvent(ListEvent::ClickButtonPopupChatMenu, {this, [this](const std::pair<int64_t, Vector3>& target) {
                                                              OnClickButtonPopupChatMenu(target.first, target.second);
                                                          }});
}

// Sends the badge state both on and off, so this is the call that can clear it. The badge is on
// only for an operator of the club with applicants waiting; while the user record isn't open it
// counts as off.
void CommunityRegisteredChat::OnRefreshLobbyCommunityNewIcon() {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    const bool on = me && CommunityItem::IsOperator(&me->Community()) && CommunityItem::HasPendingMemberAsOperator();
    GlobalEventManager::Notify(Category::UpdateBadge, BadgeType::RefreshLobbyCommunityNewIcon, {Any(on)});
}

void CommunityRegisteredChat::OnUpdateOnlineUser(const Core::EventValues& values) {
    // The event's values are untyped. An event without a first value, or with one of another type,
    // is ignored and the list on the page stays.
    if (!view || values.IsEmpty() || !values[0].Is<List<int64_t>>()) return;
    // The list replaces the earlier one as a whole, so members who have left drop out without a
    // separate event.
    view->Param()->onlineMembers = values[0].As<List<int64_t>>();
    view->RefreshOnlineMembers();
}

void CommunityRegisteredChat::OnClickEmoji() {
    if (!view) return;
    view->ToggleEmojiCandidates();
    // Bound on every press rather than once in BindEvents: CloseInput removes all of the
    // detector's events, and the input and the menu bind their own handlers to it.
    view->DetectTouch()->BindEvent(Program::View::Extensions::DetectTouch::Event::Touch,
                                   {this, &CommunityRegisteredChat::OnTouchEmojiCandidates});
    view->DetectTouch()->GetNode()->SetActive(true);
}

void CommunityRegisteredChat::HideEmojiCandidates() {
    // The answers to emoji sends call this too, perhaps long after the picker was closed. Without
    // this check they would switch off a detector that the message menu has taken since.
    if (!view || !view->IsShowEmojiCandidates()) return;
    view->HideEmojiCandidates();
    // The catcher stays for the input panel or the soft keyboard, which have their own use of it.
    const bool typing = view->PanelInput()->IsActiveSelf() || (keyboard && keyboard->Keyboard());
    if (!typing) view->DetectTouch()->GetNode()->SetActive(false);
}

void CommunityRegisteredChat::OnTouchEmojiCandidates() {
    // Reading touch 0 needs at least one touch.
    if (!view || !view->IsShowEmojiCandidates() || Engine::Input::TouchCount() == 0) return;
    const Vector2 point = Engine::Input::GetTouch(0).position;
    // Touches on the picker are its own. Those on the emoji button are left to the button, which
    // toggles: if the picker closed here first, the same press would open it again.
    if (Engine::HitTest::Contains(view->GoEmoji()->Placement(), point) ||
        Engine::HitTest::Contains(view->ButtonEmoji()->Placement(), point)) {
        return;
    }
    HideEmojiCandidates();
}

// Typing. A phone types on its soft keyboard, which lifts the page; a desktop in the input panel, which counts as the
// open keyboard while it shows.

void CommunityRegisteredChat::OnClickChat() {
    if (!view || !keyboard) return;
    if (CommunityChat::ChatKeyboard::HasSoftKeyboard()) {
        // A second tap while the keyboard is up must not open it again; the panel branch below has
        // the same guard.
        if (keyboard->IsOpened()) return;
        // The soft keyboard hands its text straight to OnClickSend. The panel's buttons go through
        // OnPanelPress, as they are on the page and have a tap to end.
        keyboard->Open(view->PanelInput(), view->PanelListBottomPadding(), view->GetTransform(),
                       {this, &CommunityRegisteredChat::OnClickSend});
    } else {
        if (view->PanelInput()->IsActiveSelf()) return;
        view->PanelInput()->SetActive(true);
        // Brings back what CloseInput(true) stored, such as the text of a cancelled message; after
        // a send this is empty.
        view->SetInputText(unsentText);
        view->FocusInput();
    }
    // From here a touch beside the input reaches OnTouchKeyboardBack, which closes it.
    view->DetectTouch()->GetNode()->SetActive(true);
    view->DetectTouch()->BindEvent(Program::View::Extensions::DetectTouch::Event::Touch,
                                   {this, &CommunityRegisteredChat::OnTouchKeyboardBack});
}

// Puts the input away in whichever form the device has. keepText decides whether the unsent text
// comes back at the next opening; the desktop panel stores it in unsentText, the soft keyboard
// looks after its own.
void CommunityRegisteredChat::CloseInput(bool keepText) {
    if (!view) return;
    if (CommunityChat::ChatKeyboard::HasSoftKeyboard()) {
        // Returning when no input is open also leaves the detector as it is, which the picker or
        // the menu may be using at that moment.
        if (!keyboard || !keyboard->Keyboard()) return;
        // The keyboard's flag has the opposite sense of keepText.
        keyboard->Close(!keepText);
    } else {
        if (!view->PanelInput()->IsActiveSelf()) return;
        // The text is read before the panel is hidden. Without keepText an empty string replaces
        // any older draft too.
        unsentText = keepText ? view->InputText() : std::string();
        view->PanelInput()->SetActive(false);
    }
    view->DetectTouch()->RemoveEventAll();
    view->DetectTouch()->GetNode()->SetActive(false);
}

void CommunityRegisteredChat::OnTouchKeyboardBack() {
    if (!view || Engine::Input::TouchCount() == 0) return;
    // The soft keyboard is not on the page: any touch that reaches the page is beside it. The panel is the keyboard
    // on a desktop: a touch on it types, sends or cancels, and only one beside it closes it.
    if (!CommunityChat::ChatKeyboard::HasSoftKeyboard() &&
        Engine::HitTest::Contains(view->PanelInput()->Placement(), Engine::Input::GetTouch(0).position)) {
        return;
    }
    // A touch beside the input is no decision to throw the text away, so it is kept.
    CloseInput(true);
}

void CommunityRegisteredChat::OnEndEditChat(const std::string& text) {
    if (!view) return;
    // Bad words are looked for only once editing ends, as half a word can look like one. While
    // typing, OnValueChangedChat holds to the length and takes out emoji.
    const std::string valid = TextValidCheckHelper::ChangeToValid(
        InvalidTextError::LongWord | InvalidTextError::BadChatWord, text, std::nullopt, 0, MaxChatLength());
    if (valid != text) view->SetInputText(valid);
}

void CommunityRegisteredChat::OnValueChangedChat(const std::string& text) {
    if (!view) return;
    const std::string valid = TextValidCheckHelper::ChangeToValid(InvalidTextError::LongWord | InvalidTextError::Emoji,
                                                                  text, std::nullopt, 0, MaxChatLength());
    // Written back only when it differs: ordinary typing isn't disturbed, and if setting the text
    // raises another change event, that one finds valid text and stops.
    if (valid != text) view->SetInputText(valid);
}

void CommunityRegisteredChat::OnPanelPress(std::string message) {
    // Either button closes the panel from under the finger, and the bar beneath it would take the rest of a quick
    // double tap: the emoji button lies under 전송, and would open the picker. The press that puts the panel away is
    // the last that it takes, as with a popup.
    Engine::EventSystem::EndTapSeries();
    OnClickSend(std::move(message));
}

// Cleans, masks and sends a typed line, and closes the input. The order matters: emoji come out
// before the test for empty text, and the original is packed into the data before bad words are
// masked.
void CommunityRegisteredChat::OnClickSend(std::string message) {
    // A line made of emoji alone becomes empty here and is then treated like a cancel.
    if (Emoji::ContainEmoji(message)) message = Emoji::ReplaceEmoji(message, "");
    // With text to send, the input closes and its draft is dropped. With an empty message the
    // draft is kept instead: after a cancel, the half-written line is there at the next opening.
    CloseInput(message.empty());
    if (message.empty()) return;
    indicator.Show();
    // Other clients read the unmasked line under "original".
    const std::string data = Json::Object({{Community::Chat::ChatCustomData::Original, message}}).ToString();
    if (BadWord::HasBadChatWord(message)) {
        // Only the visible text is masked; the data above already holds the line as typed.
        message = BadWord::ReplaceBadChatWord(message, Config::GetString(ConfigCode::COMMUNITY_CHAT_BADWORD));
    }
    ChatBridgeHelper::SendMessage(message, data, CommunityChatType::Message, {this, [this](Ref<Message> sent) {
                                                                                  indicator.Hide();
                                                                                  // A failed send gets the notice and earns no point.
                                                                                  if (!sent) return ToastSendFailed();
                                                                                  CheckActivePointByChat();
                                                                              }});
    // Counted as the line goes out, without waiting for the answer, so quick sends on a slow
    // connection count as well.
    ChattingBanCheck();
}

void CommunityRegisteredChat::OnClickEmojiButton(EmojiType emoji) {
    indicator.Show();
    // An emoji travels as the name of its EmojiType value, with an empty JSON object as data. The
    // names are thus part of what other clients receive, and renaming a value changes the message.
    ChatBridgeHelper::SendMessage(EnumName(emoji), "{}", CommunityChatType::Emoji, {this, [this](Ref<Message> sent) {
                                                                                        indicator.Hide();
                                                                                        if (!sent)
                                                                                            return ToastSendFailed();
                                                                                        // Only a sent emoji closes the picker; after a
                                                                                        // failure it stays open for another try.
                                                                                        HideEmojiCandidates();
                                                                                        CheckActivePointByChat();
                                                                                    }});
    ChattingBanCheck();
}

void CommunityRegisteredChat::ToastSendFailed() {
    // The line is not in the chat: the player hears so, rather than find it missing.
    Program::View::Toast::Show(UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_SEND_FAIL), nullptr, 1.0f, true);
}

void CommunityRegisteredChat::ChattingBanCheck() {
    // OnSend gets both the frame clock and UTC time, and its answer says whether this send has
    // brought on a ban. The input is then shut off until OnChattingBanUpdate or Refresh finds the
    // ban over.
    if (!floodBan.OnSend(FrameTime::Now(), Clock::UtcNow())) return;
    if (view) view->ChattingEnable(false);
    Program::View::Toast::Show(UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_ERROR_6), nullptr, 1.0f, true);
}

void CommunityRegisteredChat::CheckActivePointByChat() {
    const double chance = Config::GetDouble(ConfigCode::COMMUNITY_ACT_POINT_SEND_MESSAGE);
    // A missing chance is not a number, which no draw is within.
    if (!(Random::Shared().Range(0.0, 1.0) <= chance)) return;
    // The point and its history entry belong to the same draw, so one isn't recorded without the
    // other being asked for.
    CommunityItem::UpdateSendMessagePoint(nullptr);
    Community::CommunityActHistoryController::AppendData(CommunityTendencyType::Society,
                                                         CommunityActDetailType::SocietyMessage);
}

// Acting on the messages of others.

void CommunityRegisteredChat::OnClickMiniEmoji(int64_t messageId, EmojiType emojiType) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // One reaction a member: any choice, the same one too, takes the place of the earlier one.
    const auto reactions = ChatManager::History().GetMiniEmojiData(messageId);
    // Without reaction data, or with a negative id in it, this player has no earlier reaction to
    // take back.
    if (!reactions || reactions->myMessageId < 0) return SendMiniEmoji(messageId, emojiType);
    indicator.Show();
    // The new reaction waits for the answer to the deletion, so the two requests don't overtake
    // each other. It goes out whichever way the deletion ended. The id and emoji are captured by
    // value, since this method has returned by then.
    ChatBridgeHelper::DeleteMessage(reactions->myMessageId, {this, [this, messageId, emojiType](bool) {
                                                                 indicator.Hide();
                                                                 SendMiniEmoji(messageId, emojiType);
                                                             }});
}

// Posts the reaction as a message of its own: the text names the emoji and the data names the
// message it belongs to. Unlike a chat line, it doesn't count towards the flood ban or earn a
// point.
void CommunityRegisteredChat::SendMiniEmoji(int64_t messageId, EmojiType emojiType) {
    indicator.Show();
    const std::string data = Json::Object({{Community::Chat::ChatCustomData::MessageId, messageId}}).ToString();
    ChatBridgeHelper::SendMessage(EnumName(emojiType), data, CommunityChatType::MiniEmoji,
                                  {this, [this](Ref<Message> sent) {
                                       indicator.Hide();
                                       if (sent) HideEmojiCandidates();
                                   }});
}

void CommunityRegisteredChat::OnClickLike(int64_t messageId) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // A like is a chat message too, and this is the id of the player's own one. Above 0 the button
    // takes the like back, otherwise it gives one.
    const int64_t myLike = ChatManager::History().GetMyLikeMessage(messageId);
    if (myLike > 0) {
        // Taking a like back is the chat's business alone.
        ChatBridgeHelper::DeleteMessage(myLike, {this, [this](bool) {
                                                     // The list is drawn again only after the deletion
                                                     // has answered.
                                                     if (chatList) chatList->RefreshAllMessages(true, -1);
                                                 }});
        return;
    }
    indicator.Show();
    const std::string data = Json::Object({{Community::Chat::ChatCustomData::MessageId, messageId}}).ToString();
    ChatBridgeHelper::SendMessage("", data, CommunityChatType::Like,
                                  {this, [this, messageId](Ref<Message> sent) {
                                       indicator.Hide();
                                       // Giving a like takes two steps in a fixed order: first the
                                       // chat message, then the club's count. If the chat didn't
                                       // take the message, nothing is counted.
                                       if (!sent) return;
                                       indicator.Show();
                                       CommunityItem::Like(messageId,
                                                           {this, [this](CommunityItem::Result result) {
                                                                indicator.Hide();
                                                                // The history gets its entry only when the club has
                                                                // accepted the like.
                                                                if (result != CommunityItem::Result::OK) return;
                                                                Community::CommunityActHistoryController::AppendData(
                                                                    CommunityTendencyType::Society,
                                                                    CommunityActDetailType::SocietyGiveLike);
                                                            }});
                                   }});
}

void CommunityRegisteredChat::OnClickButtonPopupChatMenu(int64_t messageId, Vector3 worldPos) {
    if (!view || !chatList) return;
    const Ref<CommunityChat::ChatList::Row> row = chatList->GetListViewData(messageId);
    using ChatType = Program::View::Content::Community::Chat::ChatType;
    using AlertType = Program::View::Content::Community::Chat::AlertType;
    // No menu for a message that the list no longer holds, nor for the season-start line, which
    // isn't about one member.
    if (!row || (row->chatType == ChatType::Alert && row->alertType == AlertType::SeasonStart)) return;
    // The menu's button reports no message, so the id is kept here for
    // OnClickPopupChatMenuProfile.
    popupChatMenuMessageId = messageId;
    view->SetPopupChatMenu(true, worldPos);
    view->DetectTouch()->BindEvent(Program::View::Extensions::DetectTouch::Event::Touch,
                                   {this, &CommunityRegisteredChat::OnTouchPopupChatMenu});
    view->DetectTouch()->GetNode()->SetActive(true);
}

void CommunityRegisteredChat::OnTouchPopupChatMenu() {
    if (!view || !view->GoPopupChatMenu() || !view->DetectTouch() || !view->IsShowPopupChatMenu()) return;
    if (Engine::Input::TouchCount() == 0) return;
    // A touch inside the menu is left for its button; only one beside it closes the menu.
    if (Engine::HitTest::Contains(view->GoPopupChatMenu()->Placement(), Engine::Input::GetTouch(0).position)) return;
    view->SetPopupChatMenu(false, {});
    view->DetectTouch()->GetNode()->SetActive(false);
}

void CommunityRegisteredChat::OnClickPopupChatMenuProfile() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (!view) return;
    // Closed before the lookup, so the menu goes away even if its message has no profile to show.
    view->SetPopupChatMenu(false, {});
    // Looked up by id again, because the message may have left the history while the menu was
    // open.
    const Ref<Message> message = ChatManager::History().GetMessage(popupChatMenuMessageId);
    if (!message) return;
    namespace Key = Community::Chat::ChatCustomData;
    int64_t user = -1;
    // Picks whose profile to show. For lines that a member posts it is the sender; for the club's
    // alerts it is the member the line is about, read from the data. For a promotion that is the
    // promoted member, whoever sent the line. Leaving and being banned share one key. Other types
    // have no profile to open.
    switch (message->messageType) {
        case CommunityChatType::Message:
        case CommunityChatType::Emoji:
        case CommunityChatType::RequestTicket:
        case CommunityChatType::AchieveRankGrade:
        case CommunityChatType::ShareClothes:
        case CommunityChatType::Notice: user = message->senderUserId; break;
        case CommunityChatType::AlertJoin: user = message->GetJsonData<int64_t>(Key::ObjectId); break;
        case CommunityChatType::AlertLeave:
        case CommunityChatType::AlertBan: user = message->GetJsonData<int64_t>(Key::BanObjectId); break;
        case CommunityChatType::AlertPromote: user = message->GetJsonData<int64_t>(Key::PromoteObjectId); break;
        case CommunityChatType::AlertDemote: user = message->GetJsonData<int64_t>(Key::DemoteObjectId); break;
        default: return;
    }
    PopupController::PlayerProfilePop::Show(user);
}

int64_t CommunityRegisteredChat::HelpWaitMinutes(TimeSpan remain) {
    // Rounded up and kept from going below zero: 2 minutes 10 seconds gives 3, a time already past
    // gives 0. Any wait that is left thus shows as at least 1 minute.
    return static_cast<int64_t>(std::ceil(std::max(0.0, remain.TotalMinutes())));
}

void CommunityRegisteredChat::OnClickRequestTicketHelp(int64_t messageId, Vector3 startWorldPos) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    namespace Key = Community::Chat::ChatCustomData;
    const Ref<Message> message = ChatManager::History().GetMessage(messageId);
    if (!message) return;
    const int64_t requestId = message->GetJsonData<int64_t>(Key::RequestId);
    const int32_t gauge = message->GetJsonData<int32_t>(Key::RequestGauge);
    // If the history holds no data on this request, the checks on completion and cool time are
    // skipped and the club's answer alone decides.
    if (const auto request = ChatManager::History().GetRequestTicketData(requestId)) {
        if (request->IsHelpComplete()) return;
        // The helpers are kept by user id, each with the times of their helps. A player who hasn't
        // helped yet has no cool time to wait for.
        if (const List<DateTime>* mine = request->helpers.Find(UserItem::MyUserIdIfOpen()); mine && !mine->IsEmpty()) {
            DateTime latest = (*mine)[0];
            // The latest time is searched for, so the order of the list doesn't matter.
            for (const DateTime at : *mine) latest = std::max(latest, at);
            // A missing cool time is none at all.
            const int32_t coolMinutes = Config::GetInteger(ConfigCode::COMMUNITY_HELP_TICKET_COOL_TIME);
            // With a cool time of 30 minutes and the last help 12 minutes ago, 18 remain and the
            // toast says 18. After 31 minutes the rest is negative and the help goes ahead.
            const TimeSpan remain = coolMinutes == Config::NoInteger
                                        ? TimeSpan()
                                        : TimeSpan::FromMinutes(coolMinutes) - (Core::NetTime::Time() - latest);
            if (remain.Ticks() > 0) {
                Program::View::Toast::Show(
                    UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_TICKET_CALL_FAIL, HelpWaitMinutes(remain)),
                    nullptr, 1.75f, true);
                return;
            }
        }
    }
    // Packed now, while the message is at hand; the callback carries the finished string and
    // doesn't need the message any more.
    const std::string data =
        Json::Object({{Key::MessageId, message->id},
                      {Key::RequestTime, message->createdAt},
                      {Key::RequestUserId, message->senderUserId},
                      {Key::RequestId, requestId},
                      {Key::RequestGauge, gauge},
                      {Key::HelpGauge, Config::GetInteger(ConfigCode::COMMUNITY_HELP_TICKET_INCREASE_GAUGE)}})
            .ToString();
    indicator.Show();
    CommunityItem::HelpTicket(requestId,
                              {this, [this, data, startWorldPos](CommunityItem::Result result, bool counted) {
                                   indicator.Hide();
                                   // An accepted request isn't enough: the help must also have
                                   // counted. Otherwise there is no reward, no history entry and
                                   // no line in the chat.
                                   if (result != CommunityItem::Result::OK || !counted) return;
                                   // The gold effect, which starts from the place that was tapped,
                                   // plays only when there was an obtained item to take.
                                   if (ObtainingItem::Pop()) {
                                       Program::View::Common::TopView::UpdateCurrency(
                                           Program::View::Common::TopView::CurrencyType::Gold, startWorldPos, nullptr);
                                   }
                                   Community::CommunityActHistoryController::AppendData(
                                       CommunityTendencyType::Sharing, CommunityActDetailType::MusicTicketHelp);
                                   indicator.Show();
                                   // Tells the other members of the help, with the gauge values in
                                   // the data. The help already stands at this point, so the
                                   // answer only ends the indicator.
                                   ChatBridgeHelper::SendMessage("", data, CommunityChatType::RequestTicketHelp,
                                                                 {this, [this](Ref<Message>) { indicator.Hide(); }});
                               }});
}

}
