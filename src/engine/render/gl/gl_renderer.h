#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/program_cache.h"
#include "engine/render/gl/texture_cache.h"

namespace Engine {

/// Draws lists with the current GL context, into a picture of its own that can then be shown or read. Its GL objects
/// go with the context.
class GlRenderer {
public:
    GlRenderer();

    void Draw(const DrawList& list, int width, int height);
    /// Stretches the last picture over `place` in the window, and blacks out the rest.
    void Show(Rect place) const;
    Ref<Texture> Read() const;

private:
    void Resize(int width, int height);
    void ApplyClip(const DrawClip& clip, Vector2 screenSize) const;

    ProgramCache programs;
    TextureCache textures;
    uint32_t framebuffer = 0, colorBuffer = 0, stencilBuffer = 0;
    int width = 0, height = 0;
};

}
