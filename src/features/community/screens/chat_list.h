#pragma once

#include "features/community/screens/chat_message_data.h"

namespace Program::View::Content::Community {
class CommunityRegisteredView;
}
#include "runtime/task.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Presents::LobbyPage {

class CommunityRegisteredChat;

namespace CommunityChat {

/// The chat list's presenter: the connection while the app is in front, the rows of the history with the line before
/// the first unread one, the lines that arrive, and the older pages that scrolling to the top brings.
class ChatList : public Object {
public:
    using PageView = View::Content::Community::CommunityRegisteredView;
    using Row = ChatMessageData::Row;
    using Message = ChatMessageData::Message;

    void Open(const Handle<PageView>& view, const Handle<CommunityRegisteredChat>& parent);
    /// Leaves the chat connected for the dress room's sharing, and takes the list's listeners off it.
    void Close();
    void OnAppSuspend();
    void OnAppResume(bool isOpenTiming);

    void OnReceivedMessage(Ref<Message> msg);
    void OnDeletedMessage(int64_t messageId);
    void RefreshAllMessages(bool keepScrollPos, int64_t previousTopMessageId);
    void AddNewMessage(const Ref<Message>& msg, bool scrollLast);
    Ref<Row> GetListViewData(int64_t messageId) const;
    void OnScrolledToTop();
    int32_t NewMessageLineDataIndex() const { return newMessageLineDataIndex; }
    /// Fetches the profiles of the members whose ticket requests are in the history, so that their cards can dress
    /// them, then calls back; without a club it only calls back.
    Task RefreshMembersClothes(Delegate<void()> callback);

private:
    Ref<View::Content::Community::Chat::ChatRows> Rows() const;
    void UpdateCommunityInfo(const Ref<Message>& msg, Delegate<void()> onComplete);
    /// The work of a message's type before its row; `removeMessageId` names an older message whose row the new one
    /// replaces, -1 for none.
    void PreprocessAddMessage(const Ref<Message>& msg, int64_t& removeMessageId);
    void AddNewMessageLine(int32_t dataIndex);
    void AddNewMessageLine(Row& row);
    void RemoveListeners();
    Task CoroutineLoadPrevMessage();
    /// After a reload: the ticket request's check, then the channel's season mark.
    void ResumeRequestTicket();
    Task PlayChatSound();
    /// Whether the list goes on to the newest row when `msg` joins it.
    bool IsFollowing(const Message& msg) const;
    void Append(const Ref<Row>& row);
    bool IsRemoveAnimating() const;
    /// Waits for a running removal of rows, then runs `then` unless the list has closed meanwhile.
    Task AfterRemoveAnimation(Delegate<void()> then);
    /// The row of the message `removeId` shrinks away; then `row`, the message that replaces it, joins at the end.
    /// False when that message has no row.
    bool ReplaceRow(int64_t removeId, const Ref<Message>& msg, const Ref<Row>& row);
    void EndReplaceRow(int64_t removeId);

    Handle<PageView> view;
    Program::View::SimpleIndicatorView::Helper indicator;
    ChatMessageData messageData;
    Handle<CommunityRegisteredChat> parent;
    int32_t newMessageLineDataIndex = -1;
    /// From the start of a row's removal until its replacement has joined: arriving lines wait for it.
    bool removeAnimating = false;
    TaskHandle coroutineLoadPrevMessage;
    TaskHandle refreshingClothes;
};

}

}
