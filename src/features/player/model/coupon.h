#pragma once

#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/time/date_time.h"

namespace Program::Core::Web {
class HttpHandler;
}

namespace Program::Model::Service::Content {

/// Redeems the serials that the player types in. What a coupon grants arrives in the mailbox.
class Coupon : public Core::ContentsSingleton<Coupon> {
public:
    /// Any other status that reaches a caller is handed on as its own number.
    enum class Result : int32_t {
        OK,
        EXCEPT,
        ALREADY_USED_COUPON,
        ALREADY_APPLICANT_CAMPAIGN,
        NOT_EXISTS_COUPON,
        COUPON_EXPIRED,
        COOLTIME,
    };
    using ResultCallback = Delegate<void(Result)>;

    /// The tenth attempt within a minute is refused with COOLTIME and sends nothing.
    static void Use(const std::string& serial, ResultCallback callback);
    static Result ToResult(const Core::Web::HttpHandler& handle);

private:
    friend InternalSingleton;
    class Service;
};

class Coupon::Service : public Core::ISingleton {
public:
    static constexpr int MAX_CALL_COUNT_PER_MINUTE = 10;

    /// The moments of the latest attempts, oldest first.
    List<DateTime> callList;

private:
    void CloseSingleton() override { callList.Clear(); }
};

}
