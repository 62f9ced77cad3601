#pragma once

#include <array>
#include <optional>
#include <string>

#include "content/files/www_file.h"
#include "content/pipeline/sub_task_handle.h"
#include "core/services/internal_singleton.h"
#include "runtime/delegate.h"
#include "runtime/exception.h"
#include "runtime/ordered_map.h"
#include "runtime/task.h"

namespace Program::Model::Service {

/// Brings the game's data up to date: the two bundles' versions and sheet lists, the sheets, then the content services
/// in their order, the queued files and the tasks after the services. One run at a time, stepped once a frame.
class Asset : public Core::InternalSingleton<Asset> {
public:
    using WWWFile = Extension::Lumo3D::Cdn::WWWFile;

    enum class State {
        None,
        OpenVersion,
        OpenHashCode,
        OpenBundle,
        OpenSheets,
        OpenServiceContents,
        DownloadPreloadResources,
        OpenPostServiceContents,
        Done,
        Except,
    };
    /// How an update check ends. A check of a closed service never answers.
    enum class UpdateCheck { NoUpdate, Updating, Failed };

    static constexpr const char* CSTR_BUNDLE_BASE_URI_FORMAT = "bundle/{0}";
    static constexpr const char* CSTR_BUNDLE_PATH = "data/";
    static constexpr const char* CSTR_BUNDLE_EXT = ".json";
    static constexpr const char* CSTR_SHEET_BASE_URI_FORMAT = "{0}/data/client/{1}";
    static constexpr const char* CSTR_SHEET_PATH = "data/";
    static constexpr const char* CSTR_SHEET_EXT = ".json";

    /// One content bundle; its sheet list is kept on the device under `cachePath`.
    struct Bundle {
        Bundle(std::string channel, const std::string& cacheName);

        std::string channel;
        std::string suffixUri;
        std::string cachePath;
        std::string ToString() const;
    };

    /// One entry of a sheet list.
    struct Sheet {
        std::string channel;
        std::string name;
        int32_t version = 0;
        std::string versionString;
        std::string uri;
        std::string hashUri;
        std::string ToString() const;
    };
    using SheetMap = Ref<OrderedMap<std::string, Sheet>>;

    /// This client is older than the content allows.
    class ClientUpdatedException : public Exception {
    public:
        ClientUpdatedException(std::string current, std::string minimum);
        const std::string& CurrentVersion() const { return curVersion; }
        const std::string& MinimumVersion() const { return minVersion; }

    private:
        std::string curVersion;
        std::string minVersion;
    };

    /// Stops a run first.
    static void Start(bool autoDownload);
    static void Stop();
    static bool IsStarted() { return static_cast<bool>(Singleton().signal); }
    static State GetState() { return Singleton().state; }
    static bool IsDone() { return GetState() == State::Done || GetState() == State::Except; }
    static bool IsSucceed() { return GetState() == State::Done; }
    static float Progress() { return Singleton().progress; }
    /// "{letter}:{text}", the letter naming the step that failed: V versions, B sheet lists, S sheets, C services,
    /// D queued files, P the tasks after the services.
    static const std::string& GetErrorLog() { return Singleton().stateErrLog; }
    static const std::string& GetDetailErrorLog() { return Singleton().stateDetailErrLog; }
    static const std::optional<ClientUpdatedException>& GetUpdatedException() { return Singleton().updatedExcept; }

    static bool IsDoDownloading() { return Singleton().doDownload; }
    static void MarkAsDoDownload() { Singleton().doDownload = true; }
    static bool IsShouldDownload() { return Singleton().shouldDownload; }
    static void MarkAsShouldDownload() { Singleton().shouldDownload = true; }
    /// A sheet must be downloaded, and the run waits for MarkAsDoDownload.
    static bool IsNeedDoDownload() { return IsShouldDownload() && !IsDoDownloading(); }

    /// Queues a file for the step after the services. A path with a packaged copy, or none, is left out.
    static void AddDownloadPath(Ref<WWWFile::Path> path);
    static void ClearDownloadPaths() { Singleton().downloadPathList.Clear(); }

    /// Fetches the versions anew and tells whether they differ from those of the last completed run. A failed fetch fails
    /// the run's state with "V" and answers Failed. Throws
    /// InvalidOperationException unless the state is Done and no other check runs.
    static void CheckAssetUpdate(Delegate<void(UpdateCheck)> callback);

    /// One file through the file cache, under its address in the memory cache: from its packaged copy when it has one,
    /// otherwise from its cache file when current, else from the network. Multiplexed unless `useSingleDownload`.
    static Ref<WWWFile::Handle> Load(const Ref<WWWFile::Path>& path, WWWFile::ResourceType type,
                                     WWWFile::OnResultCallback callback = nullptr, bool useProgress = false,
                                     bool useSingleDownload = false);

    /// The content network's address, without a closing "/": the manifest's, unless one has been set here.
    static std::string ContentBase();
    /// For a local content tree: takes the place of the manifest's address until it is set empty again.
    static void SetContentBase(std::string base);

    /// The version of the bundle that the last completed run brought, by channel.
    static int32_t GetAssetVersion(const std::string& channel);

    static constexpr const char* AssetVersionKey = "gru9435u98034tih";
    static constexpr const char* ChannelAssetVersionKey = "sebrihot43q980348";

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    Task Run(Ref<Extension::CancellableSignal> run);
    Task EnterState(State next, Ref<Extension::CancellableSignal> run);
    void SetSubProgress(float t);
    void SetFailed(const Ref<Extension::CancellableSignal>& run, const std::string& letter, const std::string& errLog,
                   const std::string& errLogDetail);

    Task OnOpenVersion(Ref<Extension::CancellableSignal> run);
    Task OnOpenBundle(Ref<Extension::CancellableSignal> run);
    Task OnOpenSheets(Ref<Extension::CancellableSignal> run);
    Task OnOpenServiceContents(Ref<Extension::CancellableSignal> run);
    Task OnDownloadPreloadResources(Ref<Extension::CancellableSignal> run);
    Task OnOpenPostServiceContents(Ref<Extension::CancellableSignal> run);
    Task RunServiceTasks(Ref<Extension::CancellableSignal> run, bool post);
    Task Check(Ref<Extension::CancellableSignal> check, int32_t generation, Delegate<void(UpdateCheck)> callback);

    Ref<Extension::CancellableSignal> signal;
    TaskHandle running;
    List<Ref<WWWFile::Path>> downloadPathList;
    State state = State::None;
    std::string stateErrLog;
    std::string stateDetailErrLog;
    std::optional<ClientUpdatedException> updatedExcept;
    bool doDownload = true;
    bool shouldDownload = false;
    List<Bundle> bundles;
    std::array<int32_t, 2> bundleVers{};
    SheetMap sheets;
    float progress = 0;
    float progressBegin = 0;
    float progressEnd = 0;
    bool isAlreadyCheckAssetUpdate = false;
};

/// Runs `inner` in the caller's place: after each of its waits, it stops when `signal` is cancelled, calls
/// `afterWait`, and gives it one more frame.
Task RunNested(Task inner, Ref<Extension::CancellableSignal> signal, Delegate<void()> afterWait = nullptr);

}
