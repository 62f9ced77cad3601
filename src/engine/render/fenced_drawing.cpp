#include "engine/render/fenced_drawing.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {

namespace {

/// A child that has used no processor time of note by then is stuck, not drawing: it may have been forked while
/// another thread held a lock that it needs.
constexpr auto WallBound = std::chrono::seconds(FencedDrawing::CpuSeconds * 10);
constexpr auto PollStep = std::chrono::milliseconds(2);

struct Shared {
    std::mutex mutex;
    std::set<pid_t> running;
    bool stopped = false;
    /// The texts of drawings that could not be drawn within the bounds.
    std::set<std::string, std::less<>> refused;
    std::atomic<int64_t> started = 0;
    std::atomic<int64_t> lastProcessorMicroseconds = 0;
};

Shared& State() {
    // Workers may still ask while the program's statics are destroyed.
    static Shared& shared = *new Shared;
    return shared;
}

/// What the child hands back, in memory that both share.
struct Header {
    int32_t width = 0, height = 0;
    /// Set last, once the pixels are in place.
    int32_t isDrawn = 0;
};

/// The address space that the process holds now, in bytes: its memory bound is counted from there, since a child
/// starts with all of its parent's.
int64_t AddressSpace() {
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return -1;
    char text[64] = {};
    const ssize_t read = ::read(file, text, sizeof text - 1);
    close(file);
    if (read <= 0) return -1;
    return std::strtoll(text, nullptr, 10) * sysconf(_SC_PAGESIZE);
}

[[noreturn]] void DrawInChild(std::string_view svg, int width, Header* header, size_t capacity, pid_t parent) {
    // A child stuck without using the processor would outlive a game that ends otherwise than by quitting.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
    const rlimit cpu{FencedDrawing::CpuSeconds, FencedDrawing::CpuSeconds + 1};
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_CORE, &noCore);
    if (const int64_t held = AddressSpace(); held > 0) {
        const auto bound = static_cast<rlim_t>(held + FencedDrawing::MemoryBytes);
        const rlimit memory{bound, bound};
        setrlimit(RLIMIT_AS, &memory);
    }
    try {
        const PixelBuffer pixels = Texture::DrawSvg(svg, width);
        if (!pixels.IsEmpty() && pixels.bytes.size() <= capacity) {
            std::memcpy(header + 1, pixels.bytes.data(), pixels.bytes.size());
            header->width = pixels.width;
            header->height = pixels.height;
            header->isDrawn = 1;
        }
    } catch (...) {
        // Out of memory: nothing is drawn.
    }
    // No exit handlers: they belong to the parent.
    _exit(0);
}

enum class Outcome { Drawn, Refused, Stuck, Stopped };

Outcome DrawOnce(std::string_view svg, int width, std::pair<int, int> size, PixelBuffer& out) {
    const size_t capacity = static_cast<size_t>(size.first) * size.second * 4;
    const size_t mapped = sizeof(Header) + capacity;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return Outcome::Refused;
    auto* header = new (memory) Header;

    Shared& shared = State();
    pid_t child = -1;
    {
        const std::lock_guard lock(shared.mutex);
        if (shared.stopped) {
            munmap(memory, mapped);
            return Outcome::Stopped;
        }
        const pid_t parent = getpid();
        child = fork();
        if (child == 0) DrawInChild(svg, width, header, capacity, parent);
        if (child > 0) shared.running.insert(child);
    }
    if (child < 0) {
        munmap(memory, mapped);
        return Outcome::Refused;
    }
    ++shared.started;

    // Waited for without reaping it, so that StopAll can never signal another process that took its number.
    const auto deadline = std::chrono::steady_clock::now() + WallBound;
    bool isPastWall = false;
    while (true) {
        siginfo_t info{};
        if (waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            isPastWall = true;
            kill(child, SIGKILL);
        }
        std::this_thread::sleep_for(PollStep);
    }
    bool wasStopped = false;
    {
        const std::lock_guard lock(shared.mutex);
        shared.running.erase(child);
        wasStopped = shared.stopped;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {}
    const int64_t processorMicroseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * int64_t{1000000} +
                                          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    shared.lastProcessorMicroseconds = processorMicroseconds;

    Outcome outcome = Outcome::Refused;
    if (WIFEXITED(status) && header->isDrawn) {
        out.width = header->width;
        out.height = header->height;
        const auto* bytes = reinterpret_cast<const uint8_t*>(header + 1);
        out.bytes.assign(bytes, bytes + static_cast<size_t>(out.width) * out.height * 4);
        outcome = Outcome::Drawn;
    } else if (wasStopped) {
        outcome = Outcome::Stopped;
    } else if (isPastWall) {
        const double cpu = static_cast<double>(processorMicroseconds) / 1e6;
        if (cpu < FencedDrawing::CpuSeconds / 2.0) outcome = Outcome::Stuck;
    }
    munmap(memory, mapped);
    return outcome;
}

}

PixelBuffer FencedDrawing::Draw(std::string_view svg, int width) {
    const auto size = Texture::DrawnSvgSize(svg, width);
    if (!size) return {};
    Shared& shared = State();
    {
        const std::lock_guard lock(shared.mutex);
        if (shared.refused.contains(svg)) return {};
    }
    for (int tries = 0; tries < 2; ++tries) {
        PixelBuffer pixels;
        switch (DrawOnce(svg, width, *size, pixels)) {
            case Outcome::Drawn: return pixels;
            case Outcome::Stopped: return {};
            case Outcome::Stuck: continue;
            case Outcome::Refused: break;
        }
        break;
    }
    const std::lock_guard lock(shared.mutex);
    shared.refused.emplace(svg);
    return {};
}

void FencedDrawing::StopAll() {
    Shared& shared = State();
    const std::lock_guard lock(shared.mutex);
    shared.stopped = true;
    for (const pid_t child : shared.running) kill(child, SIGKILL);
}

void FencedDrawing::Resume() {
    Shared& shared = State();
    const std::lock_guard lock(shared.mutex);
    shared.stopped = false;
}

int64_t FencedDrawing::ChildrenStarted() { return State().started; }

std::chrono::microseconds FencedDrawing::LastChildProcessorTime() {
    return std::chrono::microseconds(State().lastProcessorMicroseconds.load());
}

}
