/*
 * Turns the manifest's JSON text into server addresses, a list of download server names and an
 * optional maintenance notice. SetComplete reads the record, whose OnRead normalizes the names,
 * and then parses the notice, a JSON text inside the JSON.
 */
#include "net/status/net_manifest.h"

#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/strings.h"

namespace Program::Core {

namespace {

Ref<NetManifest::Maintenance> ReadNotice(const std::string& notice) {
    const auto maintenance = MakeRef<NetManifest::Maintenance>();
    maintenance->rawData = notice;
    try {
        const Json json = Json::Parse(notice);
        maintenance->args = json.Get<List<Json>>("P");
        maintenance->localeId = json.Get<int64_t>("L", -1);
    } catch (const JsonException& error) {
        // P may have been read before L threw, so the values are dropped: a broken notice keeps
        // its raw text, localeId -1 and no values, and still counts as maintenance.
        maintenance->args.Clear();
        Log::Warning(Format("NETSTAT:MANIFEST:PARSE_MAIN:ERROR:{0}, NOT:{1}", error, notice));
    }
    return maintenance;
}

}

void NetManifest::Data::OnRead() {
    cdnServers.Clear();
    if (cdns.IsString()) cdnServers.Add(ToLower(cdns.As<std::string>()));
    if (cdns.IsArray()) cdnServers = cdns.As<List<std::string>>().Map(&ToLower);
    cdnServers.RemoveAll([](const std::string& name) { return name.empty(); });
}

bool NetManifest::IsInvalidCdnServer(std::string_view serverName) const {
    // With no names listed, no server is called invalid.
    return CanCheckInvalidCdnServer() && !data->cdnServers.Contains(ToLower(serverName));
}

void NetManifest::SetComplete(std::string_view jsonText) {
    done = true;
    error.clear();
    const Json json = Json::Parse(jsonText);
    if (!json.IsObject()) json.ThrowMismatch("an object");
    data = json.As<Ref<Data>>();
    maintenance = data->notice.empty() ? nullptr : ReadNotice(data->notice);
}

void NetManifest::SetFailed(std::string reason) {
    done = true;
    // Data from an earlier SetComplete stays, so GetApi and the other getters still answer with
    // it.
    error = std::move(reason);
}

std::string NetManifest::ToString() const {
    if (IsError()) return error;
    return Format("{{DONE:{0}, API:{1}, CDN:{2}, WS:{3}, NOT:{4}}}", done, GetApi(), GetCdnBase(), GetWsApi(),
                  maintenance);
}

}
