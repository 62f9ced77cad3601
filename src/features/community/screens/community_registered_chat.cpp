#include "features/community/screens/community_registered_chat.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/pages/present.h"
#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/hit_test.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "features/community/model/bad_word.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/player/model/user_item.h"
#include "features/ranking/screens/popups/last_week_reward_pop.h"
#include "runtime/random.h"
#include "runtime/time/clock.h"
#include "view/overlays/toast.h"
#include "view/validation/text_valid_check_helper.h"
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

constexpr const char* EmojiNames[] = {"Good", "Exite", "Surprise", "Tear", "Angry"};
constexpr float PendingPollSeconds = 60;

int MaxChatLength() { return Config::GetInteger(ConfigCode::MAX_CHAT_MESSAGE_LENGTH, 150); }

}

void CommunityRegisteredChat::Open(const Handle<PageView>& page) {
    view = page;
    GlobalEventManager::Regist(Category::Community, CommunityType::UpdateOnlineUser,
                               {this, &CommunityRegisteredChat::OnUpdateOnlineUser});
    ChatBridgeHelper::AddListenerOnReceived({this, &CommunityRegisteredChat::OnReceived});
    BindEvents();
    OnAppResume(true);
}

void CommunityRegisteredChat::Close() {
    if (!view) return;
    CoroutineTaskManager::RemoveTask(coroutineActivateProcess);
    coroutineActivateProcess = nullptr;
    // The chat stays connected: the dress room shares outfits through it.
    ChatBridgeHelper::RemoveListenerOnReceived({this, &CommunityRegisteredChat::OnReceived});
    CloseInput(false);
    indicator.Close();
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::Community, CommunityType::UpdateOnlineUser,
                                     {this, &CommunityRegisteredChat::OnUpdateOnlineUser});
    }
    view = nullptr;
}

void CommunityRegisteredChat::OnActivate() {
    if (!coroutineActivateProcess) coroutineActivateProcess = CoroutineTaskManager::AddTask(ActivateProcess());
}

Task CommunityRegisteredChat::ActivateProcess() {
    if (view) view->EnableButtonScrollLast(false);
    OnRefreshLobbyCommunityNewIcon();
    co_await NextFrame();
    if (CommunityItem::IsOpened() && CommunityItem::HasPastSeasons()) PopupController::LastWeekRewardPop::HasShow(true);
    coroutineActivateProcess = nullptr;
}

void CommunityRegisteredChat::OnDeactivate() { CloseInput(true); }

void CommunityRegisteredChat::OnAppSuspend() { indicator.Close(); }

void CommunityRegisteredChat::OnAppResume(bool) {
    indicator.Show();
    ChatBridgeHelper::Connect({this, [this] {
                                   indicator.Hide();
                                   ChatBridgeHelper::RefreshOnlineUsers(nullptr);
                               }});
}

void CommunityRegisteredChat::OnUpdate() {
    if (!view || !ChatBridgeHelper::IsConnected()) return;
    if (floodBan.OnUpdate(FrameTime::Delta(), Clock::UtcNow())) view->ChattingEnable(true);
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) return;
    if (elapsedCommunityInfoNewIcon >= PendingPollSeconds) {
        mine->SetDirtyStatus(CommunityItem::InfoType::Members);
        mine->Update({this, [this](CommunityItem::Result) {
                          const bool has = CommunityItem::HasPendingMemberAsOperator();
                          if (view) view->CommunityInfoNewIcon()->SetActive(has);
                          if (has) {
                              GlobalEventManager::Notify(Category::UpdateBadge,
                                                         BadgeType::RefreshLobbyCommunityNewIcon, {Any(true)});
                          }
                      }});
        elapsedCommunityInfoNewIcon = 0;
    }
    elapsedCommunityInfoNewIcon += FrameTime::Delta();
}

void CommunityRegisteredChat::Refresh() {
    if (!view) return;
    const Ref<PageView::Params>& param = view->Param();
    param->localeChat = UILocale::Data(LocaleCode::FAMILY_CHAT_BTN_CHAT);
    param->localeEmoji = UILocale::Data(LocaleCode::FAMILY_CHAT_BTN_EMOTION);
    param->requestTicketEnable = true;
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityRegisteredChat_Refresh_Community_Null);
    param->communityRank = mine->Rank();
    param->localeCommunityInfo = UILocale::Data(mine->Name());
    param->localeOnlineMembers = UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_ONLINE, param->onlineMembers.Count(),
                                                           mine->TotalMemberCount());
    param->totalMemberCount = mine->TotalMemberCount();
    param->localeCommunitySupportBoxLevel = UILocale::Data::Formatted(LocaleCode::FAMILY_INFO_BOX_LEVEL, mine->BoxLevel());
    param->localePopupChatMenuProfile = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_BTN_PROFILE);
    view->SetPopupChatMenu(false, {});
    view->PanelInput()->SetActive(false);
    view->ChattingEnable(!ChatFloodBan::IsStillChattingBan(Clock::UtcNow()));
    view->CommunityInfoNewIcon()->SetActive(CommunityItem::HasPendingMemberAsOperator());
    view->RefreshRequestTicketStatus();
    OnRefreshLobbyCommunityNewIcon();
}

void CommunityRegisteredChat::BindEvents() {
    const auto sound = [](Delegate<void()> action) {
        return Delegate<void()>([action] {
            BuiltInAudio::Play(BuiltInAudio::NormalButton);
            action();
        });
    };
    view->BindEvent(Event::ClickButtonChat, sound({this, &CommunityRegisteredChat::OnClickChat}));
    view->BindEvent(Event::EndEditChat, {this, &CommunityRegisteredChat::OnEndEditChat});
    view->BindEvent(Event::ValueChangedChat, {this, &CommunityRegisteredChat::OnValueChangedChat});
    view->BindEvent(Event::ClickButtonSend, {this, [this](const std::string& text) {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        OnClickSend(text);
                    }});
    view->BindEvent(Event::ClickButtonInputCancel, {this, [this] {
                        BuiltInAudio::Play(BuiltInAudio::ReturnButton);
                        OnClickSend("");
                    }});
    view->BindEvent(Event::ClickButtonEmoji, sound({this, [this] { OnClickEmojiButton(0); }}));
}

void CommunityRegisteredChat::OnRefreshLobbyCommunityNewIcon() {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    const bool on = me && CommunityItem::IsOperator(&me->Community()) && CommunityItem::HasPendingMemberAsOperator();
    GlobalEventManager::Notify(Category::UpdateBadge, BadgeType::RefreshLobbyCommunityNewIcon, {Any(on)});
}

void CommunityRegisteredChat::OnUpdateOnlineUser(const Core::EventValues& values) {
    if (!view || values.IsEmpty() || !values[0].Is<List<int64_t>>()) return;
    view->Param()->onlineMembers = values[0].As<List<int64_t>>();
    view->RefreshOnlineMembers();
}

void CommunityRegisteredChat::OnReceived(Ref<Message> message) {
    // TODO(club chat list): the row of the line; until then the history keeps it for the list to come
    if (message) ChatManager::History().AddMessage(message);
}

// Typing. On the desktop the input panel is the editor: it counts as the open keyboard while it shows.

void CommunityRegisteredChat::OnClickChat() {
    if (!view || view->PanelInput()->IsActiveSelf()) return;
    view->PanelInput()->SetActive(true);
    view->SetInputText(unsentText);
    view->FocusInput();
    view->DetectTouch()->GetNode()->SetActive(true);
    view->DetectTouch()->BindEvent(Program::View::Extensions::DetectTouch::Event::Touch,
                                   {this, &CommunityRegisteredChat::OnTouchKeyboardBack});
}

void CommunityRegisteredChat::CloseInput(bool keepText) {
    if (!view || !view->PanelInput()->IsActiveSelf()) return;
    unsentText = keepText ? view->InputText() : std::string();
    view->PanelInput()->SetActive(false);
    view->DetectTouch()->RemoveEventAll();
    view->DetectTouch()->GetNode()->SetActive(false);
}

void CommunityRegisteredChat::OnTouchKeyboardBack() {
    // The panel is the keyboard here: a touch on it types, sends or cancels, and only one beside it closes it.
    if (!view || Engine::Input::TouchCount() == 0) return;
    if (Engine::HitTest::Contains(view->PanelInput()->Placement(), Engine::Input::GetTouch(0).position)) return;
    CloseInput(true);
}

void CommunityRegisteredChat::OnEndEditChat(const std::string& text) {
    if (!view) return;
    const std::string valid = TextValidCheckHelper::ChangeToValid(InvalidTextError::LongWord | InvalidTextError::BadChatWord,
                                                                  text, std::nullopt, 0, MaxChatLength());
    if (valid != text) view->SetInputText(valid);
}

void CommunityRegisteredChat::OnValueChangedChat(const std::string& text) {
    if (!view) return;
    const std::string valid = TextValidCheckHelper::ChangeToValid(InvalidTextError::LongWord | InvalidTextError::Emoji,
                                                                  text, std::nullopt, 0, MaxChatLength());
    if (valid != text) view->SetInputText(valid);
}

void CommunityRegisteredChat::OnClickSend(std::string message) {
    if (Emoji::ContainEmoji(message)) message = Emoji::ReplaceEmoji(message, "");
    CloseInput(message.empty());
    if (message.empty()) return;
    indicator.Show();
    // Other clients read the unmasked line under "original".
    const std::string data = Json::Object({{Community::Chat::ChatCustomData::Original, message}}).ToString();
    if (BadWord::HasBadChatWord(message)) {
        message = BadWord::ReplaceBadChatWord(message, Config::GetString(ConfigCode::COMMUNITY_CHAT_BADWORD));
    }
    ChatBridgeHelper::SendMessage(message, data, CommunityChatType::Message, {this, [this](Ref<Message> sent) {
                                      indicator.Hide();
                                      if (sent) CheckActivePointByChat();
                                  }});
    ChattingBanCheck();
}

void CommunityRegisteredChat::OnClickEmojiButton(int emoji) {
    indicator.Show();
    ChatBridgeHelper::SendMessage(EmojiNames[emoji], "{}", CommunityChatType::Emoji, {this, [this](Ref<Message> sent) {
                                      indicator.Hide();
                                      if (!sent) return;
                                      if (view) view->HideEmojiCandidates();
                                      CheckActivePointByChat();
                                  }});
    ChattingBanCheck();
}

void CommunityRegisteredChat::ChattingBanCheck() {
    if (!floodBan.OnSend(FrameTime::Now(), Clock::UtcNow())) return;
    if (view) view->ChattingEnable(false);
    Program::View::Toast::Show(UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_ERROR_6), nullptr, 1.0f, true);
}

void CommunityRegisteredChat::CheckActivePointByChat() {
    const double chance = Config::GetDouble(ConfigCode::COMMUNITY_ACT_POINT_SEND_MESSAGE);
    // A missing chance is not a number, which no draw is within.
    if (!(Random::Shared().Range(0.0, 1.0) <= chance)) return;
    CommunityItem::UpdateSendMessagePoint(nullptr);
    Community::CommunityActHistoryController::AppendData(CommunityTendencyType::Society, CommunityActDetailType::SocietyMessage);
}

}
