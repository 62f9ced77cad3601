#pragma once

#include <string>

#include "runtime/list.h"

namespace Program::Model::Service {

enum class BuildTargetType { Unknown = -1, Android, iOS, OneStore };
enum class ReleaseTargetType { Unknown = -1, Development, QA, Production };

/// What a build is given at its start. The defaults are those of the shipping game, with sample keys that the stand-in
/// and the sample content share.
struct BuildSettings {
    /// The defaults, until others are handed in.
    static const BuildSettings& Current();
    /// Before the first scene loads.
    static void SetCurrent(BuildSettings settings);

    /// The key of this release target.
    const std::string& SheetKey() const;

    BuildTargetType buildTarget = BuildTargetType::Android;
    ReleaseTargetType releaseTarget = ReleaseTargetType::Production;
    bool isStaging = false;

    std::string version = "1.0.0";
    int32_t versionCode = 1;
    /// When set, it takes the place of the address in "Data/build".
    std::string manifestBaseUrl;

    /// 24 characters each. The sample content is packed once, with one key, for every release target.
    std::string developmentSheetKey = "sample-sheet-key-release";
    std::string qaSheetKey = "sample-sheet-key-release";
    std::string productionSheetKey = "sample-sheet-key-release";

    /// Results are signed with the seed and the number of the current time window. The server must have the same two.
    std::string tokenSeed =
        "u8jzPde0IgxLd6GncfBAepfJBd0Kh8oOOL8dKLzdocJ2isAjIhKtJ0RlgLKOmxgJTeKdNnFRIBXuDL7DxtpYlSXpfKtHF4vUCsMe"
        "hGAkWvj7FAc9QeWJKY40uvSwMFLZDe1f8rESQedUStPKR0CsTy4Qwb8DwkNhFdnXsiVpzz63FfkCzJr4i0B3JrTAwR4y9ojfljoQ"
        "oaF1LlqsajAIxNKu8iS2G8NPRVdD53X83RZJzzzzgEOzdme";
    int64_t tokenWindowMs = 600'000;

    std::string portalClientId = "sample-portal-client";
    std::string portalClientSecret = "sample-key";
    std::string pushAppId = "00000000-0000-4000-8000-000000000000";

    /// The attribution service's token for each analytics event, in the order of their enumeration.
    List<std::string> attributionTokens = SampleAttributionTokens();

private:
    static List<std::string> SampleAttributionTokens();
};

}
