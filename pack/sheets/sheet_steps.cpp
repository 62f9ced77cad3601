#include "pack/sheets/sheet_steps.h"

#include "pack/sheets/sheet_builder.h"

namespace Pack::Sheets {

std::vector<Step> PlanSteps(const Folders& folders) {
    const auto sample = folders.project / "sample";
    const auto songs = folders.content / "songs";
    return {{
        .name = "sample/sheets",
        .inputs = {sample / "sheets", sample / "files", songs, folders.project / "pack/sheets",
                   folders.project / "src/content/domain/asset", folders.project / "src/content/pipeline"},
        .run = [sample, songs](StepOutput& output) {
            Build(sample / "sheets", sample / "files", References(), output, songs);
        },
    }};
}

}
