#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/material.h"

namespace Engine {

/// The GL programs of one context, each compiled when its shader is first drawn with.
class ProgramCache {
public:
    /// Makes the material's program current and sets its uniforms. A shader that does not compile is logged once and
    /// drawn as the default one.
    void Use(const Material& material, TextureFormat format, Vector2 screenSize);

private:
    struct Program {
        std::string source;
        TextureFormat format;
        uint32_t name;
    };

    uint32_t Find(const Ref<Shader>& shader, TextureFormat format);

    std::vector<Program> programs;
    /// The vectors that the last material set, so that the next one does not inherit them.
    std::vector<int> usedVectors;
};

}
