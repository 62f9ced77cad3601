#pragma once

#include "runtime/json/record.h"

namespace Extension {

/// The record of this build, which ships as "Data/build".
struct BuildConfig : Record {
    /// All defaults when there is no such resource; throws JsonException when it is broken.
    static Ref<BuildConfig> Load();

    int32_t buildNumber = 0;
    /// The version of the content that ships with the game.
    int32_t versionBuiltIn = 1;
    int32_t versionApi = 1;
    std::string manifestBaseUrl;
    /// The distribution channel.
    int32_t channel = 0;
    std::string channelString = "0";

    RECORD(Record, FIELD(buildNumber), FIELD(versionBuiltIn), FIELD(versionApi), FIELD(manifestBaseUrl), FIELD(channel),
           FIELD(channelString))
};

namespace Symmetric {

/// The build's 16-character key, which ships as "Data/symmetric_key".
std::string Key();

}

}
