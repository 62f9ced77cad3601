#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "native/downloader/download_task.h"
#include "native/slot_table.h"

// What the entries of cdown.h share. Nothing outside the library includes this.
namespace Downloader {

struct Library {
    explicit Library(int32_t capacity) : tasks(capacity) {}

    Native::SlotTable<Task> tasks;
};

/// Guards `library` and the last error; never held while a task's update runs.
extern std::mutex libraryMutex;
/// Present between cdown_open and cdown_close.
extern std::optional<Library> library;

/// Passes a result on, keeping it for cdown_error if it is a failure.
int32_t Report(int32_t result, int32_t internal = 0);

/// The task of the id, or null after reporting why.
std::shared_ptr<Task> FindTask(int32_t taskId);

/// A text as the C interface passes it: bytes with a size that may count a final zero. Nothing for a bad one.
std::optional<std::string> TextOf(const void* bytes, int32_t size);

}
