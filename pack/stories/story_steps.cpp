/*
 * Turns story scripts into the files that the game loads. PlanSteps wraps Build in a single step;
 * Build parses and compiles the scripts one after another, collects their drawings through
 * Pictures, and writes either one packed bundle or loose built-in files, depending on whether the
 * script has a packaged path. Text rows from all scripts gather in one array, written once after
 * the loop.
 */
#include "pack/stories/story_steps.h"

#include <fmt/format.h>

#include "engine/assets/bundle.h"
#include "pack/source_error.h"
#include "pack/stories/story_script.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"

namespace Pack::Stories {

namespace fs = std::filesystem;

namespace {

/// The name the game gives a story bundle's file, by the format of its rows.
constexpr const char* BundleExtension = ".and";
/// Below the built-in resources: the packaged stories as records.
constexpr const char* RecordsFolder = "records/";

}

std::map<std::string, std::string> Pictures(const Script& script, const fs::path& drawings) {
    std::map<std::string, std::string> pictures;
    for (const std::string& background : script.Backgrounds()) {
        const fs::path drawing = drawings / (background + ".svg");
        if (!fs::exists(drawing)) {
            throw SourceError(script.file, 1,
                              fmt::format("the picture {} has no drawing {}", background, drawing.string()));
        }
        // The key is the path inside a bundle; for a packaged story, Build puts `builtin/` before
        // the same key. A background named twice only sets its entry again.
        pictures["story/" + background + ".svg"] = File::ReadAllText(drawing);
    }
    return pictures;
}

namespace {

void Build(const fs::path& scripts, const fs::path& drawings, StepOutput& output) {
    Json texts = Json::Array();
    std::map<int64_t, fs::path> codes;
    std::map<std::string, fs::path> names;
    for (const fs::path& file : FilesBelow(scripts, ".story")) {
        const Script script = Parse(file, File::ReadAllText(file));
        // A failed emplace leaves the earlier entry in place, so `at` names the file that took the
        // code first.
        if (const auto [at, added] = codes.emplace(script.code, file); !added) {
            throw SourceError(file, 1, fmt::format("the code {} is also that of {}", script.code, at->second.string()));
        }
        if (const auto [at, added] = names.emplace(script.name, file); !added) {
            throw SourceError(file, 1, fmt::format("the name {} is also that of {}", script.name, at->second.string()));
        }
        const Compiled compiled = Compile(script);
        const std::map<std::string, std::string> pictures = Pictures(script, drawings);
        if (script.packagedPath.empty()) {
            std::map<std::string, std::string> files = pictures;
            files[script.name + ".xml"] = compiled.xml;
            output.Write("story/" + script.name + BundleExtension, Engine::Bundle::Pack(files));
        } else {
            output.Write("builtin/" + script.packagedPath + ".xml", compiled.xml);
            // The same story as a download carries it, its steps as records, for the story recovery test.
            Script recorded = script;
            recorded.packagedPath.clear();
            output.Write(std::string("builtin/") + RecordsFolder + script.packagedPath + ".xml", Compile(recorded).xml);
            for (const auto& [name, svg] : pictures) output.Write("builtin/" + name, svg);
        }
        // Rows come from the first compilation alone; adding those of `recorded` as well would
        // list a packaged story's texts twice.
        for (const auto& [code, text] : compiled.texts) texts.Add(Json::Object({{"code", code}, {"text", text}}));
    }
    output.Write(TextsFile, texts.ToString());
}

}

std::vector<Step> PlanSteps(const Folders& folders) {
    const fs::path scripts = folders.project / "sample/stories";
    if (!fs::is_directory(scripts)) return {};
    const fs::path drawings = folders.project / "sample/pictures/story";
    // The lambda holds its own copies of both paths, since these locals are gone once PlanSteps
    // returns.
    return {{
        .name = "sample/stories",
        .inputs = {scripts, drawings, folders.project / "pack/stories"},
        .run = [scripts, drawings](StepOutput& output) { Build(scripts, drawings, output); },
    }};
}

}
