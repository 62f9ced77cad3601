#pragma once

#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

/// The address space that the process holds now, in bytes, or -1 when it cannot be read. It allocates nothing, so it
/// may be asked from where an allocation has just failed; and it needs nothing but this header, so that a program as
/// small as the drawing program can ask it.
inline int64_t AddressSpaceBytes() {
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return -1;
    char text[64] = {};
    const ssize_t read = ::read(file, text, sizeof text - 1);
    close(file);
    if (read <= 0) return -1;
    return std::strtoll(text, nullptr, 10) * sysconf(_SC_PAGESIZE);
}

/// What the process may still map within its limit on address space, in bytes: 0 when it holds its limit already, -1
/// when there is no limit or what it holds cannot be read. Allocates nothing, like AddressSpaceBytes.
inline int64_t AddressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    const int64_t held = AddressSpaceBytes();
    if (held < 0) return -1;
    const auto most = static_cast<int64_t>(limit.rlim_cur);
    return most > held ? most - held : 0;
}
