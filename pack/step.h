#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Pack {

struct Folders {
    /// The checkout, which holds `assets/` and `sample/`.
    std::filesystem::path project;
    std::filesystem::path content;
};

/// Where a step puts its files. Names are relative to the content folder.
class StepOutput {
public:
    explicit StepOutput(std::filesystem::path content) : content(std::move(content)) {}

    void Write(const std::string& name, std::string_view bytes);
    /// For a file that a library writes: makes its folder and returns its whole path.
    std::filesystem::path Claim(const std::string& name);

    const std::set<std::string>& Names() const { return names; }

private:
    std::filesystem::path content;
    std::set<std::string> names;
};

/// One unit of work, run again only when its inputs have changed or one of its files is gone.
struct Step {
    /// Unique, and the same from run to run.
    std::string name;
    /// The files and whole folders whose content decides the result. Name the folder of the step's own code too: then
    /// a change to that code runs it again, and a mere relink does not.
    std::vector<std::filesystem::path> inputs;
    /// Runs on a worker thread, beside other steps. Throws SourceError for a mistake in a source.
    std::function<void(StepOutput&)> run;
};

/// The files below `folder` that have the extension (all when it is empty), in the order of their paths.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder, std::string_view extension = {});

}
