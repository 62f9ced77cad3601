#pragma once

#include <optional>
#include <string>

#include "core/data/limit_dictionary.h"
#include "core/services/internal_singleton.h"
#include "engine/math/rect.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"

namespace Engine {
class Sprite;
class Texture;
}

namespace Program::Model::Service::Content {

/// Packs many small pictures into one texture at run time, keeps it in the document folder under a key (the texture
/// as "<key>.gp", a PNG, and its layout as "<key>.in", JSON), and cuts sprites for single pictures out of it later.
/// Loaded atlases are cached and counted. Every failure is quiet: callers then fetch the picture on its own.
class SpritePackerRT : public Core::InternalSingleton<SpritePackerRT> {
public:
    static constexpr const char* BasePath = "atlas/";
    static constexpr int32_t Capacity = 6;

    struct SpriteInfo {
        /// Where the picture's rectangle is in the atlas's Uvs.
        int32_t Index = 0;
        /// The picture's version when it was packed; another version makes the atlas stale.
        std::string Version;
    };
    using SpriteInfoMap = OrderedMap<int64_t, SpriteInfo>;

    class Atlas : public Object {
    public:
        std::string Key;
        /// In pixels of the atlas texture, in the frame sprites are cut in.
        List<Engine::Rect> Uvs;
        SpriteInfoMap InfoMap;

        /// Reads the texture and cuts a sprite for every picture. A missing or broken texture leaves it without.
        void LoadAtlasMap();
        /// Null for a code that it does not hold.
        Ref<Engine::Sprite> GetSprite(int64_t code) const;
        void Dispose();

        std::string ToJson() const;
        /// Throws for text that is no layout.
        static Ref<Atlas> FromJson(const std::string& text);

    private:
        Ref<Engine::Texture> atlasMap;
        OrderedMap<int64_t, Ref<Engine::Sprite>> spriteMap;
    };

    /// Packs the pictures, in their order, and writes the atlas's two files; `doneCallback` hears before this returns
    /// whether both were written. A cached atlas of the key is left as it is.
    static void Create(const std::string& key, const List<Ref<Engine::Texture>>& textures, const SpriteInfoMap& infoMap,
                       bool checkHasVersion, int padding, int maximumAtlasSize, bool makeNoLongerReadable,
                       Delegate<void(bool)> doneCallback);
    /// From the cache, else from its files; holds one reference. Null when there is none or it cannot be read.
    static Ref<Atlas> Load(const std::string& key);
    static bool CheckHasVersion(const std::string&) { return false; }
    /// True when no reference is left; false also when the key is not cached.
    static bool Release(const std::string& key);
    /// Releases, and drops the atlas when no reference is left.
    static void Unload(const std::string& key);
    static void UnloadUnusedAll();
    static void UnloadAll();
    /// Of the cache, for tests and tools: the references held, or LimitDictionary's NotCached.
    static int32_t RefCount(const std::string& key);

    static std::string LayoutFilename(const std::string& key);
    static std::string TextureFilename(const std::string& key);

private:
    /// The texture of the file last written, while that file may still be the one that it was written as.
    struct Written {
        std::string filename;
        std::string png;
        Ref<Engine::Texture> texture;
    };

    void OpenSingleton() override;
    void CloseSingleton() override;
    /// The texture last written as `filename`, once, if `png` is what was written: loading an atlas just made needs
    /// no decoding. Null otherwise.
    static Ref<Engine::Texture> TakeWritten(const std::string& filename, const std::string& png);
    static void DropWritten();

    Core::LimitDictionary<std::string, Atlas> map{Capacity};
    std::optional<Written> written;
};

}
