/*
 * Signs a play's result as a three-part text and checks such a text again. Sign() joins and signs
 * the standard Base64 parts and then swaps characters for sending; Verify() undoes the swap first,
 * because the signature covers the standard form. Both depend on SigningKey() building the key
 * alike from seed and window.
 */
#include "features/stage/model/token_rules.h"

#include <algorithm>

#include "runtime/crypto/crypto.h"

namespace Program::Model::Service::Content::JWTHelper::TokenRules {

namespace {

/// The header that every text carries.
constexpr std::string_view HeaderJson = R"({"alg":"HS256","typ":"JWT"})";

std::string ToWire(std::string text) {
    std::ranges::replace(text, '/', '_');
    std::ranges::replace(text, '+', '-');
    return text;
}

// Exact inverse of ToWire(): standard Base64 contains neither "_" nor "-", so each one found here
// came from the swap.
std::string FromWire(std::string_view token) {
    std::string text(token);
    std::ranges::replace(text, '_', '/');
    std::ranges::replace(text, '-', '+');
    return text;
}

std::string Signature(std::string_view signingInput, std::string_view seed, int64_t window) {
    std::string key = SigningKey(seed, window);
    std::string signature = Crypto::HmacSha256(key, signingInput);
    Wipe(key);
    return signature;
}

}

// With windows of 60000 ms, a time of 125000 lies in window 2. A window length of 0 or less gives
// 0 and avoids a division by zero.
int64_t WindowOf(int64_t timeMs, int64_t windowMs) { return windowMs > 0 ? timeMs / windowMs : 0; }

std::string SigningKey(std::string_view seed, int64_t window) {
    std::string key(seed);
    key += std::to_string(window);
    return key;
}

std::string Sign(std::string_view headerJson, std::string_view payloadJson, std::string_view key) {
    const std::string signingInput = Crypto::ToBase64(headerJson) + "." + Crypto::ToBase64(payloadJson);
    return ToWire(signingInput + "." + Crypto::ToBase64(Crypto::HmacSha256(key, signingInput)));
}

std::optional<Json> Verify(std::string_view token, std::string_view seed, int64_t windowMs, int64_t nowMs) {
    const std::string text = FromWire(token);
    const size_t first = text.find('.');
    const size_t second = first == std::string::npos ? first : text.find('.', first + 1);
    // Exactly two dots are accepted, hence the search for a third.
    if (second == std::string::npos || text.find('.', second + 1) != std::string::npos) return std::nullopt;
    const std::string_view signingInput = std::string_view(text).substr(0, second);
    std::string header, payload, signature;
    try {
        header = Crypto::FromBase64(std::string_view(text).substr(0, first));
        payload = Crypto::FromBase64(std::string_view(text).substr(first + 1, second - first - 1));
        signature = Crypto::FromBase64(std::string_view(text).substr(second + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::optional<Json> headerValue = Json::TryParse(header);
    if (!headerValue || headerValue->ToString() != HeaderJson) return std::nullopt;
    const int64_t window = WindowOf(nowMs, windowMs);
    bool signedInWindow = false;
    // The window before is tried too, so a text signed just before a change still passes: in
    // window 7, the keys of 7 and 6 count.
    for (const int64_t candidate : {window, window - 1}) {
        if (Crypto::SecretsEqual(Signature(signingInput, seed, candidate), signature)) signedInWindow = true;
    }
    if (!signedInWindow) return std::nullopt;
    std::optional<Json> payloadValue = Json::TryParse(payload);
    if (!payloadValue || !payloadValue->IsObject()) return std::nullopt;
    return payloadValue;
}

void Wipe(std::string& text) {
    // Through a volatile pointer the compiler must keep these writes, which it could otherwise
    // drop as unused before clear().
    volatile char* characters = text.data();
    for (size_t index = 0; index < text.size(); ++index) characters[index] = 0;
    text.clear();
}

}
