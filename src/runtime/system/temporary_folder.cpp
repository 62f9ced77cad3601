/*
 * Makes a uniquely named folder with mkdtemp and removes it in the destructor, which passes over
 * errors because it must not throw.
 */
#include "runtime/system/temporary_folder.h"

#include <cstdlib>

#include "runtime/exception.h"

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "nuvo-XXXXXX";
    // mkdtemp writes its choice over the six X in place, so name is the real path only afterwards.
    if (!mkdtemp(name.data())) throw IOException("Cannot make the folder " + name);
    path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
