#pragma once

#include <filesystem>

#include "platform/analytics/analytics_client.h"

namespace Platform {

/// The desktop's analytics: nothing leaves the machine. Each event is a line of JSON in a file, which is set aside as
/// "<name>.old" when it has grown to a megabyte.
class FileAnalytics final : public AnalyticsClient {
public:
    explicit FileAnalytics(std::filesystem::path file) : file(std::move(file)) {}

    void CustomEvent(const std::string& name, const Json& parameters) override;
    void Transaction(const std::string& productId, double amount, const std::string& currency) override;
    void TrackAttribution(const AttributionEvent& event) override;

private:
    void Append(const Json& line) const;

    std::filesystem::path file;
};

}
