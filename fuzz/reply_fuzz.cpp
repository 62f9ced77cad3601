// A server's reply to a call, and a call's parameters as the stand-in decodes them.
#include "fuzz/fuzz_support.h"
#include "net/transport/http_response.h"
#include "net/transport/wire_format.h"

using namespace Program::Core::Web;

// Reads the same bytes in two independent ways, first as a reply's body and then as a call's
// parameters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    const std::string_view body = Fuzz::Bytes(data, size);
    const Ref<HttpResponse> response = HttpResponse::Read(body);
    (void)response->ToResultString();
    (void)response->ToResultObject(Json::Type::Object);
    (void)response->ToString();
    // A body that holds no such number may throw, which must not end the run. The conversions
    // above stand outside the try, so an exception from them would count as a failure.
    try {
        (void)response->ToResultValue<int64_t>();
    } catch (const std::exception&) {
    }
    for (const HttpSpm& spm : response->Spms()) (void)spm.ToString();
    try {
        (void)WireFormat::WithoutSecrets(WireFormat::DecodeParams(body));
    } catch (const std::exception&) {
    }
    return 0;
}
