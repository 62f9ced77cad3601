/*
 * Sends game events, with or without a purchase, to analytics and to attribution through one
 * client, and logs each of them if the printer is active. Both ExecuteEvent forms meet in Execute,
 * which serves analytics first and turns an exception into part of the log line. The client and
 * the sources of the player's data come from SetWiring; until then events are dropped, and the
 * player's getters give -1 or empty texts.
 */
#include "core/analytics/analyst.h"

#include "core/analytics/color_log_printer.h"
#include "core/app/build_settings.h"
#include "core/app/game_clock.h"
#include "engine/application.h"
#include "platform/analytics/analytics_client.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/strings.h"

namespace Program::Model::Service::Implement {
namespace {

using Purchase = std::optional<Analyst::Meta_IAP>;

Analyst::Wiring wired;
const ColorLogPrinter printer("ANALYST", "35AFB0", false);

void SendToAnalytics(Analyst::TokenType token, const Purchase& purchase, const Json& args) {
    wired.client->CustomEvent(EnumName(token), args);
    // A purchase is reported in addition to the custom event, not in its place.
    if (purchase) wired.client->Transaction(purchase->transactionId, purchase->price, purchase->currency);
}

void SendToAttribution(Analyst::TokenType token, const Purchase& purchase, const Json& args) {
    Platform::AttributionEvent event;
    // The tokens are keyed by the enum's number, so renumbering TokenType would send events under
    // the wrong token. An event without a token skips attribution only; analytics already has it.
    event.token = BuildSettings::Current().attributionTokens.GetOrDefault(static_cast<int>(token));
    if (event.token.empty()) return Log::Warning(Format("AnalystAttribution::Event : Not exist token {0}", token));
    if (purchase) event.revenue = {purchase->price, purchase->currency, purchase->transactionId};
    for (const auto& [key, value] : args.Members()) event.callbackParameters.Set(key, value.As<std::string>());
    wired.client->TrackAttribution(event);
}

// For a token named X with the argument stage = "7" and no purchase, the line is "X. stage: 7". A
// failure comes first, then the purchase, then the arguments.
std::string LogLine(Analyst::TokenType token, const std::string& failure, const Purchase& purchase, const Json& args) {
    List<std::string> pairs;
    const auto add = [&](std::string_view name, const auto& value) { pairs.Add(Format("{0}: {1}", name, value)); };
    if (!failure.empty()) add("Exception", failure);
    if (purchase) {
        add("Price", purchase->price);
        add("Currency", purchase->currency);
        add("TransactionId", purchase->transactionId);
    }
    for (const auto& [key, value] : args.Members()) add(key, value.As<std::string>());
    return EnumName(token) + ". " + Join(",  ", pairs);
}

void Execute(Analyst::TokenType token, const Purchase& purchase, const Json& args) {
    if (!wired.client) return;
    std::string failure;
    // One try covers both, so an exception from analytics also keeps the event from attribution.
    // It ends here and does not reach the game code that reported the event.
    try {
        SendToAnalytics(token, purchase, args);
        SendToAttribution(token, purchase, args);
    } catch (const std::exception& exception) {
        failure = Describe(exception);
    }
    if (!printer.IsActivate()) return;
    using enum ColorLogPrinter::Level;
    // The line is passed as an argument, not as the pattern, so braces in an event's values are
    // not read as placeholders.
    printer.Print(failure.empty() ? Verbose : Warning, "{0}", LogLine(token, failure, purchase, args));
}

}

// Replaces the whole wiring: a part left out of the new one is unset afterwards.
void Analyst::SetWiring(Wiring wiring) { wired = std::move(wiring); }

int64_t Analyst::UserId() { return wired.userId ? wired.userId() : -1; }
std::string Analyst::UserInfo() { return wired.userInfo ? wired.userInfo() : ""; }
std::string Analyst::Nickname() { return wired.nickname ? wired.nickname() : ""; }

std::string Analyst::GetDateString() { return ToDateString(Core::GameClock::Now()); }
std::string Analyst::GetDateTimeString() { return ToDateTimeString(Core::GameClock::Now()); }
// Turns a name such as "Model7,4" into "Model7_4", so that it holds no commas.
std::string Analyst::GetDeviceModel() { return Replace(Engine::Application::DeviceModel(), ",", "_"); }

void Analyst::ExecuteEvent(TokenType token, const Arguments& args) { Execute(token, std::nullopt, args); }

void Analyst::ExecuteEvent_IAP(TokenType token, const Meta_IAP& metaIAP, const Arguments& args) {
    Execute(token, metaIAP, args);
}

}
