#pragma once

#include "engine/render/sprite.h"

/// The shared textures that the game's own drawings are put into as they are first needed, so that a screenful of them
/// takes few draw calls.
namespace Engine::Atlas {

/// A sprite of an SVG file. A small drawing stays in the atlas for good; a large one gets a texture of its own, which
/// goes with the sprite. Throws LoadException.
Ref<Sprite> Draw(const ResourceFile& svg);
/// How many pixels wide Draw draws it. Any thread may ask. Throws LoadException.
int Width(const ResourceFile& svg);
/// Draws it `width` pixels wide as Draw would, on any thread; a drawing too large for the atlas comes cut to its
/// painted block, which is all that its own texture keeps (Texture::CutPainted). Empty when it cannot be drawn. A
/// downloaded drawing is drawn apart, within bounds (FencedDrawing).
PixelBuffer DrawPixels(const ResourceFile& svg, int width);
/// Whether a drawing of that text is in the atlas now.
bool Holds(const std::string& svg);

}
