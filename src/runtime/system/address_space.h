#pragma once

#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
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
