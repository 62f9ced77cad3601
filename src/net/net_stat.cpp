/*
 * Runs the start-up check as a coroutine of two steps and keeps the outcome for the title to read.
 * Start gives each check a run number, and Check passes it to the manifest step and then to the
 * server step. After a wait, a step compares its number with startGen before it writes results, so
 * a check that was stopped or replaced cannot overwrite a newer one. The server step also runs
 * after a failed manifest and turns that into a failed server result, so State::Complete means
 * finished, not successful.
 */
#include "net/net_stat.h"

#include "content/files/cdn_server_check.h"
#include "content/files/www_file.h"
#include "core/app/versions.h"
#include "engine/preferences.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "net/api_spm.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/log.h"
#include "runtime/pending.h"
#include "runtime/time/clock.h"
#include "widgets/toolkit/tools/environment_variables_editor.h"

namespace Program::Core {
namespace {

using Model::Service::Versions;

/// The transport's API address also tells the server step how the manifest step ended.
constexpr const char* AddressFailed = "failed";
// The manifest was downloaded but could not be put to use, whereas "failed" means that the
// download itself gave nothing.
constexpr const char* AddressExcept = "except";

constexpr float TestCallSeconds = 30;

std::string AsciiText(std::string_view bytes) {
    std::string text(bytes);
    for (char& byte : text) {
        if (static_cast<unsigned char>(byte) > 0x7F) byte = '?';
    }
    return text;
}

}

void NetStat::OpenSingleton() {
    HttpClient::Open();
    HttpClient::SetApiVersion(Versions::Api());
    NetTime::Open();
    ApiSpm::Open();
    ExceptHandler::Open();
}

void NetStat::CloseSingleton() {
    // Stop still works on the transport, which therefore closes last.
    Stop();
    ApiSpm::Close();
    ExceptHandler::Close();
    NetTime::Close();
    HttpClient::Close();
}

void NetStat::Start() {
    Stop();
    NetStat& self = Singleton();
    // Stop has raised the number as well: from 0, the first start runs as 2. The next Stop makes
    // it 3, and whatever run 2 still delivers is refused.
    const int32_t run = ++self.startGen;
    self.check = CoroutineTaskManager::AddTask(self.Check(run));
}

void NetStat::Stop() {
    if (!IsOpened()) return;
    NetStat& self = Singleton();
    self.state = State::None;
    self.manifest = Manifest::Empty();
    // The downloads follow: with no manifest every content server is taken again, as after a soft restart until the
    // next check has read one.
    Extension::Lumo3D::Cdn::CdnServerCheck::SetManifest(nullptr);
    self.apiServer = ApiServer::Empty();
    CoroutineTaskManager::RemoveTask(std::exchange(self.check, nullptr));
    // A later start must not mistake the answers of this one for its own.
    ++self.startGen;
    // The number is raised before this, so if a cancelled test call still reports back, its result
    // is not recorded.
    HttpClient::StopAll();
    HttpClient::SetApiAddress("");
    // A suspension left over from the error policy would also hold back the test call of the next
    // check.
    if (HttpClient::Suspended()) HttpClient::SetSuspended(false);
}

void NetStat::Update() {
    if (!IsOpened()) return;
    HttpClient::Update();
    NetTime::Update();
}

void NetStat::AppSuspend() {
    if (IsOpened()) NetTime::AppSuspend();
}

void NetStat::AppResume() {
    if (IsOpened()) NetTime::AppResume();
}

Task NetStat::Check(int32_t run) {
    state = State::CheckManifest;
    co_await CheckManifest(run);
    while (!manifest.IsDone()) co_await NextFrame();
    if (!IsCurrent(run)) co_return;

    state = State::CheckApiServer;
    CheckApiServer(run);
    while (!apiServer.IsDone()) co_await NextFrame();
    if (!IsCurrent(run)) co_return;
    state = State::Complete;
    check = nullptr;
}

Task NetStat::CheckManifest(int32_t run) {
    HttpClient::SetApiAddress("");
    manifest = Manifest::Empty();
    Extension::Lumo3D::Cdn::CdnServerCheck::SetManifest(nullptr);
    if (Versions::IsEmptyManifest()) {
        // A build without a manifest asks the developer for its address, which the next start offers again.
        Pending<> confirmed;
        const auto editor = Extension::Lumo3D::UI::EnvironmentVariablesEditor::Open("network", {40, 360, 1000, 1200}, 1, {});
        editor->SetConfirmCallback(confirmed.Callback());
        editor->LoadAll();
        editor->Load("manifest", "http://", 0);
        co_await confirmed;
        // The wait for the developer has no limit, and another check may have started meanwhile.
        if (!IsCurrent(run)) co_return;
        Versions::SetManifestBaseUrl(Engine::Preferences::GetString("network.manifest"));
    }
    // Version 1.4.0 gives "/manifest/1.4.0.json?t=" and the current milliseconds after the base
    // address. The changing number keeps caches from answering with an older copy.
    const std::string url = Format("{0}/manifest/{1}.json?t={2}", Versions::ManifestBaseUrl(), Versions::Version(),
                                   TimeExtension::DateTimeToUnixTimeMs(Clock::UtcNow()));

    using Extension::Lumo3D::Cdn::WWWFile;
    // The flag outlives a check that is dropped before the answer.
    const auto finished = std::make_shared<bool>(false);
    const Ref<WWWFile::Handle> download = WWWFile::LoadFrom_Net(
        WWWFile::ResourceType::Bytes, url, WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE,
        WWWFile::ORDER::Foremost, [finished](Ref<WWWFile::Handle>) { *finished = true; });
    while (!*finished) {
        co_await NextFrame();
        // An outdated run must leave without touching manifest or the API address, which may
        // already belong to a newer one.
        if (!IsCurrent(run)) {
            download->Cancel();
            co_return;
        }
    }

    // No data is reported as "CANCELLED"; data that did not succeed brings its own error text, or
    // "FAILED" if it has none.
    const Ref<WWWFile::Data> data = download->Valid() ? download->GetData() : nullptr;
    if (!data || !data->Succeed()) {
        HttpClient::SetApiAddress(AddressFailed);
        const std::string error = data ? data->ToExceptStringAtFirst(true).value_or("FAILED") : "CANCELLED";
        co_return manifest.SetFailed(Format("NETSTAT:MANIFEST:DOWNLOAD_FAILED:{0}, URL:{1}", error, url));
    }
    // GetApi needs the text that SetComplete has taken in. An exception from any of these steps
    // marks the whole manifest as failed and replaces an address that was already set. The content
    // servers' check gets a copy, so emptying the member in Stop does not change what its threads
    // read.
    try {
        manifest.SetComplete(AsciiText(data->Bytes()));
        HttpClient::SetApiAddress(manifest.GetApi());
        // The downloads check the content servers against it from their own threads.
        Extension::Lumo3D::Cdn::CdnServerCheck::SetManifest(std::make_shared<const Manifest>(manifest));
    } catch (const std::exception& exception) {
        HttpClient::SetApiAddress(AddressExcept);
        manifest.SetFailed(Describe(exception));
    }
}

void NetStat::CheckApiServer(int32_t run) {
    using enum ApiServer::State;
    // A status of -1 means that no server gave one: here and in the next case no call is made.
    if (manifest.GetMaintenance()) return apiServer.SetFailed(Maintenance, -1, "MAINTENANCE");
    const std::string address = HttpClient::ApiAddress();
    if (address == AddressFailed || address == AddressExcept) return apiServer.SetFailed(Failed, -1, "INVALID_MANIFEST");

    // The title decides what the outcome means, so the policy shows nothing for this call.
    apiServer = ApiServer::Empty();
    policyBefore = ExceptHandler::Enabled();
    ExceptHandler::SetEnabled(false);
    const auto onReply = [this, run](Ref<Web::HttpHandler> handle) {
        // Comes before the test of the run, or a check stopped during the call would leave the
        // policy off for the whole client.
        RestorePolicy();
        if (IsCurrent(run)) RecordTestCall(*handle);
    };
    // The reply serves twice: NetTime sets the clock from it first, and only then does onReply
    // record the server as online.
    NetTime::Resync({this, onReply}, TestCallSeconds)->SetExternalOption(ExceptHandler::FLAG_IGNORE);
}

void NetStat::RecordTestCall(const Web::HttpHandler& handle) {
    using enum ApiServer::State;
    using HandleState = Web::HttpHandler::State;
    if (handle.IsSucceed()) return apiServer.SetComplete(Online, handle.Status());
    if (handle.IsCanceled()) return apiServer.SetFailed(Unknown, -1, "CANCELLED");
    if (!handle.IsFailed()) return apiServer.SetFailed(Unknown, -1, "UNKNOWN");

    Log::Warning("NETSTAT_TESTCALL_ERROR:" + handle.ToString());
    if (handle.GetState() == HandleState::FailedTimeout) return apiServer.SetFailed(TimeOut, -1, "TIMEDOUT");
    if (handle.GetState() == HandleState::FailedHttp) {
        return apiServer.SetFailed(Failed, handle.Status(), handle.HttpErrorStatus());
    }
    // Time-outs and HTTP errors are dealt with above, so the status can be compared with the API
    // codes here.
    if (handle.Status() == ApiCode::CLIENT_UPDATE_REQUIRED) {
        return apiServer.SetFailed(Updated, ApiCode::CLIENT_UPDATE_REQUIRED, "UPDATED");
    }
    apiServer.SetFailed(Error, handle.Status(), "API_ERROR");
}

void NetStat::RestorePolicy() {
    // Emptying policyBefore makes a second call do nothing. The reply may also arrive after the
    // policy has closed.
    if (const std::optional<bool> before = std::exchange(policyBefore, std::nullopt); before && ExceptHandler::IsOpened())
        ExceptHandler::SetEnabled(*before);
}

}
