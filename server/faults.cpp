/*
 * Keeps at most one scripted fault per call name and one replacement body per content path, in two
 * maps under a single mutex. The methods that script a fault build a Fault and pass it to Set,
 * which replaces an earlier one along with its remaining count. Take and TakeContent look an entry
 * up and use it up in the same locked step, so two threads cannot both get the last use.
 */
#include "server/faults.h"

namespace Program::Server {

void Faults::Refuse(std::string call, int32_t status, int times) {
    Set(std::move(call), {.kind = Kind::Refuse, .status = status, .times = times});
}

void Faults::Ban(std::string call, int64_t endAt, int times) {
    Set(std::move(call), {.kind = Kind::Ban, .endAt = endAt, .times = times});
}

void Faults::Garbage(std::string call, int times) { Set(std::move(call), {.kind = Kind::Garbage, .times = times}); }

void Faults::BreakReply(std::string call, Breakage breakage, int times) {
    Set(std::move(call), {.kind = Kind::BreakReply, .breakage = breakage, .times = times});
}

void Faults::Lie(std::string call, std::string result, bool isCarriedOut, int times) {
    Set(std::move(call),
        {.kind = Kind::Lie, .result = std::move(result), .isCarriedOut = isCarriedOut, .times = times});
}

void Faults::Drop(std::string call, int times) { Set(std::move(call), {.kind = Kind::Drop, .times = times}); }

void Faults::Delay(std::string call, TimeSpan delay, int times) {
    Set(std::move(call), {.kind = Kind::Delay, .delay = delay, .times = times});
}

void Faults::ReplaceContent(std::string path, std::string body, int times) {
    const std::lock_guard lock(mutex);
    // Zero or less removes the replacement, so stored counts start positive and a negative one
    // does not mean forever here, as it does for faults.
    if (times <= 0) {
        if (const auto found = contents.find(path); found != contents.end()) contents.erase(found);
        return;
    }
    contents.insert_or_assign(std::move(path), Replacement{std::move(body), times});
}

void Faults::Clear(std::string_view call) {
    const std::lock_guard lock(mutex);
    if (const auto found = faults.find(call); found != faults.end()) faults.erase(found);
    if (const auto found = contents.find(call); found != contents.end()) contents.erase(found);
}

void Faults::ClearAll() {
    const std::lock_guard lock(mutex);
    faults.clear();
    contents.clear();
}

std::optional<std::string> Faults::TakeContent(std::string_view path) {
    const std::lock_guard lock(mutex);
    const auto found = contents.find(path);
    if (found == contents.end()) return std::nullopt;
    if (--found->second.times > 0) return found->second.body;
    // The last use can move the body out, since the entry is erased next; earlier uses must copy
    // it.
    std::string body = std::move(found->second.body);
    contents.erase(found);
    return body;
}

std::optional<Faults::Fault> Faults::Take(std::string_view call) {
    const std::lock_guard lock(mutex);
    const auto found = faults.find(call);
    if (found == faults.end()) return std::nullopt;
    // Copied before the count drops, because the erase below would destroy it. With times 2, the
    // first call leaves 1 and the second erases the entry; a negative count is never lowered.
    const Fault fault = found->second;
    if (fault.times > 0 && --found->second.times == 0) faults.erase(found);
    return fault;
}

void Faults::Set(std::string call, Fault fault) {
    // Handled before locking, as Clear takes the same non-recursive mutex.
    if (fault.times == 0) return Clear(call);
    const std::lock_guard lock(mutex);
    faults.insert_or_assign(std::move(call), fault);
}

}
