/*
 * Keeps the rows of the chat page in step with the channel's history while messages arrive, are
 * deleted or are loaded from earlier pages. Open only stores the page; OnAppResume connects, loads
 * and listens, and OnAppSuspend or Close stops the listening. A received message first updates the
 * community if it has to, then waits for a row that is being removed, and only then becomes a row,
 * either added or in place of an older request. Larger changes rebuild the rows from the history.
 * Much of this runs in callbacks, which look at the page again because it may have closed
 * meanwhile.
 */
#include "features/community/screens/chat_list.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/input/input.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/community_registered_chat.h"
#include "features/player/model/user_item.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "runtime/pending.h"

namespace Program::Presents::LobbyPage::CommunityChat {

using namespace Model::Service::Content;
using Community::Chat::ChatManager;
using Community::Chat::ChatBridge::ChatBridgeHelper;
using Core::GlobalEventManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Content::Community::Chat::ChatRows;
using View::Content::Community::Chat::ChatType;
using Type = Model::Domain::Type::CommunityChatType;
namespace Key = Community::Chat::ChatCustomData;

// Stores the page and its owner and passes on the touch detector; connecting, listening and
// filling the rows are left to OnAppResume.
void ChatList::Open(const Handle<PageView>& page, const Handle<CommunityRegisteredChat>& owner) {
    view = page;
    parent = owner;
    messageData.Open(page ? page->DetectTouch() : nullptr);
}

void ChatList::Close() {
    // The chat stays connected, but a closed list hears nothing more.
    RemoveListeners();
    CoroutineTaskManager::RemoveTask(coroutineLoadPrevMessage);
    // Emptied as well as removed, since OnScrolledToTop takes a set handle for a load that is
    // still under way.
    coroutineLoadPrevMessage = nullptr;
    CoroutineTaskManager::RemoveTask(refreshingClothes);
    refreshingClothes = nullptr;
    indicator.Close();
    messageData.Close();
    view = nullptr;
    parent = nullptr;
}

void ChatList::RemoveListeners() {
    ChatBridgeHelper::RemoveListenerOnReceived({this, &ChatList::OnReceivedMessage});
    ChatBridgeHelper::RemoveListenerOnDeleted({this, &ChatList::OnDeletedMessage});
}

void ChatList::OnAppSuspend() {
    if (!view) return;
    // AfterRemoveAnimation holds lines back while this flag is set, and the replacement that would
    // lower it ends with a scroll, which is stopped below.
    removeAnimating = false;
    CoroutineTaskManager::RemoveTask(coroutineLoadPrevMessage);
    coroutineLoadPrevMessage = nullptr;
    view->ListViewChat()->StopScrollAnimation();
    ChatManager::Instance().OnAppSuspend();
    RemoveListeners();
    ChatBridgeHelper::Disconnect();
}

// Connects, loads the newest page and then takes one of three ways. Without new messages only the
// ticket requests resume; on a return to an open chat the rows are rebuilt at once with the scroll
// position kept; on an opening the profiles are fetched first and the rows rebuilt after them.
void ChatList::OnAppResume(bool isOpenTiming) {
    indicator.Show();
    // Listeners that an earlier opening left are replaced, so that each line arrives once.
    RemoveListeners();
    ChatBridgeHelper::Connect({this, [this, isOpenTiming] {
                                   ChatBridgeHelper::LoadPrevPage(
                                       true, false, {this, [this, isOpenTiming](bool, bool hasNewMessage) {
                                                         indicator.Hide();
                                                         ChatManager::Instance().OnAppResume();
                                                         // The page may have closed during the load. The
                                                         // indicator and the chat manager are dealt with
                                                         // before this check, so they are settled either way.
                                                         if (!view) return;
                                                         if (parent) parent->Refresh();
                                                         view->Refresh();
                                                         ChatBridgeHelper::RefreshOnlineUsers(nullptr);
                                                         if (!hasNewMessage) return ResumeRequestTicket();
                                                         if (!isOpenTiming) {
                                                             RefreshAllMessages(true, -1);
                                                             return ResumeRequestTicket();
                                                         }
                                                         // The requests draw their senders in their outfits, which
                                                         // the rows can show only once the profiles have come.
                                                         CoroutineTaskManager::RemoveTask(refreshingClothes);
                                                         // The handle is kept so that Close, or another
                                                         // resume, can stop the fetching before its callback
                                                         // rebuilds the rows.
                                                         refreshingClothes = CoroutineTaskManager::AddTask(
                                                             RefreshMembersClothes({this, [this] {
                                                                                        RefreshAllMessages(false, -1);
                                                                                        ResumeRequestTicket();
                                                                                    }}));
                                                     }});
                               }});
    // Registered outside the callbacks above, so listening does not depend on the page load having
    // finished.
    ChatBridgeHelper::AddListenerOnReceived({this, &ChatList::OnReceivedMessage});
    ChatBridgeHelper::AddListenerOnDeleted({this, &ChatList::OnDeletedMessage});
}

void ChatList::ResumeRequestTicket() {
    if (!parent || !parent->GetRequestTicket()) return;
    // The owner is looked at again in the callback, because Close may have emptied it before the
    // answer comes.
    parent->GetRequestTicket()->OnAppResume({this, [this] {
                                                 if (parent) parent->CheckSeasonOffActRewardMessage();
                                             }});
}

// Fetches the profiles of the other members who have ticket requests in the history, one after the
// other, and then calls back. When the player's own community is missing, the error is logged and
// the callback still runs, so the rows are rebuilt all the same.
Task ChatList::RefreshMembersClothes(Delegate<void()> callback) {
    indicator.Show();
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) {
        ClientErrorLogHandler::OnErrorLog(
            AnalystClientErrorCode::CommunityRegisteredChat_RefreshMemberClothes_Community_Null);
        indicator.Hide();
        callback.CallIfSet();
        co_return;
    }
    const int64_t me = UserItem::MyUserIdIfOpen();
    List<int64_t> senders;
    // The ids are gathered before the first wait, so that the history is not being walked while
    // messages arrive between frames. The player's own requests and those of senders who are no
    // longer members are passed over.
    for (const Ref<Message>& message : ChatManager::History().Messages()) {
        if (message->messageType == Type::RequestTicket && message->senderUserId != me &&
            mine->GetMember(message->senderUserId)) {
            senders.Add(message->senderUserId);
        }
    }
    co_await NextFrame();
    for (const int64_t sender : senders) {
        Pending<bool> fetched;
        UserItem::GetData(sender, UserItem::State::ReceiveUserDetail,
                          [done = fetched.Callback()](Ref<UserItem>) { done(true); });
        // The next profile is asked for only when this one has answered. The answer itself is
        // ignored: it only ends the wait.
        co_await fetched;
    }
    indicator.Hide();
    refreshingClothes = nullptr;
    callback.CallIfSet();
}

// Null once the page is closed, so callers that run after a wait test it before they touch a row.
Ref<ChatRows> ChatList::Rows() const { return view ? view->Param()->listViewData : nullptr; }

void ChatList::OnReceivedMessage(Ref<Message> msg) {
    if (!msg) return;
    UpdateCommunityInfo(msg,
                        {this, [this, msg] {
                             // A line waits for a row that is shrinking away, so that the indices hold.
                             CoroutineTaskManager::AddTask(
                                 AfterRemoveAnimation({this, [this, msg] { AddNewMessage(msg, IsFollowing(*msg)); }}));
                         }});
}

void ChatList::OnDeletedMessage(int64_t) {
    // A withdrawn like or reaction changes the counts of the row that it named: the rows are built again.
    CoroutineTaskManager::AddTask(AfterRemoveAnimation({this, [this] { RefreshAllMessages(true, -1); }}));
}

// The list knows only its own shrinking animation. The flag covers the whole of ReplaceRow,
// including the two scrolls that follow the shrinking.
bool ChatList::IsRemoveAnimating() const {
    return view && (view->ListViewChat()->IsRemoveAnimating() || removeAnimating);
}

// Closing the page ends the wait too, since without a view nothing counts as animating; `then` is
// dropped in that case, so it may rely on the view.
Task ChatList::AfterRemoveAnimation(Delegate<void()> then) {
    while (IsRemoveAnimating()) co_await NextFrame();
    if (view) then.CallIfSet();
}

// Calls onComplete at once for ordinary messages, and after a community update for those that
// change members or the support box. The row is added from that callback, so it is drawn with the
// updated community.
void ChatList::UpdateCommunityInfo(const Ref<Message>& msg, Delegate<void()> onComplete) {
    const Type type = msg->messageType;
    if (type == Type::AlertBan && msg->GetJsonData<int64_t>(Key::BanObjectId) == UserItem::MyUserIdIfOpen()) {
        // The player's own ban ends the matter here: onComplete is not called, and the message
        // gets no row.
        return ChatManager::OnBanned();
    }
    if (type == Type::AlertJoin || type == Type::AlertLeave || type == Type::AlertBan ||
        type == Type::UpgradeSupportBox) {
        const Ref<CommunityItem> mine = CommunityItem::MyData();
        if (!mine) {
            ClientErrorLogHandler::OnErrorLog(
                AnalystClientErrorCode::CommunityRegisteredChat_UpdateCommunityInfo_Community_Null);
            return onComplete.CallIfSet();
        }
        mine->SetDirtyStatus(CommunityItem::InfoType::Basic);
        mine->SetDirtyStatus(CommunityItem::InfoType::Members);
        mine->SetDirtyStatus(CommunityItem::InfoType::Statistics);
        indicator.Show();
        // The result is not looked at, so the message goes on to its row whatever the update came
        // to.
        mine->Update({this, [this, onComplete](CommunityItem::Result) {
                          indicator.Hide();
                          if (parent) parent->Refresh();
                          if (view) view->Refresh();
                          onComplete.CallIfSet();
                      }});
        return;
    }
    onComplete.CallIfSet();
}

// Builds all rows anew from the history. The last row's id is noted before the clearing, and the
// view is told to stay at the end only if the reader was there and the same row is still last.
// `previousTopMessageId` names the row that was on top before older ones were loaded.
void ChatList::RefreshAllMessages(bool keepScrollPos, int64_t previousTopMessageId) {
    const Ref<ChatRows> rows = Rows();
    if (!rows) return;
    const bool wasLast = view->ListViewChat()->IsScrolledLast();
    const int64_t lastId = rows->Count() > 0 ? (*rows)[rows->Count() - 1]->messageId : -1;
    Community::Chat::ChatHistory& history = ChatManager::History();
    history.RecollectAllHiddenInfos();
    const DateTime lastRead = ChatManager::Cache().LastTimeRead();
    newMessageLineDataIndex = -1;
    rows->Clear();
    int32_t index = 0, scrollTarget = -1;
    bool previousRead = false;
    for (const Ref<Message>& message : List<Ref<Message>>(history.Messages())) {
        const auto row = MakeRef<Row>();
        // A message that is not converted gets no row and uses up no index, so the indices stay
        // without gaps.
        if (!messageData.Convert(message, *row, index)) continue;
        // The line goes between the last read row and the first unread one. With rows from 10:00,
        // 10:05 and 10:10 and a last reading at 10:05, the line takes index 2 and the third
        // message moves to 3. If no read row comes before the unread ones, no line is drawn.
        if (newMessageLineDataIndex < 1 && previousRead && lastRead < row->createdAt) {
            AddNewMessageLine(index);
            ++index;
        }
        // Set again after the conversion, because a line placed just above has moved the index on
        // by one.
        row->dataIndex = index;
        rows->Add(row);
        // If 20 older rows have come in above, the former top row is found at index 20, and the
        // view gets that as its target.
        if (row->messageId == previousTopMessageId) scrollTarget = index;
        ++index;
        previousRead = !(lastRead < row->createdAt);
    }
    const bool stillLast = rows->Count() > 0 && (*rows)[rows->Count() - 1]->messageId == lastId;
    view->RefreshAllMessages(keepScrollPos, scrollTarget, wasLast && stillLast);
}

// The line's message is made here and never put into the history, so each rebuild has to place the
// line anew.
void ChatList::AddNewMessageLine(int32_t dataIndex) {
    newMessageLineDataIndex = dataIndex;
    const auto line = MakeRef<Message>();
    line->messageType = Type::NewMessageLine;
    const auto row = MakeRef<Row>();
    if (messageData.Convert(line, *row, dataIndex)) Rows()->Add(row);
}

void ChatList::AddNewMessageLine(Row& row) {
    if (!(ChatManager::Cache().LastTimeRead() < row.createdAt)) return;
    AddNewMessageLine(row.dataIndex);
    row.dataIndex += 1;
}

// Searches the rows and not the history: a message that was never converted is in the history and
// still gives null here.
Ref<ChatList::Row> ChatList::GetListViewData(int64_t messageId) const {
    const Ref<ChatRows> rows = Rows();
    if (!rows) return nullptr;
    for (const Ref<Row>& row : rows->AsReadOnlyList()) {
        if (row->messageId == messageId) return row;
    }
    return nullptr;
}

// Does what a message means for other rows before it gets one itself. `removeMessageId` comes back
// as -1 unless an older row of the same ticket request has to make way.
void ChatList::PreprocessAddMessage(const Ref<Message>& msg, int64_t& removeMessageId) {
    removeMessageId = -1;
    Community::Chat::ChatHistory& history = ChatManager::History();
    switch (msg->messageType) {
        case Type::Like:
        case Type::MiniEmoji:
        case Type::RequestTicketHelp: {
            history.AddMessage(msg);
            const Ref<Message> target = history.GetMessage(msg->GetJsonData<int64_t>(Key::MessageId));
            if (!target) return;
            if (const Ref<Row> row = GetListViewData(target->id)) {
                // The row of the message that was named is filled again in place under its own
                // index, so no other row has to be renumbered.
                messageData.Convert(target, *row, row->dataIndex);
                if (msg->messageType == Type::MiniEmoji) {
                    // Set after the conversion, so that filling the row again cannot undo the
                    // animation.
                    row->miniEmojiAnim = true;
                    row->miniEmojiAnimType = msg->GetEmoji();
                }
                view->ListViewChat()->ReloadData(true, false);
            }
            if (target->messageType == Type::RequestTicket && target->senderUserId == UserItem::MyUserIdIfOpen() &&
                parent && parent->GetRequestTicket()) {
                parent->GetRequestTicket()->CheckMyRequestComplete(nullptr);
            }
            return;
        }
        case Type::RequestTicket: {
            const int64_t request = msg->GetJsonData<int64_t>(Key::RequestId);
            const auto before = history.GetRequestTicketData(request);
            // The id is noted before CollectHiddenInfos takes in the new message. If the request's
            // latest was 40 and is now 55, row 40 makes way. A first message notes -1, which
            // AddNewMessage does not take for a row, and a message that leaves the latest at 40
            // removes nothing.
            const int64_t noted = before ? before->recentMessageId : -1;
            history.CollectHiddenInfos(msg);
            const auto after = history.GetRequestTicketData(request);
            // A newer message of the request takes the place of the row of the one before.
            if (after && after->recentMessageId != noted) removeMessageId = noted;
            return;
        }
        case Type::Notice:
            // The channel's data is asked for only when the notice differs from the one already
            // held.
            if (msg->message != ChatManager::Instance().GetNoticeMessage())
                ChatBridgeHelper::GetChannelMetaData(nullptr);
            return;
        default: return;
    }
}

bool ChatList::IsFollowing(const Message& msg) const {
    // The player's own line is always brought into sight; another's only when the reader is at the newest line, or on
    // the way there for the line before.
    const Handle<View::Content::Community::Chat::ListViewCommunityChat> list = view->ListViewChat();
    return msg.senderUserId == UserItem::MyUserIdIfOpen() || list->IsScrolledLast() || list->IsFollowingLast();
}

void ChatList::Append(const Ref<Row>& row) {
    // Answers to lines sent close together may come in another order than the channel numbered them: a row goes
    // before the newer rows that came first, so that the list reads as the channel does.
    ChatRows& rows = *Rows();
    // The search runs from the end, where most new rows belong. With ids 10, 12 and 15, a row with
    // id 13 goes in at index 2, and 15 is renumbered from 2 to 3. Rows before that place keep
    // their indices.
    int32_t at = rows.Count();
    while (at > 0 && rows[at - 1]->messageId > row->messageId) --at;
    rows.GetList().Insert(at, row);
    for (int32_t index = at; index < rows.Count(); ++index) rows[index]->dataIndex = index;
}

// Takes a message from its side effects to its row. The order matters: other rows are updated
// first, then the new row is converted, and the history is asked last whether it takes the
// message. A message without a row brings neither badge nor sound.
void ChatList::AddNewMessage(const Ref<Message>& msg, bool scrollLast) {
    if (!msg || !Rows()) return;
    int64_t removeId = -1;
    PreprocessAddMessage(msg, removeId);
    const auto row = MakeRef<Row>();
    if (!messageData.Convert(msg, *row, Rows()->Count())) return;
    const bool looking = parent && parent->IsCurrentlyActivatedChat();
    if (!looking) {
        GlobalEventManager::Notify(Core::GlobalEvents::Category::UpdateBadge,
                                   Core::GlobalEvents::BadgeType::RefreshLobbyCommunityNewIcon, {Any(true)});
    }
    if (msg->messageType == Type::Message || msg->messageType == Type::Emoji) {
        CoroutineTaskManager::AddTask(PlayChatSound());
    }
    // Only for a reader who is not looking at the chat. The line is added before the row, so that
    // it stands above the first unread message, and the stored index keeps later messages from
    // adding another.
    if (!looking && newMessageLineDataIndex < 1 && ChatManager::Cache().LastTimeRead() < row->createdAt) {
        AddNewMessageLine(Rows()->Count());
    }
    // When this succeeds, ReplaceRow has taken over adding the message to the history and the
    // rows, so nothing more may be added here.
    if (removeId > 0 && ReplaceRow(removeId, msg, row)) return;
    if (!ChatManager::History().AddMessage(msg)) return;
    if (msg->messageType == Type::AlertLeave || msg->messageType == Type::AlertBan) {
        // A member who went takes their cards along: the rows are built again from the history.
        return RefreshAllMessages(!scrollLast, -1);
    }
    Append(row);
    const Handle<View::Content::Community::Chat::ListViewCommunityChat> list = view->ListViewChat();
    if (!list->GetNode()->IsActiveInHierarchy()) return RefreshAllMessages(false, -1);
    // The list has to learn of the new row before it can scroll to it.
    list->ReloadData(true, false);
    if (scrollLast) list->SetScrollLast(true, nullptr);
}

// Exchanges an older request's row for the new one in steps, each started by the end of the one
// before: shrink the old row, take it out, scroll to the end, add the new row, scroll to it. True
// means that the exchange has begun, not that it is finished.
bool ChatList::ReplaceRow(int64_t removeId, const Ref<Message>& msg, const Ref<Row>& row) {
    const Ref<Row> removed = GetListViewData(removeId);
    // An older request without a row leaves nothing to replace: the new one joins like any line.
    if (!removed) return false;
    const Handle<View::Content::Community::Chat::ListViewCommunityChat> list = view->ListViewChat();
    // Runs only after the old row is gone, and adds the row only if the history takes the message.
    const auto join = [this, msg, row] {
        if (ChatManager::History().AddMessage(msg) && Rows()) Append(row);
    };
    const Delegate<void()> removedDone = {
        this, [this, removeId, removed, join] {
            if (!view || !Rows()) {
                removeAnimating = false;
                return;
            }
            Rows()->Remove(removed);
            // Closes the gap in the numbering: with row 2 of 0 to 4 removed, the former 3 and 4
            // become 2 and 3.
            for (int32_t index = 0; index < Rows()->Count(); ++index) (*Rows())[index]->dataIndex = index;
            if (!view->ListViewChat()->GetNode()->IsActiveInHierarchy()) {
                join();
                RefreshAllMessages(false, -1);
                return EndReplaceRow(removeId);
            }
            // The rows below have closed the gap on screen; the list learns that it holds one row fewer.
            view->ListViewChat()->ReloadData(true, false);
            view->ListViewChat()->SetScrollLast(
                true, {this, [this, removeId, join] {
                           // Joins before the page is checked, so the message reaches the history
                           // even if the page closed during the scroll.
                           join();
                           if (!view) return EndReplaceRow(removeId);
                           const auto shown = view->ListViewChat();
                           if (!shown->GetNode()->IsActiveInHierarchy()) {
                               RefreshAllMessages(false, -1);
                               return EndReplaceRow(removeId);
                           }
                           shown->ReloadData(true, false);
                           shown->SetScrollLast(true, {this, [this, removeId] { EndReplaceRow(removeId); }});
                       }});
        }};
    // Raised before the animation starts, because `removedDone` may run directly below and lower
    // it again. Raised afterwards, it would stay set and hold back later lines.
    removeAnimating = true;
    // A hidden list has no rows on screen to shrink: the row goes at once.
    if (!list->GetNode()->IsActiveInHierarchy() || !list->OnAnimationRemove({removed->dataIndex}, removedDone, true)) {
        removedDone();
    }
    return true;
}

void ChatList::EndReplaceRow(int64_t removeId) {
    // Lowered first, which lets the lines waiting in AfterRemoveAnimation go on.
    removeAnimating = false;
    // The older request of the player's own goes from the channel too.
    const Ref<Message> removed = ChatManager::History().GetMessage(removeId);
    if (removed && removed->senderUserId == UserItem::MyUserIdIfOpen())
        ChatBridgeHelper::DeleteMessage(removeId, nullptr);
}

// The task's handle is not kept by the caller, so a sound that is already waiting still plays
// after Close.
Task ChatList::PlayChatSound() {
    co_await Seconds(0.4f);
    BuiltInAudio::Play(BuiltInAudio::Community_Chat);
}

void ChatList::OnScrolledToTop() {
    // The bridge's own flag covers a page that is loading, and the handle covers the second and
    // the touch wait before the load begins. Together they keep repeated scrolls from starting a
    // second load.
    if (ChatBridgeHelper::IsPrevPageLoading() || coroutineLoadPrevMessage) return;
    coroutineLoadPrevMessage = CoroutineTaskManager::AddTask(CoroutineLoadPrevMessage());
}

Task ChatList::CoroutineLoadPrevMessage() {
    co_await Seconds(1);
    // A finger still on the list would see the rows jump under it.
    while (Engine::Input::TouchCount() > 0) co_await NextFrame();
    if (!view || !Rows()) {
        coroutineLoadPrevMessage = nullptr;
        co_return;
    }
    // Taken after the waits, since rows may have joined or gone in the meantime.
    const int64_t top = Rows()->Count() > 0 ? (*Rows())[0]->messageId : -1;
    ChatBridgeHelper::LoadPrevPage(false, false, {this, [this, top](bool, bool hasNewMessage) {
                                                      if (hasNewMessage && view) RefreshAllMessages(false, top);
                                                      // Emptied only when the answer is in; until then
                                                      // further scrolls to the top are ignored.
                                                      coroutineLoadPrevMessage = nullptr;
                                                  }});
}

}
