/*
 * Sends the club's chat and season requests and applies their replies. Each call sets up the
 * handled error codes, sends, and maps the reply's status to a Result for the callback. Replies
 * that move items are parsed into a transaction, applied to the client's holdings and then summed
 * for analytics. Season closing works from the service's queue: GetPastSeasons fills it, and each
 * SeasonOff call takes one season from the front.
 */
#include "core/analytics/analyst.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_service.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/user_item.h"
#include "net/api/community_api.h"
#include "net/except_handler.h"

// Likes, outfit sharing, music-ticket requests and the end of a club season. None of them takes the lock.
namespace Program::Model::Service::Content {

namespace CommunityApi = Api::Http::Community;
using namespace Domain::Entity;
using Domain::Type::AchieveType;
using Domain::Type::AnalystGainReason;
using Domain::Type::AnalystSpentReason;
using Implement::Analyst;
using ObtainItemType = ObtainingItem::ObtainItemType;
using Result = CommunityItem::Result;
using Handler = Core::Web::HttpHandler;

namespace {

// A missing handler counts as Exception, so a result of OK also means that the handler is not
// null. The reply code below relies on this when it reads handle->Response().
Result ResultOf(const Ref<Handler>& handle) {
    return handle ? CommunityItem::GetResult(handle->Status()) : Result::Exception;
}

// Shared by the calls whose reply carries nothing but a status. The handled codes are prepared
// before `send` starts the request, and the callback may be empty.
void PassThrough(CommunityItem::ResultCallback callback, auto send) {
    CommunityItem::Service::PrepareHttpException();
    send([callback](Ref<Handler> handle) {
        if (callback) callback(ResultOf(handle));
    });
}

/// The sum of the quantities of one kind; with `negativeOnly` only the spendings.
int32_t Sum(const CommunityItem::Service::Transaction& transaction, ObtainItemType type, bool negativeOnly = false) {
    // A missing transaction, or one without this kind, sums to 0, so callers need no check of
    // their own.
    if (!transaction || !transaction->Contains(type)) return 0;
    int32_t total = 0;
    for (const auto& entry : transaction->Get(type)) {
        if (!entry) continue;
        // Entries of 50, -300 and 20 sum to -230, or to -300 with `negativeOnly`.
        if (!negativeOnly || entry->quantity < 0) total += entry->quantity;
    }
    return total;
}

}

void CommunityItem::Like(int64_t messageId, ResultCallback callback) {
    PassThrough(std::move(callback), [messageId](HttpClient::Callback reply) { CommunityApi::Like(messageId, reply); });
}

void CommunityItem::ShareCoordi(int64_t messageId, ResultCallback callback) {
    PassThrough(std::move(callback),
                [messageId](HttpClient::Callback reply) { CommunityApi::ShareCoordi(messageId, reply); });
}

void CommunityItem::UpdateSendMessagePoint(ResultCallback callback) {
    PassThrough(std::move(callback), [](HttpClient::Callback reply) { CommunityApi::UpdateSendMessagePoint(reply); });
}

void CommunityItem::GetRequestTicketStatus(int64_t requestTicketObjId, TicketCallback callback) {
    Service::PrepareHttpException();
    CommunityApi::GetRequestTicketStatus(requestTicketObjId,
                                         [callback](Ref<Handler> handle, Ref<RequestTicket> ticket) {
                                             const Result result = ResultOf(handle);
                                             // The ticket is passed on only with OK; callers get
                                             // null with any other result.
                                             if (callback) callback(result, result == Result::OK ? ticket : nullptr);
                                         });
}

void CommunityItem::GetMyRequestTicket(bool readOnly, TicketCallback callback) {
    Service::PrepareHttpException();
    CommunityApi::GetMyRequestTicket(readOnly, [callback](Ref<Handler> handle, Ref<RequestTicket> ticket) {
        const Result result = ResultOf(handle);
        // Marks the ticket request mission for an update on each successful reply, whatever
        // `readOnly` was. It comes before the callback, so the mark is already set when the caller
        // reacts.
        if (result == Result::OK) AchieveMission::SetUpdateDirty(AchieveType::CommunityRequestTicket);
        if (callback) callback(result, result == Result::OK ? ticket : nullptr);
    });
}

void CommunityItem::HelpTicket(int64_t requestTicketObjId, HelpCallback callback) {
    Service::PrepareHttpException();
    CommunityApi::HelpTicket(requestTicketObjId, [callback, requestTicketObjId](Ref<Handler> handle, bool counted) {
        const Result result = ResultOf(handle);
        if (result == Result::OK) {
            const auto transaction = ObtainingItem::Parse(handle->Response());
            // The order matters: the client's holdings take the transaction as parsed, before
            // RemoveMinusQuantity changes it. Push and the analytics sum then work on what that
            // step leaves.
            ObtainingItem::AddToClient(transaction);
            ObtainingItem::RemoveMinusQuantity(transaction);
            ObtainingItem::Push(transaction);
            Service::SendAnalystHelpTicket(requestTicketObjId, transaction);
            AchieveMission::SetUpdateDirty(AchieveType::CommunityHelpTicket);
        }
        // `counted` is reported as true only together with OK.
        if (callback) callback(result, result == Result::OK && counted);
    });
}

// Applies the reply as HelpTicket does, but does not push the transaction or mark a mission for an
// update.
void CommunityItem::TakeTicket(int64_t requestTicketObjId, HelpsCallback callback) {
    Service::PrepareHttpException();
    CommunityApi::TakeTicket(requestTicketObjId,
                             [callback](Ref<Handler> handle, Ref<List<Ref<Domain::Entity::HelpTicket>>> helps) {
                                 const Result result = ResultOf(handle);
                                 if (result == Result::OK) {
                                     const auto transaction = ObtainingItem::Parse(handle->Response());
                                     ObtainingItem::AddToClient(transaction);
                                     ObtainingItem::RemoveMinusQuantity(transaction);
                                     Service::SendAnalystGetTicket(transaction);
                                 }
                                 if (callback) callback(result, result == Result::OK ? helps : nullptr);
                             });
}

// Returns true when a request was sent, not when the season was closed; that outcome arrives in
// the callback. With nothing queued it answers OK with null values at once and returns false, so a
// caller can repeat the call until the queue is empty.
bool CommunityItem::Service::SeasonOff(ValuesCallback callback) {
    if (pastSeasons.empty()) {
        if (callback) callback(Result::OK, nullptr);
        return false;
    }
    // Taken off first: a failed close is not tried again for the same season.
    const int32_t seasonId = pastSeasons.front();
    pastSeasons.pop_front();
    Core::ExceptHandler::ClearHandledApiCodes();
    // The one code handled for this request; other calls' codes were cleared just before.
    Core::ExceptHandler::SetHandledApiCode(ApiCode::NO_AVAILABLE_ONGOING_SEASON);
    CommunityApi::SeasonOff(seasonId, [callback](Ref<Handler> handle, Ref<List<Json>> values) {
        // On failure CheckBasic has already answered the callback, so returning without another
        // answer keeps it to one.
        if (!CheckBasic(handle, callback, "SeasonOff")) return;
        // Cleared before the callback runs, so a caller that reads the history there does not find
        // the closed season's entries.
        Community::CommunityActHistoryController::Clear();
        if (callback) callback(Result::OK, values);
    });
    return true;
}

void CommunityItem::Service::GetPastSeasons(ResultCallback callback) {
    Core::ExceptHandler::ClearHandledApiCodes();
    // `self` holds a reference to the service until the reply has been handled, because the lambda
    // writes to pastSeasons.
    CommunityApi::GetPastSeasons([this, self = Ref(this), callback](Ref<Handler> handle, Ref<List<int32_t>> ids) {
        if (!CheckBasic(handle, callback, "GetPastSeason")) return;
        // A list with entries replaces the queue, so asking twice does not queue a season twice. A
        // null or empty list leaves the queue as it is.
        if (ids && !ids->IsEmpty()) pastSeasons.assign(ids->begin(), ids->end());
        if (callback) callback(Result::OK);
    });
}

// The helped player is found through the chat history's request and then the own club's member
// list. If either lookup fails, the help event is skipped, but the gold event is still sent.
void CommunityItem::Service::SendAnalystHelpTicket(int64_t requestTicketObjId, const Transaction& transaction) {
    const Ref<CommunityItem> mine = MyData();
    if (const auto request = Community::Chat::ChatManager::History().GetRequestTicketData(requestTicketObjId);
        request && mine) {
        if (const Ref<UserItem> requester = mine->GetMember(request->userObjectId)) {
            Analyst::GroupHelp(requester->UserID());
        }
    }
    Analyst::GetGold(AnalystGainReason::Community_TicketHelp, Sum(transaction, ObtainItemType::Gold));
}

void CommunityItem::Service::SendAnalystGetTicket(const Transaction& transaction) {
    // Sends a count of 0 when the transaction holds no tickets.
    Analyst::GetMusicTicket(AnalystGainReason::Community_TicketSupport, Sum(transaction, ObtainItemType::Ticket));
}

void CommunityItem::Service::SendAnalystCreateCommunity(const Transaction& transaction) {
    // Counts spendings only and turns the sign, since the event takes a positive amount: gold
    // entries of -500 and 20 give a sum of -500 and a report of 500.
    Analyst::UseGold(AnalystSpentReason::Community_Create, -Sum(transaction, ObtainItemType::Gold, true));
}

}
