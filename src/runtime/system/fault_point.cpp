/*
 * Holds a table of step names and the failures each has left, under one mutex. A name that is not
 * in the table passes.
 */
#include "runtime/system/fault_point.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

struct Armed {
    std::mutex lock;
    std::map<std::string, int, std::less<>> left;
};

Armed& Shared() {
    [[clang::no_destroy]] static Armed armed;
    return armed;
}

}

void FaultPoint::Arm(std::string_view name, int times) {
    Armed& armed = Shared();
    const std::scoped_lock hold(armed.lock);
    if (times == 0)
        armed.left.erase(std::string(name));
    else
        armed.left[std::string(name)] = std::max(times, ForGood);
}

void FaultPoint::DisarmAll() {
    Armed& armed = Shared();
    const std::scoped_lock hold(armed.lock);
    armed.left.clear();
}

bool FaultPoint::Strikes(std::string_view name) {
    Armed& armed = Shared();
    const std::scoped_lock hold(armed.lock);
    const auto found = armed.left.find(name);
    if (found == armed.left.end()) return false;
    // Armed with 2, the first strike leaves 1, the second removes the entry and still fails, and
    // the third pass succeeds.
    if (found->second != ForGood && --found->second == 0) armed.left.erase(found);
    return true;
}
