#pragma once

#include <vector>

#include "pack/step.h"

namespace Pack::Maps {

/// One step for the chapters' picture maps of sample/maps/, each "{chapter}.{difficulty}.ct.xml":
///
///     chapter/{chapter}.{difficulty}.ct.and     a bundle that holds the map's template alone
///
/// The map's pictures are general pictures, named in its records by file name; each must have its drawing in
/// sample/pictures/image/.
std::vector<Step> PlanSteps(const Folders& folders);

}
