#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/object.h"
#include "runtime/ordered_map.h"
#include "runtime/task.h"

namespace CDOWN {

/// The answers of the native downloader that callers test.
struct cdown {
    static constexpr std::string_view PlugName = "cdown";
    static bool is_ok(int64_t id) { return id >= 0; }
    static bool is_error(int64_t id) { return id < 0; }
    static bool is_warning(int64_t id) { return id > 99999; }
};

/// Batches of downloads through the native downloader, for the main thread: stage targets in a Factory, set up a Task,
/// and step the routine that Download gives once per frame. Every enlisted target gets its callback once, on the main
/// thread, with its result or as cancelled.
class Multiplexer {
public:
    static constexpr int MUX_VERSION = 2;

    class Task;

    struct Result {
        int32_t code = 0;
        int32_t codeInternal = 0;
        int32_t httpStatus = 0;
        std::optional<std::string> inMemory;

        int32_t Code() const { return code; }
        int32_t CodeInternal() const { return codeInternal; }
        int32_t HttpStatus() const { return httpStatus; }
        const std::optional<std::string>& GetInMemory() const { return inMemory; }
        bool IsSuccess() const { return code == 1; }
        bool IsFailed() const { return code != 1; }
        bool IsTimedout() const { return code == 3; }
        bool IsCancelled() const { return code == 4; }
        bool IsRedirected() const { return code == 6; }
        bool IsError() const { return code < 0; }
        /// {"code":2, "codeInternal":-1, "httpStatus":404}
        std::string ToString() const;
    };

    class Target : public Object {
    public:
        using Callback = Delegate<void(Ref<Target>)>;

        explicit Target(std::string uri) : uri(std::move(uri)) {}

        const std::string& Uri() const { return uri; }
        Ref<Task> GetTask() const { return task; }
        int32_t TargetIndex() const { return targetIndex; }
        const std::string& Filename() const { return filename; }
        void SetFilename(std::string value) { filename = std::move(value); }
        bool UseFile() const { return !filename.empty(); }
        bool UseInMemory() const { return useStream; }
        void SetInMemory(bool value) { useStream = value; }
        /// The most bytes that its body may bring; 0 for no bound. A larger body fails the target.
        int64_t MaxBytes() const { return maxBytes; }
        void SetMaxBytes(int64_t value) { maxBytes = value; }
        const Ref<Object>& UserData() const { return userData; }
        void SetUserData(Ref<Object> value) { userData = std::move(value); }
        void SetCallback(Callback value) { callback = std::move(value); }
        const Multiplexer::Result& GetResult() const { return result; }
        void SetResult(Multiplexer::Result value) { result = std::move(value); }
        bool IsWait() const { return wait; }
        bool IsUnavailable() const { return uri.empty(); }

        void Initiate(Ref<Task> owner, int32_t index);
        void Dispose();
        void Complete();
        void Cancel();

    private:
        Ref<Task> task;
        int32_t targetIndex = -1;
        std::string uri;
        std::string filename;
        bool useStream = false;
        int64_t maxBytes = 0;
        Ref<Object> userData;
        Callback callback;
        Multiplexer::Result result;
        bool wait = true;
    };

    class Factory : public Object {
    public:
        enum class CheckResult { Ok = 0, InvalidUri = 1, InvalidScheme = 2, Duplicated = 3 };

        static constexpr std::string_view Scheme = "https://";
        static constexpr std::string_view SchemeSymbol = "://";
        static constexpr std::string_view HttpLower = "http";
        static constexpr std::string_view HttpUpper = "HTTP";

        /// http:// or https://, any letter in either case, with more after it.
        static bool IsDownloadableUri(std::string_view uri);
        CheckResult Check(const std::string& uri) const;
        /// Replaces a target staged under the same address, keeping its place.
        void AddTarget(Ref<Target> target) { map.Set(target->Uri(), std::move(target)); }
        Ref<Target> GetTarget(const std::string& uri) const { return map.GetOrDefault(uri); }
        bool RemoveTarget(const std::string& uri) { return map.Remove(uri); }
        void ClearAllTargets() { map.Clear(); }
        int Count() const { return map.Count(); }
        const OrderedMap<std::string, Ref<Target>>& Pairs() const { return map; }

    private:
        OrderedMap<std::string, Ref<Target>> map;
    };

    /// One native task and its current batch.
    class Task : public Object {
    public:
        /// Runs on the worker thread while a transfer runs.
        using HeaderCheck = std::function<bool(const Target&, const std::string&)>;

        /// What the worker thread shares with the main thread.
        struct SharedData {
            int32_t id = -1;
            /// No worker is inside the native update.
            std::atomic<bool> stopped = true;
            /// Told when `stopped` is set.
            std::mutex mutex;
            std::condition_variable stoppedChanged;
        };

        Task() = default;
        ~Task() override;

        /// Closes first. False when the native task could not be opened.
        bool Open();
        /// Stops, then ends the native task.
        void Close();
        /// Ends the batch and waits for the worker; the targets still listed are cancelled.
        void Stop();

        /// Throws InvalidOperationException when the batch cannot be set up; the targets already enlisted are then
        /// cancelled. `onDone` runs once when the batch finishes normally.
        ::Task Download(const Factory& factory, std::function<void()> onDone);

        int32_t Id() const { return id; }
        float TotalProgress() const { return totalProgress; }
        bool IsOpened() const;
        bool IsIdle() const;
        bool IsRun() const;
        bool IsDone() const;

        int32_t MaxConnection() const { return maxConnection; }
        void SetMaxConnection(int32_t value) { Change(maxConnection, value); }
        int32_t BufferCount() const { return bufferCount; }
        void SetBufferCount(int32_t value) { Change(bufferCount, value); }
        bool UseProgress() const { return useProgress; }
        void SetUseProgress(bool value) { Change(useProgress, value); }
        int64_t TimeoutConnMs() const { return timeoutConnMs; }
        void SetTimeoutConnMs(int64_t value) { Change(timeoutConnMs, value); }
        int64_t TimeoutCheckTime() const { return timeoutCheckTime; }
        void SetTimeoutCheckTime(int64_t value) { Change(timeoutCheckTime, value); }
        int64_t TimeoutBytePerSec() const { return timeoutBytePerSec; }
        void SetTimeoutBytePerSec(int64_t value) { Change(timeoutBytePerSec, value); }
        int32_t TimeoutRetry() const { return timeoutRetry; }
        void SetTimeoutRetry(int32_t value) { Change(timeoutRetry, value); }
        int32_t FailureRetry() const { return failureRetry; }
        void SetFailureRetry(int32_t value) { Change(failureRetry, value); }
        int32_t TotalRetry() const { return totalRetry; }
        void SetTotalRetry(int32_t value) { Change(totalRetry, value); }
        bool CheckSize() const { return checkSize; }
        void SetCheckSize(bool value) { Change(checkSize, value); }
        int32_t SslLevel() const { return sslLevel; }
        void SetSslLevel(int32_t value) { Change(sslLevel, value); }
        bool SslVerifyPeer() const { return sslVerifyPeer; }
        void SetSslVerifyPeer(bool value) { Change(sslVerifyPeer, value); }
        bool SslVerifyHost() const { return sslVerifyHost; }
        void SetSslVerifyHost(bool value) { Change(sslVerifyHost, value); }
        const std::string& CaFilename() const { return caFilename; }
        void SetCaFilename(std::string value) { Change(caFilename, std::move(value)); }
        const HeaderCheck& OnCheckHeader() const { return onCheckHeader; }
        void SetOnCheckHeader(HeaderCheck value) { onCheckHeader = std::move(value); }

    private:
        template <class T>
        void Change(T& field, T value) {
            if (field != value) {
                field = std::move(value);
                modified = true;
            }
        }
        void CloseTargets();
        void ForgetId();
        void Enlist(const Factory& factory);
        void SendOptions();
        bool IsCancelled(int32_t batchGen) const;
        int TakeEnded();
        void OnResult(int32_t index);
        ::Task OnDownload(int32_t batchGen, std::function<void()> onDone);

        static int32_t OnHeader(int32_t taskId, int32_t targetIndex, const void* content, int32_t length, void* extra);
        static void OnMessage(int32_t taskId, int32_t targetIndex, int32_t msg, void* extra);
        /// Hands an ended target its result and a copy of its body.
        static void Deliver(int32_t taskId, int32_t targetIndex);
        static Task* Registered(int32_t taskId);

        int32_t id = -1;
        float totalProgress = 0;
        int32_t gen = 0;
        std::shared_ptr<SharedData> shared;
        List<Ref<Target>> list;
        bool modified = true;
        int32_t maxConnection = 1;
        int32_t bufferCount = 1;
        bool useProgress = false;
        int64_t timeoutConnMs = 3000;
        int64_t timeoutCheckTime = 3;
        int64_t timeoutBytePerSec = 10240;
        int32_t timeoutRetry = 2;
        int32_t failureRetry = 2;
        int32_t totalRetry = 0;
        bool checkSize = false;
        int32_t sslLevel = 0;
        bool sslVerifyPeer = true;
        bool sslVerifyHost = true;
        std::string caFilename;
        HeaderCheck onCheckHeader;
    };

    /// The byte count of the text with its final zero; 0 for an empty text.
    static int32_t GetNativeStringSize(std::string_view text);
    /// Copies the text into the buffer and ends it with a zero in its last byte.
    static bool SetNativeString(char* buffer, int32_t bufferSize, std::string_view text);
    /// Up to the first zero byte; nothing for null, a size of 0 or an empty result.
    static std::optional<std::string> GetManagedString(const void* pointer, int32_t size);
};

}
