#pragma once

#include "runtime/json/record.h"

namespace Program::Core {

/// The small file that says where the servers are, and whether they are under maintenance.
class NetManifest {
public:
    struct Data : Record {
        std::string api;
        std::string cdn;
        /// The maintenance notice, itself a JSON text.
        std::string notice;
        std::string ws;
        /// One name or an array of names.
        Json cdns;
        /// The names in `cdns`, in lower case.
        List<std::string> cdnServers;

        RECORD(Record, FIELD(api), FIELD(cdn), FIELD(notice, "not"), FIELD(ws), FIELD(cdns))

    protected:
        void OnRead() override;
    };

    struct Maintenance : Record {
        std::string rawData;
        /// The message's text id, and the values that fill it.
        int64_t localeId = -1;
        List<Json> args;

        RECORD(Record, FIELD(rawData), FIELD(localeId), FIELD(args))

        std::string ToString() const override { return ToJson().ToString(); }
    };

    static NetManifest Empty() { return {}; }

    bool IsValid() const { return done && !IsError(); }
    bool IsDone() const { return done; }
    bool IsEmpty() const { return !data; }
    bool IsError() const { return !error.empty(); }
    std::string GetError() const { return error; }

    std::string GetApi() const { return data ? data->api : ""; }
    std::string GetCdnBase() const { return data ? data->cdn : ""; }
    std::string GetWsApi() const { return data ? data->ws : ""; }
    List<std::string> GetCdnServers() const { return data ? data->cdnServers : List<std::string>(); }
    Ref<Maintenance> GetMaintenance() const { return maintenance; }

    bool CanCheckInvalidCdnServer() const { return IsValid() && data && !data->cdnServers.IsEmpty(); }
    /// Whether a download came from a server that the manifest does not name, such as a hotspot's login page.
    bool IsInvalidCdnServer(std::string_view serverName) const;

    /// Throws when the text is no manifest.
    void SetComplete(std::string_view jsonText);
    void SetFailed(std::string reason);

    std::string ToString() const;

private:
    bool done = false;
    Ref<Data> data;
    Ref<Maintenance> maintenance;
    std::string error;
};

}
