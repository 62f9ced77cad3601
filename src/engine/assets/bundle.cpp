#include "engine/assets/bundle.h"

#include "engine/assets/markup.h"
#include "engine/render/atlas.h"
#include "engine/render/fenced_drawing.h"
#include "runtime/system/file.h"
#include "runtime/text/strings.h"

namespace Engine {
namespace {

// After the signature comes the number of files, then each file's path and content, both with their length in front.
// Numbers are 32 bits, least significant byte first.
constexpr std::string_view Signature = "NUVOBDL1";

void WriteNumber(std::string& bytes, size_t number) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift);
}

struct Reader {
    std::string_view Take(size_t count) {
        if (count > rest.size()) throw LoadException(name + ": the bundle is cut short");
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }

    size_t Number() {
        size_t number = 0;
        for (int shift = 0; shift < 32; shift += 8) number |= size_t{static_cast<uint8_t>(Take(1)[0])} << shift;
        return number;
    }

    std::string_view rest;
    const std::string& name;
};

}

std::string Bundle::Pack(const std::map<std::string, std::string>& files) {
    std::string bytes(Signature);
    WriteNumber(bytes, files.size());
    for (const auto& [path, content] : files) {
        for (const std::string* text : {&path, &content}) {
            WriteNumber(bytes, text->size());
            bytes += *text;
        }
    }
    return bytes;
}

std::map<std::string, std::string> Bundle::Unpack(std::string_view bytes, const std::string& name) {
    if (!bytes.starts_with(Signature)) throw LoadException(name + ": this is no bundle");
    std::map<std::string, std::string> files;
    Reader reader{bytes.substr(Signature.size()), name};
    for (size_t count = reader.Number(); count > 0; --count) {
        const std::string path = ToLower(reader.Take(reader.Number()));
        files[path] = reader.Take(reader.Number());
    }
    return files;
}

namespace {

/// What its drawings would be drawn to together, read from their headers alone.
int64_t AllDrawnBytes(const std::map<std::string, std::string>& files) {
    int64_t bytes = 0;
    for (const auto& [path, content] : files) {
        if (!path.ends_with(".svg")) continue;
        try {
            const ResourceFile svg{path, ".svg", content, true};
            bytes += FencedDrawing::DrawnBytes(content, Atlas::Width(svg));
        } catch (const LoadException&) {
            // Refused when it is drawn, with what is wrong with it.
        }
    }
    return bytes;
}

}

Ref<Bundle> Bundle::FromMemory(std::string_view bytes, std::string name) {
    const Ref<Bundle> bundle = MakeRef<Bundle>();
    bundle->files = Unpack(bytes, name);
    bundle->drawingBudget = FencedDrawing::NewBudget();
    // A bundle of more drawings than its budget holds is refused before one of them is drawn, so that it costs
    // nothing, and its refusal does not hang on whether the machine has the memory to draw the first few.
    FencedDrawing::Foresee(bundle->drawingBudget, AllDrawnBytes(bundle->files));
    bundle->SetName(std::move(name));
    return bundle;
}

Ref<Bundle> Bundle::FromFile(const std::string& path) {
    const std::optional<std::string> bytes = File::TryReadAll(path);
    if (!bytes) throw LoadException(path + ": the bundle cannot be read");
    return FromMemory(*bytes, std::filesystem::path(path).filename());
}

List<std::string> Bundle::Paths() const {
    List<std::string> paths;
    for (const auto& [path, content] : files) paths.Add(path);
    return paths;
}

List<Ref<Template>> Bundle::LoadTemplates() {
    List<Ref<Template>> templates;
    for (const auto& [path, content] : files) {
        if (!path.ends_with(".xml")) continue;
        const bool isClip = Markup::Parse(content, Name() + "/" + path).name == "Clip";
        if (!isClip) templates.Add(Load<Template>(path.substr(0, path.rfind('.'))));
    }
    return templates;
}

void Bundle::Unload(bool destroyLoaded) {
    if (!destroyLoaded) loaded.clear();
    Destroy();
}

bool Bundle::Holds(std::string_view path) const {
    const std::string key = ToLower(path);
    const auto next = files.lower_bound(key + ".");
    return files.contains(key) || (next != files.end() && next->first.starts_with(key + "."));
}

void Bundle::OnDestroy() {
    for (const auto& [key, resource] : std::exchange(loaded, {})) {
        if (resource) resource->Destroy();
    }
    files.clear();
}

}
