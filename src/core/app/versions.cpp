#include "core/app/versions.h"

namespace Program::Model::Service {

void Versions::Load() {
    Versions& self = Singleton();
    self.config = BuildConfig::Load();
    if (!self.settings.manifestBaseUrl.empty()) SetManifestBaseUrl(self.settings.manifestBaseUrl);
}

void Versions::OpenSingleton() {
    Load();
    // TODO(file cache): set WWWFile's BuiltInVersion to BuiltIn()
}

}
