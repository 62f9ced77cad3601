#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include "runtime/system/address_space.h"
#include "runtime/system/thread_start.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

/// The limit on address space that the process had before `memory leave`, while one is in force.
std::optional<rlimit>& Previous() {
    static std::optional<rlimit> previous;
    return previous;
}

/// The memory that `memory leave` took from the allocator's free lists, so that what it leaves is all there is.
std::vector<void*>& Taken() {
    static std::vector<void*> taken;
    return taken;
}

void Restore() {
    for (void* block : Taken()) std::free(block);
    Taken().clear();
    if (!Previous()) return;
    setrlimit(RLIMIT_AS, &*Previous());
    Previous().reset();
}

bool Limit(rlim_t bytes, rlim_t most) {
    const rlimit limit{bytes, most};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

/// `memory leave MB`: from here on the process may take only that many more MiB of address space, as on a phone that
/// has little left, so that whatever the game allocates past them fails for real, on any thread. The memory that the
/// allocator holds free is taken first, or a song of ten megabytes would still find room in what earlier pages freed.
/// The sanitized build reserves terabytes up front and ends on the first allocation that fails, so this is for the
/// release build.
const Verb memoryLeave(
    "memory leave", "MB",
    [](Session&, Arguments& arguments) {
        const int megabytes = arguments.Integer();
        if (megabytes < 1) throw Failure("leave at least a megabyte");
        rlimit current{};
        getrlimit(RLIMIT_AS, &current);
        if (!Previous()) Previous() = current;
        // Room for the blocks' addresses, taken while there is memory for it.
        Taken().reserve(size_t{1} << 18);
        int64_t held = AddressSpaceBytes();
        if (held <= 0 || !Limit(static_cast<rlim_t>(held), current.rlim_max)) {
            throw Failure("the limit on address space cannot be set");
        }
        // Small blocks, which the allocator carves from what it holds rather than mapping each on its own.
        constexpr size_t Block = size_t{16} << 10;
        while (Taken().size() < Taken().capacity()) {
            void* block = std::malloc(Block);
            if (!block) break;
            Taken().push_back(block);
        }
        held = AddressSpaceBytes();
        const auto wanted = static_cast<rlim_t>(held + (int64_t{megabytes} << 20));
        if (current.rlim_max != RLIM_INFINITY && wanted > current.rlim_max) {
            throw Failure(fmt::format("the process may hold {} MiB at most, and holds {} MiB already",
                                      current.rlim_max >> 20, held >> 20));
        }
        if (!Limit(wanted, current.rlim_max)) throw Failure("the limit on address space cannot be set");
    },
    Verb::Needs::Nothing);

/// `memory free`: the limit that the process had before `memory leave` holds again.
const Verb memoryFree("memory free", "", [](Session&, Arguments&) { Restore(); }, Verb::Needs::Nothing);

/// The limit on processes that the process had before `processes none`, while that is in force.
std::optional<rlimit>& PreviousProcesses() {
    static std::optional<rlimit> previous;
    return previous;
}

void RestoreProcesses() {
    if (!PreviousProcesses()) return;
    setrlimit(RLIMIT_NPROC, &*PreviousProcesses());
    PreviousProcesses().reset();
}

/// `processes none`: from here on no process or thread can be started, as on a phone that has run out of them. The
/// limit counts every process of the user and holds nobody back who runs as root, so the journey must run as another.
const Verb processesNone(
    "processes none", "",
    [](Session&, Arguments&) {
        if (geteuid() == 0) throw Failure("the limit on processes holds nobody back who runs as root");
        rlimit current{};
        getrlimit(RLIMIT_NPROC, &current);
        if (!PreviousProcesses()) PreviousProcesses() = current;
        const rlimit none{1, current.rlim_max};
        if (setrlimit(RLIMIT_NPROC, &none) != 0) throw Failure("the limit on processes cannot be set");
    },
    Verb::Needs::Nothing);

/// `processes free`: the limit on processes that the process had before `processes none` holds again.
const Verb processesFree("processes free", "", [](Session&, Arguments&) { RestoreProcesses(); }, Verb::Needs::Nothing);

/// `threads cannot start [NAME]`: from here on no thread of the game's own can be started, or none of that name, the
/// rest of the line (as `stand-in`, or `stand-in calls`, those that serve the stand-in's calls), as under `processes none`, but for root as well and without the threads of the libraries beneath: the
/// place for the suite. `threads can start` ends it.
const Verb threadsCannotStart(
    "threads cannot start", "[NAME]",
    [](Session&, Arguments& arguments) {
        const std::string only = arguments.IsEmpty() ? std::string() : arguments.Text();
        ThreadStart::FailForTests(std::numeric_limits<int>::max(), 0, only);
    },
    Verb::Needs::Nothing);

const Verb threadsCanStart(
    "threads can start", "", [](Session&, Arguments&) { ThreadStart::FailForTests(0); }, Verb::Needs::Nothing);

/// A journey's limits end with it, and so does what its launch found missing.
const SessionHook restoreLimits(SessionHook::Moment::Close, [](Session&) {
    Restore();
    RestoreProcesses();
    ThreadStart::FailForTests(0);
    ThreadStart::ForgetMissing();
});

}

}
