#pragma once

#include <vector>

#include "pack/step.h"

namespace Pack::Music {

/// One step for each score:
///
///     sample/songs/N.score       songs/N/N.a, the charts songs/N/N_{ez,nm,hd}.json, and songs/N/song.json
///     assets/sounds/bgm/N.score  builtin/bgm/N.a
///     assets/sounds/sfx/*.score  builtin/sfx/S.a for each section S
std::vector<Step> PlanSteps(const Folders& folders);

}
