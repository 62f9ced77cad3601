#include "content/pipeline/asset.h"

#include <cmath>

#include "content/files/www_multiplexer.h"
#include "content/pipeline/contents_manager.h"
#include "content/pipeline/file_loads.h"
#include "content/pipeline/sheet_kind.h"
#include "core/app/versions.h"
#include "core/data/model_disposer.h"
#include "core/files/app_storage.h"
#include "engine/preferences.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_stat.h"
#include "runtime/format.h"
#include "runtime/json/json.h"
#include "runtime/log.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"
#include "runtime/time/clock.h"
#include "runtime/type_name.h"
#include "storage/files/storage.h"

namespace Program::Model::Service {

using Extension::CancellableSignal;
using Extension::Lumo3D::Cdn::WWWFile;
using Extension::Lumo3D::Cdn::WWWMultiplexer;
using Implement::ContentsManager;
using Type = WWWFile::ResourceType;

namespace {

[[clang::no_destroy]] std::string contentBase;

/// The versions and lists of both bundles go together, ahead of every other load.
constexpr uint32_t ForemostOptions =
    WWWFile::OPTION_WAIT_FOR_START | WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE;
/// A sheet list is kept only once it has passed its check, so that a bad one never takes the old one's place.
constexpr uint32_t ListOptions = ForemostOptions | WWWFile::OPTION_NO_SAVE;
/// Queued files are only stored.
constexpr uint32_t PreloadOptions =
    WWWFile::OPTION_NO_LOAD | WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE;

/// The copy and its version mark, where they exist.
void RemoveCopy(const std::string& filename) {
    for (const std::string& file : {filename, WWWFile::MakeVFilename(filename)}) {
        if (STORAGE::Storage::ExistsFile(file)) STORAGE::Storage::DeleteFile(file);
    }
}

std::string NetworkUri(const Ref<WWWFile::Handle>& handle) {
    return handle && handle->Valid() ? handle->GetData()->GetUri(WWWFile::Path::UriType::Network) : std::string();
}

/// The two texts of a failure that a step reports through its handle.
std::pair<std::string, std::string> Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& exception) {
        return {ShortTypeName(typeid(exception)), exception.Message()};
    } catch (const std::exception& exception) {
        return {ShortTypeName(typeid(exception)), exception.what()};
    }
}

/// Outside addresses must stay below the content network's base: a name from a list could climb out with "..".
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\?#%") == std::string_view::npos && name != "." && name != "..";
}

/// A sheet list: an object of plain sheet names, each once, and their versions, 32-bit and not negative; anything else
/// throws. A list kept under its bundle's version is read again at every start, so a bad one would ask for sheets that
/// no server has until the bundle changes.
Json ParseSheetList(const std::string& text) {
    Json list = Json::ParseUniqueKeys(text);
    if (!list.IsObject()) list.ThrowMismatch("an object of sheet versions");
    for (const Json::Member& member : list.Members()) {
        if (!IsPlainName(member.key)) throw FormatException("Not a sheet's name: " + member.key);
        if (member.value.As<int32_t>() < 0) throw FormatException("A negative version of " + member.key);
    }
    return list;
}

/// The sheets that the game cannot be played without and that no list names, by their names on the content network.
/// One bundle may name nothing, so long as the other names them.
template <class Listed>
List<std::string> MissingSheets(const Listed& listed) {
    List<std::string> missing;
    for (const SheetKind& kind : SheetKind::All()) {
        if (kind.required && !listed(kind.lowerName)) missing.Add(kind.lowerName);
    }
    return missing;
}

FormatException LeftOut(const List<std::string>& missing) {
    return FormatException("The sheet lists leave out " + Join(", ", missing));
}

/// Kept lists of the wanted versions are read before the step: one that does not read as a list is removed with its
/// mark, and so are both when together they leave out a sheet that the game needs, so that the step fetches them anew
/// instead of failing on them every time.
void SetAsideDamagedLists(const List<Asset::Bundle>& bundles, const std::array<int32_t, 2>& versions) {
    std::set<std::string> listed;
    List<std::string> kept;
    for (int index = 0; index < bundles.Count(); ++index) {
        const std::string& cachePath = bundles[index].cachePath;
        if (!WWWFile::ExistsFile(cachePath, ToText(versions[index]), WWWFile::MakeVFilename(cachePath))) continue;
        std::string text;
        // A copy that cannot be read at all is passed over by the load itself.
        if (STORAGE::Storage::ReadBinaryFile(cachePath, text) < STORAGE::StorageCodes::OK) continue;
        try {
            const Json list = ParseSheetList(text);
            for (const Json::Member& member : list.Members()) listed.insert(member.key);
            kept.Add(cachePath);
        } catch (const std::exception& failure) {
            Log::Warning(Format("ASSET:DAMAGED_COPY:{0}, EXCEPT:{1}: {2}", cachePath, ShortTypeName(typeid(failure)),
                                failure.what()));
            RemoveCopy(cachePath);
        }
    }
    // A list that comes from the network may name the rest.
    if (kept.Count() < bundles.Count()) return;
    const List<std::string> missing = MissingSheets([&](const std::string& name) { return listed.contains(name); });
    if (missing.IsEmpty()) return;
    Log::Warning(
        Format("ASSET:DAMAGED_COPY:{0}, EXCEPT:FormatException: {1}", Join(" ", kept), LeftOut(missing).Message()));
    for (const std::string& cachePath : kept) RemoveCopy(cachePath);
}

}

Task RunNested(Task inner, Ref<CancellableSignal> signal, Delegate<void()> afterWait) {
    // The inner task goes on in the frame that brings what it waited for: a frame more at every level of nesting
    // would make the start as long again as its own waits.
    while (inner.Step()) {
        co_await inner.CurrentWait();
        if (CancellableSignal::IsCancelled(signal)) co_return;
        if (afterWait) afterWait();
    }
}

Asset::Bundle::Bundle(std::string channel, const std::string& cacheName)
    : channel(std::move(channel)),
      suffixUri(Format(CSTR_BUNDLE_BASE_URI_FORMAT, this->channel)),
      cachePath(Core::AppStorage::FolderDocument().GetFilename(CSTR_BUNDLE_PATH, cacheName, CSTR_BUNDLE_EXT)) {}

std::string Asset::Bundle::ToString() const {
    return Json::Object({{"channel", channel}, {"suffixUri", suffixUri}, {"cachePath", cachePath}}).ToIndentedString();
}

std::string Asset::Sheet::ToString() const {
    return Json::Object({{"channel", channel},
                         {"name", name},
                         {"version", version},
                         {"versionString", versionString},
                         {"uri", uri},
                         {"hashUri", hashUri}})
        .ToIndentedString();
}

Asset::ClientUpdatedException::ClientUpdatedException(std::string current, std::string minimum)
    : Exception(Format("CUR:{0}, MIN:{1}", current, minimum)),
      curVersion(std::move(current)),
      minVersion(std::move(minimum)) {}

void Asset::OpenSingleton() { ContentsManager::Open(); }

void Asset::CloseSingleton() {
    Stop();
    downloadPathList.Clear();
    MVC::ModelDisposer::CloseAll();
    progress = progressBegin = progressEnd = 0;
    state = State::None;
    stateErrLog.clear();
    updatedExcept.reset();
    ContentsManager::Close();
}

void Asset::Start(bool autoDownload) {
    Stop();
    auto& self = Singleton();
    self.shouldDownload = false;
    self.doDownload = autoDownload;
    self.stateErrLog.clear();
    self.updatedExcept.reset();
    self.signal = MakeRef<CancellableSignal>(nullptr, "ASSET:RUN");
    self.running = Extension::Lumo3D::CoroutineTaskManager::AddTask(self.Run(self.signal));
}

void Asset::Stop() {
    auto& self = Singleton();
    CancellableSignal::Cancel(std::exchange(self.signal, nullptr));
    WWWMultiplexer::Stop();
    Extension::Lumo3D::CoroutineTaskManager::RemoveTask(std::exchange(self.running, nullptr));
}

void Asset::AddDownloadPath(Ref<WWWFile::Path> path) {
    if (!path || path->HasBuiltIn()) return;
    Singleton().downloadPathList.Add(std::move(path));
}

Ref<WWWFile::Handle> Asset::Load(const Ref<WWWFile::Path>& path, WWWFile::ResourceType type,
                                 WWWFile::OnResultCallback callback, bool useProgress, bool useSingleDownload) {
    uint32_t options = useProgress ? WWWFile::OPTION_PROGRESS : 0;
    if (!useSingleDownload) options |= WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE;
    // The path itself goes to the loader, so that a packaged copy is found through it and a cache file that its address
    // shares stays the one file of that address.
    return WWWFile::Load(type, path ? path->Uri() : std::string(), path, options, WWWFile::ORDER::Default,
                         std::move(callback));
}

std::string Asset::ContentBase() {
    return contentBase.empty() ? Core::NetStat::GetManifest().GetCdnBase() : contentBase;
}

void Asset::SetContentBase(std::string base) { contentBase = std::move(base); }

int32_t Asset::GetAssetVersion(const std::string& channel) {
    return Engine::Preferences::GetInt(channel == "common" ? AssetVersionKey : ChannelAssetVersionKey, 0);
}

Task Asset::Run(Ref<CancellableSignal> run) {
    sheets = MakeRef<OrderedMap<std::string, Sheet>>();
    bundles = {Bundle("common", "b.comm"), Bundle(Versions::ChannelString(), "b.ch")};
    bundleVers = {0, 0};
    for (int value = 0; value <= static_cast<int>(State::OpenPostServiceContents); ++value) {
        if (Task step = EnterState(static_cast<State>(value), run)) co_await RunNested(std::move(step), run);
        if (CancellableSignal::IsCancelled(run)) co_return;
    }
    if (progress < progressEnd) {
        const int frames = static_cast<int>(30 + (15 - 30) * progress);
        for (int frame = 0; frame < frames; ++frame) {
            SetSubProgress(static_cast<float>(frame) / static_cast<float>(frames));
            co_await NextFrame();
        }
    }
    // The run ends in the frame of its last step: the title hides the full bar as it moves on.
    SetSubProgress(1);
    if (!CancellableSignal::IsCancelled(run) && state != State::Except) {
        Engine::Preferences::SetInt(AssetVersionKey, bundleVers[0]);
        Engine::Preferences::SetInt(ChannelAssetVersionKey, bundleVers[1]);
        state = State::Done;
    }
    running = nullptr;
}

Task Asset::EnterState(State next, Ref<CancellableSignal> run) {
    state = next;
    Task (Asset::*step)(Ref<CancellableSignal>) = nullptr;
    float end = 0;
    switch (next) {
        case State::OpenVersion: step = &Asset::OnOpenVersion, end = 0.01f; break;
        case State::OpenHashCode: step = &Asset::OnOpenBundle, end = 0.02f; break;
        case State::OpenBundle: step = &Asset::OnOpenSheets, end = 0.23f; break;
        case State::OpenSheets: step = &Asset::OnOpenServiceContents, end = 0.98f; break;
        case State::OpenServiceContents: step = &Asset::OnDownloadPreloadResources, end = 0.99f; break;
        case State::DownloadPreloadResources: step = &Asset::OnOpenPostServiceContents, end = 1; break;
        default: return {};
    }
    progress = progressBegin = progressEnd;
    progressEnd = end;
    return (this->*step)(std::move(run));
}

void Asset::SetSubProgress(float t) {
    const float target = progressBegin + (progressEnd - progressBegin) * std::clamp(t, 0.0f, 1.0f);
    progress = std::max(progress, target);
}

void Asset::SetFailed(const Ref<CancellableSignal>& run, const std::string& letter, const std::string& errLog,
                      const std::string& errLogDetail) {
    state = State::Except;
    stateErrLog = Format("{0}:{1}", letter, errLog);
    stateDetailErrLog = Format("{0}:{1}", letter, errLogDetail);
    // A failed sheet list must be fetched anew, even if its bundle's version stays; so must one whose sheets failed,
    // since it may name versions that the server no longer has.
    if (letter == "B" || letter == "V" || letter == "S") {
        for (const Bundle& bundle : bundles) RemoveCopy(bundle.cachePath);
    }
    CancellableSignal::Cancel(run);
    WWWMultiplexer::Stop();
}

Task Asset::OnOpenVersion(Ref<CancellableSignal> run) {
    const std::string base = ContentBase();
    FileLoads loads;
    for (const Bundle& bundle : bundles) {
        const std::string uri = Format("{0}/{1}.ver?t={2}", base, bundle.suffixUri, Clock::UnixMs());
        loads.Add([&uri](WWWFile::OnResultCallback callback) {
            return WWWFile::LoadFrom_Net(Type::Bytes, uri, ForemostOptions, WWWFile::ORDER::Foremost,
                                         std::move(callback));
        });
    }
    loads.Start(run);
    while (true) {
        for (int index; (index = loads.NextFinished()) >= 0;) {
            const Ref<WWWFile::Handle>& load = loads[index];
            std::optional<int32_t> version;
            if (FileLoads::IsSucceed(load)) version = TryParseNumber<int32_t>(Trim(FileLoads::Bytes(load)));
            if (!version) {
                loads.Cancel();
                if (FileLoads::IsSucceed(load)) {
                    SetFailed(run, "V", "FormatException",
                              Format("URL:{0}, TEXT:{1}", NetworkUri(load), FileLoads::Bytes(load).substr(0, 64)));
                } else {
                    SetFailed(run, "V", FileLoads::Error(load, false), FileLoads::Error(load, true));
                }
                co_return;
            }
            bundleVers[index] = *version;
        }
        SetSubProgress(loads.Progress());
        if (loads.IsAllDone()) co_return;
        co_await NextFrame();
        if (CancellableSignal::IsCancelled(run)) co_return;
    }
}

Task Asset::OnOpenBundle(Ref<CancellableSignal> run) {
    const std::string base = ContentBase();
    SetAsideDamagedLists(bundles, bundleVers);
    FileLoads loads;
    for (int index = 0; index < bundles.Count(); ++index) {
        const Bundle& bundle = bundles[index];
        const std::string uri = Format("{0}/{1}.json?t={2}", base, bundle.suffixUri, Clock::UnixMs());
        const std::string version = ToText(bundleVers[index]);
        loads.Add([&](WWWFile::OnResultCallback callback) {
            return WWWFile::LoadFrom_File_Net(Type::Bytes, uri, bundle.cachePath, version, ListOptions,
                                              WWWFile::ORDER::Foremost, std::move(callback));
        });
    }
    loads.Start(run);
    while (true) {
        for (int index; (index = loads.NextFinished()) >= 0;) {
            const Ref<WWWFile::Handle>& load = loads[index];
            if (!FileLoads::IsSucceed(load)) {
                loads.Cancel();
                SetFailed(run, "B", FileLoads::Error(load, false), FileLoads::Error(load, true));
                co_return;
            }
            const Bundle& bundle = bundles[index];
            const std::string sheetBase = Format(CSTR_SHEET_BASE_URI_FORMAT, base, bundle.channel);
            try {
                const Json list = ParseSheetList(FileLoads::Bytes(load));
                for (const Json::Member& member : list.Members()) {
                    Sheet sheet{.channel = bundle.channel, .name = member.key, .version = member.value.As<int32_t>()};
                    sheet.versionString = ToText(sheet.version);
                    sheet.uri = Format("{0}/{1}/{2}.json", sheetBase, sheet.versionString, sheet.name);
                    sheet.hashUri = Format("{0}/{1}/{2}.hash", sheetBase, sheet.versionString, sheet.name);
                    if (const Sheet* kept = sheets->Find(sheet.name)) {
                        Log::Warning(Format("ASSET:DUPLICATE:SHEET:{0}, ALREADY_CHANNEL:{1}, NEW_CHANNEL:{2}",
                                            sheet.name, kept->channel, sheet.channel));
                        continue;
                    }
                    const std::string name = sheet.name;
                    sheets->Add(name, std::move(sheet));
                }
            } catch (const std::exception& failure) {
                loads.Cancel();
                SetFailed(run, "B", ShortTypeName(typeid(failure)),
                          Format("URL:{0}, {1}", NetworkUri(load), failure.what()));
                co_return;
            }
        }
        SetSubProgress(loads.Progress());
        if (loads.IsAllDone()) break;
        co_await NextFrame();
        if (CancellableSignal::IsCancelled(run)) co_return;
    }
    // Lists that leave out what the game needs would open it on empty stores, with nothing to play.
    const List<std::string> missing = MissingSheets([&](const std::string& name) { return sheets->Find(name); });
    if (!missing.IsEmpty()) {
        const FormatException failure = LeftOut(missing);
        Log::Warning(Format("ASSET:MISSING_SHEETS:{0}", Join(", ", missing)));
        SetFailed(run, "B", ShortTypeName(typeid(failure)), failure.Message());
        co_return;
    }
    // Only lists that have passed together are kept; one that was read from its copy is there already.
    for (int index = 0; index < loads.Count(); ++index) {
        const Ref<WWWFile::Handle>& load = loads[index];
        if (!load->GetData()->EffectiveUri().empty()) WWWFile::Keep(load, NetworkUri(load), FileLoads::Bytes(load));
    }
}

Task Asset::OnOpenSheets(Ref<CancellableSignal> run) {
    const auto handle = MakeRef<SubTaskHandle>(run);
    co_await RunNested(ContentsManager::OpenSheetTask(handle, sheets), run,
                       Delegate<void()>(Ref<Object>(this), [this, handle] { SetSubProgress(handle->Progress()); }));
    if (handle->IsError()) {
        const auto [type, message] = Describe(handle->Except());
        SetFailed(run, "S", type, message);
        co_return;
    }
    sheets->Clear();
    SetSubProgress(1);
}

Task Asset::OnOpenServiceContents(Ref<CancellableSignal> run) { return RunServiceTasks(std::move(run), false); }

Task Asset::OnOpenPostServiceContents(Ref<CancellableSignal> run) { return RunServiceTasks(std::move(run), true); }

Task Asset::RunServiceTasks(Ref<CancellableSignal> run, bool post) {
    const auto handle = MakeRef<SubTaskHandle>(run);
    List<Task> tasks = post ? ContentsManager::OpenPostServiceTasks(handle) : ContentsManager::OpenServiceTasks(handle);
    const float share = tasks.IsEmpty() ? 1 : 1 / static_cast<float>(tasks.Count());
    float done = 0;
    for (Task& task : tasks) {
        handle->Clear();
        co_await RunNested(std::move(task), run, Delegate<void()>(Ref<Object>(this), [this, handle, done, share] {
                               SetSubProgress(done + share * handle->Progress());
                           }));
        if (CancellableSignal::IsCancelled(run)) co_return;
        done += share;
        if (!post) SetSubProgress(done);
        if (handle->IsError()) {
            try {
                std::rethrow_exception(handle->Except());
            } catch (const ClientUpdatedException& outdated) {
                updatedExcept = outdated;
            } catch (...) {
            }
            const auto [type, message] = Describe(handle->Except());
            SetFailed(run, post ? "P" : "C", type, message);
            co_return;
        }
        // A task waits a frame only once the frame's slice is spent; the next one opens in the frame that ended it.
    }
    SetSubProgress(1);
}

Task Asset::OnDownloadPreloadResources(Ref<CancellableSignal> run) {
    if (downloadPathList.IsEmpty()) {
        SetSubProgress(1);
        co_return;
    }
    const int total = downloadPathList.Count();
    const int batchSize = std::max(1, WWWMultiplexer::CDOWN::BufferCount);
    int doneAll = 0;
    std::set<std::string> seen;
    while (!downloadPathList.IsEmpty() && !CancellableSignal::IsCancelled(run)) {
        FileLoads loads;
        int builtIn = 0;
        for (int taken = 0; !downloadPathList.IsEmpty() && taken < batchSize; ++taken) {
            const Ref<WWWFile::Path> path = downloadPathList[0];
            downloadPathList.RemoveAt(0);
            // Files already in place, linked to another path or named twice are dropped uncounted.
            if (path->CheckStatus(&seen) != WWWFile::Path::Status::NotInstalled) continue;
            if (path->HasBuiltIn()) {
                ++builtIn;
                continue;
            }
            loads.Add([&path](WWWFile::OnResultCallback callback) {
                return WWWFile::LoadFrom_File_Net(Type::Bytes, path->Uri(), path->Filename(), path->Version(),
                                                  PreloadOptions, WWWFile::ORDER::Default, std::move(callback));
            });
        }
        std::optional<std::pair<std::string, std::string>> failure;
        co_await NextFrame();
        loads.Start();
        while (true) {
            for (int index; (index = loads.NextFinished()) >= 0;) {
                // The last failure is the one that the run reports.
                if (!FileLoads::IsSucceed(loads[index])) {
                    failure = {FileLoads::Error(loads[index], false), FileLoads::Error(loads[index], true)};
                }
            }
            const int doneCount = loads.FinishedCount() + builtIn;
            SetSubProgress(static_cast<float>(doneAll + doneCount) / static_cast<float>(total));
            if (CancellableSignal::IsCancelled(run)) {
                loads.Cancel();
                WWWMultiplexer::Stop();
                co_return;
            }
            if (failure) {
                loads.Cancel();
                SetFailed(run, "D", failure->first, failure->second);
                co_return;
            }
            if (loads.IsAllDone()) break;
            co_await NextFrame();
        }
        doneAll += loads.FinishedCount() + builtIn;
    }
    downloadPathList.Clear();
}

void Asset::CheckAssetUpdate(Delegate<void(UpdateCheck)> callback) {
    auto& self = Singleton();
    if (self.state != State::Done || self.isAlreadyCheckAssetUpdate) {
        throw InvalidOperationException("ASSET:CHECK_ASSET_UPDATE_EXCEPT:INVALID_LOGIC");
    }
    self.isAlreadyCheckAssetUpdate = true;
    const int32_t generation = Generation();
    auto check = MakeRef<CancellableSignal>([generation] { return Generation() != generation; }, "ASSET:CHECK");
    Extension::Lumo3D::CoroutineTaskManager::AddTask(self.Check(check, generation, std::move(callback)));
}

Task Asset::Check(Ref<CancellableSignal> check, int32_t generation, Delegate<void(UpdateCheck)> callback) {
    co_await OnOpenVersion(check);
    if (Generation() != generation) co_return;
    isAlreadyCheckAssetUpdate = false;
    if (state == State::Except) {
        callback(UpdateCheck::Failed);
        co_return;
    }
    const bool updating = bundleVers[0] != Engine::Preferences::GetInt(AssetVersionKey, 0) ||
                          bundleVers[1] != Engine::Preferences::GetInt(ChannelAssetVersionKey, 0);
    callback(updating ? UpdateCheck::Updating : UpdateCheck::NoUpdate);
}

}
