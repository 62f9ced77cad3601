/*
 * Sends a typed serial to the server and turns the reply into a Result. Use first checks a sliding
 * window of attempt times held by the service, and only then declares the codes it handles and
 * makes the call. ToResult reads the reply's attached messages before its status.
 */
#include "features/player/model/coupon.h"

#include "net/api/coupon_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;

void Coupon::Use(const std::string& serial, ResultCallback callback) {
    auto& calls = Singleton().callList;
    // Refused attempts are recorded too, so trying on keeps the window full.
    calls.Add(Core::NetTime::RealTime());
    if (calls.Count() > Service::MAX_CALL_COUNT_PER_MINUTE) calls.RemoveAt(0);
    // The list holds at most ten times. If the first was at 0 s and the tenth at 45 s, the span is
    // under a minute and the attempt is refused; with the tenth at 60 s it goes through.
    if (calls.Count() >= Service::MAX_CALL_COUNT_PER_MINUTE && calls[calls.Count() - 1] - calls[0] < TimeSpan::FromMinutes(1)) {
        callback.CallIfSet(Result::COOLTIME);
        return;
    }
    ExceptHandler::ClearHandledApiCodes();
    // The same four codes have their own cases in ToResult.
    for (const int32_t code : {ApiCode::ALREADY_USED_COUPON, ApiCode::ALREADY_APPLICANT_CAMPAIGN,
                               ApiCode::NOT_EXISTS_COUPON, ApiCode::COUPON_EXPIRED}) {
        ExceptHandler::SetHandledApiCode(code);
    }
    Api::Http::Coupon::Use(serial, [callback](Ref<HttpClient::Handler> handle) { callback.CallIfSet(ToResult(*handle)); });
}

Coupon::Result Coupon::ToResult(const Core::Web::HttpHandler& handle) {
    // A campaign refusal can come as a silent exception inside the reply, so it is looked for
    // first and outranks the status, even a successful one.
    if (const auto& reply = handle.Response()) {
        for (const auto& spm : reply->Spms()) {
            if (spm.action != SpmAction::ActionType::SilentException || !spm.jarray.IsArray() ||
                spm.jarray.Count() == 0) {
                continue;
            }
            if (spm.jarray[0].As<int32_t>() == ApiCode::ALREADY_APPLICANT_CAMPAIGN) return Result::ALREADY_APPLICANT_CAMPAIGN;
        }
    }
    switch (const int32_t status = handle.Status()) {
        case ApiCode::SUCCESS: return Result::OK;
        case ApiCode::ALREADY_USED_COUPON: return Result::ALREADY_USED_COUPON;
        case ApiCode::ALREADY_APPLICANT_CAMPAIGN: return Result::ALREADY_APPLICANT_CAMPAIGN;
        case ApiCode::NOT_EXISTS_COUPON: return Result::NOT_EXISTS_COUPON;
        case ApiCode::COUPON_EXPIRED: return Result::COUPON_EXPIRED;
        default: return static_cast<Result>(status);
    }
}

}
