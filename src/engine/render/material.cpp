/*
 * Loads shaders and materials by name and holds the vectors that a material passes to its shader.
 * A material file is XML whose root names a shader, with its other attributes giving a second
 * texture or vectors. A name that matches nothing gives null, while a file that is found but wrong
 * throws.
 */
#include "engine/render/material.h"

#include <pugixml.hpp>

#include "engine/scene/fields.h"

namespace Engine {

namespace {

constexpr const char* DefaultSource = "vec4 Shade() { return Sample(uv0) * color; }";

Ref<Material> ReadMaterial(const ResourceFile& file) {
    const auto fail = [&](const std::string& why) { throw LoadException(file.name + ": " + why); };
    pugi::xml_document document;
    if (const auto result = document.load_buffer(file.bytes.data(), file.bytes.size()); !result) {
        fail(result.description());
    }
    const pugi::xml_node root = document.child("Material");
    const Ref<Shader> shader = Resources::Load<Shader>(root.attribute("shader").value());
    if (!shader) fail("a Material needs the name of a shader");

    auto material = MakeRef<Material>(shader);
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string name = attribute.name();
        Vector4 vector;
        Color color;
        // Already loaded above; as a vector it would be parsed and rejected.
        if (name == "shader") continue;
        if (name == "secondTexture") {
            material->SetSecondTexture(Resources::Load<Texture>(attribute.value()));
            if (!material->SecondTexture()) fail(std::string("no texture ") + attribute.value());
        } else if (ParseField(attribute.value(), vector)) {
            // Four numbers are tried before a colour, so text that both would accept is stored as
            // plain numbers.
            material->SetVector(name, vector);
        } else if (ParseField(attribute.value(), color)) {
            material->SetVector(name, {color.r, color.g, color.b, color.a});
        } else {
            fail(name + " is neither four numbers nor a colour");
        }
    }
    return material;
}

}

Shader::Shader(std::string text) : source(std::move(text)) {
    // The first occurrence decides, and it counts only at the start of the text or right after a
    // newline. Written as "// #define OWN_UV0", it leaves samplesUv0AsGiven true.
    const size_t mark = source.find("#define OWN_UV0");
    samplesUv0AsGiven = mark == std::string::npos || (mark > 0 && source[mark - 1] != '\n');
}

Ref<Shader> Shader::LoadResource(std::string_view name) {
    if (name == "default") return Material::Default()->GetShader();
    auto file = Resources::Read("shaders/" + std::string(name), {".glsl"});
    return file ? MakeRef<Shader>(std::move(file->bytes)) : nullptr;
}

Material::Material(Ref<Shader> shader) : shader(std::move(shader)) {
    // The parameter hides the member and has been moved from, so the check must go through this.
    if (!this->shader) throw ArgumentNullException("A material needs a shader");
}

const Ref<Material>& Material::Default() {
    static Ref<Material> material;
    // Made on first use, and again if its shader has become null. Callers get a reference to the
    // static itself, so a reference they keep sees the replacement.
    if (!material || !material->shader) material = MakeRef<Material>(MakeRef<Shader>(DefaultSource));
    return material;
}

Ref<Material> Material::LoadResource(std::string_view path) {
    // For "gray" this tries materials/gray, then gray, each as a .material file, and last a shader
    // called "gray".
    for (const std::string& candidate : {"materials/" + std::string(path), std::string(path)}) {
        if (const auto file = Resources::Read(candidate, {".material"})) return ReadMaterial(*file);
    }
    const Ref<Shader> shader = Resources::Load<Shader>(path);
    return shader ? MakeRef<Material>(shader) : nullptr;
}

Vector4 Material::GetVector(std::string_view name) const {
    const auto found = std::ranges::find(vectors, name, &NamedVector::name);
    return found != vectors.end() ? found->value : Vector4();
}

void Material::SetVector(std::string_view name, Vector4 value) {
    // Replacing in place keeps names unique, so GetVector's first match is the only one.
    const auto found = std::ranges::find(vectors, name, &NamedVector::name);
    if (found != vectors.end()) {
        found->value = value;
    } else {
        vectors.push_back({std::string(name), value});
    }
}

}
