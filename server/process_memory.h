#pragma once

#include <cstddef>
#include <optional>

namespace Program::Server::ProcessMemory {

/// The heaps that the allocator may keep where threads allocate at once. Each beyond the first reserves 64 MB of
/// address space for good, so under a limit on address space they take at most an eighth of it, and one serves all
/// under a limit below a gigabyte.
inline constexpr int MostHeaps = 8;

/// Sets the allocator up for a program that serves floods of calls, each on a thread of its own, that come and go:
/// `HoldHeaps`, and every block of 128 KB or more on a mapping of its own, which goes back to the system as soon as it
/// is freed. Otherwise the allocator raises that bound to the largest block freed so far, and each thread's heap keeps
/// the request bodies that it freed. Call it before the program starts its threads, since a heap made before stays.
void Settle();

/// At most `HeapsWithin` the process's limit on address space heaps, so that what they reserve leaves room for the
/// calls.
void HoldHeaps();

/// The heaps for a limit on address space, none for no limit.
int HeapsWithin(std::optional<size_t> limit);

/// Gives what the heaps hold unused back to the system, the top of the first heap's address space among it: for a
/// moment when no call runs, since it walks every heap.
void GiveBack();

/// The process's limit on address space, none without one.
std::optional<size_t> AddressSpaceLimit();

/// The bytes mapped in the process, none when they cannot be read. Read without allocating, since it is asked when
/// memory may be short.
std::optional<size_t> MappedBytes();

/// Whether the process may still map that many bytes within its limit on address space.
bool MayReserve(size_t bytes);

}
