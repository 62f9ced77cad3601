#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "native/downloader/cdown_records.h"
#include "runtime/system/busy.h"

// One task of the downloader library and its batch. Nothing outside the library includes this.
namespace Downloader {

struct Target {
    explicit Target(std::string uri);
    Target(const Target&) = delete;
    ~Target();

    /// Points the request record at the texts.
    void SyncRecord();
    /// Forgets the last batch's result and body.
    void ResetResult();

    std::string uri;
    std::string filename;
    bool memUse = false;
    bool memOwned = false;
    CDOWNMemStream* stream = nullptr;
    CDOWNReq record{};
    /// Held from the start of the batch until its result is taken, for a target on this machine.
    std::unique_ptr<Busy> busy;

    int32_t result = 0;
    int32_t resultInternal = 0;
    int32_t httpStatus = 0;
    /// The most bytes that its body may bring; 0 for no bound.
    int64_t maxSize = 0;
    int64_t contentLength = -1;
    int64_t received = 0;
    int32_t tries = 0;
    int32_t timeouts = 0;
    int32_t failures = 0;
    bool running = false;
    bool done = false;
    std::string effectiveUri;
    std::string redirectedUri;
};

struct Attempt;

class Task {
public:
    explicit Task(int32_t targetCapacity);
    Task(const Task&) = delete;
    ~Task();

    /// What a complete batch's progress reads.
    static int64_t MaxProgressValue();

    /// All of these take the task's lock; the callbacks run without it.
    int64_t Stat(int32_t command);
    int32_t SetOption(int32_t command, int64_t value);
    int64_t Option(int32_t command);
    int32_t SetText(int32_t command, std::string value);
    const char* Text(int32_t command);
    int32_t Apply();
    int32_t AddTarget(std::string uri);
    int32_t RemoveTarget(int32_t index);
    int32_t Exec();
    int32_t Update(int32_t command);
    int32_t Stop();
    int32_t Reset(bool removeAll);
    int32_t Pause(bool value);
    bool IsPaused();
    /// Stops, and waits for every update that runs on another thread.
    void Close();

    /// The target's fields, under the lock; an error code for a bad index.
    template <class Use>
    auto WithTarget(int32_t index, Use use) -> decltype(use(std::declval<Target&>()));

    std::recursive_mutex mutex;
    CDOWNHeaderCallback onHeader = nullptr;
    void* onHeaderExtra = nullptr;
    CDOWNMsgCallback onMessage = nullptr;
    void* onMessageExtra = nullptr;
    CDOWNNativeMsgCallback onNativeMessage = nullptr;
    void* onNativeMessageExtra = nullptr;
    CDOWNRetryCallback onRetry = nullptr;
    void* onRetryExtra = nullptr;
    int32_t id = -1;

private:
    enum class State { Idle, Running, Done, Stopped };

    /// Moves the transfers on; false once the batch has ended.
    bool Turn(bool wait);
    /// The attempts whose file could not be opened.
    std::vector<Attempt*> StartAttempts();
    void EndAttempt(void* attempt, int code);
    void EndBatch();
    void Finish(size_t index, int32_t result, int32_t internal);

    int32_t targetCapacity;
    std::vector<std::unique_ptr<Target>> targets;
    /// What was set, and what the running batch uses.
    std::map<int32_t, int64_t> options, applied;
    std::map<int32_t, std::string> texts, appliedTexts;
    State state = State::Idle;
    std::deque<int32_t> ended;
    int32_t doneCount = 0;
    std::atomic<bool> stopping = false;
    bool paused = false;
    int updating = 0;
    std::condition_variable_any changed;
    void* multi = nullptr;
    std::vector<size_t> waiting;
    std::vector<std::unique_ptr<Attempt>> attempts;
};

template <class Use>
auto Task::WithTarget(int32_t index, Use use) -> decltype(use(std::declval<Target&>())) {
    const std::lock_guard lock(mutex);
    if (index < 0 || static_cast<size_t>(index) >= targets.size() || !targets[index]) return {};
    return use(*targets[index]);
}

}
