/*
 * Turns a draw list into GL calls, either into an offscreen framebuffer with its own colour and
 * stencil storage or straight into the window. Both ways sweep the texture cache and clear, then
 * upload the list's vertices and indices and issue one call for each batch whose textures could be
 * bound. Colours stay premultiplied by alpha until the picture is read out. The state last sent to
 * GL is remembered to skip repeats, which holds only while changes to it go through these methods.
 */
#include "engine/render/gl/gl_renderer.h"

#include <cstddef>
#include <utility>

#include <GLES3/gl3.h>

namespace Engine {

namespace {

// Captures the buffer bound to GL_ARRAY_BUFFER at the time of the call, so that comes first.
// Integer types are normalised: a colour byte of 255 reaches the shader as 1.0.
void DescribeAttribute(GLuint location, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

// The length must be a multiple of four, or the walk would step past its end. Alpha 0 would divide
// by zero, and alpha 255 changes nothing. With alpha 128, a channel of 64 becomes 64 * 255 / 128 =
// 127, while 130 would give 258 and is capped.
void Unpremultiply(std::span<uint8_t> bytes) {
    for (uint8_t *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4) {
        if (pixel[3] == 0 || pixel[3] == 255) continue;
        for (int i = 0; i < 3; ++i) pixel[i] = std::min(pixel[i] * 255 / pixel[3], 255);
    }
}

}

GlRenderer::GlRenderer() {
    // The names are not kept: the vertex array and both buffers stay bound, and DrawBatches fills
    // them through those bindings.
    GLuint layout = 0, buffers[2] = {};
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DescribeAttribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(2, 2, GL_FLOAT, offsetof(Vertex, uv0));
    DescribeAttribute(3, 2, GL_FLOAT, offsetof(Vertex, uv1));

    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &stencilBuffer);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Attaching acts on the bound framebuffer, so Draw binds its own first. The size starts at 0 by 0
// and Draw passes at least 1, so the first call allocates.
void GlRenderer::Resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(colorBuffer, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(stencilBuffer, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
}

void GlRenderer::BindFramebuffer(uint32_t name) {
    if (std::exchange(boundFramebuffer, name) != name) glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void GlRenderer::Clear(Color color, GLbitfield buffers) {
    // The colour mask applies to clears too, and a mask batch may have left it off.
    if (std::exchange(state.colorMask, 1) != 1) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers);
}

void GlRenderer::SetScissorTest(bool enabled) {
    if (std::exchange(state.scissorTest, enabled) == enabled) return;
    enabled ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::SetScissor(std::array<int, 4> box) {
    if (std::exchange(state.scissor, box) != box) glScissor(box[0], box[1], box[2], box[3]);
}

void GlRenderer::Draw(const DrawList& list, int newWidth, int newHeight) {
    textures.Sweep();
    BindFramebuffer(framebuffer);
    Resize(std::max(newWidth, 1), std::max(newHeight, 1));
    glViewport(0, 0, width, height);
    // A scissor box left by the last batch would confine the clear.
    SetScissorTest(false);
    Clear(list.Background(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawBatches(list, Rect(0, 0, width, height));
}

void GlRenderer::DrawToWindow(const DrawList& list, Rect place) {
    textures.Sweep();
    BindFramebuffer(0);
    const std::array<int, 4> box{Math::RoundToInt(place.x), Math::RoundToInt(place.y), Math::RoundToInt(place.width),
                                 Math::RoundToInt(place.height)};
    glViewport(box[0], box[1], box[2], box[3]);
    SetScissorTest(false);
    Clear(Color::Black(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SetScissorTest(true);
    SetScissor(box);
    Clear(list.Background(), GL_COLOR_BUFFER_BIT);
    DrawBatches(list, place);
}

void GlRenderer::DrawBatches(const DrawList& list, Rect target) {
    glBufferData(GL_ARRAY_BUFFER, list.Vertices().size() * sizeof(Vertex), list.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size() * sizeof(uint32_t), list.Indices().data(),
                 GL_STREAM_DRAW);
    SetScissorTest(true);
    for (const DrawList::Batch& batch : list.Batches()) {
        // One that could not be held draws nothing.
        if (const Ref<Texture>& second = batch.material->SecondTexture(); second && !textures.Bind(second, 1)) continue;
        if (!textures.Bind(batch.texture, 0)) continue;
        programs.Use(*batch.material, batch.texture->Format(), list.ScreenSize());
        ApplyClip(batch.clip, list.ScreenSize(), target);
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstIndex * sizeof(uint32_t)));
    }
}

void GlRenderer::ApplyClip(const DrawClip& clip, Vector2 screenSize, Rect target) {
    const Vector2 scale(target.width / screenSize.x, target.height / screenSize.y);
    // Edges are rounded rather than sizes, so that neighbouring clips meet exactly. At a scale of
    // 1.2 from 0, spans 2 to 5 and 5 to 8 become 2 to 6 and 6 to 10.
    const int left = Math::RoundToInt(target.x + clip.rect.x * scale.x);
    const int bottom = Math::RoundToInt(target.y + clip.rect.y * scale.y);
    SetScissor({left, bottom, Math::RoundToInt(target.x + clip.rect.XMax() * scale.x) - left,
                Math::RoundToInt(target.y + clip.rect.YMax() * scale.y) - bottom});

    const bool draws = clip.step == StencilStep::Draw;
    if (std::exchange(state.colorMask, draws) != draws) glColorMask(draws, draws, draws, draws);
    // Mask steps need the test even at depth 0, since GL leaves the stencil unchanged while it is
    // off.
    const bool tests = !draws || clip.maskDepth != 0;
    if (std::exchange(state.stencilTest, tests) != tests) tests ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
    if (!tests) return;
    if (std::exchange(state.stencilDepth, clip.maskDepth) != clip.maskDepth) glStencilFunc(GL_EQUAL, clip.maskDepth, 0xFF);
    // Only pixels equal to maskDepth change, so nested masks count up: entering at depth 0 turns
    // the covered 0s into 1s, and content with maskDepth 1 then shows only there.
    const int operation = draws ? GL_KEEP : clip.step == StencilStep::EnterMask ? GL_INCR : GL_DECR;
    if (std::exchange(state.stencilOp, operation) != operation) glStencilOp(GL_KEEP, GL_KEEP, operation);
}

void GlRenderer::Show(Rect place) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The read side stays on our own picture; the next draw binds its framebuffer for both again.
    boundFramebuffer = -1;
    // The scissor test would cut both the clear and the blit.
    SetScissorTest(false);
    Clear(Color::Black(), GL_COLOR_BUFFER_BIT);
    const bool isSameSize = place.Size() == Vector2(width, height);
    glBlitFramebuffer(0, 0, width, height, place.x, place.y, place.XMax(), place.YMax(), GL_COLOR_BUFFER_BIT,
                      isSameSize ? GL_NEAREST : GL_LINEAR);
}

Ref<Texture> GlRenderer::Read() const {
    auto picture = MakeRef<Texture>(width, height);
    std::vector<uint8_t> bytes(picture->Bytes().size());
    // This reads the framebuffer bound for reading: the renderer's own picture after Draw or Show,
    // the window after DrawToWindow.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    Unpremultiply(bytes);
    picture->SetBytes({0, 0, width, height}, bytes);
    return picture;
}

}
