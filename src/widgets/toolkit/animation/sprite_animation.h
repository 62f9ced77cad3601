#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/graphic.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

/// Shows one frame of a sprite list on a graphic and its followers: a flip-book whose position an owner, a UI
/// animation curve or a clip moves. The frame is applied in the late step, and only when the chosen entry changed.
///
///     <SpriteAnimation target="face" sprites="faces" isCircular="true"/>
class SpriteAnimation : public ManagedComponent {
    COMPONENT(SpriteAnimation, ManagedComponent);

public:
    const Handle<Graphic>& Target() const { return target; }
    const List<Handle<Graphic>>& Followers() const { return followers; }
    const Handle<SpritesComponent>& Sprites() const { return sprites; }
    bool IsAutoNativeSize() const { return isAutoNativeSize; }
    bool UsePixelRange() const { return usePixelRange; }
    /// Keeps the whole frame of the position.
    void SetSprites(const Handle<SpritesComponent>& value);

    int CurrentIndex() const { return static_cast<int>(currentIndex); }
    /// Clamped into the list unless circular; the same frame changes nothing.
    void SetCurrentIndex(int value);
    /// Neither clamped nor compared.
    void SetIndex(int value);
    float OffsetIndex() const { return offsetIndex; }
    void SetOffsetIndex(float value);
    int ActualIndex() const { return static_cast<int>(currentIndex + offsetIndex); }
    int SpriteCount() const { return sprites ? sprites->Count() : 0; }
    /// Wrapped or clamped into the list; -1 without frames.
    int CurrentSpriteIndex() const;
    Ref<SpriteCache> CurrentSprite() const;
    /// The position over the last frame; NaN for a list of one.
    float NormalizedIndex() const;
    /// Applied by the next late step.
    void SetNormalizedIndex(float value);
    Rect PixelRange() const { return pixelRange; }
    /// Fractions cut from the frame's left, bottom, right and top, given as x, y, width and height.
    void SetPixelRange(Rect value);
    bool IsValid() const { return target && sprites && sprites->Count() > 0; }
    bool AutoUpdate() const { return autoUpdate; }
    void SetAutoUpdate(bool value) { autoUpdate = value; }
    const Handle<ClipPlayer>& DependAnimation() const { return dependAnimation; }
    void SetDependAnimation(const Handle<ClipPlayer>& value) { dependAnimation = value; }

    static void SetAutoVisible(const Handle<Graphic>& graphic, bool visible);

    /// Applies the frame when it changed.
    void Refresh();

    void OnLateFrame() override { Refresh(); }
    void OnRelease() override;

protected:
    void DoUpdate(const Ref<SpriteCache>& sc);
    void SetSprite(const Handle<Graphic>& graphic, const Ref<SpriteCache>& sc);

    Handle<Graphic> target;
    List<Handle<Graphic>> followers;
    Handle<SpritesComponent> sprites;
    Ref<SpriteCache> prevSpriteCache;
    float currentIndex = 0;
    float offsetIndex = 0;
    bool isCircular = false;
    bool isAutoNativeSize = false;
    bool usePixelRange = false;
    Rect pixelRange;
    bool autoUpdate = true;
    Handle<ClipPlayer> dependAnimation;
    bool autoVisible = false;
};

}
