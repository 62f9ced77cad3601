#include "engine/render/fenced_drawing.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/drawing_child.h"
#include "runtime/system/program_folder.h"

namespace Engine {

/// Guarded by the shared state's mutex.
class DrawingBudget {
public:
    DrawingBudget(int64_t boundMicroseconds, int64_t boundBytes)
        : boundMicroseconds(boundMicroseconds), boundBytes(boundBytes) {}

    const int64_t boundMicroseconds;
    const int64_t boundBytes;
    /// By the children that have ended.
    int64_t spentMicroseconds = 0;
    /// The pixels of the drawings drawn and under way; one that could not be judged gives its share back.
    int64_t takenBytes = 0;
    /// The children under way, with the processor time that each had used when last looked at.
    std::map<pid_t, int64_t> running;
    bool isRefused = false;

    int64_t Spent() const {
        int64_t spent = spentMicroseconds;
        for (const auto& [child, used] : running) spent += used;
        return spent;
    }
};

namespace {

using namespace DrawingChild;

constexpr int64_t Micro = 1000000;
/// A child that the clock finds still there by then is left, and its drawing not judged: the machine is too busy to
/// tell what it costs.
constexpr auto WallBound = std::chrono::seconds(FencedDrawing::CpuSeconds * 10);
constexpr auto PollStep = std::chrono::milliseconds(2);
/// A machine out of processes or memory for a moment may have them again shortly.
constexpr int StartTries = 3;
constexpr auto StartPause = std::chrono::milliseconds(20);

struct Shared {
    std::mutex mutex;
    /// The children under way.
    std::set<pid_t> running;
    bool stopped = false;
    /// The texts of drawings that could not be drawn within the bounds.
    std::set<std::string, std::less<>> refused;
    int failStarts = 0;
    int64_t machineBytes = 0;
    std::atomic<int64_t> started = 0;
    std::atomic<int64_t> lastProcessorMicroseconds = 0;
    std::atomic<int64_t> allProcessorMicroseconds = 0;
    std::atomic<int64_t> bytesDrawn = 0;
};

Shared& State() {
    // Workers may still ask while the program's statics are destroyed.
    static Shared& shared = *new Shared;
    return shared;
}

/// Ends the budget's children under way and refuses its drawings from now on. Under the shared mutex, which keeps
/// each of those children unreaped, so that no other process that took its number is signalled.
void Refuse(DrawingBudget& budget) {
    budget.isRefused = true;
    for (const auto& [child, used] : budget.running) kill(child, SIGKILL);
}

/// What a child under way has used so far, from /proc: 0 when it cannot be read.
int64_t ProcessorMicroseconds(pid_t child) {
    const std::string path = "/proc/" + std::to_string(child) + "/stat";
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char text[1024] = {};
    const ssize_t read = ::read(file, text, sizeof text - 1);
    close(file);
    if (read <= 0) return 0;
    // The name in brackets may hold spaces; after it come the state and ten more fields, then the user's and the
    // system's clock ticks.
    const char* at = std::strrchr(text, ')');
    if (!at) return 0;
    for (int field = 0; field < 12 && at; ++field) at = std::strchr(at + 1, ' ');
    if (!at) return 0;
    char* end = nullptr;
    const long long user = std::strtoll(at + 1, &end, 10);
    const long long system = std::strtoll(end, nullptr, 10);
    return (user + system) * Micro / sysconf(_SC_CLK_TCK);
}

/// An error number, or 0 with `child` set.
int Spawn(int shared, std::pair<int, int> size, int64_t machineBytes, pid_t& child) {
    static const std::string program = (ProgramFolder() / ProgramName).string();
    std::vector<std::string> arguments{program,
                                       std::to_string(size.first),
                                       std::to_string(size.second),
                                       std::to_string(FencedDrawing::CpuSeconds),
                                       std::to_string(FencedDrawing::MemoryBytes),
                                       std::to_string(getpid())};
    if (machineBytes > 0) arguments.push_back(std::to_string(machineBytes));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    char* noEnvironment[] = {nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, shared, SharedDescriptor);
    // Whatever the spawning worker blocks or ignores, the child's own bound must reach it.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int error = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), noEnvironment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

enum class Outcome {
    Drawn,
    /// Too costly or no drawing: refused for the rest of the run.
    Refused,
    /// Not the drawing's fault: stopped, started on a machine out of processes or memory, or ended with a budget that
    /// another drawing spent. Empty now, and drawn afresh when asked again.
    Unjudged,
};

/// The shared memory of one drawing, unmapped and closed when it goes.
class SharedMemory {
public:
    explicit SharedMemory(size_t bytes) : bytes(bytes) {
        file = memfd_create("nuvo drawing", MFD_CLOEXEC);
        if (file < 0 || ftruncate(file, static_cast<off_t>(bytes)) != 0) return;
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (mapped != MAP_FAILED) base = mapped;
    }
    SharedMemory(const SharedMemory&) = delete;
    ~SharedMemory() {
        if (base) munmap(base, bytes);
        if (file >= 0) close(file);
    }

    int File() const { return file; }
    void* Base() const { return base; }

private:
    size_t bytes;
    int file = -1;
    void* base = nullptr;
};

Outcome DrawOnce(std::string_view svg, std::pair<int, int> size, const std::shared_ptr<DrawingBudget>& budget,
                 PixelBuffer& out) {
    const size_t capacity = static_cast<size_t>(size.first) * size.second * 4;
    const SharedMemory memory(sizeof(DrawingRequest) + svg.size() + capacity);
    if (!memory.Base()) return Outcome::Unjudged;
    auto* request = new (memory.Base()) DrawingRequest{size.first, size.second, static_cast<int64_t>(svg.size())};
    auto* const text = reinterpret_cast<uint8_t*>(request + 1);
    std::memcpy(text, svg.data(), svg.size());

    Shared& shared = State();
    pid_t child = -1;
    for (int tries = 0; tries < StartTries && child < 0; ++tries) {
        if (tries > 0) std::this_thread::sleep_for(StartPause * tries);
        const std::lock_guard lock(shared.mutex);
        if (shared.stopped || (budget && budget->isRefused)) return Outcome::Unjudged;
        int error = EAGAIN;
        if (shared.failStarts > 0) {
            --shared.failStarts;
        } else {
            error = Spawn(memory.File(), size, shared.machineBytes, child);
        }
        if (error != 0) {
            child = -1;
            continue;
        }
        shared.running.insert(child);
        if (budget) budget->running.emplace(child, 0);
    }
    if (child < 0) return Outcome::Unjudged;
    ++shared.started;

    // Waited for without reaping it, so that no other process that took its number can be signalled.
    const auto deadline = std::chrono::steady_clock::now() + WallBound;
    bool isPastWall = false;
    while (true) {
        siginfo_t info{};
        if (waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) break;
        if (budget) {
            const int64_t used = ProcessorMicroseconds(child);
            const std::lock_guard lock(shared.mutex);
            budget->running[child] = std::max(budget->running[child], used);
            if (!budget->isRefused && budget->Spent() >= budget->boundMicroseconds) Refuse(*budget);
        }
        if (!isPastWall && std::chrono::steady_clock::now() > deadline) {
            isPastWall = true;
            kill(child, SIGKILL);
        }
        std::this_thread::sleep_for(PollStep);
    }
    bool wasStopped = false;
    int64_t counted = 0;
    {
        const std::lock_guard lock(shared.mutex);
        shared.running.erase(child);
        wasStopped = shared.stopped;
        if (budget) {
            counted = budget->running[child];
            budget->running.erase(child);
            budget->spentMicroseconds += counted;
        }
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {}
    const int64_t processorMicroseconds =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * Micro + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    shared.lastProcessorMicroseconds = processorMicroseconds;
    shared.allProcessorMicroseconds += processorMicroseconds;
    if (budget) {
        const std::lock_guard lock(shared.mutex);
        budget->spentMicroseconds += std::max<int64_t>(processorMicroseconds - counted, 0);
    }

    if (WIFEXITED(status)) {
        const auto exit = static_cast<Exit>(WEXITSTATUS(status));
        if (exit == Exit::Drawn && request->isDrawn) {
            out.width = request->width;
            out.height = request->height;
            const uint8_t* pixels = text + svg.size();
            out.bytes.assign(pixels, pixels + static_cast<size_t>(out.width) * out.height * 4);
            return Outcome::Drawn;
        }
        return exit == Exit::Undrawable ? Outcome::Refused : Outcome::Unjudged;
    }
    // A drawing that used its whole own bound is too costly, whoever ended it.
    if (processorMicroseconds >= FencedDrawing::CpuSeconds * Micro) return Outcome::Refused;
    // Only we, and the kernel for a machine out of memory, end a child so; any other signal is its own doing, such
    // as its processor bound or a crash of the library on what it was given.
    if (!WIFSIGNALED(status) || WTERMSIG(status) == SIGKILL || wasStopped || isPastWall) return Outcome::Unjudged;
    return Outcome::Refused;
}

/// Four bytes a pixel.
int64_t PixelBytes(const std::optional<std::pair<int, int>>& size) {
    return size ? int64_t{size->first} * size->second * 4 : 0;
}

}

std::shared_ptr<DrawingBudget> FencedDrawing::NewBudget(std::chrono::milliseconds processorTime, int64_t bytes) {
    return std::make_shared<DrawingBudget>(std::chrono::microseconds(processorTime).count(), bytes);
}

std::optional<std::pair<int, int>> FencedDrawing::DrawnSize(std::string_view svg, int width) {
    const auto size = Texture::DrawnSvgSize(svg, width);
    if (!size || (size->first <= Screen::DesignWidth && size->second <= Screen::DesignHeight)) return size;
    const double scale = std::min(static_cast<double>(Screen::DesignWidth) / size->first,
                                  static_cast<double>(Screen::DesignHeight) / size->second);
    return Texture::DrawnSvgSize(svg, std::max(static_cast<int>(size->first * scale), 1));
}

int64_t FencedDrawing::DrawnBytes(std::string_view svg, int width) { return PixelBytes(DrawnSize(svg, width)); }

bool FencedDrawing::Foresee(const std::shared_ptr<DrawingBudget>& budget, int64_t bytes) {
    if (!budget) return true;
    const std::lock_guard lock(State().mutex);
    if (!budget->isRefused && budget->takenBytes + bytes > budget->boundBytes) Refuse(*budget);
    return !budget->isRefused;
}

PixelBuffer FencedDrawing::Draw(std::string_view svg, int width, const std::shared_ptr<DrawingBudget>& budget,
                                bool* isMachineShort) {
    Shared& shared = State();
    const auto size = DrawnSize(svg, width);
    const int64_t bytes = PixelBytes(size);
    {
        const std::lock_guard lock(shared.mutex);
        if (budget && budget->isRefused) return {};
        if (!size || shared.refused.contains(svg)) {
            if (budget) Refuse(*budget);
            return {};
        }
        // Taken before the child starts, so that the drawings under way together stay within the bound too.
        if (budget && budget->takenBytes + bytes > budget->boundBytes) {
            Refuse(*budget);
            return {};
        }
        if (budget) budget->takenBytes += bytes;
    }
    PixelBuffer pixels;
    const Outcome outcome = DrawOnce(svg, *size, budget, pixels);
    if (outcome == Outcome::Drawn) shared.bytesDrawn += static_cast<int64_t>(pixels.bytes.size());
    const std::lock_guard lock(shared.mutex);
    // Drawn afresh when it is asked again, it takes its share again then.
    if (outcome == Outcome::Unjudged && budget) budget->takenBytes -= bytes;
    if (outcome == Outcome::Refused) {
        shared.refused.emplace(svg);
        if (budget) Refuse(*budget);
    }
    // A drawing ended because another of its download's was refused, or because the game ends, is no shortage.
    if (isMachineShort) {
        *isMachineShort = outcome == Outcome::Unjudged && !shared.stopped && !(budget && budget->isRefused);
    }
    return pixels;
}

bool FencedDrawing::IsRefused(const DrawingBudget& budget) {
    const std::lock_guard lock(State().mutex);
    return budget.isRefused;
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

std::chrono::microseconds FencedDrawing::ChildrenProcessorTime() {
    return std::chrono::microseconds(State().allProcessorMicroseconds.load());
}

int64_t FencedDrawing::BytesDrawn() { return State().bytesDrawn; }

int64_t FencedDrawing::BytesTaken(const DrawingBudget& budget) {
    const std::lock_guard lock(State().mutex);
    return budget.takenBytes;
}

void FencedDrawing::FailStartsForTests(int count) {
    const std::lock_guard lock(State().mutex);
    State().failStarts = count;
}

void FencedDrawing::SetMachineMemoryForTests(int64_t bytes) {
    const std::lock_guard lock(State().mutex);
    State().machineBytes = bytes;
}

}
