#pragma once

#include <array>

#include "engine/render/draw_list.h"
#include "engine/render/gl/program_cache.h"
#include "engine/render/gl/texture_cache.h"

namespace Engine {

/// Draws lists with the current GL context, into the window or into a picture of its own that can then be shown or
/// read. Its GL objects go with the context.
class GlRenderer {
public:
    GlRenderer();

    /// Into its own picture, of that size.
    void Draw(const DrawList& list, int width, int height);
    /// Stretches the last picture over `place` in the window, and blacks out the rest.
    void Show(Rect place);
    /// Straight into the window's own framebuffer, over `place`, blacking out the rest: for a picture drawn at the
    /// size that it is shown at, which needs no copy of its own. The window must have a stencil buffer.
    void DrawToWindow(const DrawList& list, Rect place);
    Ref<Texture> Read() const;
    size_t TextureBytes() const { return textures.Bytes(); }
    bool Hold(const Ref<Texture>& texture) { return textures.Hold(texture); }

private:
    /// What GL holds of the state that the batches change, so that a batch sends only what differs; -1 is unknown.
    struct State {
        std::array<int, 4> scissor{-1, -1, -1, -1};
        int scissorTest = -1, colorMask = -1, stencilTest = -1, stencilDepth = -1, stencilOp = -1;
    };

    void Resize(int width, int height);
    void BindFramebuffer(uint32_t name);
    void Clear(Color color, uint32_t buffers);
    void SetScissorTest(bool enabled);
    void SetScissor(std::array<int, 4> box);
    void DrawBatches(const DrawList& list, Rect target);
    void ApplyClip(const DrawClip& clip, Vector2 screenSize, Rect target);

    ProgramCache programs;
    TextureCache textures;
    State state;
    uint32_t framebuffer = 0, colorBuffer = 0, stencilBuffer = 0;
    /// The framebuffer bound for drawing, or -1 before the first.
    int64_t boundFramebuffer = -1;
    int width = 0, height = 0;
};

}
