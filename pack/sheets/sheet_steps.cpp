#include "pack/sheets/sheet_steps.h"

#include "pack/sheets/sheet_builder.h"

namespace Pack::Sheets {

std::vector<Step> PlanSteps(const Folders& folders) {
    const auto sample = folders.project / "sample";
    return {{
        .name = "sample/sheets",
        .inputs = {sample / "sheets", sample / "files", folders.project / "pack/sheets",
                   folders.project / "src/content/domain/asset", folders.project / "src/content/pipeline"},
        .run = [sample](StepOutput& output) { Build(sample / "sheets", sample / "files", References(), output); },
    }};
}

}
