/*
 * Puts a picture that may still have to load onto an image. Set records the picture as the current
 * one and starts LoadTask, which waits for the load, gives back the picture before it, and touches
 * the image only if its own picture is still current. That comparison is how a newer Set, a
 * Release or a Close overrules a running task without cancelling it. Pictures given back lead to a
 * sweep of unused resources, whose timer is static and so shared by all instances.
 */
#include "widgets/common/cdn/cdn_sprite_component.h"

#include "content/cdn/cdn_object.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::View::Extensions {

using ::Extension::Lumo3D::CoroutineTaskManager;

// LoadTask writes endSetNativeSize back into autoSetNativeSize, so the option starts from the
// present setting in order to leave it unchanged.
CdnSpriteComponent::Option CdnSpriteComponent::DefaultOption() const {
    Option option;
    option.endSetNativeSize = autoSetNativeSize;
    return option;
}

void CdnSpriteComponent::Set(Ref<CdnSprite> cdnSprite, Delegate<void(bool)> onComplete) {
    Option option = DefaultOption();
    option.onComplete = std::move(onComplete);
    Set(std::move(cdnSprite), std::move(option));
}

void CdnSpriteComponent::Set(Ref<CdnSprite> cdnSprite, Option option) {
    progress = 0;
    isLoaded = isFailed = false;
    if (!cdnSprite || !image) {
        // What is on screen stays as it was.
        Fail(option);
        return;
    }
    if (option.startSetActiveFalse) image->GetNode()->SetActive(false);
    if (option.startSetDefaultImage) SetSprite(defaultSprite, ScaleFor(option));
    // Taken before the field is overwritten: LoadTask gives the old picture back only once the new
    // load has ended. Setting the picture already held starts no second load, so there is still
    // just one to give back.
    Ref<CdnSprite> old = currentCdnSprite;
    const bool isNeedLoad = !old || old != cdnSprite;
    currentCdnSprite = cdnSprite;
    CoroutineTaskManager::AddTask(LoadTask(std::move(cdnSprite), std::move(old), std::move(option), isNeedLoad));
}

// Progress goes to 1 on failure too, so it tells that the request is over and not that it
// succeeded.
void CdnSpriteComponent::Fail(const Option& option) {
    progress = 1;
    isLoaded = false;
    isFailed = true;
    option.onComplete.CallIfSet(false);
}

Task CdnSpriteComponent::LoadTask(Ref<CdnSprite> next, Ref<CdnSprite> old, Option option, bool isNeedLoad) {
    if (!next) {
        Fail(option);
        co_return;
    }
    if (!isNeedLoad) {
        while (next->IsNowLoading()) co_await NextFrame();
    } else {
        // Shared by reference with the completion callback, which may outlive this coroutine. The
        // callback's result is ignored, as the presence of a sprite decides success below.
        struct Wait : Object {
            bool waiting = true;
        };
        const auto wait = MakeRef<Wait>();
        next->Load(
            // The picture keeps this until its load ends, so it only observes the picture: a load that never ends,
            // as one cut off by a restart, must not keep the picture alive through its own listener.
            [self = ::Handle<CdnSpriteComponent>(this), loading = ::Handle<CdnSprite>(next)](float value) {
                // A superseded request's download says nothing about the current one.
                if (self && loading && loading == self->currentCdnSprite) self->progress = value;
            },
            [wait](bool) { wait->waiting = false; });
        while (wait->waiting) co_await NextFrame();
        // Each task gives back its predecessor: after A, B and C are set in turn, B's task unloads
        // A and C's unloads B. This happens even if the component was destroyed during the wait,
        // or the old load would never be returned.
        if (old) {
            old->Unload();
            if (!IsDestroyed()) StartUnusedAsset();
        }
    }
    if (IsDestroyed()) co_return;

    const bool current = currentCdnSprite == next;
    if (const Ref<Sprite> sprite = next->Sprite()) {
        if (current) {
            progress = 1;
            // Has to precede SetSprite, which reads this field. The value stays in force after the
            // request.
            autoSetNativeSize = option.endSetNativeSize;
            SetSprite(sprite, ScaleFor(option));
            if (image) image->GetNode()->SetActive(true);
            isLoaded = true;
        }
        option.onComplete.CallIfSet(true);
        co_return;
    }
    // Only the current request may call the picture failed: an earlier one that fails after a later Set would
    // otherwise mark the picture on screen as broken.
    if (current) {
        // Forgetting the failed picture makes a later Set of the same one load it again.
        currentCdnSprite = nullptr;
        progress = 1;
        isFailed = true;
    }
    option.onComplete.CallIfSet(false);
}

// Without a requested scale this returns the present one, so that SetScale then changes nothing.
Vector3 CdnSpriteComponent::ScaleFor(const Option& option) const {
    if (option.endSetScale) return option.scale;
    const Handle<RectTransform> rect = CachedRectTransform();
    return rect ? rect->LocalScale() : Vector3::One();
}

void CdnSpriteComponent::SetSprite(const Ref<Sprite>& sprite, Vector3 scale) {
    if (!image) return;
    image->SetSprite(sprite);
    // The order matters: the native size comes from the new sprite, and the best fit then works on
    // that size. The other way round, the native size would undo the fit.
    if (autoSetNativeSize) image->SetNativeSize();
    if (bestFit) ApplyBestFit();
    SetScale(scale);
}

void CdnSpriteComponent::SetNativeSize() {
    if (image) image->SetNativeSize();
}

void CdnSpriteComponent::SetScale(Vector3 scale) {
    if (const Handle<RectTransform> rect = CachedRectTransform()) rect->SetLocalScale(scale);
}

void CdnSpriteComponent::ApplyBestFit() {
    const Handle<RectTransform> rect = CachedRectTransform();
    if (!rect) return;
    Vector2 size = rect->SizeDelta();
    // A side of zero cannot be scaled to anything: leave it.
    if (size.x <= 0 || size.y <= 0) return;
    // One factor serves both sides, which keeps the proportions. With a least size of 100 by 100,
    // 20 by 100 grows fivefold to 100 by 500.
    if (size.x < bestFitMinSize.x || size.y < bestFitMinSize.y) {
        size = size * (size.x < size.y ? bestFitMinSize.x / size.x : bestFitMinSize.y / size.y);
    }
    // Works on the grown size, so the largest size wins: with 300 by 300, that 100 by 500 shrinks
    // to 60 by 300.
    if (size.x > bestFitMaxSize.x || size.y > bestFitMaxSize.y) {
        size = size * (size.y > size.x ? bestFitMaxSize.y / size.y : bestFitMaxSize.x / size.x);
    }
    rect->SetSizeDelta(size);
}

void CdnSpriteComponent::Close() {
    if (currentCdnSprite && autoUnload) {
        currentCdnSprite->Unload();
        StartUnusedAsset();
    }
    // A LoadTask still waiting now finds that its picture is not current and leaves the image
    // alone.
    currentCdnSprite = nullptr;
    image = nullptr;
    defaultSprite = nullptr;
}

void CdnSpriteComponent::Release() {
    if (currentCdnSprite && autoUnload) {
        currentCdnSprite->Unload();
        StartUnusedAsset();
    }
    currentCdnSprite = nullptr;
    progress = 0;
    isLoaded = isFailed = false;
    if (image) image->SetSprite(nullptr);
}

void CdnSpriteComponent::OnDestroy() {
    Close();
    Base::OnDestroy();
}

void CdnSpriteComponent::StartUnusedAsset() {
    latestRequest = Engine::FrameTime::Now();
    // While a sweep waits, a new request only moves latestRequest; sweepStart stays at the first
    // of the burst.
    if (sweep) return;
    sweepStart = latestRequest;
    sweep = CoroutineTaskManager::AddTask(SweepTask());
}

Task CdnSpriteComponent::SweepTask() {
    while (true) {
        const float now = Engine::FrameTime::Now();
        // A single request at 0 is swept at 5 seconds. With another at 2 it is swept at 7, and
        // with one at 4 at 7.5, where the upper limit cuts in.
        if (now - sweepStart < SweepLatestSeconds && now - latestRequest < SweepQuietSeconds) {
            co_await NextFrame();
            continue;
        }
        Engine::Resources::UnloadUnused();
        sweep = nullptr;
        co_return;
    }
}

REGISTER_COMPONENT(CdnSpriteComponent, Optional(image), Optional(defaultSprite), autoSetNativeSize, autoUnload, bestFit,
                   bestFitMinSize, bestFitMaxSize);

}
