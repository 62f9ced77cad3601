#pragma once

#include <mutex>
#include <vector>

#include "runtime/log.h"
#include "runtime/text/regex.h"

namespace Driver {

/// Keeps what is logged while it exists, until someone has accounted for it.
class LogWatch : public Object {
public:
    LogWatch();
    ~LogWatch() override;

    /// Accounts for every kept entry that matches, of any level, and tells whether there was one.
    bool Claim(const Regex& pattern);
    /// Accounts for the matching entries, now and from now on.
    void Allow(Regex pattern);

    /// The warnings, errors and exceptions that nobody has accounted for.
    List<Log::Entry> Unexpected() const;

private:
    void Keep(const Log::Entry& entry);

    mutable std::mutex mutex;
    std::vector<Log::Entry> entries;
    std::vector<Regex> allowed;
};

}
