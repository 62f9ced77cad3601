#pragma once

#include "features/community/screens/chat/list_view_community_chat.h"

namespace Program::Model::Service::Content::Community::Chat {
class ChatMessage;
}

namespace Program::Presents::LobbyPage::CommunityChat {

/// Turns a chat message into the row that shows it, or into no row: reactions, likes and helps only change the rows
/// of the messages that they name, and a former member's cards are gone.
class ChatMessageData {
public:
    using Message = Model::Service::Content::Community::Chat::ChatMessage;
    using Row = View::Content::Community::Chat::ChatRowData;
    using ChatType = View::Content::Community::Chat::ChatType;
    using AlertType = View::Content::Community::Chat::AlertType;

    /// Rows come only between these two, while the member page is open; each row gets the page's touch catcher.
    void Open(const Handle<View::Extensions::DetectTouch>& pageTouch) {
        opened = true;
        touch = pageTouch;
    }
    void Close() {
        opened = false;
        touch = nullptr;
    }

    static ChatType GetChatType(const Message& msg, bool mine);
    static AlertType GetAlertType(const Message& msg);
    /// False when the message gives no row; `data` is then not to be used.
    bool Convert(const Ref<Message>& msg, Row& data, int32_t dataIndex) const;

private:
    bool opened = false;
    Handle<View::Extensions::DetectTouch> touch;
};

}
