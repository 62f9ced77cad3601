#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "pack/sheets/sheet_rules.h"

namespace Program::Testing {

/// Rows of the common configuration, each after a ",", that give a plain value to every key that nuvo-pack requires
/// and `given` does not hold, so that a fixture's configuration is taken and its own rows keep their meaning.
inline std::string RequiredConfigRows(const std::vector<int64_t>& given) {
    std::string rows;
    for (const Pack::Sheets::RequiredKey& key : Pack::Sheets::RequiredConfigKeys()) {
        if (std::find(given.begin(), given.end(), key.code) != given.end()) continue;
        rows += ", {\"code\": " + std::to_string(key.code) + ", \"integerValue\": 1}";
    }
    return rows;
}

/// How many rows RequiredConfigRows adds.
inline int RequiredConfigRowCount(const std::vector<int64_t>& given) {
    return static_cast<int>(std::count_if(
        Pack::Sheets::RequiredConfigKeys().begin(), Pack::Sheets::RequiredConfigKeys().end(),
        [&](const Pack::Sheets::RequiredKey& key) { return std::find(given.begin(), given.end(), key.code) == given.end(); }));
}

}
