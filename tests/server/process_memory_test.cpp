#include "server/process_memory.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "runtime/format.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/system/temporary_folder.h"
#include "tests/support/process.h"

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

/// What nuvo-heap-probe printed, in kB, after 64 threads at once each held what a call of a 1 MB request holds.
struct Probed {
    long resting = -1;
    long mapped = -1;
    long resident = -1;
    long peak = -1;
    int room = -1;
};

Probed Probe(const std::vector<std::string>& before) {
    const TemporaryFolder folder;
    std::vector<std::string> words = before;
    words.push_back(ProgramFolder() / "nuvo-heap-probe");
    EXPECT_EQ(Process(words, folder.Path() / "out").Wait(), 0);
    const std::string out = File::TryReadAll(folder.Path() / "out").value_or("");
    Probed probed;
    std::sscanf(out.c_str(), "resting %ld mapped %ld resident %ld peak %ld room %d", &probed.resting, &probed.mapped,
                &probed.resident, &probed.peak, &probed.room);
    EXPECT_GE(probed.room, 0) << out;
    return probed;
}

// On the system's allocator, set up as the stand-in sets it up: once a flood of threads that each held a request's
// body and what it decodes to is over, the heaps hold about nothing of it, and under a limit on address space they
// leave the room for a thread and a call, where each thread's heap would have kept its blocks and reserved 64 MB.
TEST(ProcessMemory, AFloodsHeapsGiveBackWhatItsCallsHeld) {
    const Probed free = Probe({});
    RecordProperty("residentAfterKb", static_cast<int>(free.resident));
    RecordProperty("peakKb", static_cast<int>(free.peak));
    // Each of the 64 held 1.8 MB at the peak; what stays is a few of the small records.
    EXPECT_LT(free.resident - free.resting, 16 * 1024) << free.peak;

    constexpr long limitKb = 1'000'000;
    const Probed limited = Probe({"prlimit", Format("--as={0}", limitKb * 1000), "--"});
    EXPECT_EQ(limited.room, 1);
    EXPECT_LT(limited.mapped, limitKb / 4);
    RecordProperty("mappedUnderALimitKb", static_cast<int>(limited.mapped));
}

}
}
