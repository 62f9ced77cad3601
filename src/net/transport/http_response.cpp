/*
 * Turns a reply's body into a response and offers its result as text or as JSON of an expected
 * kind. Read does not let a malformed body escape as an exception: it ends in Unreadable, which is
 * a refusal by status but is flagged, so that HttpHandler can tell it from one the server spelled
 * out.
 */
#include "net/transport/http_response.h"

#include "net/api_code.h"
#include "net/transport/wire_format.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"

namespace Program::Core::Web {

std::string HttpSpm::ToString() const { return WireFormat::WithoutSecrets(ToJson()).ToIndentedString(); }

void HttpSpm::OnRead() {
    if (!jarray.IsNull() && !jarray.IsArray()) jarray.ThrowMismatch("an array");
}

Ref<HttpResponse> HttpResponse::Read(std::string_view body) {
    try {
        const Json json = body.empty() ? Json() : Json::Parse(EncodeUtf8(DecodeUtf8(body)));
        // A pushed action whose params are neither null nor an array throws in OnRead during this
        // conversion, which makes the whole reply unreadable. An empty body and a JSON null fall
        // through to the same result.
        if (!json.IsNull()) return MakeRef<HttpResponse>(json.As<JsonData>());
    } catch (const JsonException& error) {
        Log::Warning(Format("HTTP:RESPONSE:UNREADABLE:{0}", error));
    } catch (const std::bad_alloc&) {
        // Within the reply's bound, but more than this device can hold as a document: this call fails, and only it.
        Log::Warning("HTTP:RESPONSE:UNREADABLE:out of memory");
    }
    return Unreadable();
}

Ref<HttpResponse> HttpResponse::Unreadable() {
    auto reply = MakeRef<HttpResponse>(ApiCode::BAD_REQUEST);
    reply->isUnreadable = true;
    return reply;
}

void HttpResponse::MarkCountedInBalances() {
    for (HttpSpm& spm : jsonData.spms) spm.isCountedInBalances = true;
}

std::string HttpResponse::ToResultString() const {
    if (!HasResult()) return {};
    if (Result().IsBool()) return Format("{0}", Result().As<bool>());
    // The search is for four characters, backslash, r, backslash, n, and not for a real line
    // break.
    return Replace(Result().IsString() ? Result().As<std::string>() : Result().ToIndentedString(), "\\r\\n", "\n");
}

const Json& HttpResponse::ToResultObject(Json::Type kind) const {
    if (HasResult() && Result().Kind() != kind) Result().ThrowMismatch(kind == Json::Type::Array ? "an array" : "an object");
    return Result();
}

Json HttpResponse::ToLogJson() const {
    using WireFormat::WithoutSecrets;
    return Json::Object({{"Status", Status()}, {"Result", WithoutSecrets(Result())}, {"Spms", WithoutSecrets(Spms())}});
}

}
