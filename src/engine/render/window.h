#pragma once

#include <string>

#include "engine/render/draw_list.h"

namespace Engine {

/// There is no display, or it offers no OpenGL ES 3.
NUVO_EXCEPTION(DisplayException, Exception);

/// The desktop window with its GL context. A program that never opens it runs without a display, and without GL until
/// it first asks for a picture.
class Window {
public:
    /// A size of 0 is a portrait window that suits the desktop. It stays open until the program ends. Throws
    /// DisplayException.
    static void Open(const std::string& title, int width = 0, int height = 0);
    static bool IsOpen();

    /// Shows the list, letterboxed and at the screen's render scale.
    static void Present(const DrawList& list);
    /// Draws the list into a new texture, offscreen when no window is open. Throws DisplayException.
    static Ref<Texture> Render(const DrawList& list, int width, int height);
    /// What the GL copies of the textures hold (TextureCache::Budget bounds those not drawn last); 0 before a drawing.
    static size_t TextureBytes();
    /// Makes the GL copy of the texture now, so that a screen learns before it is shown whether it can be drawn
    /// whole: false when GL or memory cannot hold it, and it would draw as nothing. True while nothing is drawn.
    static bool Hold(const Ref<Texture>& texture);
};

}
