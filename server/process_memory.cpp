#include "server/process_memory.h"

#include <algorithm>
#include <charconv>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Program::Server::ProcessMemory {

namespace {

/// What each heap beyond the first reserves.
constexpr size_t HeapReserve = size_t{64} << 20;
/// Blocks from this size on are mapped on their own: a request's body, what it decodes to, and a reply of a list.
constexpr int OwnMappingFrom = 128 * 1024;

}

void Settle() {
    HoldHeaps();
    // Setting it keeps it: the allocator no longer moves it up to whatever large block was freed last.
    mallopt(M_MMAP_THRESHOLD, OwnMappingFrom);
}

void HoldHeaps() { mallopt(M_ARENA_MAX, HeapsWithin(AddressSpaceLimit())); }

int HeapsWithin(std::optional<size_t> limit) {
    if (!limit) return MostHeaps;
    return static_cast<int>(std::clamp<size_t>(*limit / (MostHeaps * HeapReserve), 1, MostHeaps));
}

void GiveBack() { malloc_trim(0); }

std::optional<size_t> AddressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<size_t>(limit.rlim_cur);
}

std::optional<size_t> MappedBytes() {
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    char text[64] = {};
    const ssize_t read = ::read(file, text, sizeof text - 1);
    close(file);
    size_t pages = 0;
    if (read <= 0 || std::from_chars(text, text + read, pages).ec != std::errc()) return std::nullopt;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

bool MayReserve(size_t bytes) {
    const std::optional<size_t> limit = AddressSpaceLimit();
    const std::optional<size_t> mapped = limit ? MappedBytes() : std::nullopt;
    return !mapped || (*mapped <= *limit && *limit - *mapped >= bytes);
}

}
