/*
 * Compares the whole host that libcurl parses out of an address, not a piece of its text; file
 * addresses pass by their prefix alone.
 */
#include "engine/web/loopback.h"

#include <memory>

#include <curl/curl.h>

#include "runtime/text/strings.h"

namespace Engine {

bool IsOnThisMachine(const std::string& url) {
    if (StartsWithIgnoreCase(url, "file:")) return true;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    if (curl_url_get(parts.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) return false;
    const std::string host = ToLower(text);
    curl_free(text);
    // libcurl leaves the brackets around an IPv6 host.
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

}
