#include "net/transport/http_request.h"

#include "net/transport/wire_format.h"
#include "runtime/crypto/crypto.h"
#include "runtime/format.h"

namespace Program::Core::Web {

HttpRequest::HttpRequest(HttpCallback callback, std::string apiAddress, std::string_view clazz, std::string_view method,
                         Json paramz)
    : apiAddress(std::move(apiAddress)),
      clazz(clazz),
      method(method),
      paramz(std::move(paramz)),
      callback(std::move(callback)),
      // Every call has one, reads too: the server knows which of its calls changed the account and keeps only their
      // replies, where a list of the client's own would fall out of step with it. Random, since ids of two devices
      // or two runs of the game must never meet.
      callId(Crypto::ToHex(Crypto::RandomBytes(16))) {}

std::string HttpRequest::Url() const { return Format("{0}/{1}/{2}", apiAddress, clazz, method); }

Json HttpRequest::ToLogJson() const {
    return Json::Object({{"Url", Url()},
                         {"ApiAddress", apiAddress},
                         {"Class", clazz},
                         {"Method", method},
                         {"Params", WireFormat::WithoutSecrets(paramz)}});
}

}
