// nuvo-heap-probe: a flood's threads on the system's own allocator, which the sanitized build replaces, set up as
// nuvo-server sets it up. Each of 64 threads at once holds what a call of a 1 MB request holds, the body, what it
// decodes to and a few small records, and lets go; once all have ended, the heaps are given back as when a flood is
// over. It prints what the process mapped, held and held at most, in kB, then whether a thread and a call would fit.

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server/process_memory.h"

namespace {

constexpr int Threads = 64;
constexpr int Calls = 8;

long StatusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) return std::atol(line.c_str() + name.size() + 1);
    }
    return -1;
}

/// Touched whole, as a body that has come and is decoded is.
void* Filled(size_t bytes) {
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 'b', bytes);
    return block;
}

}

int main() {
    Program::Server::ProcessMemory::Settle();
    const long restingKb = StatusField("VmRSS");
    std::barrier together(Threads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < Threads; ++thread) {
        threads.emplace_back([&] {
            for (int call = 0; call < Calls; ++call) {
                std::vector<void*> held{Filled(1 << 20), Filled(768 << 10)};
                for (int record = 0; record < 64; ++record) held.push_back(Filled(256 + 64 * record));
                together.arrive_and_wait();
                for (void* block : held) std::free(block);
                together.arrive_and_wait();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    Program::Server::ProcessMemory::GiveBack();
    std::printf("resting %ld mapped %ld resident %ld peak %ld room %d\n", restingKb, StatusField("VmSize"),
                StatusField("VmRSS"), StatusField("VmHWM"),
                Program::Server::ProcessMemory::MayReserve((2 << 20) + (16 << 20)) ? 1 : 0);
    return 0;
}
