#pragma once

#include "engine/assets/resources.h"

namespace Engine {

/// What Resources has loaded from its folders and still exists.
List<Ref<Resource>> LoadedResources();

}
