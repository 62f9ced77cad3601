/*
 * Writes analytics events, transactions and attributions as JSON to a local file. The three
 * operations differ in the object they build, and Append does the writing and the change of files
 * for them all.
 */
#include "platform/analytics/file_analytics.h"

#include "runtime/system/file.h"

namespace Platform {
namespace {

constexpr uintmax_t MostBytes = 1 << 20;

}

void FileAnalytics::CustomEvent(const std::string& name, const Json& parameters) {
    Append(Json::Object({{"event", name}, {"parameters", parameters}}));
}

void FileAnalytics::Transaction(const std::string& productId, double amount, const std::string& currency) {
    Append(Json::Object({{"transaction", productId}, {"amount", amount}, {"currency", currency}}));
}

void FileAnalytics::TrackAttribution(const AttributionEvent& event) {
    Json line = Json::Object({{"attribution", event.token}});
    if (event.revenue) {
        line.Set("revenue", event.revenue->amount);
        line.Set("currency", event.revenue->currency);
        line.Set("transactionId", event.revenue->transactionId);
    }
    line.Set("parameters", event.callbackParameters);
    Append(line);
}

void FileAnalytics::Append(const Json& line) const {
    // The size is checked before writing, so the file can pass the limit by its last line. The
    // rename replaces an earlier ".old", which leaves at most one older file.
    if (File::Exists(file) && file_size(file) >= MostBytes) std::filesystem::rename(file, file.string() + ".old");
    File::Append(file, line.ToString() + "\n");
}

}
