/*
 * Gives a step its way to place files below the content folder while noting their names, and lists
 * source files. Write goes through Claim, so both ways of making a file are recorded.
 */
#include "pack/step.h"

#include <algorithm>

#include "runtime/system/file.h"

namespace Pack {

void StepOutput::Write(const std::string& name, std::string_view bytes) { File::WriteAtomic(Claim(name), bytes); }

std::filesystem::path StepOutput::Claim(const std::string& name) {
    const std::filesystem::path path = content / name;
    std::filesystem::create_directories(path.parent_path());
    names.insert(name);
    return path;
}

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
            files.push_back(entry.path());
    // Directory iteration has no specified order, so sorting keeps results equal between runs.
    std::ranges::sort(files);
    return files;
}

}
