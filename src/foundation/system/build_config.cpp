/*
 * Reads the build's record and its key from shipped text resources; the record may be absent, but
 * the key is required, and is trimmed of surrounding whitespace.
 */
#include "foundation/system/build_config.h"

#include "engine/assets/resources.h"
#include "foundation/namespaces.h"
#include "runtime/text/strings.h"

namespace Extension {

Ref<BuildConfig> BuildConfig::Load() {
    auto config = MakeRef<BuildConfig>();
    if (const auto resource = Resources::Load<TextResource>("Data/build"))
        config->ReadJson(Json::Parse(resource->Text()));
    return config;
}

std::string Symmetric::Key() { return Trim(Resources::Require<TextResource>("Data/symmetric_key")->Text()); }

}
