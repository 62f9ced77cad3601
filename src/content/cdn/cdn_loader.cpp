/*
 * Sends each load, unload and clear to the handle registered for its support type. Open fills the
 * table, pairing each type with a format string, a load rule, a parse function and, where needed,
 * an unload function; Close empties it. Outside that span Load answers with failure, while Unload
 * and Clear do nothing.
 */
#include "content/cdn/cdn_loader.h"

#include "engine/assets/bundle.h"
#include "engine/render/sprite.h"

namespace Program::Model::Service::Content::CdnHelper {

namespace {

using Sprite = Ref<Engine::Sprite>;
using Texture = Ref<Engine::Texture>;
using Bundle = Ref<Engine::Bundle>;
using Type = CdnLoader::SupportType;

// The image types differ only in their format: each loads a texture and has it parsed into a
// sprite.
std::shared_ptr<CdnLoader::HandleBase> SpriteKind(std::string format) {
    return std::make_shared<CdnLoader::Handle<Sprite>>(std::move(format), LoadRule::Type::Texture, &ParseRule::ToSprite,
                                                       &UnloadRule::FromSprite);
}

}

OrderedMap<CdnLoader::SupportType, std::shared_ptr<CdnLoader::HandleBase>>& CdnLoader::handles() {
    // Created at first use and never destroyed at exit, so late calls still find a table, if only
    // an empty one.
    [[clang::no_destroy]] static OrderedMap<SupportType, std::shared_ptr<HandleBase>> map;
    return map;
}

void CdnLoader::Open() {
    auto& map = handles();
    // Opening again starts over with new handles instead of adding to the old table.
    map.Clear();
    // Each type has its own prefix, so the same value gives different texts, such as tt.7 and
    // img.7.
    map.Add(Type::Texture, std::make_shared<Handle<Texture>>("tt.{0}", LoadRule::Type::Texture, &ParseRule::ToTexture,
                                                             &UnloadRule::FromTexture));
    map.Add(Type::ImageData, SpriteKind("img.{0}"));
    map.Add(Type::CellSmall, SpriteKind("c.s.{0}"));
    map.Add(Type::CellLarge, SpriteKind("c.l.{0}"));
    map.Add(Type::StoryBundle, std::make_shared<Handle<Bundle>>("str.{0}", LoadRule::Type::AssetBundle,
                                                                &ParseRule::ToAssetBundle, &UnloadRule::FromAssetBundle));
    // The result is a plain string that frees its own memory, hence no unload function.
    map.Add(Type::AudioEffect,
            std::make_shared<Handle<std::string>>("mfx.{0}", LoadRule::Type::Bytes, &ParseRule::ToStr, nullptr));
    map.Add(Type::ClothesThumb, SpriteKind("clt.t.{0}"));
    map.Add(Type::ClothesFront, SpriteKind("clt.f.{0}"));
    map.Add(Type::ClothesBack, SpriteKind("clt.b.{0}"));
    map.Add(Type::BuffIcon, SpriteKind("bff.{0}"));
    map.Add(Type::StageThumbnail, SpriteKind("st.{0}"));
    map.Add(Type::ParcelBoxThumb, SpriteKind("pb.{0}"));
    map.Add(Type::ShopItemThumb, SpriteKind("spi.{0}"));
    map.Add(Type::ShopCashThumb, SpriteKind("spc.{0}"));
    map.Add(Type::EventBox, SpriteKind("atb.{0}"));
}

void CdnLoader::Close() { handles().Clear(); }

void CdnLoader::Load(SupportType supportType, int64_t key, Ref<WWWFile::Path> path, OnComplete onComplete,
                     OnProgress onProgress) {
    // Taken out first: a completion may close the loader.
    const std::shared_ptr<HandleBase> handle = handles().GetOrDefault(supportType);
    if (!handle) {
        // Both callbacks are still called, so that a caller waiting for either does not wait
        // forever. The completion comes before the progress.
        onComplete.CallIfSet(false);
        onProgress.CallIfSet(1.0f);
        return;
    }
    handle->Load(key, std::move(path), std::move(onComplete), std::move(onProgress));
}

void CdnLoader::Unload(SupportType supportType, int64_t key, bool forceUnload) {
    // A type without a handle is passed over, so an owner may unload after Close.
    if (const std::shared_ptr<HandleBase> handle = handles().GetOrDefault(supportType)) handle->Unload(key, forceUnload);
}

void CdnLoader::Clear(SupportType supportType) {
    // The handle stays in the table, so the type can be loaded again without another Open.
    if (const std::shared_ptr<HandleBase> handle = handles().GetOrDefault(supportType)) handle->Clear();
}

}
