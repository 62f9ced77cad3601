#pragma once

#include <array>

#include "content/files/www_file.h"
#include "foundation/collections/ref_counted.h"

namespace Engine {
class Sprite;
}

namespace Program::Model::Service::Content::CdnHelper {

using Extension::Lumo3D::Cdn::WWWFile;

/// How a file of the content network is fetched for a resource set: through the memory cache under its address, by the
/// multiplexed downloader, falling back to a plain request.
class LoadRule {
public:
    enum class Type { Texture = 0, Bytes = 1, AssetBundle = 2 };
    using Function = Ref<WWWFile::Handle> (*)(Ref<WWWFile::Path>);

    static const std::array<Function, 3> Functions;

    static Function Of(Type type) { return Functions[static_cast<size_t>(type)]; }
    static Ref<WWWFile::Handle> Load(const Ref<WWWFile::Path>& path, WWWFile::ResourceType type);
};

/// What a finished load becomes. Each gives nothing (or empty text) for a missing or failed load.
class ParseRule {
public:
    static Ref<Engine::Texture> ToTexture(Ref<WWWFile::Handle> handle);
    static std::string ToBytes(Ref<WWWFile::Handle> handle);
    static std::string ToStr(Ref<WWWFile::Handle> handle);
    static Ref<Engine::Bundle> ToAssetBundle(Ref<WWWFile::Handle> handle);
    /// One sprite over the whole texture, shared by every load of that texture and counted.
    static Ref<Engine::Sprite> ToSprite(Ref<WWWFile::Handle> handle);
    static void DestroySprite(Ref<Engine::Sprite> sprite);

    /// How many holders the shared sprite of a texture has; 0 when it has none.
    static int32_t SpriteReferenceCount(const Ref<Engine::Texture>& texture);

private:
    friend class UnloadRule;
    using SpriteMap = OrderedMap<Ref<Engine::Texture>, Ref<Extension::RefCounted<Ref<Engine::Sprite>>>>;
    static SpriteMap& spriteMap();
};

/// How a resource is let go.
class UnloadRule {
public:
    static void FromTexture(Ref<Engine::Texture> texture);
    /// Counts one holder off the texture's shared sprite; the texture stays.
    static void FromSprite(Ref<Engine::Sprite> sprite);
    static void FromAssetBundle(Ref<Engine::Bundle> bundle);
    static void FromBytes(std::string bytes);
};

}
