/*
 * Looks after the user's own ticket request: reads it, announces it in the chat, shows the wait
 * until the next one and collects the tickets when enough members have helped. `myInfo` is the
 * state that the steps share; an answer to SendRequestTicket or CheckMyRequestComplete replaces
 * it, and the status, the announcement and the collection read it. OnUpdate refreshes the status
 * from time to time, and a refresh during the wait may announce the request again. Since answers
 * come later, `announcing`, `announcingMessageId` and `taking` keep a step from being started
 * twice. After the result popup closes, the request may be read once more and the round repeats.
 */
#include "features/community/screens/chat_request_ticket.h"

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "core/events/global_event_manager.h"
#include "engine/scene/frame_time.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/community_registered_chat.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/random.h"
#include "features/community/screens/popups/community_request_ticket_result_pop.h"

namespace Program::Presents::LobbyPage::CommunityChat {

using namespace Model::Service::Content;
using Community::Chat::ChatManager;
using Community::Chat::ChatBridge::ChatBridgeHelper;
using Model::Domain::Type::CommunityActDetailType;
using Model::Domain::Type::CommunityChatType;
using Model::Domain::Type::CommunityTendencyType;
using Program::View::UILocale;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
namespace LocaleCode = Model::Domain::Code::LocaleCode;
namespace Key = Community::Chat::ChatCustomData;

namespace {

// The gauge at which a request is collected instead of announced. The cards that
// ChatMessageData::Convert fills count to the same 5, so both must change together.
constexpr int32_t FullGauge = 5;

}

// Reads no request by itself: `myInfo` is filled by the answer to SendRequestTicket or
// CheckMyRequestComplete.
void ChatRequestTicket::Open(const Handle<CommunityRegisteredChat>& owner, const Handle<PageView>& page) {
    parent = owner;
    view = page;
}

// Stops the waiting popup task and takes the hide listener off before the pointers go, so that
// neither continues the round for a closed page. Later steps rely on the nulls: RefreshUI does
// nothing without a view, and TakeTicket collects nothing without a parent.
void ChatRequestTicket::Close() {
    CoroutineTaskManager::RemoveTask(showResult);
    showResult = nullptr;
    // A set `pendingAfterResult` is also the sign that the listener is attached, since ShowResult
    // sets both together.
    if (pendingAfterResult) {
        if (const auto hidden = PopupController::Community::CommunityRequestTicketResultPop::OnHideEvent()) {
            hidden->Remove({this, &ChatRequestTicket::OnResultHidden});
        }
        pendingAfterResult = nullptr;
    }
    indicator.Close();
    myInfo = nullptr;
    view = nullptr;
    parent = nullptr;
}

void ChatRequestTicket::OnUpdate() {
    // RefreshUI puts the counter back to 0, so it runs once a period and not once a frame.
    if (elapsedRequestTicketStatus > CheckDelayRequestTicketStatus) RefreshUI();
    elapsedRequestTicketStatus += FrameTime::Delta();
}

// With a cool time of 60 minutes, a request sent 45 minutes ago leaves 15 and one sent 70 minutes
// ago leaves -10. Zero or less means that the user may ask again, which is also the answer for no
// request.
TimeSpan ChatRequestTicket::Remain(const Ref<Request>& request, DateTime now) {
    if (!request) return TimeSpan();
    // A missing cool time is no cool time at all.
    const int32_t minutes = Config::GetInteger(ConfigCode::COMMUNITY_REQUEST_TICKET_COOL_TIME);
    if (minutes == Config::NoInteger) return TimeSpan();
    return TimeSpan::FromMinutes(minutes) - (now - Extension::TimeExtension::MsToDateTime(request->lastResendAt));
}

// Gives whether a new request is possible and the text beside it; `showRemainTime` matters only
// while the wait lasts.
std::pair<bool, UILocale::Data> ChatRequestTicket::Status(const Ref<Request>& request, DateTime now, bool showRemainTime) {
    const TimeSpan remain = Remain(request, now);
    if (remain.Ticks() <= 0) return {true, UILocale::Data(LocaleCode::FAMILY_CHAT_TICKET_LEVEL1)};
    if (!showRemainTime) return {false, UILocale::Data(LocaleCode::FAMILY_CHAT_TICKET_LEVEL2)};
    // Both numbers are cut, not rounded: 125 minutes read as 2 hours 5 minutes, 59 as minutes
    // alone, and the last 30 seconds as 0 minutes with the request still disabled.
    const int64_t hours = static_cast<int64_t>(remain.TotalHours());
    const int64_t minutes = static_cast<int64_t>(remain.TotalMinutes()) % 60;
    if (hours >= 1) return {false, UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_TICKET_LEVEL3_1, hours, minutes)};
    return {false, UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_TICKET_LEVEL3_2, minutes)};
}

void ChatRequestTicket::RefreshUI() {
    // Reset before the test of the view, so that without a view the next try also waits a full
    // period.
    elapsedRequestTicketStatus = 0;
    if (!view) return;
    auto [enable, text] = Status(myInfo, Core::NetTime::Time(), showRemainTime);
    view->Param()->requestTicketEnable = enable;
    view->Param()->localeRequestTicketStatus = std::move(text);
    // During the wait members should be able to find the request in the chat, so its message is
    // checked with each refresh. Once the wait is over, the user can ask anew with a click.
    if (!enable) CheckRequestTicketMessage();
    view->RefreshRequestTicketStatus();
}

// A full, untaken request is tested first, so a click collects it before asking for anything new.
// Next comes a new request if the wait is over; during the wait a click switches between the plain
// text and the remaining time.
void ChatRequestTicket::OnClickRequestTicket() {
    if (myInfo && myInfo->gauge >= FullGauge && !myInfo->take) return TakeTicket(nullptr);
    if (!myInfo || Remain(myInfo, Core::NetTime::Time()).Ticks() <= 0) return SendRequestTicket();
    showRemainTime = !showRemainTime;
    RefreshUI();
}

void ChatRequestTicket::SendRequestTicket() {
    indicator.Show();
    CommunityItem::GetMyRequestTicket(false, {this, [this](CommunityItem::Result result, Ref<Request> request) {
                                                  indicator.Hide();
                                                  // A failed answer leaves the former `myInfo` in
                                                  // place and records no act.
                                                  if (result != CommunityItem::Result::OK) return;
                                                  Community::CommunityActHistoryController::AppendData(
                                                      CommunityTendencyType::Sharing, CommunityActDetailType::MusicTicketRequest);
                                                  // Has to be stored before the next call, which reads
                                                  // the request from `myInfo`.
                                                  myInfo = request;
                                                  SendRequestTicketMessage(nullptr);
                                              }});
}

// Calls back at once without a request, hands a full one to TakeTicket instead of announcing it,
// and otherwise calls back after the send, whether it worked or not.
void ChatRequestTicket::SendRequestTicketMessage(Delegate<void()> callback) {
    if (!myInfo) return callback.CallIfSet();
    if (myInfo->gauge >= FullGauge) return TakeTicket(std::move(callback));
    // A random offset is added to the first phrase, so the text ids of the phrases must follow one
    // another without a gap.
    const int64_t phrase = static_cast<int64_t>(LocaleCode::FAMILY_CHAT_TICKET_CALL_MSG_MSG1) + Random::Shared().Range(0, 4);
    const std::string data =
        Json::Object({{Key::RequestId, myInfo->objectId}, {Key::RequestGauge, myInfo->gauge}}).ToString();
    indicator.Show();
    // Set before the send: if the answer came within the call, setting it afterwards would leave
    // it true and block every later announcement.
    announcing = true;
    ChatBridgeHelper::SendMessage(Format("{0}", phrase), data, CommunityChatType::RequestTicket,
                                  {this, [this, callback](Ref<Community::Chat::ChatMessage> sent) {
                                       indicator.Hide();
                                       announcing = false;
                                       // A failed send does not refresh, so the next attempt waits
                                       // for the periodic refresh instead of following at once in
                                       // a loop.
                                       if (sent) {
                                           // The id must be known before RefreshUI, which comes
                                           // back to CheckRequestTicketMessage and would announce
                                           // again while the history does not hold the message
                                           // yet.
                                           announcingMessageId = sent->id;
                                           RefreshUI();
                                       }
                                       callback.CallIfSet();
                                   }});
}

void ChatRequestTicket::CheckRequestTicketMessage() {
    // A request whose message the chat no longer holds is announced again, in its own club only. An announcement that
    // is still on its way, or waits to join the list behind a row that shrinks away, is not missing: announcing it
    // again would send one a frame until it joins.
    if (announcing) return;
    // -1 stands for no announcement to wait for. Once the history holds the message the id is
    // cleared, and the ordinary check below applies again.
    if (announcingMessageId >= 0) {
        if (!ChatManager::History().GetMessage(announcingMessageId)) return;
        announcingMessageId = -1;
    }
    if (!myInfo || myInfo->gauge >= FullGauge || ChatManager::History().GetRequestTicketData(myInfo->objectId)) return;
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    // A request made in a former club bears that club's id and is not announced in the present
    // one.
    if (!mine || myInfo->communityId == 0 || myInfo->communityId != mine->ObjectId()) return;
    SendRequestTicketMessage(nullptr);
}

void ChatRequestTicket::CheckMyRequestComplete(Delegate<void()> callback) {
    indicator.Show();
    CommunityItem::GetMyRequestTicket(true, {this, [this, callback](CommunityItem::Result, Ref<Request> request) {
                                                 indicator.Hide();
                                                 // A null request is accepted too: the status then
                                                 // reads as no request, and TakeTicket calls straight
                                                 // back.
                                                 myInfo = request;
                                                 RefreshUI();
                                                 TakeTicket(callback);
                                             }});
}

void ChatRequestTicket::TakeTicket(Delegate<void()> callback) {
    if (!myInfo || myInfo->gauge < FullGauge || myInfo->take) return callback.CallIfSet();
    // While the chat is not in front, the lobby's badge is raised instead. The request stays
    // untaken, so a later check can still collect it.
    if (!parent || !parent->IsCurrentlyActivatedChat()) {
        Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::UpdateBadge,
                                         Core::GlobalEvents::BadgeType::RefreshLobbyCommunityNewIcon, {Any(true)});
        return callback.CallIfSet();
    }
    // Each help that arrives reads the request again, so two reads can see it full: one collection is asked for.
    if (taking) return callback.CallIfSet();
    taking = true;
    indicator.Show();
    CommunityItem::TakeTicket(myInfo->objectId,
                              {this, [this, callback](CommunityItem::Result result,
                                                      Ref<List<Ref<Model::Domain::Entity::HelpTicket>>> helpers) {
                                   // Cleared for success and failure alike, or no further
                                   // collection could start.
                                   taking = false;
                                   indicator.Hide();
                                   if (result != CommunityItem::Result::OK) return callback.CallIfSet();
                                   CoroutineTaskManager::RemoveTask(showResult);
                                   showResult = CoroutineTaskManager::AddTask(ShowResult(helpers, callback));
                               }});
}

// Marks the request as taken and opens the popup with the helpers. The callback runs at once if
// nothing is shown; otherwise it waits for the popup to close and for the new reading that
// follows.
Task ChatRequestTicket::ShowResult(Ref<List<Ref<Model::Domain::Entity::HelpTicket>>> helpers, Delegate<void()> callback) {
    // The pause lets TakeTicket store the handle first. Were the body to run within AddTask, the
    // handle would be cleared before it was assigned and would then name a finished task.
    co_await NextFrame();
    // Marked locally, so that a click before the next reading does not collect the same request
    // again.
    if (myInfo) myInfo->take = true;
    showResult = nullptr;
    using PopupController::Community::CommunityRequestTicketResultPop;
    const bool shown =
        CommunityRequestTicketResultPop::Show(helpers ? *helpers : List<Ref<Model::Domain::Entity::HelpTicket>>());
    // Without a callback, as after a click, nobody waits for the popup to close and the request is
    // not read again.
    if (!callback) co_return;
    if (!shown) {
        callback.CallIfSet();
        co_return;
    }
    // Closing the popup reads the request again, once, so that a second full request is collected in turn.
    if (const auto hidden = CommunityRequestTicketResultPop::OnHideEvent()) {
        pendingAfterResult = callback;
        hidden->Add({this, &ChatRequestTicket::OnResultHidden});
    } else {
        callback.CallIfSet();
    }
}

void ChatRequestTicket::OnResultHidden() {
    using PopupController::Community::CommunityRequestTicketResultPop;
    // The listener serves one closing and takes itself off; otherwise each popup would add
    // another.
    if (const auto hidden = CommunityRequestTicketResultPop::OnHideEvent()) hidden->Remove({this, &ChatRequestTicket::OnResultHidden});
    // Moved out and cleared first, because the new reading can lead to another popup that stores
    // its own callback here. The chain ends when the request read is not full or already taken.
    Delegate<void()> callback = std::move(pendingAfterResult);
    pendingAfterResult = nullptr;
    if (callback) CheckMyRequestComplete(callback);
}

}
