/*
 * Answers questions about the build from two sources: the settings copied when the instance is
 * made, and the build record that Load reads. The accessors go through the singleton, and opening
 * it loads the record before anything can be read from it.
 */
#pragma once

#include "core/app/build_settings.h"
#include "core/services/internal_singleton.h"
#include "foundation/namespaces.h"
#include "foundation/system/build_config.h"

namespace Program::Model::Service {

/// Which build this is: its settings, and the record "Data/build". Writes last until the record is read again.
class Versions : public Core::InternalSingleton<Versions> {
public:
    using BuildTargetType = Program::Model::Service::BuildTargetType;
    using ReleaseTargetType = Program::Model::Service::ReleaseTargetType;

    static BuildTargetType BuildTarget() { return Singleton().settings.buildTarget; }
    static ReleaseTargetType ReleaseTarget() { return Singleton().settings.releaseTarget; }
    /// The one operation that works while the service is closed.
    static bool IsStaging() { return BuildSettings::Current().isStaging; }
    static std::string Version() { return Singleton().settings.version; }
    static int32_t Code() { return Singleton().settings.versionCode; }

    static std::string ManifestBaseUrl() { return Config().manifestBaseUrl; }
    // Changes the record in memory, so the next Load replaces the value.
    static void SetManifestBaseUrl(std::string value) { Config().manifestBaseUrl = std::move(value); }
    static bool IsEmptyManifest() { return Config().manifestBaseUrl.empty(); }
    static void ClearManifestUrl() { Config().manifestBaseUrl.clear(); }

    static int32_t Channel() { return Config().channel; }
    static void SetChannel(int32_t value) { Config().channel = value; }
    static std::string ChannelString() { return Config().channelString; }
    static void SetChannelString(std::string value) { Config().channelString = std::move(value); }

    static int32_t Build() { return Config().buildNumber; }
    /// The version of the content that ships with the game.
    static int32_t BuiltIn() { return Config().versionBuiltIn; }
    static int32_t Api() { return Config().versionApi; }

    // Dereferences without a check, so Load must have run first. The reference is to the shared
    // record itself, and a change through it shows in the accessors above.
    static BuildConfig& Config() { return *Singleton().config; }
    static void Load();

    std::string ToString() const override { return config->ToString(); }

private:
    void OpenSingleton() override;

    // A copy taken at construction. A later BuildSettings::SetCurrent does not reach it, though
    // IsStaging, which reads the current settings directly, follows at once.
    BuildSettings settings = BuildSettings::Current();
    // Empty until Load fills it, and replaced as a whole by each further Load, so a reference kept
    // from Config may not outlive that.
    Ref<BuildConfig> config;
};

}
