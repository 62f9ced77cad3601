#pragma once

#include "engine/render/camera.h"

/// Turns the canvases into pictures. The window, when one is open, is painted by itself in each drawn frame.
namespace Engine::Painter {

/// All of a frame's drawing up to the GL calls: of the screen, or of what one camera sees. Good until the next call.
const DrawList& Paint(const Handle<Camera>& onlyCamera = {});

/// The screen as it is now, at this size in pixels. It needs GL but no display, and throws DisplayException without.
Ref<Texture> Capture(int width = 540, int height = 960, const Handle<Camera>& onlyCamera = {});

}
