#pragma once

#include <string>
#include <string_view>

#include "runtime/json/json.h"

/// What the client and the stand-in agree on about a call's HTTP request.
namespace Program::Core::Web::WireFormat {

inline constexpr const char* AccessTokenHeader = "X-Quarrow-AccessToken";
/// The call's own id, the same in each of its resends, so that a server can answer a resend with the first reply
/// instead of carrying the call out again. A server that does not know it ignores it.
inline constexpr const char* CallIdHeader = "X-Nuvo-Call-Id";
/// A member of a success's reply, from a server that keeps replies by the call's id: true when the reply is the kept
/// one of an earlier send, which carried the call out then, and false when the call was carried out for this send. A
/// server that does not say leaves it out, and then the client cannot tell the two apart.
inline constexpr const char* KeptKey = "kept";

/// The Base64 text of the parameters' JSON array. It is sent as it is, although its content type says "form".
std::string EncodeParams(const Json& paramz);
/// Throws FormatException or JsonException unless the body holds an array.
Json DecodeParams(std::string_view body);

/// A copy that is fit for the log. Nothing tells a password from a nickname among nameless values, so every text is
/// hidden, except for the members of objects whose names do not speak of a password or a token.
Json WithoutSecrets(const Json& value);

}
