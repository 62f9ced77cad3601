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

    /// The moment, in milliseconds since 1970, that a loaded file keeps under `key`; 0 when it has none. A time that
    /// no date can hold (DateTime::CanHoldUnixMs) is as damaged as a file that cannot be read: it reads as 0 too, with
    /// the warning "<warning>:<key>:<ms>", and the rest of the file is kept.
    static int64_t ReadMoment(const Json& json, const char* key, std::string_view warning);

    /// Such as "alc.json".
    const char* filename;
    /// Such as "AccountCache".
    const char* name;
};

}
