/*
 * Splits a link into its parts and passes it to the function registered for its scheme. Text that
 * does not parse and a scheme without a function end alike: the done callback gets false and the
 * result callback is not called. The standard handlers report the kind of link first, then whether
 * it was carried out. UriImpl puts them into UriHandler's map and takes them out again, so
 * UriHandler has to be open at both moments.
 */
#include "net/links/uri_handler.h"

#include "platform/browser/browser.h"
#include "runtime/text/strings.h"

namespace Program::Core {
namespace {

using Result = UriHandler::ExecuteResult;
using ResultCallback = UriHandler::ResultCallback;
using DoneCallback = UriHandler::DoneCallback;

bool Escape(bool result, const DoneCallback& callback) {
    callback.CallIfSet(result);
    return result;
}

bool Refuse(Result reason, const ResultCallback& executeResult, const DoneCallback& doneCallback) {
    executeResult.CallIfSet(reason);
    return Escape(false, doneCallback);
}

bool ExecuteWeb(const Uri& uri, const ResultCallback& executeResult, const DoneCallback& doneCallback) {
    executeResult.CallIfSet(Result::Web);
    return Escape(Platform::Browser::Open(uri.text) == Platform::Browser::Result::Opened, doneCallback);
}

/// The path would name a destination, but the game defines none.
bool ExecuteInApp(const Uri& uri, const ResultCallback& executeResult, const DoneCallback& doneCallback) {
    return Refuse(uri.pathAndQuery.empty() ? Result::NullOrEmptyUri : Result::UnknownUri, executeResult, doneCallback);
}

bool ExecuteCorvello(const Uri& uri, const ResultCallback& executeResult, const DoneCallback& doneCallback) {
    if (uri.host == "inapp") return ExecuteInApp(uri, executeResult, doneCallback);
    // A "//" with nothing behind it still gives a host, an empty one, and so counts as unknown
    // here.
    return Refuse(uri.host ? Result::UnknownUri : Result::NullOrEmptyUri, executeResult, doneCallback);
}

constexpr std::pair<const char*, decltype(&ExecuteWeb)> StandardHandlers[] = {
    {"http", ExecuteWeb}, {"https", ExecuteWeb}, {"corvello", ExecuteCorvello}};

}

std::optional<Uri> Uri::Parse(const std::string& text) {
    const size_t colon = text.find(':');
    // An empty text has no colon, so text[0] is read only when there is a character.
    if (colon == std::string::npos || !std::isalpha(static_cast<unsigned char>(text[0]))) return std::nullopt;

    Uri uri = {.text = text, .scheme = ToLower(text.substr(0, colon))};
    if (uri.scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") != std::string::npos)
        return std::nullopt;

    // Without a '#' the length is far too large, and substr stops at the end of the text.
    std::string rest = text.substr(colon + 1, text.find('#') - colon - 1);
    if (rest.starts_with("//")) {
        // "//Shop/Items?id=7" ends the host at 6, which gives "shop" and leaves "/Items?id=7".
        const size_t end = std::min(rest.find_first_of("/?", 2), rest.size());
        uri.host = ToLower(rest.substr(2, end - 2));
        rest.erase(0, end);
    }
    uri.pathAndQuery = rest;
    return uri;
}

bool UriHandler::Execute(const std::string& uriRaw, const ResultCallback& executeResult,
                         const DoneCallback& doneCallback) {
    const std::optional<Uri> uri = Uri::Parse(uriRaw);
    const ExecuteFunction function = uri ? GetFunction(uri->scheme) : nullptr;
    return function ? function(*uri, executeResult, doneCallback) : Escape(false, doneCallback);
}

void UriImpl::OpenSingleton() {
    for (const auto& [scheme, handler] : StandardHandlers) UriHandler::Regist(scheme, handler);
}

void UriImpl::CloseSingleton() {
    for (const auto& [scheme, handler] : StandardHandlers) UriHandler::Unregist(scheme);
}

}
