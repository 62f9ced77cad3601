/*
 * Loads files of the content network, turns the results into engine resources and lets those go
 * again. A LoadRule function fixes the resource type of a load, a ParseRule function converts the
 * finished handle, and an UnloadRule function releases what came out. Sprites are shared through
 * one map from texture to counted sprite, so each ToSprite that returns a sprite needs one
 * matching FromSprite.
 */
#include "content/cdn/cdn_rules.h"

#include "content/pipeline/asset.h"
#include "engine/assets/bundle.h"
#include "engine/render/sprite.h"

namespace Program::Model::Service::Content::CdnHelper {

namespace {

Ref<WWWFile::Handle> LoadTexture(Ref<WWWFile::Path> path) { return LoadRule::Load(path, WWWFile::ResourceType::Texture); }
Ref<WWWFile::Handle> LoadBytes(Ref<WWWFile::Path> path) { return LoadRule::Load(path, WWWFile::ResourceType::Bytes); }
Ref<WWWFile::Handle> LoadBundle(Ref<WWWFile::Path> path) {
    return LoadRule::Load(path, WWWFile::ResourceType::AssetBundle);
}

// Gives a raw pointer into the handle's data, so callers use it only while they still hold the
// handle.
const WWWFile::Data* Succeeded(const Ref<WWWFile::Handle>& handle) {
    if (!handle || !handle->Valid() || !handle->GetData()->Succeed()) return nullptr;
    return handle->GetData().Get();
}

}

// Indexed by the value of LoadRule::Type, so the order must stay Texture 0, Bytes 1, AssetBundle
// 2.
const std::array<LoadRule::Function, 3> LoadRule::Functions = {&LoadTexture, &LoadBytes, &LoadBundle};

Ref<WWWFile::Handle> LoadRule::Load(const Ref<WWWFile::Path>& path, WWWFile::ResourceType type) {
    if (!path) return nullptr;
    return Asset::Load(path, type);
}

Ref<Engine::Texture> ParseRule::ToTexture(Ref<WWWFile::Handle> handle) {
    const WWWFile::Data* data = Succeeded(handle);
    return data ? data->Texture() : nullptr;
}

std::string ParseRule::ToBytes(Ref<WWWFile::Handle> handle) {
    const WWWFile::Data* data = Succeeded(handle);
    return data ? data->Bytes() : std::string();
}

std::string ParseRule::ToStr(Ref<WWWFile::Handle> handle) {
    const WWWFile::Data* data = Succeeded(handle);
    // Data that has no UTF-8 text reads as empty, just like a failed load.
    return data ? data->Utf8().value_or("") : std::string();
}

Ref<Engine::Bundle> ParseRule::ToAssetBundle(Ref<WWWFile::Handle> handle) {
    const WWWFile::Data* data = Succeeded(handle);
    return data ? data->AssetBundle() : nullptr;
}

ParseRule::SpriteMap& ParseRule::spriteMap() {
    // With no_destroy the map is not torn down at exit, so code that runs during static
    // destruction can still reach it.
    [[clang::no_destroy]] static SpriteMap map;
    return map;
}

Ref<Engine::Sprite> ParseRule::ToSprite(Ref<WWWFile::Handle> handle) {
    const Ref<Engine::Texture> texture = ToTexture(std::move(handle));
    if (!texture) return nullptr;
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    Ref<Extension::RefCounted<Ref<Engine::Sprite>>> shared = spriteMap().GetOrDefault(texture);
    if (!shared || !shared->Target()) {
        // The rectangle spans the whole texture: one of 256 by 128 gives Rect(0, 0, 256, 128).
        auto sprite = MakeRef<Engine::Sprite>(texture, Engine::Rect(0, 0, texture->Width(), texture->Height()),
                                              Engine::Vector2{0.5f, 0.5f}, Engine::Sprite::DefaultPixelsPerUnit);
        shared = MakeRef<Extension::RefCounted<Ref<Engine::Sprite>>>(sprite, &DestroySprite);
        spriteMap().Set(texture, shared);
    }
    // Counts this caller as a holder, whether the sprite was just made or found in the map.
    shared->AddRef();
    return shared->Target();
}

void ParseRule::DestroySprite(Ref<Engine::Sprite> sprite) {
    if (sprite) sprite->Destroy();
}

int32_t ParseRule::SpriteReferenceCount(const Ref<Engine::Texture>& texture) {
    const auto shared = spriteMap().GetOrDefault(texture);
    return shared ? shared->ReferenceCount() : 0;
}

void UnloadRule::FromTexture(Ref<Engine::Texture> texture) {
    // A texture that a shared sprite still shows stays; the memory cache lets it go with its entry.
    if (texture && !ParseRule::spriteMap().ContainsKey(texture)) texture->Destroy();
}

void UnloadRule::FromSprite(Ref<Engine::Sprite> sprite) {
    if (!sprite) return;
    // Read before the release below, since giving up the last hold may destroy the sprite.
    const Ref<Engine::Texture> texture = sprite->GetTexture();
    const auto shared = ParseRule::spriteMap().GetOrDefault(texture);
    if (!shared) return;
    shared->ReleaseRef();
    // With two holders, the first call leaves 1 and keeps the entry; the second leaves 0 and
    // removes it, so the next ToSprite builds a new sprite.
    if (shared->ReferenceCount() < 1) ParseRule::spriteMap().Remove(texture);
}

void UnloadRule::FromAssetBundle(Ref<Engine::Bundle> bundle) {
    if (bundle) bundle->Unload(true);
}

// Nothing to release: the string frees itself.
void UnloadRule::FromBytes(std::string) {}

}
