#pragma once

#include <optional>

#include "runtime/json/json.h"
#include "runtime/object.h"
#include "runtime/ordered_map.h"

namespace Platform {

/// What the attribution service is told. The token is the service's own name for the event.
struct AttributionEvent {
    struct Revenue {
        double amount = 0;
        std::string currency;
        std::string transactionId;
    };

    std::string token;
    std::optional<Revenue> revenue;
    OrderedMap<std::string, std::string> callbackParameters;
};

/// The two services that count what players do: the game's analytics, and install attribution. Any operation may throw.
class AnalyticsClient : public Object {
public:
    /// `parameters` is an object, or null.
    virtual void CustomEvent(const std::string& name, const Json& parameters) = 0;
    virtual void Transaction(const std::string& productId, double amount, const std::string& currency) = 0;
    virtual void TrackAttribution(const AttributionEvent& event) = 0;
};

}
