/*
 * Loads bytes, pictures and asset bundles from the memory cache, a file on disk, the packaged copy
 * or the network, tried in that order, and keeps downloads on disk beside a small file that holds
 * their version. Load joins a cached entry or makes a new handle, and Push gives the handle's
 * first step to one of a few queues, to a coroutine of its own or to the multiplexer. A step that
 * cannot finish leaves the next one in the handle, where RunSteps picks it up. The shared State
 * has no lock, so it belongs to one thread; the version marks being written have their own mutex.
 * Update has to be called regularly, because joined handles hear their result there and the
 * multiplexer is started there.
 */
#include "content/files/www_file.h"

#include <mutex>
#include <unordered_map>

#include "content/files/cdown_multiplexer.h"
#include "content/files/www_decoding.h"
#include "content/files/www_multiplexer.h"
#include "engine/assets/bundle.h"
#include "engine/render/texture.h"
#include "engine/web/web_request.h"
#include "foundation/system/storage_paths.h"
#include "foundation/text/worldwide.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/scoped_value.h"
#include "runtime/text/strings.h"
#include "storage/files/storage.h"

namespace Extension::Lumo3D::Cdn {

using Engine::WebRequest;
using STORAGE::Storage;

namespace {

struct State {
    Ref<WWWFile::Cache> ramCaches;
    // Handles that joined a load begun by another handle. They have no step of their own, and
    // Update tells them when the shared data is done.
    List<Ref<WWWFile::Handle>> waits;
    int taskCount = 4;
    // The task that got the latest handle; Push moves it on by one, round the list.
    int taskIndex = 0;
    List<Ref<WWWFile::Task>> tasks;
    // True from the first queued push until StopTasks. While it is true the number of tasks is
    // fixed, so SetTaskCount throws.
    bool hasTasks = false;
    List<Ref<WWWFile::Handle>> solos;
    int builtInVersion = 1;
    int capacity = 256;
    // Compared with the weights that Data::Size gives, which are bytes. 33554432 is 32 MiB, and a
    // picture of 1024x1024 weighs 4 MiB, so eight of them reach it.
    int memoryCapacity = 33554432;
    WWWFile::ValidChecker onValidChecker;
    // From an address to the filename that first claimed it. Later paths with the same address
    // take over that filename instead of keeping a second copy.
    OrderedMap<std::string, std::string> shareFileMap;
};

// Built at the first call, so other static objects may use it while the program starts.
State& S() {
    static State state;
    return state;
}

/// The version marks on their way to the disk, each with the number of its write: an older write that ends after a
/// newer one leaves the newer's mark here.
struct MarksBehind {
    // Guards both fields below: marks are set by the caller of WriteVersionBehind and erased in
    // the completion callback of the write.
    std::mutex mutex;
    std::unordered_map<std::string, std::pair<std::string, uint64_t>> marks;
    uint64_t writes = 0;
};

// Never destroyed, so a write that ends while the program is shutting down still finds a live
// mutex and map.
MarksBehind& Behind() {
    [[clang::no_destroy]] static MarksBehind behind;
    return behind;
}

// An empty text is shown as a bare null, which tells it apart from a quoted one. Quotes inside the
// text are not escaped, so the output is for logs and not for a parser.
std::string Quoted(const std::string& text) { return text.empty() ? "null" : "\"" + text + "\""; }
std::string Flag(bool value) { return value ? "True" : "False"; }

// Gives a short name for the message. Errors from outside our hierarchy, and a plain Exception,
// give "E"; otherwise the last "Exception" is cut from the type name, so FormatException becomes
// Format.
std::string KindOf(const std::exception& error) {
    const auto* ours = dynamic_cast<const Exception*>(&error);
    if (!ours || typeid(*ours) == typeid(Exception)) return "E";
    std::string name = ours->TypeName();
    if (const size_t at = name.rfind("Exception"); at != name.npos) name.erase(at, 9);
    return name;
}

}

// With the prefix of the base class, a FormatException thrown while a cache file is decoded reads
// "WWWF:Unhandled.Format:ObjByFile".
UnhandledException::UnhandledException(const std::exception& error, const std::string& place)
    : WWWException("Unhandled." + KindOf(error) + ":" + place) {}

// Path

WWWFile::Path::Path(std::string uri, std::string filename, std::string version, bool shareFile)
    // Rows of downloaded sheets name these addresses: only the network may answer for them, never a local file.
    : uri(::CDOWN::Multiplexer::Factory::IsDownloadableUri(uri) ? std::move(uri) : std::string()),
      filename(std::move(filename)),
      version(std::move(version)),
      shareFile(shareFile) {
    // Worked out before sharing may replace the filename below, so the packaged address comes from
    // the name the caller gave.
    if (IsBuiltIn(this->version) && !this->filename.empty()) uriBuiltIn = LumoExtension::ToBuiltInUri(this->filename);
    if (!this->filename.empty() && shareFile && !this->uri.empty()) {
        // The first path with an address registers its filename; each later one is linked to it,
        // even when it names the same file. If a.png is registered for an address, a path asking
        // for b.png there ends up with a.png.
        if (const std::string* shared = S().shareFileMap.Find(this->uri)) {
            this->filename = *shared;
            linked = true;
        } else {
            S().shareFileMap.Add(this->uri, this->filename);
        }
    }
    // Must follow the sharing step, so that the version file belongs to the filename that is
    // really used.
    if (!this->version.empty() && !this->filename.empty()) vfilename = MakeVFilename(this->filename);
}

std::string WWWFile::Path::GetUri(UriType type) const {
    switch (type) {
        case UriType::Network: return uri;
        case UriType::BuiltIn: return uriBuiltIn;
    }
    return {};
}

// In the order in which LoadFromUris tries them: the packaged copy, then the network.
List<std::string> WWWFile::Path::Uris() const {
    List<std::string> uris;
    if (HasBuiltIn()) uris.Add(uriBuiltIn);
    if (HasNetwork()) uris.Add(uri);
    return uris;
}

std::string WWWFile::Path::FileInstalledUri() const {
    if (HasBuiltIn()) return uriBuiltIn;
    return filename.empty() ? std::string() : WebRequest::FileUrl(filename);
}

// A linked path whose file is there is Linked at once and leaves no key in the checker. A linked
// path without its file is NotInstalled when its key is new, so that somebody still downloads it,
// and Linked when the key was seen before.
WWWFile::Path::Status WWWFile::Path::CheckStatus(std::set<std::string>* duplicateChecker) const {
    if (linked && ExistsFile(filename, version, {})) return Status::Linked;
    if (duplicateChecker) {
        // Letter case and the direction of slashes are levelled, so Dir\A.png and dir/a.png under
        // one address count as the same file. The "&" keeps the two parts apart.
        std::string key = ToLower(uri + "&" + filename);
        std::ranges::replace(key, '\\', '/');
        if (!duplicateChecker->insert(key).second) return linked ? Status::Linked : Status::Duplicated;
    }
    return !linked && ExistsFile(filename, version, {}) ? Status::AlreadyExists : Status::NotInstalled;
}

std::string WWWFile::Path::ToString() const {
    return "{\"uri\":" + Quoted(uri) + ", \"hasNetwork\":" + Flag(HasNetwork()) +
           ", \"uriBuiltIn\":" + Quoted(uriBuiltIn) + ", \"hasBuiltIn\":" + Flag(HasBuiltIn()) +
           ", \"filename\":" + Quoted(filename) + ", \"fileInstalledUri\":" + Quoted(FileInstalledUri()) +
           ", \"version\":" + Quoted(version) + ", \"vfilename\":" + Quoted(vfilename) +
           ", \"shareFile\":" + Flag(shareFile) + ", \"linked\":" + Flag(linked) + "}";
}

void WWWFile::Path::ClearShareFiles() { S().shareFileMap.Clear(); }

// Data

bool WWWFile::Data::SetShutdown() {
    // A finished load cannot be shut down. The running steps test this flag after each wait and
    // leave without touching the result, so whoever sets it must also set the failure.
    if (done) return false;
    shutdown = true;
    return true;
}

// True when the content is of a kind that refers to an engine object and the reference is now
// empty. Load uses it to drop such an entry from the memory cache instead of handing it out.
bool WWWFile::Data::Lost() const {
    if (const auto* texture = std::get_if<Ref<Engine::Texture>>(&raw)) return !*texture;
    if (const auto* bundle = std::get_if<Ref<Engine::Bundle>>(&raw)) return !*bundle;
    return false;
}

const std::string& WWWFile::Data::Bytes() const {
    // Gives the returned reference something lasting to point to when the content is not bytes.
    static const std::string none;
    const auto* bytes = std::get_if<std::string>(&raw);
    return bytes ? *bytes : none;
}

Ref<Engine::Texture> WWWFile::Data::Texture() const {
    const auto* texture = std::get_if<Ref<Engine::Texture>>(&raw);
    return texture ? *texture : nullptr;
}

Ref<Engine::Bundle> WWWFile::Data::AssetBundle() const {
    const auto* bundle = std::get_if<Ref<Engine::Bundle>>(&raw);
    return bundle ? *bundle : nullptr;
}

std::optional<std::string> WWWFile::Data::Ascii() const { return Utf8(); }

// Nothing means that the content is not bytes; an empty file gives an empty text instead.
std::optional<std::string> WWWFile::Data::Utf8() const {
    if (!std::holds_alternative<std::string>(raw)) return std::nullopt;
    return Bytes();
}

std::optional<std::string> WWWFile::Data::Utf8WithoutBom() const {
    if (!std::holds_alternative<std::string>(raw)) return std::nullopt;
    // The first three bytes go without being compared to a mark, so call this only for texts known
    // to begin with one. Fewer than three bytes give an empty text.
    return Bytes().size() < 3 ? std::string() : Bytes().substr(3);
}

// Reads pairs with the low byte first: the bytes 41 00 give the unit 0x0041. An odd last byte is
// ignored.
std::optional<std::u16string> WWWFile::Data::Utf16() const {
    if (!std::holds_alternative<std::string>(raw)) return std::nullopt;
    std::u16string text;
    for (size_t at = 0; at + 1 < Bytes().size(); at += 2)
        text += char16_t(uint8_t(Bytes()[at]) | uint8_t(Bytes()[at + 1]) << 8);
    return text;
}

std::optional<std::u16string> WWWFile::Data::Utf16WithoutBom() const {
    auto text = Utf16();
    // Removes the first unit whatever it is; the min keeps an empty text valid.
    if (text) text->erase(0, std::min<size_t>(1, text->size()));
    return text;
}

// A positive bound on the path wins over the default for the type. Both loading steps pass the
// result to the request, so the limit holds for cache files as well as for downloads.
int64_t WWWFile::Data::MaxBytes() const {
    if (path && path->MaxBytes() > 0) return path->MaxBytes();
    switch (type) {
        case ResourceType::Texture: return WWWFile::MaxBytes::Picture;
        case ResourceType::AssetBundle: return WWWFile::MaxBytes::Bundle;
        case ResourceType::Bytes:
        case ResourceType::Ignore: break;
    }
    return WWWFile::MaxBytes::Data;
}

// The weight in the memory cache. A picture counts four bytes for each pixel, so 1024x512 weighs
// 2097152; a bundle counts a flat 1048576 whatever it holds. The product is taken in 64 bits and
// clamped, so a huge picture cannot turn negative.
int32_t WWWFile::Data::Size() const {
    if (const auto* bytes = std::get_if<std::string>(&raw)) return SaturatingCast<int32_t>(bytes->size());
    if (const auto texture = Texture())
        return SaturatingCast<int32_t>(int64_t{texture->Width()} * texture->Height() * 4);
    if (AssetBundle()) return 1048576;
    return 0;
}

void WWWFile::Data::SetComplete(Content content, std::string uri) {
    // A picture read from its cache file (no address), or kept there, is traced back to that file if it cannot be
    // held. A packaged copy has no file to set aside.
    const auto* texture = std::get_if<Ref<Engine::Texture>>(&content);
    if (texture && *texture && path && !path->Filename().empty() &&
        (uri.empty() || (uri != path->UriBuiltIn() && !HasOption(OPTION_NO_SAVE)))) {
        (*texture)->SetOrigin(path->Filename());
    }
    raw = std::move(content);
    done = succeed = true;
    effectiveUri = std::move(uri);
    progress = 1;
    // Errors of earlier attempts are dropped once one succeeds, so a finished load with errors is
    // a failed one.
    excepts.Clear();
}

// The recorded errors stay, so that the callback can still read why the load failed. Progress goes
// to 1 here too: it tells that the load has ended, not that it worked.
void WWWFile::Data::SetFailed() {
    raw = {};
    done = true;
    succeed = false;
    effectiveUri.clear();
    progress = 1;
}

// Records the error and nothing more: the caller decides whether to try the next source or to call
// SetFailed. The place, addresses and filename are stamped here, so the steps only pass the error
// and where it arose.
void WWWFile::Data::PutExcept(WWWException error, std::string at) {
    error.SetAt(std::move(at));
    error.SetUris(path ? path->Uris() : List<std::string>());
    if (path) error.SetFilename(path->Filename());
    excepts.Add(std::move(error));
}

std::optional<WWWException> WWWFile::Data::ExceptAtFirst() const {
    return excepts.IsEmpty() ? std::nullopt : std::optional(excepts[0]);
}

std::optional<WWWException> WWWFile::Data::ExceptAtLast() const {
    return excepts.IsEmpty() ? std::nullopt : std::optional(excepts[excepts.Count() - 1]);
}

std::string WWWFile::Data::ToExceptString(bool detail) const {
    std::string text;
    for (const WWWException& error : excepts) text += error.GetString(detail) + "\n";
    return text;
}

std::optional<std::string> WWWFile::Data::ToExceptStringAtFirst(bool detail) const {
    const auto error = ExceptAtFirst();
    return error ? std::optional(error->GetString(detail)) : std::nullopt;
}

std::optional<std::string> WWWFile::Data::ToExceptStringAtLast(bool detail) const {
    const auto error = ExceptAtLast();
    return error ? std::optional(error->GetString(detail)) : std::nullopt;
}

// Handle

bool WWWFile::Handle::Valid() const {
    return PoolDictionaryAutoObj::Valid() && !markAsCancelled && Value() && !Value()->Shutdown();
}

bool WWWFile::Handle::CanRecycle() const { return !Value() || !Value()->Shutdown(); }

// Works once for each SetWaitForStart: later calls return false, so a load cannot be queued twice.
// It begins at step 0 with the order given to Load.
bool WWWFile::Handle::Start() {
    if (!waitForStart) return false;
    waitForStart = false;
    Push(Ref(this), waitForStartOrder, 0);
    return true;
}

void WWWFile::Handle::SetWaitForStart(ORDER order) {
    waitForStart = true;
    waitForStartOrder = order;
}

void WWWFile::Handle::Cancel() {
    if (!Valid()) {
        // Given back already, by its owner or by a purge of the memory cache, as a soft restart purges it: yet its
        // load may still wait in a loader's queue, and that load keeps this handle. Left alone, the two would keep
        // each other for good, and the load could run on in the next game.
        if (markAsCancelled || !HasTaskAlgorithm()) return;
        // Set before the callback runs, so a second Cancel from inside it returns at once.
        markAsCancelled = true;
        ClearTaskAlgorithm();
        if (Value() && Value()->SetShutdown()) Value()->SetFailed();
        OnResult();
        return;
    }
    markAsCancelled = true;
    // Held here so that the data outlives Dispose, which gives up this handle's share.
    const Ref<Data> data = Value();
    // A finished load keeps its content, and no callback follows from here.
    if (data->Done()) return;
    // The data is shared by the handles that joined through the memory cache. It is failed only
    // when this is the last of them; otherwise the others still wait for the result.
    if (RefCount() <= 1) {
        data->SetShutdown();
        data->SetFailed();
    }
    ClearTaskAlgorithm();
    Dispose();
    OnResult();
}

void WWWFile::Handle::OnResult() {
    // The callback is taken out before it is called, so it runs at most once even if it cancels
    // this handle. The Ref keeps the handle alive during the call.
    if (OnResultCallback call = std::exchange(callback, nullptr)) call(Ref(this));
}

void WWWFile::Handle::SetComplete(Content content, std::string effectiveUri) {
    Value()->SetComplete(std::move(content), std::move(effectiveUri));
    // The entry was made with a weight of 0, since its size was unknown then. The callback comes
    // last, so it sees the finished data and the right weight.
    ModifyWeight(Value()->Size());
    OnResult();
}

void WWWFile::Handle::SetFailed() {
    Value()->SetFailed();
    OnResult();
}

// Step 1 goes straight to the addresses; any other step looks for the file first. False means that
// nothing was started, and Push then fails the handle.
bool WWWFile::Handle::TryLoadStart(int loadStep) {
    ClearTaskAlgorithm();
    return loadStep == 1 ? TryLoadFromUris() : TryLoadFromFile();
}

bool WWWFile::Handle::TryLoadFromFile() {
    const Ref<Data>& data = Value();
    if (data->Shutdown()) return false;
    const Ref<Path>& path = data->GetPath();
    if (path->Filename().empty() || !ExistsFile(path->Filename(), path->Version(), path->VFilename()))
        return TryLoadFromUris();
    if (data->HasOption(OPTION_NO_LOAD)) {
        // The caller only wants the file to be there, and it is. The handle is finished without a
        // step, which Push notices and leaves out of the queues.
        SetComplete({}, {});
        return true;
    }
    taskAlgorithm = LoadFromFile(Ref(this));
    return true;
}

bool WWWFile::Handle::TryLoadFromUris() {
    const Ref<Data>& data = Value();
    if (data->Shutdown()) return false;
    // Once the multiplexer has taken the handle, it must have no step here, or the file would be
    // loaded twice. If it refuses, the handle makes its own request below.
    if (data->HasOption(OPTION_MULTIPLEX) && WWWMultiplexer::Add(Ref(this)) != WWWMultiplexer::AddResult::Failed) {
        taskAlgorithm = {};
        return true;
    }
    taskAlgorithm = LoadFromUris(Ref(this));
    return true;
}

namespace {

/// While a push starts a task, whose first step runs inside the call that loads: no answer is taken there, so that
/// the caller has its handle before it hears the result.
bool isPushing = false;

/// Waits for a request as the load's options say; false when the load was shut down meanwhile.
::Task AwaitRequest(Ref<WWWFile::Data> data, Ref<WebRequest> request) {
    // A file or an address on this machine answers within moments: taken in this frame, the task goes on with the
    // next load in it, for as long as the frame's slice for answers lasts.
    if (data->IsUsingProgress()) {
        // While a push is running the quick wait is skipped, since it could bring the answer
        // before the caller has its handle.
        while (!(isPushing ? request->IsDone() : request->AwaitQuickAnswer())) {
            if (data->Shutdown()) co_return;
            // Kept below 1 because only SetComplete and SetFailed set the full value. A request
            // that is half done shows 0.495.
            data->SetProgress(request->Progress() * 0.99f);
            co_await NextFrame();
        }
    } else {
        if (!isPushing) request->AwaitQuickAnswer();
        co_await request;
    }
    if (!data->Shutdown()) data->SetProgress(0.99f);
}

}

::Task WWWFile::Handle::LoadFromFile([[maybe_unused]] Ref<Handle> self) {
    const Ref<Data> data = Value();
    const std::string uri = WebRequest::FileUrl(data->Filename());
    data->SetProgress(0);
    Ref<WebRequest> request;
    try {
        request = WebRequest::Download(uri, static_cast<size_t>(data->MaxBytes()));
    } catch (const std::exception& error) {
        data->PutExcept(UnhandledException(error, "WWWByFile"), uri);
    }
    if (request) {
        co_await AwaitRequest(data, request);
        // Cancel has already set the failure and told the callback, so leaving silently is right
        // here and after each later wait.
        if (data->Shutdown()) co_return;
        if (!request->Error().empty()) {
            data->PutExcept(WWWException(request->Error()), uri);
        } else {
            const auto decoding = MakeRef<WWWDecoding>(data->GetResourceType(), request->Body(), data->Filename(),
                                                   data->GetPath()->ShownSide());
            // Pictures are decoded on a worker, and this waits without holding up the frame. Take
            // may be called only once it is done.
            co_await Ref<Waitable>(decoding);
            if (data->Shutdown()) co_return;
            try {
                SetComplete(decoding->Take(), {});
                co_return;
            } catch (const std::exception& error) {
                // A damaged cache file: the network replaces it.
                data->PutExcept(UnhandledException(error, "ObjByFile"), uri);
            }
        }
    }
    // Each failure above ends here with its error recorded. The new step is left in the handle for
    // RunSteps, or the multiplexer takes over; only a load that was shut down gives false.
    if (!TryLoadFromUris()) SetFailed();
}

::Task WWWFile::Handle::LoadFromUris(Ref<Handle> self) {
    const Ref<Data> data = Value();
    const Ref<Path> path = data->GetPath();
    struct Attempt {
        std::string uri;
        bool checkValid;
        bool write;
    };
    // The packaged copy comes first and is neither checked nor written. With both sources the list
    // is {packaged, false, false}, {network, true, true}, the last being false under
    // OPTION_NO_SAVE. With no source the loop is skipped and the load fails.
    List<Attempt> attempts;
    if (path->HasBuiltIn()) attempts.Add({path->UriBuiltIn(), false, false});
    if (path->HasNetwork()) attempts.Add({path->Uri(), true, !data->HasOption(OPTION_NO_SAVE)});
    for (const Attempt& attempt : attempts) {
        data->SetProgress(0);
        Ref<WebRequest> request;
        try {
            request = WebRequest::Download(attempt.uri, static_cast<size_t>(data->MaxBytes()));
        } catch (const std::exception& error) {
            data->PutExcept(UnhandledException(error, "WWWByUri"), attempt.uri);
            continue;
        }
        co_await AwaitRequest(data, request);
        if (data->Shutdown()) co_return;
        if (!request->Error().empty()) {
            data->PutExcept(WWWException(request->Error()), attempt.uri);
            continue;
        }
        try {
            // Runs before decoding and writing, so a refused response never reaches the decoder or
            // the disk.
            if (attempt.checkValid && OnValidChecker() && !OnValidChecker()(attempt.uri, request)) {
                data->PutExcept(InvalidException(), attempt.uri);
                continue;
            }
        } catch (const std::exception& error) {
            data->PutExcept(UnhandledException(error, "CheckValid"), attempt.uri);
            continue;
        }
        Content content;
        // Decoded before it is kept: a body that is not what was asked for moves on to the next
        // source and never replaces a good file.
        if (!data->HasOption(OPTION_NO_LOAD)) {
            const auto decoding = MakeRef<WWWDecoding>(data->GetResourceType(), request->Body(), attempt.uri,
                                                            path->ShownSide());
            co_await Ref<Waitable>(decoding);
            if (data->Shutdown()) co_return;
            try {
                content = decoding->Take();
            } catch (const std::exception& error) {
                data->PutExcept(UnhandledException(error, "ObjByUri"), attempt.uri);
                continue;
            }
        }
        if (!path->Filename().empty() && attempt.write) {
            // The result is not used here. For a load that delivers content a failed write is no
            // failure, since the content is already in hand.
            Keep(self, attempt.uri, request->Body());
            co_await NextFrame();
            if (data->Shutdown()) co_return;
        }
        // Gives back the downloaded body before the callback runs.
        request = nullptr;
        // Set only under OPTION_NO_LOAD, where the file is all the caller wanted, so a failed
        // write counts as a failed attempt. It is cleared so that the next attempt starts afresh.
        if (setWriteError) {
            ClearWriteError();
            continue;
        }
        SetComplete(std::move(content), attempt.uri);
        co_return;
    }
    SetFailed();
}

// Task

WWWFile::Task::Task(int index) : index(index) {
    // Observed, not owned: the signal belongs to the task.
    signal = MakeRef<CancellableSignal>(CancellableSignal::BooleanFunction([self = ::Handle<Task>(this), index] {
        // Cancelled as soon as this task no longer holds its slot in the list. StopTasks empties
        // the list, and that alone stops a running task at its next test.
        return !self || S().tasks.Count() <= index || S().tasks[index] != Ref<Task>(self);
    }));
}

// Pop takes from the end. Ordinary handles enter at the front and so leave in order of arrival; a
// foremost one goes to the end and is next. Pushing A, B and then a foremost C gives [B, A, C],
// which runs C, A, B.
void WWWFile::Task::Push(Ref<Handle> handle, ORDER order) {
    if (order == ORDER::Foremost) {
        list.Add(std::move(handle));
    } else {
        list.Insert(0, std::move(handle));
    }
}

Ref<WWWFile::Handle> WWWFile::Task::Pop() {
    if (list.IsEmpty()) return nullptr;
    return list.RemoveAt(list.Count() - 1);
}

void WWWFile::Task::Destroy() {
    // Both the queue and the working handle are moved out before Cancel, because its callbacks may
    // start new loads or look at this task.
    List<Ref<Handle>> queued = std::exchange(list, {});
    for (const Ref<Handle>& handle : queued) handle->Cancel();
    if (const Ref<Handle> working = std::exchange(doWork, nullptr)) working->Cancel();
    CancellableSignal::Cancel(signal);
    state = CoroutineTaskManager::STATE::Sleep;
}

namespace {

/// Steps one handle's steps to their end; false when the signal stopped it.
::Task RunSteps(Ref<WWWFile::Handle> handle, Ref<CancellableSignal> signal) {
    ::Task step = handle->TakeTaskAlgorithm();
    while (step) {
        try {
            // Stepped by hand rather than awaited as a whole, so that the signal is tested after
            // each wait and an error ends this handle only, not the whole queue.
            while (step.Step()) {
                co_await step.CurrentWait();
                if (CancellableSignal::IsCancelled(signal)) {
                    handle->Cancel();
                    co_return;
                }
            }
        } catch (const std::exception& error) {
            Log::Warning("WWWFILE:STEP_EXCEPT:" + Describe(error));
            handle->PutExcept(UnhandledException(error, "WWWByUri"), {});
            handle->SetFailed();
            co_return;
        }
        // A step may have left a successor, as LoadFromFile does when its file is missing or
        // broken.
        step = handle->TakeTaskAlgorithm();
    }
}

}

::Task WWWFile::Task::Run() {
    if (CancellableSignal::IsCancelled(signal)) co_return;
    state = CoroutineTaskManager::STATE::Run;
    while (!CancellableSignal::IsCancelled(signal)) {
        // An idle task ends its coroutine, and Push starts a new one when it finds the state at
        // Sleep.
        if (list.IsEmpty()) {
            state = CoroutineTaskManager::STATE::Sleep;
            co_return;
        }
        // Kept in a member during the wait so that Destroy can cancel it and GetLoadWaitCount can
        // count it.
        doWork = Pop();
        co_await RunSteps(doWork, signal);
        doWork = nullptr;
    }
}

::Task WWWFile::RunSolo(Ref<Handle> handle) { co_await RunSteps(handle, nullptr); }

// Loading

void WWWFile::Push(const Ref<Handle>& handle, ORDER order, int loadStep) {
    State& s = S();
    if (!handle->TryLoadStart(loadStep)) {
        handle->PutExcept(BadLogicException("EmptyAlgorithm"), {});
        handle->SetFailed();
        return;
    }
    // Finished already, or taken by the multiplexer: there is nothing to queue.
    if (!handle->HasTaskAlgorithm()) return;
    // AddTask may run the first step inside this call. The flag stays up until the function
    // returns, on each way out.
    const ScopedValue pushing(isPushing, true);
    // A solo load runs beside the queues and waits for nobody. The list keeps it within reach of
    // StopTasks.
    if (order == ORDER::Solo) {
        s.solos.Add(handle);
        CoroutineTaskManager::AddTask(RunSolo(handle));
        return;
    }
    // The tasks are made at the first queued load, so the count can still be set before it.
    // Handles are then dealt out in turn: with four tasks they go to 0, 1, 2, 3 and 0 again,
    // however long each queue is.
    if (!s.hasTasks) {
        s.tasks.Clear();
        for (int index = 0; index < s.taskCount; ++index) s.tasks.Add(MakeRef<Task>(index));
        s.hasTasks = true;
        s.taskIndex = 0;
    } else {
        s.taskIndex = (s.taskIndex + 1) % s.tasks.Count();
    }
    const Ref<Task> task = s.tasks[s.taskIndex];
    task->Push(handle, order);
    if (task->state == CoroutineTaskManager::STATE::Sleep) {
        // Wait marks a coroutine that is added but has not run yet, so a second push in between
        // does not add another for the same queue.
        task->state = CoroutineTaskManager::STATE::Wait;
        CoroutineTaskManager::AddTask(task->Run());
    }
}

// An empty key keeps the load out of the memory cache. With a key, a load already cached or under
// way is joined, and the type, path, options and order given here are then ignored.
Ref<WWWFile::Handle> WWWFile::Load(ResourceType type, const std::string& key, Ref<Path> path, uint32_t options,
                                   ORDER order, OnResultCallback callback) {
    State& s = S();
    Ref<Handle> handle;
    if (!key.empty()) {
        if (s.ramCaches) {
            // A failed load is not the file, and neither is a texture unloaded since: a new load tries again instead of
            // hearing the old failure.
            const auto entry = s.ramCaches->Find(key);
            if (entry && entry->Value()->Done() && (!entry->Value()->Succeed() || entry->Value()->Lost()))
                s.ramCaches->Remove(key);
        }
        // The callback is passed as a copy, since it is still needed below when there is nothing
        // to join.
        if (auto joined = LoadFrom_Ram(key, callback)) return joined;
        // The limits are read only here, when the cache is made.
        if (!s.ramCaches) s.ramCaches = MakeRef<Cache>(s.capacity, s.memoryCapacity);
        handle = MakeRef<Handle>(key, MakeRef<Data>(type, options, path), 0, s.ramCaches);
    } else {
        handle = MakeRef<Handle>(std::string(), MakeRef<Data>(type, options, path), 0);
    }
    // Must come before Push, which can finish or fail the handle at once and would then find no
    // callback.
    handle->SetCallback(std::move(callback));
    if (HasOption(options, OPTION_WAIT_FOR_START)) {
        handle->SetWaitForStart(order);
    } else {
        Push(handle, order, 0);
    }
    return handle;
}

// Null when there is no such entry; nothing is loaded then. An entry that is still loading is
// joined as well, and its handle waits for Update.
Ref<WWWFile::Handle> WWWFile::LoadFrom_Ram(const std::string& key, OnResultCallback callback) {
    State& s = S();
    if (key.empty() || !s.ramCaches) return nullptr;
    const auto entry = s.ramCaches->Commit(key);
    if (!entry) return nullptr;
    auto handle = MakeRef<Handle>(entry, s.ramCaches);
    handle->SetCallback(std::move(callback));
    if (entry->Value()->Done()) {
        handle->SetAlreadyDone();
    } else {
        handle->SetWaitForAnother();
        s.waits.Add(handle);
    }
    return handle;
}

// Without a filename there is no cache file, so the body is not written and each call downloads
// again.
Ref<WWWFile::Handle> WWWFile::LoadFrom_Net(ResourceType type, const std::string& uri, uint32_t options, ORDER order,
                                           OnResultCallback callback) {
    return Load(type, {}, MakeRef<Path>(uri, "", "", false), options, order, std::move(callback));
}

// Has no network address, so a missing or damaged file can only be replaced by the packaged copy,
// if the version allows one.
Ref<WWWFile::Handle> WWWFile::LoadFrom_File(ResourceType type, const std::string& filename, const std::string& version,
                                            uint32_t options, ORDER order, OnResultCallback callback) {
    return Load(type, {}, MakeRef<Path>("", filename, version, false), options, order, std::move(callback));
}

Ref<WWWFile::Handle> WWWFile::LoadFrom_File_Net(ResourceType type, const std::string& uri, const std::string& filename,
                                                const std::string& version, uint32_t options, ORDER order,
                                                OnResultCallback callback) {
    return Load(type, {}, MakeRef<Path>(uri, filename, version, !HasOption(options, OPTION_NO_SHARE_FILE)), options,
                order, std::move(callback));
}

// The address is also the key, so two loads of one address share a single download and its
// content.
Ref<WWWFile::Handle> WWWFile::LoadFrom_Ram_Net(ResourceType type, const std::string& uri, uint32_t options, ORDER order,
                                               OnResultCallback callback) {
    return Load(type, uri, MakeRef<Path>(uri, "", "", false), options, order, std::move(callback));
}

Ref<WWWFile::Handle> WWWFile::LoadFrom_Ram_File(ResourceType type, const std::string& key, const std::string& filename,
                                                const std::string& version, uint32_t options, ORDER order,
                                                OnResultCallback callback) {
    return Load(type, key, MakeRef<Path>("", filename, version, false), options, order, std::move(callback));
}

// Keyed by the address alone: a second load of it with another filename or version joins the first
// while that entry lives.
Ref<WWWFile::Handle> WWWFile::LoadFrom_Ram_File_Net(ResourceType type, const std::string& uri,
                                                    const std::string& filename, const std::string& version,
                                                    uint32_t options, ORDER order, OnResultCallback callback) {
    return Load(type, uri, MakeRef<Path>(uri, filename, version, !HasOption(options, OPTION_NO_SHARE_FILE)), options,
                order, std::move(callback));
}

void WWWFile::Update() {
    State& s = S();
    // Goes over a copy, because a callback may start or cancel loads and so change the list.
    // Cancelled handles are dropped without a call here.
    for (const Ref<Handle>& handle : List<Ref<Handle>>(s.waits)) {
        if (!handle->Valid()) {
            s.waits.Remove(handle);
        } else if (handle->GetData()->Done()) {
            // Removed before the callback, so an Update run from inside it cannot find the handle
            // again.
            s.waits.Remove(handle);
            handle->OnResult();
        }
    }
    s.solos.RemoveAll([](const Ref<Handle>& handle) { return !handle->GetData() || handle->GetData()->Done(); });
    if (s.ramCaches) s.ramCaches->ClearGarbages();
    if (WWWMultiplexer::IsOpened() && WWWMultiplexer::CanStart()) WWWMultiplexer::Start();
}

// Files

bool WWWFile::Exists(const Path& path) {
    return !path.Filename().empty() && ExistsFile(path.Filename(), path.Version(), path.VFilename());
}

// With no version the file alone is enough. Otherwise the text of its version file must match
// exactly, and a missing version file counts as a mismatch. An empty vfilename is worked out from
// the filename.
bool WWWFile::ExistsFile(const std::string& filename, const std::string& version, const std::string& vfilename) {
    if (filename.empty() || !Storage::ExistsFile(filename)) return false;
    return version.empty() || ExistsVersion(vfilename.empty() ? MakeVFilename(filename) : vfilename, version);
}

bool WWWFile::ExistsVersion(const std::string& vfilename, const std::string& version) {
    const auto text = ReadVersion(vfilename);
    return text && *text == version;
}

// A mark still on its way to the disk wins over the one stored there, so a file counts as current
// from the moment its mark is written behind.
std::optional<std::string> WWWFile::ReadVersion(const std::string& vfilename) {
    if (vfilename.empty()) return std::nullopt;
    {
        MarksBehind& behind = Behind();
        const std::scoped_lock lock(behind.mutex);
        if (const auto found = behind.marks.find(vfilename); found != behind.marks.end()) return found->second.first;
    }
    if (!Storage::ExistsFile(vfilename)) return std::nullopt;
    std::string text;
    if (Storage::ReadTextFile(vfilename, text) < STORAGE::StorageCodes::OK) return std::nullopt;
    return text;
}

void WWWFile::WriteVersionBehind(const std::string& vfilename, const std::string& version) {
    MarksBehind& behind = Behind();
    uint64_t write;
    {
        const std::scoped_lock lock(behind.mutex);
        write = ++behind.writes;
        // Entered before the write starts, so its completion finds the entry however soon it
        // comes. The lock is already released when the write begins, as the completion takes it
        // too.
        behind.marks[vfilename] = {version, write};
    }
    Storage::WriteTextFileAsync(vfilename, version, [vfilename, write](int32_t code) {
        if (code < 0) Log::Warning("WWWMUX:WRITE_VERSION_FAILED:" + std::to_string(code));
        MarksBehind& behind = Behind();
        const std::scoped_lock lock(behind.mutex);
        const auto found = behind.marks.find(vfilename);
        // Suppose write 1 and then write 2 go to the same file. When 1 ends, the entry holds 2 and
        // stays; when 2 ends, it is erased and readers go back to the disk. A failed write is
        // erased in the same way.
        if (found != behind.marks.end() && found->second.second == write) behind.marks.erase(found);
    });
}

std::string WWWFile::MakeVFilename(const std::string& filename) {
    std::string name = filename;
    if (const size_t scheme = name.find("://"); scheme != name.npos) {
        name.erase(0, scheme + 3);
        if (name.starts_with("/") && name.find(":/") != name.npos && name.find(":/") < 10) name.erase(0, 1);
    }
    return name + std::string(verExt);
}

void WWWFile::RemoveFile(const std::string& filename, const std::string& vfilename) {
    if (filename.empty()) return;
    Storage::DeleteFile(filename);
    Storage::DeleteFile(vfilename.empty() ? MakeVFilename(filename) : vfilename);
}

bool WWWFile::IsBuiltIn(const std::string& version) {
    if (!version.starts_with(BuiltInVersionPrefix)) return false;
    try {
        // The version in the package covers equal and lower numbers: with 3 built in, 2 and 3 are
        // packaged and 4 has to come from elsewhere. A number that cannot be read is logged and
        // counts as not packaged.
        return S().builtInVersion >= Worldwide::ParseInt32(version.substr(BuiltInVersionPrefix.size()));
    } catch (const std::exception& error) {
        Log::Warning(Describe(error));
        Log::Warning("WWWFILE_INVALID_BUILTIN_VERSION:" + version);
        return false;
    }
}

namespace {

// Writes to the backup name first and renames at the end, so the destination never holds half a
// file. Each step that fails records its name and result code and stops the rest.
bool Write(const Ref<WWWFile::Handle>& handle, const std::string& uri, const std::string& filenameBak,
           const std::string& filenameDest, const std::function<int32_t()>& writer) {
    const auto fail = [&](const std::string& what, int32_t code, const std::string& at) {
        handle->PutExcept(StorageException(what + ":" + std::to_string(code)), at);
        // Only a load that delivers no content fails by its write; the others still have their
        // content to give.
        if (handle->HasOption(WWWFile::OPTION_NO_LOAD)) handle->SetWriteError();
        return false;
    };
    (void)uri;
    if (Storage::ExistsFile(filenameBak)) {
        if (const int32_t result = Storage::DeleteFile(filenameBak); result < STORAGE::StorageCodes::OK)
            return fail("DeleteBack", result, filenameBak);
    }
    if (const int32_t result = writer(); result < STORAGE::StorageCodes::OK)
        return fail("WriteBack", result, filenameBak);
    // A load stopped meanwhile leaves the old destination alone. The backup stays behind, and the
    // next write to this file deletes it first.
    if (handle->GetData()->Shutdown()) return false;
    if (Storage::ExistsFile(filenameDest)) {
        if (const int32_t result = Storage::DeleteFile(filenameDest); result < STORAGE::StorageCodes::OK)
            return fail("DeleteDest", result, filenameDest);
    }
    if (const int32_t result = Storage::MoveFile(filenameBak, filenameDest); result < STORAGE::StorageCodes::OK)
        return fail("Rename", result, filenameDest);
    return true;
}

}

bool WWWFile::WriteBytes(const Ref<Handle>& handle, const std::string& uri, const std::string& filenameBak,
                         const std::string& filenameDest, std::string content) {
    return Write(handle, uri, filenameBak, filenameDest,
                 [&] { return Storage::WriteBinaryFile(filenameBak, std::move(content)); });
}

bool WWWFile::WriteString(const Ref<Handle>& handle, const std::string& uri, const std::string& filenameBak,
                          const std::string& filenameDest, std::string content) {
    return Write(handle, uri, filenameBak, filenameDest,
                 [&] { return Storage::WriteTextFile(filenameBak, std::move(content)); });
}

// True when the file and, if the path has a version, its mark are both written. For a.png the
// order is a.png.bak, a.png, then the same two steps for the version file.
bool WWWFile::Keep(const Ref<Handle>& handle, const std::string& uri, std::string content) {
    const Path& path = *handle->GetData()->GetPath();
    if (path.Filename().empty()) return false;
    // The mark follows the file, so that a file cut short never passes for the version it claims.
    if (!WriteBytes(handle, uri, path.Filename() + ".bak", path.Filename(), std::move(content))) return false;
    return path.Version().empty() ||
           WriteString(handle, uri, path.VFilename() + ".bak", path.VFilename(), path.Version());
}

// The sides are tested before the product, so the multiplication sees only bounded numbers and a
// made-up size in a header cannot overflow it.
bool WWWFile::IsShownSize(int64_t width, int64_t height) {
    return Engine::Texture::IsReadableSize(width, height) && width <= MaxPicture::Side && height <= MaxPicture::Side &&
           width * height <= MaxPicture::Pixels;
}

// The body may be of any origin, so a picture is judged by the size in its header before its
// pixels take up memory. A picture whose size cannot be read there is still tried, and fails as no
// picture if nothing comes out.
WWWFile::Content WWWFile::Decode(ResourceType type, std::string bytes, const std::string& name, int shownSide) {
    switch (type) {
        case ResourceType::Bytes: return bytes;
        case ResourceType::Texture: {
            // Told apart from a broken file: a network that sends a picture no screen of ours can hold is worth a line.
            if (const auto size = Engine::Texture::DeclaredSize(bytes); size && !IsShownSize(size->first, size->second)) {
                const std::string refused =
                    Format("WWWFILE:PICTURE_TOO_LARGE:{0}x{1}:{2}", size->first, size->second, name);
                Log::Warning(refused);
                throw FormatException(refused);
            }
            if (auto pixels = Engine::Texture::DecodePixels(bytes); !pixels.IsEmpty()) {
                return Engine::Texture::FromPixels(Engine::Texture::ScaledToFit(std::move(pixels), shownSide));
            }
            throw FormatException("WWWFILE:NOT_A_PICTURE:" + name);
        }
        case ResourceType::AssetBundle: return Engine::Bundle::FromMemory(bytes, name);
        case ResourceType::Ignore: return {};
    }
    return {};
}

// The memory cache and the tasks

int WWWFile::GetRamCacheRefCount(const std::string& uriOrFilename) {
    // -1 tells that there is no cache at all.
    return S().ramCaches ? S().ramCaches->GetReferenceCount(uriOrFilename) : -1;
}

bool WWWFile::RemoveRamCache(const std::string& uriOrFilename) {
    return S().ramCaches && S().ramCaches->Remove(uriOrFilename);
}

// The next load with a key makes a new cache, with the limits that hold by then.
void WWWFile::RemoveRamCacheAll() {
    if (S().ramCaches) S().ramCaches->Purge();
    S().ramCaches = nullptr;
}

void WWWFile::RemoveUnusedRamCacheAll() {
    if (S().ramCaches) S().ramCaches->RemoveUnusedAll();
}

bool WWWFile::IsRamCacheOpened() { return bool(S().ramCaches); }

// Counts what the cached pictures hold in memory right now, not their weights. Pictures loaded
// without a key are not in the cache and so not counted.
int64_t WWWFile::PictureBytes() {
    if (!S().ramCaches) return 0;
    int64_t total = 0;
    for (const Ref<Cache::RefData>& entry : S().ramCaches->Entries()) {
        if (const Ref<Engine::Texture> texture = entry->Value()->Texture()) {
            total += static_cast<int64_t>(texture->Bytes().size());
        }
    }
    return total;
}

int WWWFile::TaskCount() { return S().taskCount; }

void WWWFile::SetTaskCount(int value) {
    // The queues are dealt out by index over a fixed list, so the count may change only before the
    // first queued load or after StopTasks.
    if (S().hasTasks) throw BadLogicException("AlreadyInitTask");
    // At least one task, because Push divides by their number.
    S().taskCount = std::max(value, 1);
}

const List<Ref<WWWFile::Task>>& WWWFile::Tasks() { return S().tasks; }
const List<Ref<WWWFile::Handle>>& WWWFile::Solos() { return S().solos; }

// Solo loads, queued handles and those being worked on. Joined handles are left out, and so are
// loads that the multiplexer took.
int WWWFile::GetLoadWaitCount() {
    int count = S().solos.Count();
    for (const Ref<Task>& task : S().tasks) count += task->Count() + (task->DoWork() ? 1 : 0);
    return count;
}

void WWWFile::StopTasks() {
    State& s = S();
    // The lists are emptied before anything is cancelled: this trips the signals of running tasks,
    // and a load started by a callback gets new tasks instead of joining the old ones.
    List<Ref<Task>> tasks = std::exchange(s.tasks, {});
    s.hasTasks = false;
    for (const Ref<Task>& task : tasks) task->Destroy();
    for (const Ref<Handle>& handle : std::exchange(s.solos, {})) handle->Cancel();
    for (const Ref<Handle>& handle : std::exchange(s.waits, {})) handle->Cancel();
}

// Loads stop first, so that none of them still works on an entry when the cache is purged. The
// limits, the task count, the packaged version and the response check keep their values.
void WWWFile::Terminate() {
    StopTasks();
    RemoveRamCacheAll();
    Path::ClearShareFiles();
}

int WWWFile::BuiltInVersion() { return S().builtInVersion; }
void WWWFile::SetBuiltInVersion(int value) { S().builtInVersion = value; }
int WWWFile::Capacity() { return S().capacity; }
// Takes effect when the next cache is made; one that is already open keeps its limit. The same
// holds for the memory limit.
void WWWFile::SetCapacity(int value) { S().capacity = value; }
int WWWFile::MemoryCapacity() { return S().memoryCapacity; }
void WWWFile::SetMemoryCapacity(int value) { S().memoryCapacity = value; }
const WWWFile::ValidChecker& WWWFile::OnValidChecker() { return S().onValidChecker; }
// Asked about network responses only; with none set, each response without an error is accepted.
void WWWFile::SetOnValidChecker(ValidChecker value) { S().onValidChecker = std::move(value); }

}
