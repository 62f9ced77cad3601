#include "server/process_memory.h"

#include <gtest/gtest.h>

namespace Program::Server {
namespace {

// Each heap beyond the first reserves 64 MB for good: under a limit on address space the heaps take at most an eighth
// of it, so that a flood's threads, which each would take a heap of their own, leave room for the calls after it.
TEST(ProcessMemory, HeapsTakeAnEighthOfTheAddressSpaceAtMost) {
    constexpr size_t MB = size_t{1} << 20;
    const struct {
        std::optional<size_t> limit;
        int heaps;
    } cases[] = {
        {std::nullopt, ProcessMemory::MostHeaps},
        {64 * MB, 1},
        {400 * MB, 1},
        {480 * MB, 1},
        {550 * MB, 1},
        {1024 * MB, 2},
        {2048 * MB, 4},
        {4608 * MB, ProcessMemory::MostHeaps},
        {size_t{1} << 40, ProcessMemory::MostHeaps},
    };
    for (const auto& [limit, heaps] : cases) {
        EXPECT_EQ(ProcessMemory::HeapsWithin(limit), heaps) << limit.value_or(0) / MB;
        if (limit) EXPECT_LE(static_cast<size_t>(heaps - 1) * 64 * MB, *limit / 8) << *limit / MB;
    }
}

}
}
