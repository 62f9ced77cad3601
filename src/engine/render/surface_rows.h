#pragma once

#include <cstdint>
#include <string_view>

struct SDL_Surface;

/// What the engine and its drawing program (drawing_child.h) share of the picture library. Nothing here needs the rest
/// of the engine, so that the drawing program is built from it alone.
namespace Engine::SurfaceRows {

/// The drawing library's picture of an SVG text, drawn at exactly that size; null when it cannot draw it. The caller
/// frees it.
SDL_Surface* DrawSvg(std::string_view svg, int width, int height);

/// The surface's pixels as the engine keeps them, RGBA and bottom row first, into `out`, which has room for
/// width × height × 4 bytes. False when they cannot be converted.
bool CopyRgba(SDL_Surface* surface, uint8_t* out);

}
