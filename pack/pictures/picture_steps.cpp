/*
 * Plans one build step for each file in the folder of drawings, which turns an SVG into a PNG, or
 * into a JPEG where the name asks for it. Planning only collects names and inputs; a drawing is
 * read, checked and drawn when its step runs. Mistakes are thrown as SourceError with the file
 * and, where it can be told, the line. A JPEG is made from the finished PNG, so both kinds are
 * drawn in the same way.
 */
#include "pack/pictures/picture_steps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include <SDL_image.h>
#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/render/texture.h"
#include "pack/source_error.h"
#include "runtime/system/file.h"

namespace Pack::Pictures {

namespace {

namespace fs = std::filesystem;

int LineAt(std::string_view text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

/// A length of the root element in pixels, or 0 when it is missing or not a plain positive number.
double Length(const pugi::xml_node& root, const char* name) {
    const std::string_view text = root.attribute(name).as_string();
    double value = 0;
    // A missing attribute reads as empty text, which fails here and gives 0. "120" and "120px"
    // give 120, while "50%" and "10mm" give 0 because of their unit.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value <= 0) return 0;
    const std::string_view unit(end, text.data() + text.size());
    return unit.empty() || unit == "px" ? value : 0;
}

/// Appends what SDL writes to the text it was given.
size_t Append(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    // SDL counts in items of `size` bytes, so returning the full count reports that everything was
    // written.
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

/// A photograph of the drawing, without its transparency, for what must come as a JPEG file.
std::string EncodeJpeg(const fs::path& file, const std::string& png) {
    constexpr int Quality = 90;
    // The 1 lets SDL_image close the memory stream after loading, so only the surface needs an
    // owner here.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1), SDL_FreeSurface);
    const std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)> stream(SDL_AllocRW(), SDL_FreeRW);
    if (!surface || !stream) throw SourceError(file, 1, "the drawing cannot be made a photograph");
    std::string jpeg;
    // The stream has no storage behind it; its write function and the pointer to the string are
    // all that is set up.
    stream->write = Append;
    stream->hidden.unknown.data1 = &jpeg;
    // The 0 leaves the stream open, since the unique_ptr frees it.
    if (IMG_SaveJPG_RW(surface.get(), stream.get(), 0, Quality) != 0) {
        throw SourceError(file, 1, "the drawing cannot be made a photograph");
    }
    return jpeg;
}

}

std::string Render(const fs::path& file) {
    const std::string svg = File::ReadAllText(file);
    pugi::xml_document document;
    // Parsed only for the checks; the picture is drawn from the text itself. The buffer is left
    // unchanged, so offsets still match the text when lines are counted.
    const pugi::xml_parse_result parsed = document.load_buffer(svg.data(), svg.size());
    if (!parsed) throw SourceError(file, LineAt(svg, parsed.offset), parsed.description());
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "svg") throw SourceError(file, 1, "a drawing has <svg> as its outer element");
    const double width = Length(root, "width"), height = Length(root, "height");
    // Length gives 0 for anything it cannot use, so a missing width ends up here as well. The
    // check comes before drawing, so an oversized picture is never drawn.
    if (width < 1 || height < 1 || width > Engine::Texture::MaxSize || height > Engine::Texture::MaxSize) {
        throw SourceError(file, LineAt(svg, root.offset_debug()),
                          fmt::format("a drawing declares its width and height in pixels, from 1 to {}",
                                      Engine::Texture::MaxSize));
    }
    const Ref<Engine::Texture> picture = Engine::Texture::FromSvg(svg);
    if (!picture) throw SourceError(file, 1, "the drawing cannot be drawn");
    return picture->EncodeToPng();
}

std::string PictureName(const fs::path& drawings, const fs::path& file) {
    // Subfolders are kept: "a/b.svg" becomes "a/b.png". For "photo.jpg.svg", dropping the last
    // extension is enough.
    fs::path relative = file.lexically_relative(drawings);
    // "photo.jpg.svg" is wanted as a JPEG file.
    relative.replace_extension(relative.stem().extension() == ".jpg" ? "" : ".png");
    return relative.generic_string();
}

std::vector<Step> PlanSteps(const Folders& folders) {
    const fs::path drawings = folders.project / "sample/pictures";
    std::vector<Step> steps;
    // A project without this folder simply has no picture steps.
    if (!fs::is_directory(drawings)) return steps;
    for (const fs::path& file : FilesBelow(drawings)) {
        const std::string name = PictureName(drawings, file);
        // The inputs name the drawing code next to the drawing itself. The function captures its
        // file and name by value, because the loop's variables are gone by the time it runs.
        steps.push_back({
            .name = "sample/pictures/" + file.lexically_relative(drawings).generic_string(),
            .inputs = {file, folders.project / "pack/pictures", folders.project / "src/engine/render/texture_codec.cpp"},
            .run = [file, name](StepOutput& output) {
                // Other files in the folder are not passed over: each gets a step, which fails
                // here.
                if (file.extension() != ".svg") throw SourceError(file, 1, "a picture's source is an SVG drawing");
                // Tests the whole output name, folders included. The unsigned char matters, as
                // isupper is undefined for negative values.
                if (std::ranges::any_of(name, [](unsigned char c) { return std::isupper(c); })) {
                    throw SourceError(file, 1, "the game asks for pictures by lower-case names");
                }
                const std::string png = Render(file);
                output.Write(name, name.ends_with(".jpg") ? EncodeJpeg(file, png) : png);
            },
        });
    }
    return steps;
}

}
