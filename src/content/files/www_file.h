#pragma once

#include <optional>
#include <set>
#include <string>
#include <variant>

#include "content/files/www_exception.h"
#include "foundation/cancellable_signal.h"
#include "foundation/collections/pool_dictionary_auto_obj.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/delegate.h"
#include "runtime/task.h"

namespace Engine {
class Bundle;
class Texture;
class WebRequest;
}

namespace Extension::Lumo3D::Cdn {

/// Brings every file of the content network, packaged copy and local cache file to the game. A load looks in the
/// memory cache, then in the cache file (only when its version mark holds the wanted version), then in the packaged
/// copy, then on the network; a download goes to a temporary first, then into place, then gets its version mark. All of
/// it runs on the main thread, in tasks stepped once per frame.
class WWWFile {
public:
    class Data;
    class Handle;
    class Task;

    enum class ResourceType { Ignore = -1, Bytes = 0, Texture = 1, AssetBundle = 2 };
    enum class ORDER { Default = 0, Foremost = 1, Solo = 2 };

    /// A shared cache file is named after the first path of its address, until ClearShareFiles.
    static constexpr uint32_t OPTION_NO_SHARE_FILE = 1;
    /// A download is not written to the cache file.
    static constexpr uint32_t OPTION_NO_SAVE = 2;
    /// Nothing is decoded: a valid cache file completes at once with no content, and a download is only written, so
    /// that a failed write fails the attempt.
    static constexpr uint32_t OPTION_NO_LOAD = 4;
    /// The request is polled each frame and its progress reported.
    static constexpr uint32_t OPTION_PROGRESS = 32;
    /// No step reads it.
    static constexpr uint32_t OPTION_GET_FILE_SIZE = 64;
    /// Queued only by Handle::Start.
    static constexpr uint32_t OPTION_WAIT_FOR_START = 128;
    /// The download goes through the multiplexed downloader.
    static constexpr uint32_t OPTION_MULTIPLEX = 4096;
    /// With OPTION_MULTIPLEX: a multiplexed failure other than a time-out or a cancel tries the web request.
    static constexpr uint32_t OPTION_MULTIPLEX_SAFE = 8192;

    /// The most bytes that a file of each kind may bring, far above any honest one and far below what a phone can hold
    /// at once: a larger body fails its load alone. A load's kind follows what it decodes, unless its path names one.
    struct MaxBytes {
        /// Sheets, lists, versions, hashes, charts and the rest.
        static constexpr int64_t Data = int64_t{16} << 20;
        static constexpr int64_t Picture = int64_t{32} << 20;
        /// Songs and videos.
        static constexpr int64_t Sound = int64_t{64} << 20;
        static constexpr int64_t Bundle = int64_t{64} << 20;
    };

    /// The largest picture that a download may hold. No screen shows one larger than the design screen (1080 by
    /// 1920), and each picture costs its pixels twice, in memory and on the GPU: a larger one only costs memory that a
    /// phone lacks, so it is refused as a picture that does not decode is.
    struct MaxPicture {
        static constexpr int64_t Side = 2048;
        static constexpr int64_t Pixels = int64_t{2048} * 1024;
    };
    /// Whether a downloaded picture may be that large; within Engine::Texture::IsReadableSize.
    static bool IsShownSize(int64_t width, int64_t height);

    static constexpr std::string_view BuiltInVersionPrefix = "b=";
    static constexpr std::string_view verExt = ".ver";

    using Content = std::variant<std::monostate, std::string, Ref<Engine::Texture>, Ref<Engine::Bundle>>;
    using OnResultCallback = Delegate<void(Ref<Handle>)>;
    /// Takes the address and the finished request; true accepts the response.
    using ValidChecker = Delegate<bool(std::string, Ref<Engine::WebRequest>)>;

    /// Where a file comes from and where it is kept. The network address must be http or https; a path with any other
    /// address has none.
    class Path : public Object {
    public:
        enum class UriType { Network = 0, BuiltIn = 1 };
        enum class Status { NotInstalled = 0, Linked = 1, Duplicated = 2, AlreadyExists = 3 };

        Path(std::string uri, std::string filename, std::string version, bool shareFile);

        const std::string& Uri() const { return uri; }
        const std::string& UriBuiltIn() const { return uriBuiltIn; }
        const std::string& Filename() const { return filename; }
        const std::string& Version() const { return version; }
        const std::string& VFilename() const { return vfilename; }
        bool ShareFile() const { return shareFile; }
        bool Linked() const { return linked; }
        /// 0 lets the load's kind decide (MaxBytes).
        int64_t MaxBytes() const { return maxBytes; }
        void SetMaxBytes(int64_t value) { maxBytes = value; }
        /// The longest side that the game shows this picture at: a picture decoded larger is scaled down to it, so that
        /// what it holds in memory is bounded by what is shown. 0 bounds it by MaxPicture alone.
        int ShownSide() const { return shownSide; }
        void SetShownSide(int value) { shownSide = value; }
        bool HasNetwork() const { return !uri.empty(); }
        bool HasBuiltIn() const { return !uriBuiltIn.empty(); }
        /// Empty for an unknown kind.
        std::string GetUri(UriType type) const;
        /// The packaged address when there is one, then the network address.
        List<std::string> Uris() const;
        /// The packaged address, else the file address of the cache file.
        std::string FileInstalledUri() const;
        /// `duplicateChecker` gathers "address&filename" of the paths seen so far.
        Status CheckStatus(std::set<std::string>* duplicateChecker) const;
        std::string ToString() const override;

        static void ClearShareFiles();

    private:
        std::string uri;
        std::string uriBuiltIn;
        std::string filename;
        std::string version;
        std::string vfilename;
        bool shareFile;
        bool linked = false;
        int64_t maxBytes = 0;
        int shownSide = 0;
    };

    /// One load, shared by every handle of its key.
    class Data : public Object {
    public:
        Data(ResourceType type, uint32_t options, Ref<Path> path) : type(type), options(options), path(std::move(path)) {}

        ResourceType GetResourceType() const { return type; }
        bool Done() const { return done; }
        bool Succeed() const { return succeed; }
        bool Shutdown() const { return shutdown; }
        /// False when already done; otherwise every step stops at its next check.
        bool SetShutdown();
        float Progress() const { return progress; }
        void SetProgress(float value) { progress = value; }

        const Content& Raw() const { return raw; }
        bool Loaded() const { return !std::holds_alternative<std::monostate>(raw); }
        /// Succeeded, but the texture or bundle it brought has been destroyed since.
        bool Lost() const;
        /// Empty when the content is no bytes.
        const std::string& Bytes() const;
        Ref<Engine::Texture> Texture() const;
        Ref<Engine::Bundle> AssetBundle() const;
        /// The bytes as text; nothing without content. The forms without BOM drop the first 3 or 2 bytes unseen.
        std::optional<std::string> Ascii() const;
        std::optional<std::string> Utf8() const;
        std::optional<std::string> Utf8WithoutBom() const;
        std::optional<std::u16string> Utf16() const;
        std::optional<std::u16string> Utf16WithoutBom() const;
        /// The weight in the memory cache: bytes, 4 a pixel, or 1 MiB for a bundle.
        int32_t Size() const;
        /// The most bytes that its body may bring.
        int64_t MaxBytes() const;

        const Ref<Path>& GetPath() const { return path; }
        const std::string& EffectiveUri() const { return effectiveUri; }
        std::string GetUri(Path::UriType type) const { return path->GetUri(type); }
        List<std::string> Uris() const { return path->Uris(); }
        const std::string& Filename() const { return path->Filename(); }
        std::string FileInstalledUri() const { return path->FileInstalledUri(); }
        const std::string& Version() const { return path->Version(); }
        const std::string& VFilename() const { return path->VFilename(); }
        uint32_t Options() const { return options; }
        bool HasOption(uint32_t bits) const { return WWWFile::HasOption(options, bits); }
        void ModifyOptions(uint32_t value) { options = value; }
        bool IsUsingProgress() const { return HasOption(OPTION_PROGRESS); }

        void SetComplete(Content content, std::string uri);
        void SetFailed();
        /// Records an error, with this load's addresses and cache file.
        void PutExcept(WWWException error, std::string at);
        bool Excepted() const { return !excepts.IsEmpty(); }
        const List<WWWException>& Excepts() const { return excepts; }
        std::optional<WWWException> ExceptAtFirst() const;
        std::optional<WWWException> ExceptAtLast() const;
        /// Each message followed by a line feed.
        std::string ToExceptString(bool detail) const;
        std::optional<std::string> ToExceptStringAtFirst(bool detail) const;
        std::optional<std::string> ToExceptStringAtLast(bool detail) const;

    private:
        ResourceType type;
        bool done = false;
        bool succeed = false;
        bool shutdown = false;
        List<WWWException> excepts;
        float progress = 0;
        Content raw;
        uint32_t options;
        Ref<Path> path;
        std::string effectiveUri;
    };

    using Cache = PoolDictionary<std::string, Ref<Data>>;

    /// A caller's hold on a load. Its callback runs once, when the load ends or the handle is cancelled; a cancelled
    /// handle is no longer Valid.
    class Handle : public PoolDictionaryAutoObj<std::string, Ref<Data>> {
    public:
        using PoolDictionaryAutoObj::PoolDictionaryAutoObj;

        const Ref<Data>& GetData() const { return Value(); }
        const OnResultCallback& Callback() const { return callback; }
        void SetCallback(OnResultCallback value) { callback = std::move(value); }
        bool Valid() const override;
        bool CanRecycle() const override;
        bool IsWaitForAnother() const { return waitForAnother; }
        bool IsWaitForStart() const { return waitForStart; }
        bool IsWriteError() const { return setWriteError; }
        bool HasOption(uint32_t bits) const { return Value() && Value()->HasOption(bits); }
        bool IsCancelled() const { return markAsCancelled; }

        /// Queues a handle made with OPTION_WAIT_FOR_START; false when it was not waiting.
        bool Start();
        void Cancel();

        // The steps, for the loader and the multiplexed downloader.
        /// Step 1 is the network, anything else the cache file first. False when the load was shut down.
        bool TryLoadStart(int loadStep);
        bool TryLoadFromFile();
        bool TryLoadFromUris();
        void SetComplete(Content content, std::string effectiveUri);
        void SetFailed();
        void SetAlreadyDone() { OnResult(); }
        /// Runs the callback, and forgets it.
        void OnResult();
        void PutExcept(WWWException error, std::string at) { Value()->PutExcept(std::move(error), std::move(at)); }
        void SetWaitForAnother() { waitForAnother = true; }
        void SetWaitForStart(ORDER order);
        void SetWriteError() { setWriteError = true; }
        void ClearWriteError() { setWriteError = false; }
        ::Task TakeTaskAlgorithm() { return std::move(taskAlgorithm); }
        bool HasTaskAlgorithm() const { return bool(taskAlgorithm); }
        void ClearTaskAlgorithm() { taskAlgorithm = {}; }

    private:
        ::Task LoadFromFile(Ref<Handle> self);
        ::Task LoadFromUris(Ref<Handle> self);

        OnResultCallback callback;
        bool markAsCancelled = false;
        ::Task taskAlgorithm;
        bool waitForAnother = false;
        bool waitForStart = false;
        ORDER waitForStartOrder = ORDER::Default;
        bool setWriteError = false;
    };

    /// One loader: a queue of handles, run one after another.
    class Task : public Object {
    public:
        explicit Task(int index);

        const Ref<CancellableSignal>& Signal() const { return signal; }
        CoroutineTaskManager::STATE State() const { return state; }
        const List<Ref<Handle>>& GetList() const { return list; }
        int Count() const { return list.Count(); }
        const Ref<Handle>& DoWork() const { return doWork; }
        int Index() const { return index; }
        /// Foremost goes to the back, where the runner takes from; Default to the front.
        void Push(Ref<Handle> handle, ORDER order);
        Ref<Handle> Pop();
        void Done() { doWork = nullptr; }
        /// Cancels the queue and the handle in progress, and the signal.
        void Destroy();

    private:
        friend class WWWFile;
        ::Task Run();

        Ref<CancellableSignal> signal;
        CoroutineTaskManager::STATE state = CoroutineTaskManager::STATE::Sleep;
        List<Ref<Handle>> list;
        Ref<Handle> doWork;
        int index;
    };

    // Loading. The callback may have run when these return.
    /// With a key the load is shared through the memory cache under it; without one it is private.
    static Ref<Handle> Load(ResourceType type, const std::string& key, Ref<Path> path, uint32_t options, ORDER order,
                            OnResultCallback callback);
    static Ref<Handle> LoadFrom_Net(ResourceType type, const std::string& uri, uint32_t options, ORDER order,
                                    OnResultCallback callback);
    static Ref<Handle> LoadFrom_File(ResourceType type, const std::string& filename, const std::string& version,
                                     uint32_t options, ORDER order, OnResultCallback callback);
    static Ref<Handle> LoadFrom_File_Net(ResourceType type, const std::string& uri, const std::string& filename,
                                         const std::string& version, uint32_t options, ORDER order,
                                         OnResultCallback callback);
    /// A hold on the entry of the key, or nothing. A finished entry calls back at once, a running one at the frame
    /// update after it ends.
    static Ref<Handle> LoadFrom_Ram(const std::string& key, OnResultCallback callback);
    static Ref<Handle> LoadFrom_Ram_Net(ResourceType type, const std::string& uri, uint32_t options, ORDER order,
                                        OnResultCallback callback);
    static Ref<Handle> LoadFrom_Ram_File(ResourceType type, const std::string& key, const std::string& filename,
                                         const std::string& version, uint32_t options, ORDER order,
                                         OnResultCallback callback);
    static Ref<Handle> LoadFrom_Ram_File_Net(ResourceType type, const std::string& uri, const std::string& filename,
                                             const std::string& version, uint32_t options, ORDER order,
                                             OnResultCallback callback);

    /// The frame pump.
    static void Update();

    // Cache files and their version marks.
    static bool Exists(const Path& path);
    static bool ExistsFile(const std::string& filename, const std::string& version, const std::string& vfilename);
    static bool ExistsVersion(const std::string& vfilename, const std::string& version);
    /// A mark written behind and not yet on the disk reads as written.
    static std::optional<std::string> ReadVersion(const std::string& vfilename);
    /// Writes a load's version mark on a worker, and answers for it until it is there.
    static void WriteVersionBehind(const std::string& vfilename, const std::string& version);
    static std::string MakeVFilename(const std::string& filename);
    /// An empty `vfilename` is made from the filename; an empty filename does nothing.
    static void RemoveFile(const std::string& filename, const std::string& vfilename = {});
    static bool IsBuiltIn(const std::string& version);

    // The memory cache.
    static int GetRamCacheRefCount(const std::string& uriOrFilename);
    static bool RemoveRamCache(const std::string& uriOrFilename);
    static void RemoveRamCacheAll();
    static void RemoveUnusedRamCacheAll();
    static bool IsRamCacheOpened();
    /// The bytes that the pictures of the memory cache hold decoded, held or kept for reuse: each is bounded by
    /// what is shown (Path::ShownSide), and those that nothing holds by MemoryCapacity.
    static int64_t PictureBytes();

    static bool HasOption(uint32_t options, uint32_t bits) { return (options & bits) != 0; }

    /// Throws BadLogicException once the loader tasks exist.
    static int TaskCount();
    static void SetTaskCount(int value);
    static const List<Ref<Task>>& Tasks();
    static const List<Ref<Handle>>& Solos();
    static int GetLoadWaitCount();
    static void StopTasks();
    /// StopTasks, the memory cache purged, the shared cache files forgotten.
    static void Terminate();

    static int BuiltInVersion();
    static void SetBuiltInVersion(int value);
    static int Capacity();
    static void SetCapacity(int value);
    static int MemoryCapacity();
    static void SetMemoryCapacity(int value);
    static const ValidChecker& OnValidChecker();
    static void SetOnValidChecker(ValidChecker value);

    /// Queues a handle from `loadStep` (1 is the network step).
    static void Push(const Ref<Handle>& handle, ORDER order, int loadStep);
    /// Writes through `filenameBak`, then moves it onto `filenameDest`. False after a failure, which is recorded.
    static bool WriteBytes(const Ref<Handle>& handle, const std::string& uri, const std::string& filenameBak,
                           const std::string& filenameDest, std::string content);
    static bool WriteString(const Ref<Handle>& handle, const std::string& uri, const std::string& filenameBak,
                            const std::string& filenameDest, std::string content);
    /// Writes a download into its load's cache file and then its version mark. A caller that checks what it fetched
    /// loads it with OPTION_NO_SAVE and keeps it only once it has passed. False after a failure, which is recorded.
    static bool Keep(const Ref<Handle>& handle, const std::string& uri, std::string content);
    /// Decodes bytes into the content of a type; nothing for Ignore. Throws when they are no such thing. A picture is
    /// scaled down to `shownSide` (Path::ShownSide).
    static Content Decode(ResourceType type, std::string bytes, const std::string& name, int shownSide = 0);

private:
    static ::Task RunSolo(Ref<Handle> handle);
};

}
