#pragma once

// The families of LumoExtension that views use.
#include "foundation/animation/animation_control.h"
#include "foundation/pictures/color_codes.h"
#include "foundation/scene/object_life.h"
#include "foundation/scene/path_lookup.h"
#include "foundation/scene/transform_values.h"
#include "foundation/scene/visibility.h"
#include "foundation/screen/screen_area.h"
