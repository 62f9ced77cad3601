/*
 * Loads the invitation rewards and sends the three invitation requests. Each request takes the
 * same path: the handled error code is declared, the call is sent, the status of the reply is
 * turned into a result, and the callback, if there is one, gets it. When a call for data fails, a
 * neutral value takes the place of the data. A failed acceptance is also written to the error log.
 */
#include "features/player/model/invite.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"
#include "net/api/invite_api.h"
#include "net/except_handler.h"
#include "runtime/format.h"

namespace Program::Model::Service::Content {

using Domain::Asset::InviteData;

// The row must not be null. With the item service closed or the item unknown, itemInfo stays null
// and is not looked up again.
Invite::Invite(Ref<InviteData> row) : assetModel(std::move(row)) {
    if (const Ref<Item> item = Item::IsOpened() ? Item::GetData(assetModel->item) : nullptr) {
        itemInfo = MakeRef<ItemInfo>(item, assetModel->quantity);
    }
}

void Invite::Dispose() {
    assetModel = nullptr;
    itemInfo = nullptr;
}

// Has to run before each request, because the handled codes are shared and would otherwise still
// be those of an earlier call.
void Invite::PrepareHttpException() {
    Core::ExceptHandler::ClearHandledApiCodes();
    Core::ExceptHandler::SetHandledApiCode(ApiCode::INVITE_TOKEN_UNVERIFIED);
}

// Keeps an unverified token apart from the other failures, as it is the one code declared above as
// handled.
Invite::HttpResult Invite::ToResult(int32_t status) {
    if (status == ApiCode::SUCCESS) return HttpResult::OK;
    return status == ApiCode::INVITE_TOKEN_UNVERIFIED ? HttpResult::INVITE_TOKEN_UNVERIFIED : HttpResult::EXCEPT;
}

void Invite::HttpAccept(const std::string& token, Delegate<void(HttpResult)> callback) {
    PrepareHttpException();
    Api::Http::Invite::Accept(token, [callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = ToResult(handle->Status());
        // The token would let anyone who reads the log claim the invitation, so only the result is told.
        if (result != HttpResult::OK) {
            Implement::ClientErrorLogHandler::OnErrorLog(
                Domain::Type::AnalystClientErrorCode::Invite_HttpAccept_Invalid_Result,
                Format("Result : {0}", EnumName(result)));
        }
        if (callback) callback(result);
    });
}

void Invite::HttpGetCount(Delegate<void(HttpResult, int32_t)> callback) {
    PrepareHttpException();
    Api::Http::Invite::GetCount([callback](Ref<HttpClient::Handler> handle, int64_t count) {
        const HttpResult result = ToResult(handle->Status());
        if (callback) callback(result, result == HttpResult::OK ? static_cast<int32_t>(count) : 0);
    });
}

void Invite::HttpGetLink(Delegate<void(HttpResult, std::string)> callback) {
    PrepareHttpException();
    Api::Http::Invite::GetLink([callback](Ref<HttpClient::Handler> handle, std::string link) {
        const HttpResult result = ToResult(handle->Status());
        if (callback) callback(result, result == HttpResult::OK ? std::move(link) : std::string());
    });
}

void Invite::Service::OpenSingleton() {
    InitContents();
    for (const Ref<InviteData>& row : MVC::Model<int64_t, InviteData>::Values()) {
        // The lambda captures the loop variable by reference, so it is good only for the duration
        // of this call.
        if (row) CheckAddData(row->code, [&] { return MakeRef<Invite>(row); });
    }
    // Done once, after the rows are in. SortComparison compares codes, so rewards for 10, 3 and 5
    // invitations come out as 3, 5, 10.
    Sort();
}

}
