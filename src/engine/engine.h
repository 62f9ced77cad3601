#pragma once

// What nearly every component needs.
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
