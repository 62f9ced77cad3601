#pragma once

#include "core/files/json_helper.h"

namespace Program::Core {

/// The file under "data/" in which a service keeps a little state for the signed-in player.
struct ClientCacheFile {
    /// Null when the file is missing or damaged, or belongs to another cache or another player.
    Json Load(int64_t myUserId) const;
    /// Replaces the file with the members of `values`.
    bool Save(int64_t myUserId, const Json& values) const;
    std::string Path() const;

    /// Such as "alc.json".
    const char* filename;
    /// Such as "AccountCache".
    const char* name;
};

}
