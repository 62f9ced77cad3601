#pragma once

#include "core/services/internal_singleton.h"
#include "net/status/api_server_info.h"
#include "net/status/net_manifest.h"
#include "runtime/task.h"

namespace Program::Core {

namespace Web {
class HttpHandler;
}

/// The start-up network check: it fetches the manifest, then tests the game server by synchronising the clock. It shows
/// nothing; the title decides what the outcome means. It also opens, updates and closes the other network services.
///
/// Everything but Start can be called while it is closed.
class NetStat : public InternalSingleton<NetStat> {
public:
    enum class State { None, CheckManifest, CheckApiServer, Complete };
    using Manifest = NetManifest;
    using ApiServer = ApiServerInfo;

    /// Starts over if a check is running.
    static void Start();
    /// Also forgets the results and cancels the queued calls.
    static void Stop();

    static State GetState() { return IsOpened() ? Singleton().state : State::None; }
    static bool IsDone() { return GetState() == State::Complete; }
    static bool IsAvailable() { return IsDone() && GetManifest().IsValid() && GetApiServerInfo().IsValid(); }
    static Manifest GetManifest() { return IsOpened() ? Singleton().manifest : Manifest::Empty(); }
    static ApiServer GetApiServerInfo() { return IsOpened() ? Singleton().apiServer : ApiServer::Empty(); }

    static void Update();
    static void AppSuspend();
    static void AppResume();

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    Task Check(int32_t run);
    Task CheckManifest(int32_t run);
    void CheckApiServer(int32_t run);
    void RecordTestCall(const Web::HttpHandler& handle);
    void RestorePolicy();
    /// Whether the check that was started as `run` is still the current one.
    bool IsCurrent(int32_t run) const { return IsOpened() && &Singleton() == this && run == startGen; }

    int32_t startGen = 0;
    State state = State::None;
    TaskHandle check;
    Manifest manifest;
    ApiServer apiServer;
    /// Whether the error policy was on, while the test call keeps it off.
    std::optional<bool> policyBefore;
};

}
