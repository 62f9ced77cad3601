#pragma once

#include "engine/math/rect.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/texture.h"

namespace Engine {

/// The one texture that all text is drawn from. It holds each glyph once, as distances to its outline, so that text is
/// sharp at any size and can be thickened into an outline of its own.
class GlyphCache {
public:
    static constexpr int PixelsPerEm = 44;
    /// How many pixels to either side of the outline the distances reach.
    static constexpr int Spread = 8;

    struct Glyph {
        /// In ems, from the pen's place on the baseline; empty for a blank.
        Rect quad;
        Rect uv;
    };

    /// When the texture is full a fresh one takes its place, and the glyphs found so far are void.
    static Glyph Find(const Ref<Font>& font, char32_t character, bool bold);
    /// Starts drawing on workers the glyphs of the text that the texture lacks, so that the frame that first shows it
    /// only places them. Find places them in the order it is asked, as if it had drawn them itself; those that nobody
    /// asks for are forgotten after a while.
    static void DrawAhead(std::string_view text, const TextStyle& style);
    /// The glyphs drawn or being drawn ahead that are not placed yet.
    static int Waiting();
    static const Ref<Texture>& GetTexture();
};

}
