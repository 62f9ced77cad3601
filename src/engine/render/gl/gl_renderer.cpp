#include "engine/render/gl/gl_renderer.h"

#include <cstddef>

#include <GLES3/gl3.h>

namespace Engine {

namespace {

void DescribeAttribute(GLuint location, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

void Clear(Color color, GLbitfield buffers) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers);
}

void Unpremultiply(std::span<uint8_t> bytes) {
    for (uint8_t *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4) {
        if (pixel[3] == 0 || pixel[3] == 255) continue;
        for (int i = 0; i < 3; ++i) pixel[i] = std::min(pixel[i] * 255 / pixel[3], 255);
    }
}

}

GlRenderer::GlRenderer() {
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

void GlRenderer::Draw(const DrawList& list, int newWidth, int newHeight) {
    textures.Sweep();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Resize(std::max(newWidth, 1), std::max(newHeight, 1));
    glViewport(0, 0, width, height);
    Clear(list.Background(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glBufferData(GL_ARRAY_BUFFER, list.Vertices().size() * sizeof(Vertex), list.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size() * sizeof(uint32_t), list.Indices().data(),
                 GL_STREAM_DRAW);
    glEnable(GL_SCISSOR_TEST);
    for (const DrawList::Batch& batch : list.Batches()) {
        if (const Ref<Texture>& second = batch.material->SecondTexture()) textures.Bind(second, 1);
        textures.Bind(batch.texture, 0);
        programs.Use(*batch.material, batch.texture->Format(), list.ScreenSize());
        ApplyClip(batch.clip, list.ScreenSize());
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstIndex * sizeof(uint32_t)));
    }
}

void GlRenderer::ApplyClip(const DrawClip& clip, Vector2 screenSize) const {
    const Vector2 scale(width / screenSize.x, height / screenSize.y);
    const int left = Math::RoundToInt(clip.rect.x * scale.x), bottom = Math::RoundToInt(clip.rect.y * scale.y);
    glScissor(left, bottom, Math::RoundToInt(clip.rect.XMax() * scale.x) - left,
              Math::RoundToInt(clip.rect.YMax() * scale.y) - bottom);

    const bool draws = clip.step == StencilStep::Draw;
    glColorMask(draws, draws, draws, draws);
    if (draws && clip.maskDepth == 0) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, clip.maskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, draws ? GL_KEEP : clip.step == StencilStep::EnterMask ? GL_INCR : GL_DECR);
}

void GlRenderer::Show(Rect place) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Clear(Color::Black(), GL_COLOR_BUFFER_BIT);
    const bool isSameSize = place.Size() == Vector2(width, height);
    glBlitFramebuffer(0, 0, width, height, place.x, place.y, place.XMax(), place.YMax(), GL_COLOR_BUFFER_BIT,
                      isSameSize ? GL_NEAREST : GL_LINEAR);
}

Ref<Texture> GlRenderer::Read() const {
    auto picture = MakeRef<Texture>(width, height);
    std::vector<uint8_t> bytes(picture->Bytes().size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    Unpremultiply(bytes);
    picture->SetBytes({0, 0, width, height}, bytes);
    return picture;
}

}
