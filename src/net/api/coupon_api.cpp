/*
 * Sends a coupon serial as the only argument of the "use" call.
 */
#include "net/api/coupon_api.h"

namespace Program::Model::Service::Api::Http::Coupon {

constexpr std::string_view Class = "Coupon";

Ref<Handler> Use(const std::string& serial, Callback callback) { return Send(Class, "use", {serial}, callback); }

}
