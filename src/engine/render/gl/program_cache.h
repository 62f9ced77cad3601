#pragma once

#include <cstdint>
#include <map>
#include <set>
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
        /// Each uniform's place, looked up once: -1 for one that the shader leaves out.
        std::map<std::string, int, std::less<>> locations;
        /// What GL holds at each place (zero until set), so that only a change is sent.
        std::map<int, Vector4> values;
        /// The places of the material vectors that any material set: one that leaves a vector out sees zero there.
        std::set<int> vectorLocations;
    };

    Program& Find(const Ref<Shader>& shader, TextureFormat format);
    int Location(Program& program, std::string_view uniform);
    void Send(Program& program, int location, Vector4 value, int size);

    std::vector<Program> programs;
    /// The program in use, 0 before the first.
    uint32_t current = 0;
};

}
