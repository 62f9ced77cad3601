/*
 * Turns a fractional position plus an offset into one entry of a sprite list and puts it on the
 * target and its followers. The late step and several setters meet in Refresh, which calls
 * DoUpdate only if the entry differs from prevSpriteCache. SetPixelRange calls DoUpdate directly,
 * since a new crop leaves the entry the same. Positions outside the list may be stored;
 * CurrentSpriteIndex wraps or clamps them when they are read.
 */
#include "widgets/toolkit/animation/sprite_animation.h"

#include <cmath>

#include "widgets/toolkit/graphics/ui_extension.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(SpriteAnimation, Optional(target), Optional(followers), Optional(sprites), currentIndex,
                   offsetIndex, isCircular, isAutoNativeSize, usePixelRange, pixelRange, autoUpdate,
                   Optional(dependAnimation), autoVisible);

void SpriteAnimation::SetSprites(const Handle<SpritesComponent>& value) {
    sprites = value;
    // Drops the fraction, so 2.7 shows frame 2 of the new list.
    currentIndex = std::trunc(currentIndex);
    Refresh();
}

void SpriteAnimation::SetCurrentIndex(int value) {
    if (!sprites) {
        currentIndex = static_cast<float>(value);
        return;
    }
    if (!isCircular) value = std::clamp(value, 0, sprites->Last());
    // Whole frames are compared, so at 2.6 a request for 2 returns early and the fraction stays.
    if (value == CurrentIndex()) return;
    currentIndex = static_cast<float>(value);
    Refresh();
}

void SpriteAnimation::SetIndex(int value) {
    currentIndex = static_cast<float>(value);
    Refresh();
}

void SpriteAnimation::SetOffsetIndex(float value) {
    offsetIndex = value;
    Refresh();
}

int SpriteAnimation::CurrentSpriteIndex() const {
    if (!sprites) return -1;
    const int count = sprites->Count();
    // The cast cuts toward zero after the sum: 1.7 + 0.5 gives 2, while the parts cut separately
    // would give 1.
    const int i = static_cast<int>(currentIndex + offsetIndex);
    if (isCircular) {
        if (count == 0) return -1;
        // The remainder keeps the sign of i: with 4 frames, 5 gives 1, and -1 gives -1, which
        // becomes 3.
        const int wrapped = i % count;
        return wrapped < 0 ? wrapped + count : wrapped;
    }
    return std::clamp(i, 0, sprites->Last());
}

Ref<SpriteCache> SpriteAnimation::CurrentSprite() const {
    const int index = CurrentSpriteIndex();
    return index >= 0 && index < SpriteCount() ? (*sprites)[index] : nullptr;
}

float SpriteAnimation::NormalizedIndex() const {
    const int count = SpriteCount();
    if (count == 0) return 0;
    float a = currentIndex;
    if (isCircular) {
        a = std::fmod(a, static_cast<float>(count));
        if (a < 0) a += static_cast<float>(count);
    }
    return a / static_cast<float>(count - 1);
}

void SpriteAnimation::SetNormalizedIndex(float value) {
    const int count = SpriteCount();
    if (count == 0) return;
    // With 5 frames, 0.5 gives position 2; the offset is still added when the frame is chosen.
    currentIndex = static_cast<float>(count - 1) * Math::Clamp01(value);
}

void SpriteAnimation::SetPixelRange(Rect value) {
    if (value == pixelRange) return;
    pixelRange = value;
    DoUpdate(CurrentSprite());
}

void SpriteAnimation::SetAutoVisible(const Handle<Graphic>& graphic, bool visible) {
    if (graphic) graphic->GetNode()->SetActive(visible);
}

void SpriteAnimation::Refresh() {
    if (!sprites || !autoUpdate) return;
    // Holds back setters too: a position set while the clip is stopped is stored, but not shown by
    // Refresh until the clip plays.
    if (dependAnimation && !dependAnimation->IsPlaying()) return;
    const Ref<SpriteCache> sc = CurrentSprite();
    if (sc.Get() != prevSpriteCache.Get()) DoUpdate(sc);
}

void SpriteAnimation::DoUpdate(const Ref<SpriteCache>& sc) {
    const bool valid = SpriteCache::IsValid(sc);
    if (valid) {
        SetSprite(target, sc);
        for (const Handle<Graphic>& follower : followers) SetSprite(follower, sc);
    }
    if (autoVisible) {
        SetAutoVisible(target, valid);
        for (const Handle<Graphic>& follower : followers) SetAutoVisible(follower, valid);
    }
    // Stored even when invalid, so Refresh does not hide the graphics again on each late step.
    prevSpriteCache = sc;
}

void SpriteAnimation::SetSprite(const Handle<Graphic>& graphic, const Ref<SpriteCache>& sc) {
    if (!graphic) return;
    UIExtension::TrySetSprite(graphic, sc);
    if (isAutoNativeSize) graphic->SetNativeSize();
    if (!usePixelRange) return;
    const Rect r = pixelRange;
    // The cuts are scaled by the frame's own UV size, so they also fit a frame that fills only
    // part of its texture.
    Rect uv = sc->UVRect();
    const float w = uv.width;
    const float h = uv.height;
    Vector2 min = uv.Min() + Vector2(w * r.XMin(), h * r.YMin());
    Vector2 max = uv.Max() - Vector2(w * r.XMax(), h * r.YMax());
    uv = Rect::FromMinMax(min, max);
    // Only a raw image has a UV rectangle to crop; an image is cut by its rectangle alone.
    if (graphic.As<RawImage>()) UIExtension::TrySetUV(graphic, uv);
    RectTransform& rect = graphic->Placement();
    const Vector2 size = rect.Size();
    rect.SetOffsets(rect.OffsetMin() + Vector2(size.x * r.XMin(), size.y * r.YMin()),
                    rect.OffsetMax() - Vector2(size.x * r.XMax(), size.y * r.YMax()));
}

void SpriteAnimation::OnRelease() {
    prevSpriteCache = nullptr;
    Base::OnRelease();
}

}
