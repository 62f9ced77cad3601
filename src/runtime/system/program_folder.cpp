/*
 * Follows Linux's /proc link to the executable on the first call and returns that same path from
 * then on.
 */
#include "runtime/system/program_folder.h"

const std::filesystem::path& ProgramFolder() {
    static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return folder;
}
