/*
 * Packs textures into an atlas, stores it as a PNG and a JSON layout, and later cuts sprites from
 * the stored pair. Create writes the files but does not touch the cache; Load fills the cache from
 * the files. Between them stands one remembered texture, which lets a load straight after a Create
 * skip decoding. Errors thrown while packing or loading are logged and become a false result or a
 * null atlas.
 */
#include "content/images/sprite_packer_rt.h"

#include <cmath>

#include "core/files/app_storage.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_packer.h"
#include "runtime/json/json.h"
#include "runtime/log.h"
#include "storage/files/storage.h"

namespace Program::Model::Service::Content {

using STORAGE::Storage;
using STORAGE::StorageCodes;

namespace {

Json RectToJson(const Engine::Rect& rect) {
    return Json::Object({{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}});
}

// Reads the same four names that RectToJson writes; the two have to change together, or stored
// layouts no longer load as they were saved.
Engine::Rect RectFromJson(const Json& json) {
    return {json.Get<float>("x"), json.Get<float>("y"), json.Get<float>("width"), json.Get<float>("height")};
}

/// Whole, through a temporary, so that a cut write never leaves half a file under the real name.
bool WriteWhole(const std::string& filename, std::string content) {
    const std::string temporary = filename + ".bak";
    // A failure here leaves the file under the real name untouched.
    if (Storage::WriteBinaryFile(temporary, std::move(content)) < StorageCodes::OK) return false;
    // The old file makes way only after the new content is complete under the temporary name.
    if (Storage::ExistsFile(filename) && Storage::DeleteFile(filename) < StorageCodes::OK) return false;
    return Storage::MoveFile(temporary, filename) >= StorageCodes::OK;
}

}

// Atlas

void SpritePackerRT::Atlas::LoadAtlasMap() {
    atlasMap = nullptr;
    std::string png;
    const std::string filename = TextureFilename(Key);
    // The bytes are read even when the texture may still be in memory, because TakeWritten
    // compares them with what was written.
    if (Storage::ReadBinaryFile(filename, png) < StorageCodes::OK) return;
    Ref<Engine::Texture> texture = TakeWritten(filename, png);
    if (!texture) texture = Engine::Texture::Decode(png);
    if (!texture) return;
    atlasMap = texture;
    spriteMap = {};
    const Engine::Rect bounds(0, 0, texture->Width(), texture->Height());
    for (const auto& [code, info] : InfoMap) {
        // The layout is read from a file: a rectangle that does not lie on the texture cuts nothing.
        if (info.Index < 0 || info.Index >= Uvs.Count()) continue;
        const Engine::Rect& rect = Uvs[info.Index];
        // The rectangle must lie wholly inside: on a texture 100 wide, x 90 with width 20 is
        // clipped to width 10, differs from the original and is skipped. GetSprite then gives null
        // for that code.
        if (rect.IsEmpty() || rect.Intersection(bounds) != rect) continue;
        auto sprite =
            MakeRef<Engine::Sprite>(texture, rect, Engine::Vector2{0.5f, 0.5f}, Engine::Sprite::DefaultPixelsPerUnit);
        // Code 12 in the atlas "csa" is named "csa.12".
        sprite->SetName(Key + "." + std::to_string(code));
        spriteMap.Set(code, sprite);
    }
}

Ref<Engine::Sprite> SpritePackerRT::Atlas::GetSprite(int64_t code) const { return spriteMap.GetOrDefault(code); }

void SpritePackerRT::Atlas::Dispose() {
    InfoMap.Clear();
    Uvs.Clear();
    atlasMap = nullptr;
}

std::string SpritePackerRT::Atlas::ToJson() const {
    Json uvs = Json::Array();
    for (const Engine::Rect& rect : Uvs) uvs.Add(RectToJson(rect));
    Json infos = Json::Object();
    // JSON member names are text, so the code is written as a string and FromJson turns it back
    // into a number.
    for (const auto& [code, info] : InfoMap)
        infos.Set(std::to_string(code), Json::Object({{"Index", info.Index}, {"Version", info.Version}}));
    return Json::Object({{"Key", Key}, {"Uvs", std::move(uvs)}, {"InfoMap", std::move(infos)}}).ToString();
}

Ref<SpritePackerRT::Atlas> SpritePackerRT::Atlas::FromJson(const std::string& text) {
    const Json json = Json::Parse(text);
    auto atlas = MakeRef<Atlas>();
    atlas->Key = json.Get<std::string>("Key");
    for (const Json& rect : json["Uvs"].Items()) atlas->Uvs.Add(RectFromJson(rect));
    for (const Json::Member& member : json["InfoMap"].Members()) {
        // std::stoll throws for a name that does not start with a number or is out of range; Load
        // catches that and returns null.
        atlas->InfoMap.Set(std::stoll(member.key),
                           {member.value.Get<int32_t>("Index"), member.value.Get<std::string>("Version")});
    }
    return atlas;
}

// The service

std::string SpritePackerRT::LayoutFilename(const std::string& key) {
    return Core::AppStorage::FolderDocument().GetFilename(BasePath, key, ".in");
}

std::string SpritePackerRT::TextureFilename(const std::string& key) {
    return Core::AppStorage::FolderDocument().GetFilename(BasePath, key, ".gp");
}

// Each Index in infoMap is a position in the list of packed rectangles, so it has to follow the
// order of the textures. The result starts as false and becomes true only after both files are
// written; no packed texture, a failed write and an exception thus all report false.
void SpritePackerRT::Create(const std::string& key, const List<Ref<Engine::Texture>>& textures,
                            const SpriteInfoMap& infoMap, bool, int padding, int maximumAtlasSize, bool,
                            Delegate<void(bool)> doneCallback) {
    auto& self = Singleton();
    // The texture kept from an earlier Create is let go before the new one is packed, so the two
    // are not both held from here.
    self.written.reset();
    bool success = false;
    try {
        if (const auto packed = Engine::PackTextures(textures, padding, maximumAtlasSize)) {
            auto atlas = MakeRef<Atlas>();
            atlas->Key = key;
            const float width = static_cast<float>(packed->texture->Width());
            const float height = static_cast<float>(packed->texture->Height());
            // The packer places whole pixels.
            for (const Engine::Rect& rect : packed->rects) {
                // The packer gives fractions of the texture, while sprites are cut in pixels: x
                // 0.25 on a width of 2048 becomes 512. Rounding removes the small float error,
                // which could otherwise push a rectangle at the edge past the bounds check in
                // LoadAtlasMap.
                atlas->Uvs.Add({std::round(rect.x * width), std::round(rect.y * height), std::round(rect.width * width),
                                std::round(rect.height * height)});
            }
            atlas->InfoMap = infoMap;
            // The encoded bytes are kept beside the texture, since they are what TakeWritten later
            // compares with the file.
            Written written{TextureFilename(key), packed->texture->EncodeToPng(), packed->texture};
            if (WriteWhole(written.filename, written.png)) {
                // Remembered only once the texture file is in place. The move comes after the last
                // use of the name and bytes above.
                self.written = std::move(written);
                // The layout follows its texture, so a first Create that fails on the texture
                // leaves no layout, and Load finds no atlas.
                success = WriteWhole(LayoutFilename(key), atlas->ToJson());
            }
        }
    } catch (const std::exception& error) {
        Log::Info("SPRITE_PACKER:CREATE_FAILED:" + key + ":" + Describe(error));
        success = false;
    }
    // Called outside the try block, so an exception from the callback is not mistaken for a
    // packing failure.
    doneCallback.CallIfSet(success);
}

// A cached atlas is returned without a look at the files, so files rewritten by Create show only
// after the cached one is dropped. An atlas whose texture could not be read is cached too; it has
// its layout but gives no sprites.
Ref<SpritePackerRT::Atlas> SpritePackerRT::Load(const std::string& key) {
    auto& map = Singleton().map;
    if (!map.CotainsKey(key)) {
        Ref<Atlas> atlas;
        try {
            const std::string layout = LayoutFilename(key);
            // A missing layout is the ordinary case of an atlas not built yet, so nothing is
            // logged.
            if (!Storage::ExistsFile(layout)) return nullptr;
            std::string text;
            if (Storage::ReadTextFile(layout, text) < StorageCodes::OK) return nullptr;
            atlas = Atlas::FromJson(text);
            // The requested key replaces the one in the file, because LoadAtlasMap derives the
            // texture's file name from it.
            atlas->Key = key;
            atlas->LoadAtlasMap();
        } catch (const std::exception& error) {
            Log::Info("SPRITE_PACKER:LOAD_FAILED:" + key + ":" + Describe(error));
            return nullptr;
        }
        map.Add(key, atlas);
    }
    return map[key];
}

bool SpritePackerRT::Release(const std::string& key) { return Singleton().map.Release(key); }

void SpritePackerRT::Unload(const std::string& key) { Singleton().map.Remove(key); }

void SpritePackerRT::UnloadUnusedAll() {
    Singleton().map.RemoveUnusedAll();
    // The remembered texture lies outside the cache and has to be dropped separately, or its
    // memory would stay in use.
    DropWritten();
}

void SpritePackerRT::UnloadAll() {
    Singleton().map.RemoveAll();
    DropWritten();
}

int32_t SpritePackerRT::RefCount(const std::string& key) { return Singleton().map.RefCount(key); }

void SpritePackerRT::OpenSingleton() {
    const std::string folder = Core::AppStorage::FolderDocument().GetFilename(BasePath);
    // Create writes straight into this folder, so it is made before the first atlas.
    if (!Storage::ExistsDirectory(folder)) Storage::CreateDirectory(folder);
}

// Name and bytes must both match, so a file changed since it was written is decoded afresh instead
// of being shown with the old texture.
Ref<Engine::Texture> SpritePackerRT::TakeWritten(const std::string& filename, const std::string& png) {
    if (!IsOpened()) return nullptr;
    std::optional<Written>& written = Singleton().written;
    if (!written || written->filename != filename || written->png != png) return nullptr;
    Ref<Engine::Texture> texture = std::move(written->texture);
    // Clearing the record also frees the PNG bytes; a second load of the same file decodes it.
    written.reset();
    return texture;
}

void SpritePackerRT::DropWritten() { Singleton().written.reset(); }

void SpritePackerRT::CloseSingleton() {
    // The service's own references go first, so that the textures they held can count as unused in
    // the call at the end.
    written.reset();
    map.RemoveAll();
    Engine::Resources::UnloadUnused();
}

}
