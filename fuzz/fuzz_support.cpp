/*
 * Keeps the fuzz targets' set-up in function-local statics, so that Setup can be called for every
 * input and does its work only on the first.
 */
#include "fuzz/fuzz_support.h"

#include "engine/application.h"
#include "runtime/log.h"
#include "runtime/system/temporary_folder.h"

namespace Fuzz {

const std::filesystem::path& Folder() {
    static const TemporaryFolder folder;
    return folder.Path();
}

void Setup() {
    static const bool done = [] {
        Log::SetPrintLevel(Log::Level::Exception);
        Engine::Application::SetDataFolder((Folder() / "data").string());
        return true;
    }();
    (void)done;
}

}
