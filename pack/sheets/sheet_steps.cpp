/*
 * Plans the single step that runs Build over the sample sheets; its inputs also name songs, story
 * texts and the code folders whose change must run it again.
 */
#include "pack/sheets/sheet_steps.h"

#include "pack/sheets/sheet_builder.h"
#include "pack/stories/story_steps.h"

namespace Pack::Sheets {

std::vector<Step> PlanSteps(const Folders& folders) {
    const auto sample = folders.project / "sample";
    const auto songs = folders.content / "songs";
    const auto storyTexts = folders.content / Stories::TextsFile;
    return {{
        .name = "sample/sheets",
        .inputs = {sample / "sheets", sample / "files", sample / "pictures", songs, storyTexts, folders.project / "pack/sheets",
                   folders.project / "pack/pictures", folders.project / "src/engine/render/texture_codec.cpp",
                   folders.project / "src/content/domain/asset", folders.project / "src/content/pipeline"},
        .run = [sample, songs, storyTexts, content = folders.content](StepOutput& output) {
            // The lambda holds copies of the paths, because it runs after PlanSteps has returned
            // and its locals are gone.
            Build(sample / "sheets", sample / "files", References(), output, songs, {sample / "pictures", content},
                  storyTexts);
        },
    }};
}

}
