/*
 * Judges a download by the server name in its response headers, compared in lower case with the
 * current manifest. A finished web request and a raw block of header lines take different ways to
 * that name, but both end in Accepts, so one rule decides for both.
 */
#include "content/files/cdn_server_check.h"

#include <mutex>

#include "engine/web/web_request.h"
#include "net/status/net_manifest.h"
#include "runtime/text/strings.h"

namespace Extension::Lumo3D::Cdn {
namespace {

std::mutex manifestMutex;
std::shared_ptr<const Program::Core::NetManifest> current;

// The copied pointer keeps its manifest alive for the caller, even when SetManifest swaps in
// another during the check.
std::shared_ptr<const Program::Core::NetManifest> Current() {
    const std::lock_guard lock(manifestMutex);
    return current;
}

}

void CdnServerCheck::SetManifest(std::shared_ptr<const Program::Core::NetManifest> manifest) {
    const std::lock_guard lock(manifestMutex);
    current = std::move(manifest);
}

bool CdnServerCheck::Accepts(const std::optional<std::string>& serverName) {
    const auto manifest = Current();
    if (!manifest || !manifest->CanCheckInvalidCdnServer()) return true;
    // Once checking is on, a response without the header is refused.
    return serverName && !manifest->IsInvalidCdnServer(ToLower(*serverName));
}

bool CdnServerCheck::OnValidChecker(std::string, Ref<Engine::WebRequest> request) {
    const auto manifest = Current();
    if (!manifest || !manifest->CanCheckInvalidCdnServer()) return true;
    if (!request) return false;
    const std::string* server = request->ResponseHeaders().Find("SERVER");
    return Accepts(server ? std::optional(*server) : std::nullopt);
}

bool CdnServerCheck::OnCheckHeader(const std::string&, const std::string& headerText) {
    return Accepts(ServerName(headerText));
}

std::optional<std::string> CdnServerCheck::ServerName(const std::string& headerText) {
    const std::string lower = ToLower(headerText);
    for (size_t start = 0; start < lower.size();) {
        const size_t end = lower.find("\r\n", start);
        // For "Server: Abc", the seven characters of the name and colon are skipped and the
        // trimmed rest gives "Abc".
        const std::string_view line =
            std::string_view(lower).substr(start, end == lower.npos ? lower.npos : end - start);
        if (line.starts_with("server:")) {
            // The value keeps its own case.
            return std::string(Trim(std::string_view(headerText).substr(start + 7, line.size() - 7)));
        }
        if (end == lower.npos) break;
        start = end + 2;
    }
    return std::nullopt;
}

}
