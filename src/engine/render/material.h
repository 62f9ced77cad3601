#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace Engine {

/// A file in assets/shaders: a GLSL function `vec4 Shade()` that gives a pixel's premultiplied colour.
///
/// A small picture may be drawn from a shared page, with uv0 moved into its slot there. A shader that makes something
/// else of uv0 than a place in the picture says so with a line `#define OWN_UV0`, and its pictures keep their own
/// textures.
class Shader : public Resource {
public:
    explicit Shader(std::string source);

    /// By its bare name, such as "gray".
    static Ref<Shader> LoadResource(std::string_view name);

    const std::string& Source() const { return source; }
    /// Whether it samples uv0 as given, so that the picture may be drawn from a shared page.
    bool SamplesUv0AsGiven() const { return samplesUv0AsGiven; }

private:
    std::string source;
    bool samplesUv0AsGiven;
};

/// A shader with values for its uniforms. Graphics that share a material and a texture are drawn together.
class Material : public Resource {
public:
    struct NamedVector {
        std::string name;
        Vector4 value;
    };

    explicit Material(Ref<Shader> shader);

    static const Ref<Material>& Default();
    /// A ".material" file at that path or in assets/materials, or else a plain material of the shader of that name.
    static Ref<Material> LoadResource(std::string_view path);
    /// A copy to change without touching others' graphics.
    Ref<Material> Clone() const { return MakeRef<Material>(*this); }

    const Ref<Shader>& GetShader() const { return shader; }
    const std::vector<NamedVector>& Vectors() const { return vectors; }
    /// Zero when it was never set.
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);

    /// What the shader's `Second(uv)` reads.
    const Ref<Texture>& SecondTexture() const { return secondTexture; }
    void SetSecondTexture(Ref<Texture> value) { secondTexture = std::move(value); }
    Vector2 SecondTextureOffset() const { return secondTextureOffset; }
    void SetSecondTextureOffset(Vector2 value) { secondTextureOffset = value; }

private:
    Ref<Shader> shader;
    std::vector<NamedVector> vectors;
    Ref<Texture> secondTexture;
    Vector2 secondTextureOffset;
};

}
