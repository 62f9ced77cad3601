/*
 * Builds a GL program for each pair of shader text and texture format, and sets the uniforms that
 * a material asks for. Use finds or links the program, makes it current, and then passes each
 * value through a lookup of its location and a comparison with what was last sent. Uniform calls
 * act on the current program, so the switch has to come before them. Values persist inside a
 * program between draws, which is why the record of them is kept for each program.
 */
#include "engine/render/gl/program_cache.h"

#include <GLES3/gl3.h>

#include "engine/render/screen.h"
#include "runtime/log.h"

namespace Engine {

namespace {

// Positions run from 0 to screenSize, so 0 lands on -1 in clip space and half the size on 0. The
// vertex colour is premultiplied here, ready for the blending, and canvasPoint is measured from
// the centre of the canvas.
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

// Compile status is not checked here: a shader that failed makes the link fail, and its log is
// reported then. Deleting the shader only marks it, and GL frees it once no program has it
// attached.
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
    // Sample has to be defined ahead of the shader's text, which calls it. The #line directive
    // ending that part makes GLSL errors count lines from the shader's own first line.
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
    Program* program = &Find(material.GetShader(), format);
    // The pointer is taken anew because Find may grow the vector and move its programs. The
    // fallback keeps the format, so glyphs still get the distance field sampling.
    if (!program->name) program = &Find(Material::Default()->GetShader(), format);
    if (program->name != current) glUseProgram(current = program->name);

    const auto send = [&](std::string_view uniform, Vector2 value) {
        Send(*program, Location(*program, uniform), {value.x, value.y, 0, 0}, 2);
    };
    send("screenSize", screenSize);
    // The larger ratio makes the canvas cover the design size both ways. Were the design 800 by
    // 600, a 1600 by 600 screen would give max(0.5, 1) = 1 and a canvas of 1600 by 600.
    send("canvasSize", screenSize * std::max(Screen::DesignWidth / screenSize.x, Screen::DesignHeight / screenSize.y));
    send("secondOffset", material.SecondTextureOffset());
    std::set<int> given;
    for (const auto& [name, value] : material.Vectors()) {
        const int location = Location(*program, name);
        if (location < 0) continue;
        program->vectorLocations.insert(location);
        given.insert(location);
        Send(*program, location, value, 4);
    }
    // Without this, a material that leaves a vector out would draw with the value that an earlier
    // material left in the same program.
    for (const int location : program->vectorLocations) {
        if (!given.contains(location)) Send(*program, location, {}, 4);
    }
}

ProgramCache::Program& ProgramCache::Find(const Ref<Shader>& shader, TextureFormat format) {
    for (Program& program : programs) {
        // Comparing the text lets a shader that was unloaded and read again keep its program.
        if (program.format == format && program.source == shader->Source()) return program;
    }
    // A failed link is stored as well, with name 0, so later draws find it and neither compile nor
    // log again.
    Program& program = programs.emplace_back(Program{.source = shader->Source(), .format = format, .name = Link(*shader, format)});
    if (program.name) {
        glUseProgram(current = program.name);
        // The second texture's unit never changes.
        if (const int location = Location(program, "secondTexture"); location >= 0) glUniform1i(location, 1);
    }
    return program;
}

int ProgramCache::Location(Program& program, std::string_view uniform) {
    if (const auto found = program.locations.find(uniform); found != program.locations.end()) return found->second;
    const std::string name(uniform);
    // A result of -1 is stored too, so an absent uniform is asked for only once.
    return program.locations[name] = glGetUniformLocation(program.name, name.c_str());
}

void ProgramCache::Send(Program& program, int location, Vector4 value, int size) {
    if (location < 0) return;
    // A new entry starts at zero, as uniforms do after linking, so a first value of zero is not
    // sent.
    Vector4& held = program.values[location];
    if (held == value) return;
    held = value;
    size == 2 ? glUniform2f(location, value.x, value.y) : glUniform4f(location, value.x, value.y, value.z, value.w);
}

}
