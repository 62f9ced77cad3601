/*
 * Exposes the downloader as plain C functions that name tasks by id and targets by index. One
 * library mutex guards the optional library object that holds the task table, while each task has
 * its own lock. A typical call checks its arguments, looks up the task under the library mutex,
 * lets go of that mutex and then runs the task's method. Many results then pass through a helper
 * that takes the mutex again to record a negative code as the last error. The library has to be
 * opened before tasks can be made or found, and closing it takes the tasks out before it stops
 * them.
 */
#include "native/downloader/library.h"

#include <chrono>
#include <cstring>

#include <curl/curl.h>

#include "native/downloader/cdown.h"

namespace Downloader {

// Held for the task table, for recording errors and for the generation count. It is not recursive,
// and it is let go before a task's own lock is taken here, so a task's callbacks can call back
// into these functions.
std::mutex libraryMutex;
// Empty means not opened. Lookups test this first, so a closed library and a bad task id give
// different errors.
std::optional<Library> library;

namespace {

// One pair of codes for the whole process, shared by all threads and tasks, so a later failure
// anywhere replaces an earlier one.
int32_t lastError = CDOWN_OK;
int32_t lastInternal = CDOWN_OK;
int64_t generation = 0;

}

// Expects the caller to hold libraryMutex, since it does not lock. Only negative results are
// stored: Report(3) returns 3 and leaves the last error alone, so a success does not wipe an
// earlier failure. That takes cdown_error_clear.
int32_t Report(int32_t result, int32_t internal) {
    if (result < 0) {
        lastError = result;
        lastInternal = internal;
    }
    return result;
}

// Takes libraryMutex itself, so calling it with that mutex held would deadlock. The returned
// pointer shares ownership, which keeps the task alive after the lock is gone even if another
// thread removes it from the table.
std::shared_ptr<Task> FindTask(int32_t taskId) {
    const std::lock_guard lock(libraryMutex);
    if (!library) return Report(CDOWN_ERROR_SYSTEM_NOT_OPENED), nullptr;
    auto task = library->tasks.Find(taskId);
    if (!task) Report(CDOWN_ERROR_TASK_BAD_ID);
    return task;
}

// Copies the caller's bytes, so the buffer need not outlive the call. The text ends at the first
// NUL or at size, whichever comes first: the five bytes of "abc\0d" give "abc", and a size that
// counts the terminator does no harm. Null, a size of zero or less and text that comes out empty
// all give nullopt.
std::optional<std::string> TextOf(const void* bytes, int32_t size) {
    // The sign is tested before the cast below, where a negative size would turn into a huge
    // length.
    if (!bytes || size <= 0) return std::nullopt;
    std::string text(static_cast<const char*>(bytes), static_cast<size_t>(size));
    if (const size_t end = text.find('\0'); end != text.npos) text.resize(end);
    if (text.empty()) return std::nullopt;
    return text;
}

}

using namespace Downloader;

namespace {

/// What `use` makes of the task, or `fallback` when there is no such task.
template <class Result, class Use>
Result WithTask(int32_t taskId, Result fallback, Use use) {
    // This local pointer keeps the task alive while `use` runs. The library mutex is already free
    // by then, so `use` may wait, run callbacks or call Checked.
    const std::shared_ptr<Task> task = FindTask(taskId);
    return task ? use(*task) : fallback;
}

// For results that come back from a task, when libraryMutex is no longer held. It locks for
// itself, so code that already holds the mutex has to call Report instead.
int32_t Checked(int32_t result) {
    const std::lock_guard lock(libraryMutex);
    return Report(result);
}

}

extern "C" {

int32_t cdown_open(int32_t taskCapacity, const void*, const void*) {
    const std::lock_guard lock(libraryMutex);
    if (library) return Report(CDOWN_ERROR_SYSTEM_ALREADY_OPENED);
    if (taskCapacity <= 0) return Report(CDOWN_ERROR_SYSTEM_INVALID_VALUE);
    // Runs before the library object exists, so no task can be made before libcurl is set up.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    library.emplace(taskCapacity);
    // Counts successful opens only. A caller that keeps the number can tell that the library was
    // closed and opened again, and that its old task ids belong to an earlier one.
    ++generation;
    return CDOWN_OK;
}

void cdown_close() {
    std::optional<Library> closing;
    {
        const std::lock_guard lock(libraryMutex);
        // The swap leaves `library` empty at once, so other calls see it as not opened while the
        // old tasks are still stopping. A second close finds nothing and returns.
        closing.swap(library);
    }
    // Each task stops and waits for its update, outside the lock that the update's own calls need.
    if (closing) {
        for (int32_t id = 0; id < closing->tasks.Capacity(); ++id) {
            if (auto task = closing->tasks.Remove(id)) task->Close();
        }
    }
}

int32_t cdown_error() {
    const std::lock_guard lock(libraryMutex);
    return lastError;
}

int32_t cdown_error_internal() {
    const std::lock_guard lock(libraryMutex);
    return lastInternal;
}

void cdown_error_clear() {
    const std::lock_guard lock(libraryMutex);
    lastError = lastInternal = CDOWN_OK;
}

int64_t cdown_stati(int32_t command) {
    const std::lock_guard lock(libraryMutex);
    switch (command) {
        case CDOWN_STATI_OPENED: return library.has_value();
        case CDOWN_STATI_GENERATION: return generation;
        // Capacity and count read 0 while the library is closed, without recording an error.
        case CDOWN_STATI_TASK_CAPACITY: return library ? library->tasks.Capacity() : 0;
        case CDOWN_STATI_TASK_COUNT: return library ? library->tasks.Count() : 0;
        case CDOWN_STATI_MAX_PROGRESS: return Task::MaxProgressValue();
        default: return Report(CDOWN_ERROR_SYSTEM_UNKNOWN_COMMAND);
    }
}

int32_t cdown_task_open(int32_t targetCapacity) {
    const std::lock_guard lock(libraryMutex);
    if (!library) return Report(CDOWN_ERROR_SYSTEM_NOT_OPENED);
    if (targetCapacity <= 0) return Report(CDOWN_ERROR_SYSTEM_INVALID_VALUE);
    auto task = std::make_shared<Task>(targetCapacity);
    const int32_t id = library->tasks.Add(task, CDOWN_ERROR_TASK_FULL);
    // Still under the library mutex, so no other thread can look the task up before its id is set.
    task->id = id;
    // An id of 0 or more passes through unchanged, while a negative answer from Add is recorded as
    // the last error.
    return Report(id);
}

void cdown_task_close(int32_t taskId) {
    std::shared_ptr<Task> task;
    {
        const std::lock_guard lock(libraryMutex);
        // Taking the task out of the table first means that new calls no longer find it while
        // Close waits. If nothing comes out, the call ends without recording an error.
        if (library) task = library->tasks.Remove(taskId);
    }
    if (task) task->Close();
}

// Empties the table in one hold of the lock and only then closes the tasks one by one, because
// Close can wait for an update whose callbacks need that same lock. The library itself stays open.
void cdown_task_close_all() {
    std::vector<std::shared_ptr<Task>> tasks;
    {
        const std::lock_guard lock(libraryMutex);
        if (!library) return;
        for (int32_t id = 0; id < library->tasks.Capacity(); ++id) {
            if (auto task = library->tasks.Remove(id)) tasks.push_back(std::move(task));
        }
    }
    for (const auto& task : tasks) task->Close();
}

int64_t cdown_task_stati(int32_t taskId, int32_t command) {
    // Answered straight from the table rather than through FindTask, so asking about an id that is
    // not open gives 0 and records no error.
    if (command == CDOWN_TASK_STATI_OPENED) {
        const std::lock_guard lock(libraryMutex);
        return library && library->tasks.Find(taskId);
    }
    return WithTask<int64_t>(taskId, lastError, [&](Task& task) { return task.Stat(command); });
}

int32_t cdown_task_set_opti(int32_t taskId, int32_t command, int64_t value) {
    return Checked(WithTask(taskId, lastError, [&](Task& task) { return task.SetOption(command, value); }));
}

int64_t cdown_task_get_opti(int32_t taskId, int32_t command) {
    return WithTask<int64_t>(taskId, lastError, [&](Task& task) { return task.Option(command); });
}

int32_t cdown_task_set_opts(int32_t taskId, int32_t command, const void* value, int32_t valueSize) {
    const auto text = TextOf(value, valueSize);
    // Checked before the lookup, so unusable text is reported even when the task id is bad too. It
    // also means that this call cannot set an option to an empty text.
    if (!text) return Checked(CDOWN_ERROR_SYSTEM_INVALID_VALUE);
    return Checked(WithTask(taskId, lastError, [&](Task& task) { return task.SetText(command, *text); }));
}

const char* cdown_task_get_opts(int32_t taskId, int32_t command) {
    return WithTask<const char*>(taskId, nullptr, [&](Task& task) { return task.Text(command); });
}

int32_t cdown_task_apply_opt(int32_t taskId) {
    return Checked(WithTask(taskId, lastError, [](Task& task) { return task.Apply(); }));
}

// Builds the setter and the two getters for one kind of callback. The setter stores the callback
// and its extra pointer in one hold of the task's lock, so another thread that takes the lock
// cannot see a new callback beside an old extra. The extra's field name is pasted together, so
// each callback field in Task needs a partner ending in Extra.
#define NUVO_CDOWN_CALLBACK(kind, Type, field)                                                          \
    int32_t cdown_task_setcb_##kind(int32_t taskId, Type callback, void* extra) {                       \
        return WithTask(taskId, lastError, [&](Task& task) {                                            \
            const std::lock_guard lock(task.mutex);                                                     \
            task.field = callback;                                                                      \
            task.field##Extra = extra;                                                                  \
            return int32_t{CDOWN_OK};                                                                   \
        });                                                                                             \
    }                                                                                                   \
    Type cdown_task_getcb_##kind(int32_t taskId) {                                                      \
        return WithTask<Type>(taskId, nullptr, [](Task& task) {                                         \
            const std::lock_guard lock(task.mutex);                                                     \
            return task.field;                                                                          \
        });                                                                                             \
    }                                                                                                   \
    void* cdown_task_getcbx_##kind(int32_t taskId) {                                                    \
        return WithTask<void*>(taskId, nullptr, [](Task& task) {                                        \
            const std::lock_guard lock(task.mutex);                                                     \
            return task.field##Extra;                                                                   \
        });                                                                                             \
    }

// This line, for example, makes cdown_task_setcb_head, cdown_task_getcb_head and
// cdown_task_getcbx_head, working on onHeader and onHeaderExtra.
NUVO_CDOWN_CALLBACK(head, CDOWNHeaderCallback, onHeader)
NUVO_CDOWN_CALLBACK(msg, CDOWNMsgCallback, onMessage)
NUVO_CDOWN_CALLBACK(native_msg, CDOWNNativeMsgCallback, onNativeMessage)
NUVO_CDOWN_CALLBACK(retry, CDOWNRetryCallback, onRetry)
#undef NUVO_CDOWN_CALLBACK

int32_t cdown_task_exec(int32_t taskId) {
    return Checked(WithTask(taskId, lastError, [](Task& task) { return task.Exec(); }));
}

int32_t cdown_task_update(int32_t taskId, int32_t command) {
    if (command < CDOWN_UPDATE_BLOCK || command > CDOWN_UPDATE_NO_BLOCK) return Checked(CDOWN_ERROR_SYSTEM_UNKNOWN_COMMAND);
    // The task is held here, so a close on another thread waits for this update instead of freeing it.
    const std::shared_ptr<Task> task = FindTask(taskId);
    // Checked locks the library only after Update has returned, so callbacks that run during the
    // update are free to use these functions.
    return task ? Checked(task->Update(command)) : lastError;
}

int32_t cdown_task_stop(int32_t taskId) {
    return Checked(WithTask(taskId, lastError, [](Task& task) { return task.Stop(); }));
}

int32_t cdown_task_reset(int32_t taskId, int32_t removeAll) {
    return Checked(WithTask(taskId, lastError, [&](Task& task) { return task.Reset(removeAll != 0); }));
}

// Only asks whether the task is paused, as 1 or 0, and changes nothing. The answer cannot be an
// error, so it does not go through Checked.
int32_t cdown_task_block(int32_t taskId) {
    return WithTask(taskId, lastError, [](Task& task) { return int32_t{task.IsPaused()}; });
}

int32_t cdown_task_pause(int32_t taskId) {
    return Checked(WithTask(taskId, lastError, [](Task& task) { return task.Pause(true); }));
}

int32_t cdown_task_resume(int32_t taskId) {
    return Checked(WithTask(taskId, lastError, [](Task& task) { return task.Pause(false); }));
}

int32_t cdown_target_add(int32_t taskId, const void* uri, int32_t uriSize) {
    const auto text = TextOf(uri, uriSize);
    if (!text) return Checked(CDOWN_ERROR_SYSTEM_INVALID_VALUE);
    return Checked(WithTask(taskId, lastError, [&](Task& task) { return task.AddTarget(*text); }));
}

int32_t cdown_target_remove(int32_t taskId, int32_t targetIndex) {
    return Checked(WithTask(taskId, lastError, [&](Task& task) { return task.RemoveTarget(targetIndex); }));
}

int64_t cdown_target_stati(int32_t taskId, int32_t targetIndex, int32_t command) {
    return WithTask<int64_t>(taskId, lastError, [&](Task& task) -> int64_t {
        // The optional keeps a bad index apart from a real value: WithTarget returns an empty one
        // for a missing target, while 0 and negative values, such as a contentLength of -1, are
        // proper answers.
        const std::optional<int64_t> value = task.WithTarget(targetIndex, [&](Target& target) -> std::optional<int64_t> {
            switch (command) {
                case CDOWN_TARGET_STATI_PROGRESS_VALUE:
                    if (target.done) return Task::MaxProgressValue();
                    // Multiplying first keeps the fraction that integer division would drop: 300
                    // of 1200 bytes gives a quarter of the maximum, whereas 300 / 1200 would
                    // already be 0. With a length of 0 or the initial -1 the progress stays 0
                    // until the target is done.
                    return target.contentLength > 0 ? target.received * Task::MaxProgressValue() / target.contentLength : 0;
                case CDOWN_TARGET_STATI_IS_RUN: return target.running;
                case CDOWN_TARGET_STATI_IS_DONE: return target.done;
                case CDOWN_TARGET_STATI_CONTENT_ENCODING: return CDOWN_CONTENT_ENCODING_UNKNOWN;
                case CDOWN_TARGET_STATI_CONTENT_LENGTH: return target.contentLength;
                // Falls back on what has arrived when the length is not known: -1 and 500 received
                // give 500.
                case CDOWN_TARGET_STATI_ESTIMATE_LENGTH: return std::max(target.contentLength, target.received);
                case CDOWN_TARGET_STATI_DECOMPRESS_LENGTH: return target.received;
                case CDOWN_TARGET_STATI_TRY_COUNT: return target.tries;
                case CDOWN_TARGET_STATI_TIMEOUT_COUNT: return target.timeouts;
                case CDOWN_TARGET_STATI_FAILURE_COUNT: return target.failures;
                case CDOWN_TARGET_STATI_USE_FILE: return !target.filename.empty();
                case CDOWN_TARGET_STATI_USE_MEMORY: return target.memUse;
                case CDOWN_TARGET_STATI_USE_MEMORY_INTL: return target.memOwned;
                case CDOWN_TARGET_STATI_RESULT: return target.result;
                case CDOWN_TARGET_STATI_RESULT_INTERNAL: return target.resultInternal;
                case CDOWN_TARGET_STATI_HTTP_STATUS: return target.httpStatus;
                case CDOWN_TARGET_STATI_HTTP2_USED: return 0;
                default: return CDOWN_ERROR_SYSTEM_UNKNOWN_COMMAND;
            }
        });
        return value ? *value : Checked(CDOWN_ERROR_TARGET_INVALID_INDEX);
    });
}

const char* cdown_target_stats(int32_t taskId, int32_t targetIndex, int32_t command) {
    return WithTask<const char*>(taskId, nullptr, [&](Task& task) {
        // Null stands for a missing task, a bad index or an unknown command. A URI that has not
        // been filled in comes back as an empty string instead.
        return task.WithTarget(targetIndex, [&](Target& target) -> const char* {
            if (command == CDOWN_TARGET_STATS_URI_REDIRECTED) return target.redirectedUri.c_str();
            if (command == CDOWN_TARGET_STATS_URI_EFFECTIVE) return target.effectiveUri.c_str();
            return nullptr;
        });
    });
}

int32_t cdown_target_set_uri(int32_t taskId, int32_t targetIndex, const void* uri, int32_t uriSize) {
    const auto text = TextOf(uri, uriSize);
    if (!text) return Checked(CDOWN_ERROR_SYSTEM_INVALID_VALUE);
    return Checked(WithTask(taskId, lastError, [&](Task& task) {
        const auto set = task.WithTarget(targetIndex, [&](Target& target) {
            target.uri = *text;
            // Assigning the string may move its buffer, so the record has to be pointed at the new
            // text before the lock is let go.
            target.SyncRecord();
            // Wrapped in an optional because WithTarget answers a bad index with an empty value; a
            // plain int32_t would come back as 0 there.
            return std::optional<int32_t>(CDOWN_OK);
        });
        return set ? *set : CDOWN_ERROR_TARGET_INVALID_INDEX;
    }));
}

const char* cdown_target_get_uri(int32_t taskId, int32_t targetIndex) {
    return WithTask<const char*>(taskId, nullptr, [&](Task& task) {
        // The pointer leads into the target's own string, so it holds only until the URI is set
        // again or the target is destroyed.
        return task.WithTarget(targetIndex, [](Target& target) { return target.uri.c_str(); });
    });
}

int32_t cdown_target_set_file(int32_t taskId, int32_t targetIndex, const void* filename, int32_t filenameSize) {
    const auto text = TextOf(filename, filenameSize);
    if (!text) return Checked(CDOWN_ERROR_FILE_BAD_PATH);
    return Checked(WithTask(taskId, lastError, [&](Task& task) {
        const auto set = task.WithTarget(targetIndex, [&](Target& target) {
            target.filename = *text;
            target.SyncRecord();
            return std::optional<int32_t>(CDOWN_OK);
        });
        return set ? *set : CDOWN_ERROR_TARGET_INVALID_INDEX;
    }));
}

const char* cdown_target_get_file(int32_t taskId, int32_t targetIndex) {
    return WithTask<const char*>(taskId, nullptr, [&](Task& task) {
        return task.WithTarget(targetIndex, [](Target& target) {
            // Gives null rather than an empty string when no file is set, so a caller can test the
            // pointer alone.
            return target.filename.empty() ? nullptr : target.filename.c_str();
        });
    });
}

int32_t cdown_target_set_max_size(int32_t taskId, int32_t targetIndex, int64_t maxSize) {
    // Zero is let through because it lifts the bound.
    if (maxSize < 0) return Checked(CDOWN_ERROR_SYSTEM_INVALID_VALUE);
    return Checked(WithTask(taskId, lastError, [&](Task& task) {
        const auto set = task.WithTarget(targetIndex, [&](Target& target) {
            target.maxSize = maxSize;
            return std::optional<int32_t>(CDOWN_OK);
        });
        return set ? *set : CDOWN_ERROR_TARGET_INVALID_INDEX;
    }));
}

int32_t cdown_target_set_inmemory(int32_t taskId, int32_t targetIndex, int32_t use, CDOWNMemStream* external) {
    return Checked(WithTask(taskId, lastError, [&](Task& task) {
        const auto set = task.WithTarget(targetIndex, [&](Target& target) {
            // Has to come before the fields below are overwritten, as they are the only sign that
            // the old stream belongs to the target. A stream from the caller is left open here.
            if (target.memOwned) cdown_mems_close(target.stream);
            target.memUse = use != 0;
            target.memOwned = target.memUse && !external;
            // With `use` set and no external stream, the target opens and owns a new one. With an
            // external stream it only borrows it, and with `use` at 0 the stream is null even if
            // one was passed.
            target.stream = !target.memUse ? nullptr : external ? external : cdown_mems_open(0);
            target.SyncRecord();
            return std::optional<int32_t>(CDOWN_OK);
        });
        return set ? *set : CDOWN_ERROR_TARGET_INVALID_INDEX;
    }));
}

CDOWNMemStream* cdown_target_get_inmemory(int32_t taskId, int32_t targetIndex) {
    return WithTask<CDOWNMemStream*>(taskId, nullptr, [&](Task& task) {
        // For a stream that the target owns, the pointer is good only until
        // cdown_target_set_inmemory is called again, which closes it.
        return task.WithTarget(targetIndex, [](Target& target) { return target.stream; });
    });
}

const CDOWNReq* cdown_target_raw_data(int32_t taskId, int32_t targetIndex) {
    return WithTask<const CDOWNReq*>(taskId, nullptr, [&](Task& task) {
        // Targets are held by unique_ptr, so the record keeps its address when the task's list
        // grows and the pointer lasts as long as the target does.
        return task.WithTarget(targetIndex, [](Target& target) -> const CDOWNReq* { return &target.record; });
    });
}

uint64_t cdown_time_ms() {
    // The steady clock does not jump when the system time is changed, so the difference of two
    // readings is a true duration. A single reading is not a time of day.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}
