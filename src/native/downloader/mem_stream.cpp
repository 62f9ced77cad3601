/*
 * Gives C callers plain heap allocation, a growable byte stream in memory, and a log that goes to
 * the console, a file or both. A stream's position stays within its size: a resize clamps it, a
 * seek refuses to leave the contents, and a write moves it on, extending the size if need be. The
 * stream functions take no lock, so threads that share a stream must take turns; only the log
 * file's name has a mutex.
 */
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "native/downloader/cdown.h"
#include "runtime/log.h"

namespace {

// Grows to at least double, so that many small writes seldom copy: from a capacity of 100, a
// request for 101 gives 200 and one for 500 gives 500. The size is left to the caller.
bool Reserve(CDOWNMemStream& stream, uint64_t size) {
    if (size <= stream.bytes.capacity) return true;
    const uint64_t capacity = std::max<uint64_t>(size, stream.bytes.capacity * 2);
    // A failed realloc leaves the old block alive, so the result goes through a local and the
    // stream keeps its contents.
    void* grown = std::realloc(stream.bytes.contents.value, capacity);
    if (!grown) return false;
    stream.bytes.contents.value = grown;
    stream.bytes.capacity = capacity;
    return true;
}

// Held while a line is written too, so that lines from two threads do not mix.
std::mutex logMutex;
std::string logFile;

}

extern "C" {

// Zero bytes become one, as malloc may answer null for zero; null then means only that memory ran
// out.
void* cdown_mem_alloc(uint64_t size) { return std::malloc(size ? size : 1); }

void* cdown_mem_realloc(void* block, uint64_t size) { return std::realloc(block, size ? size : 1); }

void cdown_mem_free(void* block) { std::free(block); }

CDOWNMemStream* cdown_mems_open(uint64_t size) {
    // All zeros is a valid empty stream: without contents, realloc works as malloc on the first
    // growth.
    auto* stream = static_cast<CDOWNMemStream*>(std::calloc(1, sizeof(CDOWNMemStream)));
    if (stream && !cdown_mems_resize(stream, size)) {
        std::free(stream);
        return nullptr;
    }
    return stream;
}

int32_t cdown_mems_resize(CDOWNMemStream* stream, uint64_t size) {
    if (!stream || !Reserve(*stream, size)) return 0;
    // Growth has to clear what it uncovers, even within the capacity: after a shrink from 10 to 4,
    // bytes 4 to 9 still hold old data.
    if (size > stream->bytes.size) std::memset(static_cast<char*>(stream->bytes.contents.value) + stream->bytes.size, 0, size - stream->bytes.size);
    stream->bytes.size = size;
    stream->position = std::min(stream->position, size);
    return 1;
}

void cdown_mems_close(CDOWNMemStream* stream) {
    if (!stream) return;
    std::free(stream->bytes.contents.value);
    std::free(stream);
}

int32_t cdown_mems_fill(CDOWNMemStream* stream, const void* data, uint64_t size) {
    if (!stream || (!data && size)) return 0;
    const uint64_t end = stream->position + size;
    if (!Reserve(*stream, end)) return 0;
    if (size) std::memcpy(static_cast<char*>(stream->bytes.contents.value) + stream->position, data, size);
    stream->position = end;
    // Overwriting does not shorten: at position 4 of 10 bytes, writing 3 leaves the size at 10,
    // and writing 8 makes it 12.
    stream->bytes.size = std::max(stream->bytes.size, end);
    return 1;
}

int32_t cdown_mems_seek(CDOWNMemStream* stream, int64_t position, int32_t origin) {
    if (!stream || origin < 0 || origin > 2) return 0;
    const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(stream->position) : int64_t(stream->bytes.size);
    const int64_t target = base + position;
    // The end itself is allowed, so that a write can append: of 10 bytes, -3 from the end gives 7,
    // and 11 from the start fails.
    if (target < 0 || uint64_t(target) > stream->bytes.size) return 0;
    stream->position = uint64_t(target);
    return 1;
}

uint64_t cdown_mems_get_position(const CDOWNMemStream* stream) { return stream ? stream->position : 0; }

uint64_t cdown_mems_get_size(const CDOWNMemStream* stream) { return stream ? stream->bytes.size : 0; }

uint64_t cdown_mems_get_capacity(const CDOWNMemStream* stream) { return stream ? stream->bytes.capacity : 0; }

const void* cdown_mems_get_contents(const CDOWNMemStream* stream) {
    return stream ? stream->bytes.contents.value : nullptr;
}

void cdown_log(int32_t level, uint32_t option, const char* contents) {
    if (level == CDOWN_LOGLEVEL_NONE || !contents) return;
    const std::string line = std::string("CDOWN:") + contents;
    if (option & CDOWN_LOGOPT_CONSOLE) level == CDOWN_LOGLEVEL_WARNING ? Log::Warning(line) : Log::Info(line);
    if (option & CDOWN_LOGOPT_FILE) {
        const std::lock_guard lock(logMutex);
        if (logFile.empty()) return;
        // Opened for each line, so a change of file takes effect at the next one. A file that
        // cannot be opened loses the line without a report.
        if (FILE* file = std::fopen(logFile.c_str(), "a")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
}

int32_t cdown_log_set_file(const char* filename) {
    const std::lock_guard lock(logMutex);
    logFile = filename ? filename : "";
    return CDOWN_OK;
}

const char* cdown_log_get_file() {
    const std::lock_guard lock(logMutex);
    return logFile.empty() ? nullptr : logFile.c_str();
}

}
