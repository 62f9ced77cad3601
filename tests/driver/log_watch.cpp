/*
 * Collects log entries through a hook and picks out those that nobody has accounted for. One mutex
 * guards both lists. Claiming removes entries, while allowing only adds a pattern, which is
 * applied when the unexpected ones are asked for and so covers entries kept earlier too.
 */
#include "tests/driver/log_watch.h"

namespace Driver {

LogWatch::LogWatch() { Log::AddHook({this, &LogWatch::Keep}); }

LogWatch::~LogWatch() { Log::RemoveHook({this, &LogWatch::Keep}); }

void LogWatch::Keep(const Log::Entry& entry) {
    const std::lock_guard lock(mutex);
    entries.push_back(entry);
}

bool LogWatch::Claim(const Regex& pattern) {
    const std::lock_guard lock(mutex);
    return std::erase_if(entries, [&](const Log::Entry& entry) { return pattern.IsMatch(entry.message); }) > 0;
}

void LogWatch::Allow(Regex pattern) {
    const std::lock_guard lock(mutex);
    allowed.push_back(std::move(pattern));
}

List<Log::Entry> LogWatch::Unexpected() const {
    const std::lock_guard lock(mutex);
    List<Log::Entry> found;
    for (const Log::Entry& entry : entries) {
        const auto allows = [&](const Regex& pattern) { return pattern.IsMatch(entry.message); };
        if (entry.level != Log::Level::Info && std::ranges::none_of(allowed, allows)) found.Add(entry);
    }
    return found;
}

}
