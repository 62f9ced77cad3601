#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/json/json.h"

/// The rules of the signed result text that every counted play sends, shared by the game and the stand-in, which
/// checks what the game signs:
///
///     BASE64(header JSON) "." BASE64(payload JSON) "." BASE64(HMAC-SHA256)
///
/// Base64 keeps its "=" padding. The signature covers the first two parts as standard Base64; only then is every "/"
/// replaced with "_" and every "+" with "-" in the whole text. The key is the seed followed by the decimal number of the
/// time window in which the text was made, so that it changes from one window to the next.
namespace Program::Model::Service::Content::JWTHelper::TokenRules {

/// The number of the window of `timeMs`. A clock that is not known yet (-1) gives window 0.
int64_t WindowOf(int64_t timeMs, int64_t windowMs);

/// The seed followed by the window's number. The caller wipes it after use.
std::string SigningKey(std::string_view seed, int64_t window);

/// The whole text, from the compact JSON of the header and of the payload.
std::string Sign(std::string_view headerJson, std::string_view payloadJson, std::string_view key);

/// The payload of a text signed with `seed` in the window of `nowMs` or in the window before it; none for anything
/// else: a text that is not three parts, a header that is not HS256 and JWT, a wrong signature, a payload that is no
/// JSON object.
std::optional<Json> Verify(std::string_view token, std::string_view seed, int64_t windowMs, int64_t nowMs);

/// Overwrites the text's characters before it is freed.
void Wipe(std::string& text);

}
