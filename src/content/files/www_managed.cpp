#include "content/files/www_managed.h"

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace Extension::Lumo3D::Cdn {

namespace {

[[clang::no_destroy]] OrderedMap<::Handle<Object>, Ref<WWWFile::Handle>> wwwResultHandling;

/// Forgets the target once its load has answered, then tells the caller.
WWWFile::OnResultCallback Forgetting(const ::Handle<Object>& target, WWWFile::OnResultCallback callback) {
    return [target, callback](Ref<WWWFile::Handle> handle) {
        if (const Ref<WWWFile::Handle>* pending = wwwResultHandling.Find(target); pending && *pending == handle)
            wwwResultHandling.Remove(target);
        callback.CallIfSet(std::move(handle));
    };
}

/// The sprite of a loaded picture, inset by `pixelOffset` as left, bottom, right and top.
Ref<Engine::Sprite> CutSprite(const Ref<Engine::Texture>& texture, Engine::Rect pixelOffset) {
    const Engine::Rect whole = Engine::Rect::FromMinMax({0.5f, 0.5f}, {texture->Width() - 0.5f, texture->Height() - 0.5f});
    const Engine::Rect inset = Engine::Rect::FromMinMax({whole.XMin() + pixelOffset.x, whole.YMin() + pixelOffset.y},
                                                        {whole.XMax() - pixelOffset.width, whole.YMax() - pixelOffset.height});
    return MakeRef<Engine::Sprite>(texture, inset, Engine::Vector2{0.5f, 0.5f}, Engine::Sprite::DefaultPixelsPerUnit);
}

}

Ref<WWWFile::Handle> WWWManaged::Load(const ::Handle<Object>& target, WWWFile::ResourceType type,
                                      const Ref<WWWFile::Path>& path, WWWFile::OnResultCallback callback) {
    if (!path) return nullptr;
    if (Ref<WWWFile::Handle> same = CancelWithDifferent(target, path)) {
        same->SetCallback(Forgetting(target, std::move(callback)));
        return same;
    }
    Ref<WWWFile::Handle> handle =
        WWWFile::Load(type, path->Uri(), path, WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE,
                      WWWFile::ORDER::Default, Forgetting(target, std::move(callback)));
    // A hit in the memory cache has answered already.
    if (handle && !handle->GetData()->Done() && handle->Valid()) wwwResultHandling.Set(target, handle);
    return handle;
}

Ref<WWWFile::Handle> WWWManaged::LoadFromRam(const Ref<WWWFile::Path>& path) {
    return path ? WWWFile::LoadFrom_Ram(path->Uri(), nullptr) : nullptr;
}

Ref<WWWFile::Handle> WWWManaged::GetHandle(const ::Handle<Object>& target) {
    return wwwResultHandling.GetOrDefault(target);
}

bool WWWManaged::Cancel(const ::Handle<Object>& target) {
    const Ref<WWWFile::Handle> handle = wwwResultHandling.GetOrDefault(target);
    if (!handle) return false;
    wwwResultHandling.Remove(target);
    handle->Cancel();
    return true;
}

Ref<WWWFile::Handle> WWWManaged::CancelWithDifferent(const ::Handle<Object>& target, const Ref<WWWFile::Path>& path) {
    const Ref<WWWFile::Handle> pending = wwwResultHandling.GetOrDefault(target);
    if (!pending) return nullptr;
    if (pending->Valid() && !pending->GetData()->Done() && path && pending->Key() == path->Uri() && !path->Uri().empty())
        return pending;
    wwwResultHandling.Remove(target);
    if (pending->Valid()) pending->Cancel();
    return nullptr;
}

void WWWManaged::Clear() {
    const OrderedMap<::Handle<Object>, Ref<WWWFile::Handle>> pending = std::exchange(wwwResultHandling, {});
    for (const auto& [target, handle] : pending) {
        if (handle->Valid()) handle->Cancel();
    }
}

Ref<WWWFile::Handle> WWWManagedUI::SetCdnTexture(const ::Handle<Engine::RawImage>& target,
                                                 const Ref<WWWFile::Path>& path, Delegate<void(bool)> handleResult,
                                                 bool autoSize, bool autoEnabled, Ref<Engine::Texture> emptyTexture,
                                                 OnPostProcess processing) {
    if (!target) return nullptr;
    if (autoEnabled) target->SetEnabled(false);
    return WWWManaged::Load(target, WWWFile::ResourceType::Texture, path,
                            [target, handleResult, autoSize, autoEnabled, emptyTexture,
                             processing](Ref<WWWFile::Handle> handle) {
                                if (!target || !handle->Valid()) return;
                                const Ref<WWWFile::Data>& data = handle->GetData();
                                Ref<Engine::Texture> texture = data->Succeed() ? data->Texture() : nullptr;
                                if (!texture && !emptyTexture) {
                                    handleResult.CallIfSet(false);
                                    return;
                                }
                                if (!texture) texture = emptyTexture;
                                if (processing) texture = processing(texture);
                                target->SetTexture(texture);
                                if (texture && autoSize) target->SetNativeSize();
                                if (autoEnabled) target->SetEnabled(true);
                                handleResult.CallIfSet(true);
                            });
}

Ref<WWWFile::Handle> WWWManagedUI::SetCdnSprite(const ::Handle<Engine::Image>& target, const Ref<WWWFile::Path>& path,
                                                Engine::Rect pixelOffset, WWWFile::OnResultCallback handleResult,
                                                bool autoSize, bool autoEnabled, Ref<Engine::Sprite> emptySprite,
                                                OnPostProcess processing) {
    if (!target) return nullptr;
    if (autoEnabled) target->SetEnabled(false);
    return WWWManaged::Load(
        target, WWWFile::ResourceType::Texture, path,
        [target, pixelOffset, handleResult, autoSize, autoEnabled, emptySprite, processing](Ref<WWWFile::Handle> handle) {
            if (!target || !handle->Valid()) return;
            const Ref<WWWFile::Data>& data = handle->GetData();
            Ref<Engine::Texture> texture = data->Succeed() ? data->Texture() : nullptr;
            if (texture || emptySprite) {
                if (texture && processing) texture = processing(texture);
                const Ref<Engine::Sprite> sprite = texture ? CutSprite(texture, pixelOffset) : emptySprite;
                target->SetSprite(sprite);
                if (sprite && autoSize) target->SetNativeSize();
                if (autoEnabled) target->SetEnabled(true);
            }
            handleResult.CallIfSet(handle);
        });
}

}
