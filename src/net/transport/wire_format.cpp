/*
 * Encodes and decodes a call's parameters as Base64 over JSON text, and makes masked copies of
 * JSON for the log.
 */
#include "net/transport/wire_format.h"

#include "runtime/crypto/encoding.h"
#include "runtime/text/strings.h"

namespace Program::Core::Web::WireFormat {

std::string EncodeParams(const Json& paramz) {
    // Null parameters are sent as an empty array, which DecodeParams accepts where it would reject
    // null.
    return Crypto::ToBase64((paramz.IsNull() ? Json::Array() : paramz).ToIndentedString());
}

Json DecodeParams(std::string_view body) {
    Json paramz = Json::Parse(Crypto::FromBase64(body));
    if (!paramz.IsArray()) paramz.ThrowMismatch("an array");
    return paramz;
}

// Works down through nested values: {"name": "Ann", "authToken": "x", "list": ["a", 5]} becomes
// {"name": "Ann", "authToken": "***", "list": ["***", 5]}.
Json WithoutSecrets(const Json& value) {
    if (value.IsString()) return "***";
    if (value.IsArray()) {
        Json array = Json::Array();
        for (const Json& item : value.Items()) array.Add(WithoutSecrets(item));
        return array;
    }
    if (!value.IsObject()) return value;
    Json object = Json::Object();
    for (const auto& [key, member] : value.Members()) {
        const bool isSecret = ContainsText(ToLower(key), "password") || ContainsText(ToLower(key), "token");
        // An object's keys are unique already, and Set would search them all at every one.
        object.SetNew(key, member.IsString() && !isSecret ? member : WithoutSecrets(member));
    }
    return object;
}

}
