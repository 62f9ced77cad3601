/*
 * Declares the call that redeems a coupon by its serial.
 */
#pragma once

#include "net/api/remote_call.h"

/// Coupon codes.
namespace Program::Model::Service::Api::Http::Coupon {

Ref<Handler> Use(const std::string& serial, Callback callback);

}
