/*
 * Runs batches of downloads through the native cdown library and hands each outcome to its target
 * on the main thread. Download lists the targets, sends changed options and installs the
 * callbacks; OnDownload then starts a worker thread that drives the library and polls it once a
 * frame. The worker's callbacks find their task by number in a locked registry and only store
 * results; the main thread later pops the ended indexes and completes their targets. Stopping
 * waits for the worker before the target list is emptied, because those callbacks read the list.
 */
#include "content/files/cdown_multiplexer.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/web/loopback.h"
#include "engine/web/web_request.h"
#include "native/downloader/cdown.h"
#include "runtime/exception.h"
#include "runtime/system/thread_start.h"

namespace CDOWN {
namespace {

std::mutex registryMutex;
/// The open tasks, for the callbacks on the worker thread. Plain pointers, because counting a reference there would
/// race with the main thread; a task leaves only after its worker has stopped. Never destroyed: a task held by another
/// static object leaves it while the program exits, whichever order the exit takes.
std::map<int32_t, Multiplexer::Task*>& Registry() {
    static auto* const instances = new std::map<int32_t, Multiplexer::Task*>;
    return *instances;
}

// Pads to 16 hexadecimal digits, so 255 reads 00000000000000ff; used in the error texts only.
std::string Address(const void* pointer) { return fmt::format("{:016x}", reinterpret_cast<uintptr_t>(pointer)); }

[[noreturn]] void Fail(const std::string& message) { throw InvalidOperationException(message); }

/// A zero-ended copy of a text, for one call.
std::vector<char> NativeText(std::string_view text, const std::string& invalid, const std::string& setting) {
    // An empty text has size 0 and fails here with the first message; a copy that fails uses the
    // second. The size is appended to either.
    const int32_t size = Multiplexer::GetNativeStringSize(text);
    if (size < 1) Fail(invalid + std::to_string(size));
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    if (!Multiplexer::SetNativeString(buffer.data(), size, text)) Fail(setting + std::to_string(size));
    return buffer;
}

}

std::string Multiplexer::Result::ToString() const {
    return fmt::format("{{\"code\":{}, \"codeInternal\":{}, \"httpStatus\":{}}}", code, codeInternal, httpStatus);
}

// The target now holds its task while the task's list holds the target. Dispose breaks that
// circle, so a listed target has to be disposed of when it leaves the list.
void Multiplexer::Target::Initiate(Ref<Task> owner, int32_t index) {
    task = std::move(owner);
    targetIndex = index;
}

void Multiplexer::Target::Dispose() {
    task = nullptr;
    wait = false;
}

// The flag is cleared first, so the callback already sees a target that no longer waits. The
// reference made for the call keeps the target alive until the callback returns.
void Multiplexer::Target::Complete() {
    wait = false;
    if (callback) callback(Ref(this));
}

// Replaces whatever result was stored, even one the worker had delivered but the main thread had
// not yet taken.
void Multiplexer::Target::Cancel() {
    result = {.code = CDOWN_RESULT_CANCELLED};
    wait = false;
    if (callback) callback(Ref(this));
}

// The prefix may mix upper and lower case, and one s after it is skipped before the scheme symbol
// is compared. A text no longer than the bare scheme is refused.
bool Multiplexer::Factory::IsDownloadableUri(std::string_view uri) {
    if (uri.size() <= Scheme.size()) return false;
    for (size_t index = 0; index < HttpLower.size(); ++index) {
        if (uri[index] != HttpLower[index] && uri[index] != HttpUpper[index]) return false;
    }
    size_t at = HttpLower.size();
    if (uri[at] == 's' || uri[at] == 'S') ++at;
    return uri.substr(at, SchemeSymbol.size()) == SchemeSymbol;
}

// The order decides the answer: a uri that is already listed reports Duplicated before its scheme
// is looked at.
Multiplexer::Factory::CheckResult Multiplexer::Factory::Check(const std::string& uri) const {
    if (uri.empty()) return CheckResult::InvalidUri;
    if (map.ContainsKey(uri)) return CheckResult::Duplicated;
    return IsDownloadableUri(uri) ? CheckResult::Ok : CheckResult::InvalidScheme;
}

// The size counts the closing zero: "abc" needs 4. An empty text gives 0, not 1, which the callers
// here treat as invalid.
int32_t Multiplexer::GetNativeStringSize(std::string_view text) {
    return text.empty() ? 0 : static_cast<int32_t>(text.size() + 1);
}

// A text that does not fit is cut, as the last byte always becomes zero: "abcde" in 4 bytes leaves
// "abc". Bytes between a shorter text and that last zero are not written, so the buffer should
// come zeroed.
bool Multiplexer::SetNativeString(char* buffer, int32_t bufferSize, std::string_view text) {
    if (!buffer || bufferSize < 1 || text.empty()) return false;
    const size_t written = std::min(text.size(), static_cast<size_t>(bufferSize));
    std::memcpy(buffer, text.data(), written);
    buffer[bufferSize - 1] = '\0';
    return written >= 1;
}

// The text ends at its first zero even when the size goes on: five bytes holding "ab", a zero and
// "cd" give "ab". A text that turns out empty counts as none.
std::optional<std::string> Multiplexer::GetManagedString(const void* pointer, int32_t size) {
    if (!pointer || size <= 0) return std::nullopt;
    std::string text(static_cast<const char*>(pointer), static_cast<size_t>(size));
    if (const size_t end = text.find('\0'); end != text.npos) text.resize(end);
    if (text.empty()) return std::nullopt;
    return text;
}

Multiplexer::Task::~Task() {
    Close();
    const std::lock_guard lock(registryMutex);
    if (const auto entry = Registry().find(id); entry != Registry().end() && entry->second == this)
        Registry().erase(entry);
}

// These four ask the library anew on each call instead of keeping a copy of the state. Only an
// answer of 1 means yes; any other value reads as no.
bool Multiplexer::Task::IsOpened() const { return cdown_task_stati(id, CDOWN_TASK_STATI_OPENED) == 1; }
bool Multiplexer::Task::IsIdle() const { return cdown_task_stati(id, CDOWN_TASK_STATI_IDLE) == 1; }
bool Multiplexer::Task::IsRun() const { return cdown_task_stati(id, CDOWN_TASK_STATI_RUNNING) == 1; }
bool Multiplexer::Task::IsDone() const { return cdown_task_stati(id, CDOWN_TASK_STATI_DONE) == 1; }

bool Multiplexer::Task::Open() {
    Close();
    id = cdown_task_open(512);
    // Counted even when opening failed, so a batch loop still running from before sees that its
    // task has changed and ends.
    ++gen;
    if (id < 0) return false;
    // The new native task has received none of the options yet, so the next Download sends them
    // all.
    modified = true;
    {
        const std::lock_guard lock(registryMutex);
        Registry()[id] = this;
    }
    // Each opening gets its own shared state. A worker holds its copy by itself, so it can raise
    // its flag without touching the task.
    shared = std::make_shared<SharedData>();
    shared->id = id;
    if (cdown_task_set_opti(id, CDOWN_OPTI_TRACKING, 1) < 0) {
        Close();
        id = -1;
        return false;
    }
    return true;
}

void Multiplexer::Task::Close() {
    if (!IsOpened()) {
        // The library's close took the task and waited for its worker. Its targets are still listed, each holding the
        // task: they are cancelled as a stop would, or the batch and its loads would keep each other for good.
        CloseTargets();
        // A task that the library's close took keeps no number: the reopened library hands it out again.
        return ForgetId();
    }
    Stop();
    // Stop has already waited for the worker, so no callback can be using this number when the
    // native task and then the registry entry go.
    cdown_task_close(id);
    {
        const std::lock_guard lock(registryMutex);
        Registry().erase(id);
    }
    id = -1;
    totalProgress = 0;
}

void Multiplexer::Task::ForgetId() {
    const std::lock_guard lock(registryMutex);
    // The library may have given the same number to another task by now, so the entry goes only if
    // it still points here.
    if (const auto entry = Registry().find(id); entry != Registry().end() && entry->second == this)
        Registry().erase(entry);
    id = -1;
}

void Multiplexer::Task::Stop() {
    if (!IsOpened()) return;
    // The request comes first, then the wait for the worker's flag, and the targets last: the
    // worker's callbacks read the list that CloseTargets empties.
    cdown_task_stop(id);
    while (shared && !shared->stopped) std::this_thread::yield();
    CloseTargets();
}

void Multiplexer::Task::CloseTargets() {
    // A callback may start the next batch, so the list is let go of first.
    List<Ref<Target>> closing = std::exchange(list, {});
    for (const Ref<Target>& target : closing) {
        // OnResult leaves an empty place for each target it took, so one that already had its
        // outcome is not cancelled as well.
        if (!target) continue;
        // The callback runs before the disposal, while the target still holds its task.
        target->Cancel();
        target->Dispose();
    }
}

// Hands the factory's targets to the library one by one and lists each after its settings were
// taken. Any refusal throws and leaves the earlier ones listed, for Download to cancel.
void Multiplexer::Task::Enlist(const Factory& factory) {
    int position = 0;
    for (const auto& [uri, target] : factory.Pairs()) {
        int32_t index = -1;
        const int32_t uriSize = GetNativeStringSize(uri);
        // The catch below wraps the failures thrown in here once more to add the uri and position,
        // so a refused uri yields a message with the inner MUX:ERROR text inside the outer one.
        try {
            if (uriSize < 1)
                Fail(fmt::format("MUX:ERROR:INVALID_URI:{}, URI_SIZE:{}, INDEX:{}", uri, uriSize, position));
            std::vector<char> buffer(static_cast<size_t>(uriSize), '\0');
            if (!SetNativeString(buffer.data(), uriSize, uri))
                Fail(fmt::format("MUX:ERROR:INVALID_SETTING_URI:{}, URI_SIZE:{}, INDEX:{}", uri, uriSize, position));
            index = cdown_target_add(id, buffer.data(), uriSize);
            if (index < 0)
                Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.target_add({}, {}, {})", index, id, Address(buffer.data()),
                                 uriSize));
        } catch (const std::exception& error) {
            Fail(fmt::format("MUX:ERROR:URI_EXCEPT:{}, URI:{}, URI_SIZE:{}, INDEX:{}", error.what(), uri, uriSize,
                             position));
        }
        target->Initiate(Ref(this), index);
        if (target->UseFile()) {
            const std::string& filename = target->Filename();
            const int32_t size = GetNativeStringSize(filename);
            try {
                std::vector<char> buffer =
                    NativeText(filename, fmt::format("MUX:ERROR:INVALID_FILENAME:{}, FILENAME_SIZE:", filename),
                               fmt::format("MUX:ERROR:INVALID_SETTING_FILENAME:{}, FILENAME_SIZE:", filename));
                if (const int32_t result = cdown_target_set_file(id, index, buffer.data(), size); result < 0)
                    Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.target_set_file({}, {}, {}, {})", result, id, index,
                                     Address(buffer.data()), size));
            } catch (const std::exception& error) {
                Fail(fmt::format("MUX:ERROR:FILENAME_EXCEPT:{}, FILENAME:{}, FILENAME_SIZE:{}, INDEX:{}", error.what(),
                                 filename, size, position));
            }
        }
        if (target->UseInMemory()) {
            if (const int32_t result = cdown_target_set_inmemory(id, index, 1, nullptr); result < 0)
                Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.target_set_inmemory({}, {}, {})", result, id, index, 0));
        }
        // A maximum of zero or less sends no limit at all.
        if (target->MaxBytes() > 0) {
            if (const int32_t result = cdown_target_set_max_size(id, index, target->MaxBytes()); result < 0)
                Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.target_set_max_size({}, {}, {})", result, id, index,
                                 target->MaxBytes()));
        }
        // Later lookups use the library's index as the position in this list, so targets have to
        // be listed in the order they were added, with no gaps.
        list.Add(target);
        ++position;
    }
}

// Sends the whole set each time, not only what changed. The first refusal throws and leaves the
// rest unsent.
void Multiplexer::Task::SendOptions() {
    const auto send = [&](int32_t option, int64_t value) {
        if (const int32_t result = cdown_task_set_opti(id, option, value); result < 0)
            Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.task_set_opti({}, {}, {})", result, id, option, value));
    };
    send(CDOWN_OPTI_MAX_CONNECTION, maxConnection);
    send(CDOWN_OPTI_BUFFER_COUNT, bufferCount);
    send(CDOWN_OPTI_PROGRESS, useProgress);
    send(CDOWN_OPTI_TIMEOUT_CONNECT_MS, timeoutConnMs);
    send(CDOWN_OPTI_TIMEOUT_CHECK_TIME, timeoutCheckTime);
    send(CDOWN_OPTI_TIMEOUT_BYTE_PER_SEC, timeoutBytePerSec);
    send(CDOWN_OPTI_TIMEOUT_RETRY, timeoutRetry);
    send(CDOWN_OPTI_FAILURE_RETRY, failureRetry);
    send(CDOWN_OPTI_TOTAL_RETRY, totalRetry);
    send(CDOWN_OPTI_CHECK_SIZE, checkSize);
    // Level 0 sends the level and no verification options; level 1 sends the verification options
    // without the level; level 2 sends both.
    if (sslLevel != 1) send(CDOWN_OPTI_SSL_LEVEL, sslLevel);
    if (sslLevel >= 1) {
        send(CDOWN_OPTI_SSL_VERIFY_PEER, sslVerifyPeer);
        send(CDOWN_OPTI_SSL_VERIFY_HOST, sslVerifyHost);
        if (!caFilename.empty()) {
            const int32_t size = GetNativeStringSize(caFilename);
            try {
                std::vector<char> buffer =
                    NativeText(caFilename, fmt::format("MUX:ERROR:INVALID_CAPATH:{}, CAPATH_SIZE:", caFilename),
                               fmt::format("MUX:ERROR:INVALID_SETTING_CAPATH:{}, CAPATH_SIZE:", caFilename));
                if (const int32_t result = cdown_task_set_opts(id, CDOWN_OPTS_CA_PATH, buffer.data(), size); result < 0)
                    Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.task_set_opts({}, {}, {}, {})", result, id,
                                     int32_t{CDOWN_OPTS_CA_PATH}, Address(buffer.data()), size));
            } catch (const std::exception& error) {
                Fail(fmt::format("MUX:ERROR:CAPATH_EXCEPT:{}, CAPATH:{}, CAPATH_SIZE:{}", error.what(), caFilename,
                                 size));
            }
        }
    }
    if (const int32_t result = cdown_task_apply_opt(id); result < 0)
        Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.task_apply_opt({})", result, id));
    // Cleared only after the library applied everything, so an attempt that threw midway sends all
    // options again with the next batch.
    modified = false;
}

::Task Multiplexer::Task::Download(const Factory& factory, std::function<void()> onDone) {
    cdown_error_clear();
    // These checks throw to the caller before anything of the previous batch is touched.
    if (!IsOpened()) Fail("MUX:NOT OPENED");
    if (!IsIdle()) Fail("MUX:NOT READIED");
    if (IsDone()) {
        if (const int32_t result = cdown_task_reset(id, 1); result < 0)
            Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.task_reset({}, {})", result, id, 1));
    }
    // Leftovers of the previous batch are cancelled before the new targets are listed, so the list
    // begins at position 0 again.
    CloseTargets();
    totalProgress = 0;
    try {
        Enlist(factory);
        if (modified) SendOptions();
        if (onCheckHeader) {
            if (const int32_t result = cdown_task_setcb_head(id, &OnHeader, nullptr); result < 0)
                Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.task_setcb_head({}, {}, {})", result, id,
                                 "Multiplexer.Task.OnHeader", 0));
        }
        // Results reach the targets through this callback, so it is installed for every batch,
        // unlike the header callback, which needs a check to call.
        if (const int32_t result = cdown_task_setcb_msg(id, &OnMessage, nullptr); result < 0)
            Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.task_setcb_msg({}, {}, {})", result, id,
                             "Multiplexer.Task.OnMessage", 0));
        // Comes last, when targets, options and callbacks are all in place.
        if (const int32_t result = cdown_task_exec(id); result < 0)
            Fail(fmt::format("MUX:ERROR:{}, METHOD:cdown.task_exec({})", result, id));
    } catch (...) {
        // The targets listed so far are told of the cancellation before the exception reaches the
        // caller.
        CloseTargets();
        throw;
    }
    return OnDownload(gen, std::move(onDone));
}

// An open task is not enough: a batch begun at gen 3 is also cancelled once the task was closed
// and opened again, because gen is then 4.
bool Multiplexer::Task::IsCancelled(int32_t batchGen) const { return !IsOpened() || gen != batchGen; }

// Drains the library's queue of ended targets until it answers with a negative index. The count
// includes indexes for which OnResult found nothing to complete, so the caller can compare it with
// the size of the batch.
int Multiplexer::Task::TakeEnded() {
    int taken = 0;
    while (true) {
        const auto index = static_cast<int32_t>(cdown_task_stati(id, CDOWN_TASK_STATI_POP_DONE));
        if (index < 0) return taken;
        OnResult(index);
        ++taken;
    }
}

void Multiplexer::Task::OnResult(int32_t index) {
    if (index < 0 || index >= list.Count() || !list[index]) return;
    // The place is emptied before the callback runs, so a CloseTargets called from inside it
    // cannot cancel this target too.
    const Ref<Target> target = std::exchange(list[index], nullptr);
    if (target->IsUnavailable()) return;
    target->Complete();
    target->Dispose();
}

::Task Multiplexer::Task::OnDownload(int32_t batchGen, std::function<void()> onDone) {
    if (IsCancelled(batchGen)) co_return;
    const int64_t max = cdown_stati(CDOWN_STATI_MAX_PROGRESS);
    // A maximum of zero gives a scale of zero, which avoids the division and holds the progress at
    // 0 until the batch ends.
    const double scale = max > 0 ? 1.0 / static_cast<double>(max) : 0;
    const int count = list.Count();
    int handled = 0;
    // Has to happen before the thread starts. Cleared afterwards, it could wipe out the flag of a
    // worker that had already finished, and the waits on it would never end.
    shared->stopped = false;
    try {
        ThreadStart::Start("downloads", [sharedData = shared] {
            cdown_task_update(sharedData->id, CDOWN_UPDATE_BLOCK);
            {
                // The flag changes under the lock so that a waiter between testing it and falling
                // asleep cannot miss the notification.
                const std::lock_guard lock(sharedData->mutex);
                sharedData->stopped = true;
            }
            sharedData->stoppedChanged.notify_all();
        }).detach();
    } catch (const ThreadStartError& error) {
        // Nothing was fetched: every target fails as on a machine out of memory, which its caller offers to fetch
        // again, rather than waiting for a worker that never comes.
        ThreadStart::ReportMissing(error);
        cdown_task_stop(id);
        // No worker will raise the flag, so it is raised here; otherwise a later Stop would wait
        // for good.
        shared->stopped = true;
        // A callback may start the next batch, so the list is let go of first.
        const List<Ref<Target>> failing = std::exchange(list, {});
        for (const Ref<Target>& target : failing) {
            if (!target) continue;
            target->SetResult({.code = CDOWN_RESULT_FAILED,
                               .codeInternal = CDOWN_ERROR_SYSTEM_OUT_OF_MEMORY,
                               .httpStatus = 0});
            if (!target->IsUnavailable()) target->Complete();
            target->Dispose();
        }
        totalProgress = 1;
        cdown_error_clear();
        // The batch still reports its end, so the caller does not wait on; the failure itself
        // stands in the result of each target.
        if (onDone) onDone();
        co_return;
    }
    // A batch from this machine ends within moments: waited for within the frame's slice for quick answers, its loads
    // complete in the step that started it.
    const bool isNearby = std::ranges::all_of(
        list, [](const Ref<Target>& target) { return !target || Engine::IsOnThisMachine(target->Uri()); });
    // Nothing was awaited since the check at the top, so the first pass has no need to repeat it.
    bool first = true;
    while (true) {
        if (!first && IsCancelled(batchGen)) {
            Stop();
            co_return;
        }
        first = false;
        if (isNearby && !IsDone()) {
            Engine::WebRequest::AwaitQuickly([sharedData = shared](std::chrono::nanoseconds limit) {
                std::unique_lock lock(sharedData->mutex);
                // The condition is tested before sleeping, so a worker that has already stopped
                // costs no wait, and one that is still busy holds the frame for no longer than the
                // limit.
                return sharedData->stoppedChanged.wait_for(lock, limit, [&] { return sharedData->stopped.load(); });
            });
        }
        if (IsDone()) break;
        // Half of the library's maximum shows as 0.495 and all of it as 0.99; the full 1 is kept
        // for the end of the batch.
        const auto progress = static_cast<float>(cdown_task_stati(id, CDOWN_TASK_STATI_PROGRESS_VALUE) * scale * 0.99);
        // The shown progress never falls within a batch, even if the library's value does.
        totalProgress = std::max(totalProgress, progress);
        // With one target handled and a done count of three, the queue is drained; with equal
        // counts it is left alone.
        if (handled < cdown_task_stati(id, CDOWN_TASK_STATI_DONE_COUNT)) handled += TakeEnded();
        co_await NextFrame();
    }
    // The task can be done before every index was popped, so up to three more passes follow, each
    // that falls short waiting a frame. Targets still missing after them are cancelled by
    // CloseTargets below.
    for (int grace = 0; grace <= 2 && handled < count; ++grace) {
        handled += TakeEnded();
        // TakeEnded runs callbacks, and one of them may have closed the task.
        if (IsCancelled(batchGen)) {
            Stop();
            co_return;
        }
        if (handled >= count) break;
        co_await NextFrame();
    }
    if (IsCancelled(batchGen)) {
        Stop();
        co_return;
    }
    // The worker has left the native update once the task is done; wait for it to say so.
    while (!shared->stopped) std::this_thread::yield();
    totalProgress = 1;
    CloseTargets();
    cdown_error_clear();
    // Runs last, when the list is empty, the progress is 1 and the worker has finished.
    if (onDone) onDone();
}

// The lock covers the lookup only. The pointer may be used after it because a task stays
// registered until its worker, which makes these calls, has stopped.
Multiplexer::Task* Multiplexer::Task::Registered(int32_t taskId) {
    const std::lock_guard lock(registryMutex);
    const auto entry = Registry().find(taskId);
    return entry == Registry().end() ? nullptr : entry->second;
}

// Answers 1 whenever there is nothing to judge: no content, an unknown task, no check, or a target
// already taken. Only a check that refuses the text gives 0.
int32_t Multiplexer::Task::OnHeader(int32_t taskId, int32_t targetIndex, const void* content, int32_t length, void*) {
    if (!content || length == 0) return 1;
    Task* const task = Registered(taskId);
    if (!task || !task->onCheckHeader) return 1;
    const std::optional<std::string> text = GetManagedString(content, length);
    if (!text || targetIndex < 0 || targetIndex >= task->list.Count() || !task->list[targetIndex]) return 1;
    return task->onCheckHeader(*task->list[targetIndex], *text) ? 1 : 0;
}

void Multiplexer::Task::OnMessage(int32_t taskId, int32_t targetIndex, int32_t msg, void*) {
    // Other messages carry no outcome; the result is read once the target is closed.
    if (msg != CDOWN_MSG_CLOSED) return;
    // The library's worker thread calls this: nothing may leave it, and a copy that memory cannot hold fails its target.
    try {
        Deliver(taskId, targetIndex);
    } catch (const std::exception&) {
        Task* const task = Registered(taskId);
        if (task && targetIndex >= 0 && targetIndex < task->list.Count() && task->list[targetIndex])
            task->list[targetIndex]->SetResult({.code = CDOWN_RESULT_FAILED,
                                                .codeInternal = CDOWN_ERROR_SYSTEM_OUT_OF_MEMORY,
                                                .httpStatus = 0});
    }
}

// Runs on the worker and only stores the outcome. The target's callback waits until the main
// thread pops its index and calls OnResult.
void Multiplexer::Task::Deliver(int32_t taskId, int32_t targetIndex) {
    Result result{
        .code = static_cast<int32_t>(cdown_target_stati(taskId, targetIndex, CDOWN_TARGET_STATI_RESULT)),
        .codeInternal =
            static_cast<int32_t>(cdown_target_stati(taskId, targetIndex, CDOWN_TARGET_STATI_RESULT_INTERNAL)),
        .httpStatus = static_cast<int32_t>(cdown_target_stati(taskId, targetIndex, CDOWN_TARGET_STATI_HTTP_STATUS))};
    if (result.code == CDOWN_RESULT_SUCCEED &&
        cdown_target_stati(taskId, targetIndex, CDOWN_TARGET_STATI_USE_MEMORY) == 1) {
        const CDOWNMemStream* stream = cdown_target_get_inmemory(taskId, targetIndex);
        const uint64_t size = cdown_mems_get_size(stream);
        const void* contents = cdown_mems_get_contents(stream);
        // The contents are copied out of the library's stream. An empty body leaves inMemory unset
        // although the result still says succeeded, so a reader has to test for it.
        if (size != 0 && contents) result.inMemory.emplace(static_cast<const char*>(contents), size);
    }
    Task* const task = Registered(taskId);
    if (task && targetIndex >= 0 && targetIndex < task->list.Count() && task->list[targetIndex])
        task->list[targetIndex]->SetResult(std::move(result));
}

}
