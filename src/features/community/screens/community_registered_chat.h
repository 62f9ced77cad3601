#pragma once

#include "content/domain/type/community_types.h"
#include "core/events/global_event_manager.h"
#include "features/community/screens/chat_flood_ban.h"
#include "features/community/screens/chat_keyboard.h"
#include "features/community/screens/chat_list.h"
#include "features/community/screens/chat_request_ticket.h"
#include "runtime/enum_names.h"
#include "runtime/task.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::View::Content::Community {
class CommunityRegisteredView;
}

namespace Program::Model::Service::Content::Community::Chat {
class ChatMessage;
}

namespace Program::Presents::LobbyPage {

/// The chat tab of the member page: the connection to the club's channel while the tab is open, typing and sending
/// lines and emoji under the flood ban, the club's header values and who is online.
class CommunityRegisteredChat : public Object {
public:
    using PageView = Program::View::Content::Community::CommunityRegisteredView;
    using Message = Model::Service::Content::Community::Chat::ChatMessage;
    using EmojiType = Model::Domain::Type::EmojiType;

    /// The emoji that the picker offers, one cell each.
    const int32_t EmojiCount = EnumValues<EmojiType>().Count();

    void Open(const Handle<PageView>& view);
    void Close();
    void OnActivate();
    void OnDeactivate();
    void OnAppSuspend();
    void OnAppResume(bool isOpenTiming);
    void OnUpdate();
    void Refresh();
    /// Keeps the channel's season mark at the coming weekly reset.
    void CheckSeasonOffActRewardMessage();
    /// The player reads the chat now: the lobby shows the club tab and its chat is the tab chosen.
    bool IsCurrentlyActivatedChat() const;
    const Ref<CommunityChat::ChatList>& GetChatList() const { return chatList; }
    const Ref<CommunityChat::ChatRequestTicket>& GetRequestTicket() const { return requestTicket; }

private:
    void BindEvents();
    Task ActivateProcess();
    void OnRefreshLobbyCommunityNewIcon();
    void OnUpdateOnlineUser(const Core::EventValues& values);
    void OnClickEmoji();
    void OnClickScrollLast();
    void OnTouchEmojiCandidates();
    void HideEmojiCandidates();
    /// The ban timer: once a second while a ban level stands, chatting comes back when the ban is over.
    void OnChattingBanUpdate();
    /// Once a minute, whether members wait to be let in: the club information's marker, and the lobby's badge for
    /// an operator.
    void OnCommunityInfoNewIconUpdate();
    void OnClickMiniEmoji(int64_t messageId, EmojiType emojiType);
    void SendMiniEmoji(int64_t messageId, EmojiType emojiType);
    void OnClickLike(int64_t messageId);
    void OnClickButtonPopupChatMenu(int64_t messageId, Vector3 worldPos);
    void OnTouchPopupChatMenu();
    void OnClickPopupChatMenuProfile();
    void OnClickRequestTicketHelp(int64_t messageId, Vector3 startWorldPos);

public:
    /// The toast's minutes for a help that must still wait `remain`: the whole minutes, rounded up, so that 80 minutes
    /// read as 80.
    static int64_t HelpWaitMinutes(TimeSpan remain);

private:
    void OnClickChat();
    void CloseInput(bool keepText);
    void OnTouchKeyboardBack();
    void OnEndEditChat(const std::string& text);
    void OnValueChangedChat(const std::string& text);
    /// The input panel's send and cancel buttons.
    void OnPanelPress(std::string message);
    void OnClickSend(std::string message);
    void OnClickEmojiButton(EmojiType emoji);
    void ToastSendFailed();
    void ChattingBanCheck();
    static void CheckActivePointByChat();

    Handle<PageView> view;
    Ref<CommunityChat::ChatList> chatList;
    Ref<CommunityChat::ChatKeyboard> keyboard;
    Ref<CommunityChat::ChatRequestTicket> requestTicket;
    int64_t popupChatMenuMessageId = -1;
    Program::View::SimpleIndicatorView::Helper indicator;
    ChatFloodBan floodBan;
    TaskHandle coroutineActivateProcess;
    float elapsedCommunityInfoNewIcon = 0;
    /// Seconds since the ban timer last looked.
    float elapsedChattingBanCheck = 0;
    /// The text typed before the panel was closed without sending. A soft keyboard keeps its own.
    std::string unsentText;
};

}
