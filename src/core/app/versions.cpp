/*
 * Reads the build record on opening and passes its built-in content version to the file loader.
 */
#include "core/app/versions.h"

#include "content/files/www_file.h"

namespace Program::Model::Service {

void Versions::Load() {
    Versions& self = Singleton();
    self.config = BuildConfig::Load();
    // Repeated on each load, since a fresh record brings its own address back.
    if (!self.settings.manifestBaseUrl.empty()) SetManifestBaseUrl(self.settings.manifestBaseUrl);
}

void Versions::OpenSingleton() {
    Load();
    Extension::Lumo3D::Cdn::WWWFile::SetBuiltInVersion(BuiltIn());
}

}
