#include "engine/render/gl/program_cache.h"

#include <GLES3/gl3.h>

#include "engine/render/screen.h"
#include "runtime/log.h"

namespace Engine {

namespace {

constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec2 inUv0;
layout(location = 3) in vec2 inUv1;
uniform vec2 screenSize, canvasSize;
out vec4 color;
out vec2 uv0, uv1, canvasPoint;
void main() {
    vec2 fromCentre = inPosition / screenSize - 0.5;
    gl_Position = vec4(fromCentre * 2.0, 0.0, 1.0);
    canvasPoint = fromCentre * canvasSize;
    color = vec4(inColor.rgb * inColor.a, inColor.a);
    uv0 = inUv0;
    uv1 = inUv1;
})";

constexpr const char* FragmentPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D mainTexture, secondTexture;
uniform vec2 secondOffset;
in vec4 color;
in vec2 uv0, uv1, canvasPoint;
out vec4 result;
vec4 Second(vec2 uv) { return texture(secondTexture, uv + secondOffset); }
vec4 Shade();
void main() { result = Shade(); }
)";

// The bias keeps the full picture down to half size, where filtering alone is sharper than a smaller level.
constexpr const char* SamplePicture = R"(
vec4 Sample(vec2 uv) { return texture(mainTexture, uv, -0.65); }
#line 1
)";

// A field changes by 1 over twice the glyph cache's spread, 16 texels. The edge is softened over one pixel.
constexpr const char* SampleGlyph = R"(
vec4 Sample(vec2 uv) {
    vec2 texels = uv * vec2(textureSize(mainTexture, 0));
    float perPixel = max(length(vec4(dFdx(texels), dFdy(texels))) * 0.7071 / 16.0, 0.001);
    float field = textureLod(mainTexture, uv, 0.0).r;
    float edge = max(0.5 - uv1.x, perPixel * 0.5 + 0.01);
    return vec4(clamp((field - edge) / perPixel + 0.5, 0.0, 1.0));
}
#line 1
)";

void Attach(GLuint program, GLenum stage, const std::string& source, std::string& errors) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    char log[1024] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    errors += log;
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

/// 0 when it fails.
GLuint Link(const Shader& shader, TextureFormat format) {
    const GLuint program = glCreateProgram();
    const char* sample = format == TextureFormat::DistanceField ? SampleGlyph : SamplePicture;
    std::string errors;
    Attach(program, GL_VERTEX_SHADER, VertexSource, errors);
    Attach(program, GL_FRAGMENT_SHADER, std::string(FragmentPrelude) + sample + shader.Source(), errors);
    glLinkProgram(program);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked) return program;
    Log::Error("The shader " + shader.Name() + " does not compile: " + errors);
    glDeleteProgram(program);
    return 0;
}

}

void ProgramCache::Use(const Material& material, TextureFormat format, Vector2 screenSize) {
    for (int location : usedVectors) glUniform4f(location, 0, 0, 0, 0);
    usedVectors.clear();

    GLuint program = Find(material.GetShader(), format);
    if (!program) program = Find(Material::Default()->GetShader(), format);
    glUseProgram(program);

    const auto set = [&](const char* name, Vector2 value) {
        glUniform2f(glGetUniformLocation(program, name), value.x, value.y);
    };
    set("screenSize", screenSize);
    set("canvasSize", screenSize * std::max(Screen::DesignWidth / screenSize.x, Screen::DesignHeight / screenSize.y));
    set("secondOffset", material.SecondTextureOffset());
    glUniform1i(glGetUniformLocation(program, "secondTexture"), 1);
    for (const auto& [name, value] : material.Vectors()) {
        usedVectors.push_back(glGetUniformLocation(program, name.c_str()));
        glUniform4f(usedVectors.back(), value.x, value.y, value.z, value.w);
    }
}

uint32_t ProgramCache::Find(const Ref<Shader>& shader, TextureFormat format) {
    for (const Program& program : programs) {
        // Comparing the text lets a shader that was unloaded and read again keep its program.
        if (program.format == format && program.source == shader->Source()) return program.name;
    }
    return programs.emplace_back(Program{shader->Source(), format, Link(*shader, format)}).name;
}

}
