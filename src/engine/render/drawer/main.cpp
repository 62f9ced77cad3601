// nuvo-draw: draws one downloaded drawing within the bounds that the game gives it (engine/render/drawing_child.h).
// Built from little more than this file and without the sanitizers, since it starts once for every such drawing.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/drawing_child.h"
#include "engine/render/surface_rows.h"
#include "runtime/system/address_space.h"

namespace {

using namespace Engine::DrawingChild;

/// Past this the drawing costs more memory than it may use.
int64_t ownBound = 0;
/// Set when an allocation failed that would have fitted below the bound.
volatile sig_atomic_t wasMachineShort = 0;

/// An allocation that failed: the drawing's own fault only when it would have taken the program past its bound. Near
/// the bound the drawing is given the blame, since what the allocator adds to a request is not known here.
void NoteFailure(size_t bytes) {
    constexpr int64_t Slack = int64_t{16} << 20;
    const int64_t held = AddressSpaceBytes();
    if (held > 0 && held + static_cast<int64_t>(bytes) + Slack < ownBound) wasMachineShort = 1;
}

void* Allocate(size_t bytes) {
    void* memory = std::malloc(bytes);
    if (!memory && bytes) NoteFailure(bytes);
    return memory;
}

void* AllocateCleared(size_t count, size_t size) {
    void* memory = std::calloc(count, size);
    if (!memory && count && size) NoteFailure(count * size);
    return memory;
}

void* Reallocate(void* memory, size_t bytes) {
    void* moved = std::realloc(memory, bytes);
    if (!moved && bytes) NoteFailure(bytes);
    return moved;
}

bool ReadNumber(const char* text, int64_t& number) {
    char* end = nullptr;
    errno = 0;
    number = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

int Finish(Exit exit) { return static_cast<int>(exit); }

}

int main(int argc, char** argv) {
    // Before the library allocates anything, so that every one of its allocations is seen.
    SDL_SetMemoryFunctions(Allocate, AllocateCleared, Reallocate, std::free);
    int64_t width = 0, height = 0, cpuSeconds = 0, memoryBytes = 0, parent = 0, machineBytes = 0;
    if ((argc != 6 && argc != 7) || !ReadNumber(argv[1], width) || !ReadNumber(argv[2], height) ||
        !ReadNumber(argv[3], cpuSeconds) || !ReadNumber(argv[4], memoryBytes) || !ReadNumber(argv[5], parent) ||
        (argc == 7 && !ReadNumber(argv[6], machineBytes)) || width < 1 || height < 1 || cpuSeconds < 1 ||
        memoryBytes < 1) {
        return Finish(Exit::BadStart);
    }
    // Nothing of the game's but what it shares on purpose.
    close_range(SharedDescriptor + 1, ~0U, 0);
    // Ended with the game, however the game ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != static_cast<pid_t>(parent)) return Finish(Exit::BadStart);
    const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds + 1)};
    const rlimit noCore{0, 0};
    if (setrlimit(RLIMIT_CPU, &cpu) != 0) return Finish(Exit::BadStart);
    setrlimit(RLIMIT_CORE, &noCore);
    // Mapped before the bounds are set: what the game shares is not the drawing's to pay for.
    struct stat shared{};
    if (fstat(SharedDescriptor, &shared) != 0 || shared.st_size < static_cast<off_t>(sizeof(DrawingRequest))) {
        return Finish(Exit::BadStart);
    }
    const size_t mapped = static_cast<size_t>(shared.st_size);
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED, SharedDescriptor, 0);
    if (base == MAP_FAILED) return Finish(Exit::BadStart);
    const int64_t held = AddressSpaceBytes();
    if (held <= 0) return Finish(Exit::BadStart);
    if (machineBytes > 0) {
        const rlimit machine{static_cast<rlim_t>(held + machineBytes), static_cast<rlim_t>(held + machineBytes)};
        setrlimit(RLIMIT_AS, &machine);
    }
    // A machine, or a game started under a limit, may allow less than this; the drawing is held to whichever is less.
    ownBound = held + memoryBytes;
    rlimit inherited{};
    getrlimit(RLIMIT_AS, &inherited);
    const rlim_t wanted = inherited.rlim_max == RLIM_INFINITY
                              ? static_cast<rlim_t>(ownBound)
                              : std::min(static_cast<rlim_t>(ownBound), inherited.rlim_max);
    const rlimit memory{wanted, wanted};
    if (setrlimit(RLIMIT_AS, &memory) != 0) return Finish(Exit::BadStart);

    auto* request = static_cast<DrawingRequest*>(base);
    const size_t pixelBytes = static_cast<size_t>(width) * height * 4;
    if (request->width != width || request->height != height || request->textBytes < 1 ||
        sizeof(DrawingRequest) + static_cast<size_t>(request->textBytes) + pixelBytes > mapped) {
        return Finish(Exit::BadStart);
    }
    auto* bytes = reinterpret_cast<uint8_t*>(request + 1);
    const std::string_view svg(reinterpret_cast<const char*>(bytes), static_cast<size_t>(request->textBytes));

    SDL_Surface* drawn = Engine::SurfaceRows::DrawSvg(svg, static_cast<int>(width), static_cast<int>(height));
    // Scaled to fit, it may come out a pixel smaller than asked, never larger.
    const bool isWhole = drawn && drawn->w >= 1 && drawn->h >= 1 && drawn->w <= width && drawn->h <= height &&
                         Engine::SurfaceRows::CopyRgba(drawn, bytes + request->textBytes);
    if (isWhole) {
        request->width = drawn->w;
        request->height = drawn->h;
    }
    if (drawn) SDL_FreeSurface(drawn);
    if (isWhole) {
        request->isDrawn = 1;
        return Finish(Exit::Drawn);
    }
    return Finish(wasMachineShort ? Exit::ShortOfMemory : Exit::Undrawable);
}
