#include "tests/support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int failIn = 0;
thread_local bool failed = false;

void* Allocate(std::size_t size) {
    if (failIn > 0 && --failIn == 0) {
        failed = true;
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}

namespace FailingAllocation {

void FailOnThisThread(int count) {
    failIn = count;
    failed = false;
}

bool HasFailed() { return failed; }

}

// The plain forms only: the array and aligned forms stay the runtime's, and each pair frees what it allocated.
void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
