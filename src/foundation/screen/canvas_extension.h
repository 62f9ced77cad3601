#pragma once

#include "engine/ui/canvas.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::CanvasExtension {

/// In screen pixels, counted from the screen's centre. By default the canvas is the one above the element, and the
/// camera that of the canvas; without any canvas this throws.
Rect GetScreenRect(const Handle<RectTransform>& element, Handle<Canvas> canvas = {}, Handle<Camera> camera = {});

}
