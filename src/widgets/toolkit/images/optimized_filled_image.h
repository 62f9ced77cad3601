#pragma once

#include "widgets/toolkit/images/optimized_image.h"

namespace Extension::Lumo3D::UI {

/// A horizontal or vertical bar drawn as one quad whose far edge follows the fill, from the image's fill origin.
/// The fill runs between two borders that it skips, and can snap its edge to whole units. The texture is cut with the
/// quad, so the bar shows the matching part of its sprite instead of squeezing it. Radial fills are drawn as a plain
/// filled Image draws them.
///
///     <Gauge sprite="kit/gauge_fill" type="Filled" fillAmount="0.6" borderMin="20 0" borderMax="20 0" tail="knob"/>
///
/// A clip drives the bar through `fillAmountOptimized`.
class OptimizedFilledImage : public OptimizedImage {
    COMPONENT(OptimizedFilledImage, OptimizedImage);

public:
    /// The fillable span of the last mesh, along the fill axis in the rectangle's units, and the share of it drawn.
    class FillData {
    public:
        void Update(const OptimizedFilledImage& image);
        float Start() const { return start; }
        float Range() const { return range; }
        float Ratio() const { return ratio; }

    private:
        float start = 0;
        float range = 0;
        float ratio = 0;
    };

    /// The bar's own fill, 0 to 1; it starts as the image's fill amount.
    float FillAmount() const { return fillAmountOptimized; }
    void SetFillAmount(float value) { Change(fillAmountOptimized, value); }
    Vector2 BorderMin() const { return borderMin; }
    void SetBorderMin(Vector2 value) { Change(borderMin, value); }
    Vector2 BorderMax() const { return borderMax; }
    void SetBorderMax(Vector2 value) { Change(borderMax, value); }
    bool PixelPerfect() const { return pixelPerfect; }
    void SetPixelPerfect(bool value) { Change(pixelPerfect, value); }
    const FillData& Fill() const { return fill; }

    bool IsVertical() const { return GetFillMethod() == FillMethod::Vertical; }
    bool IsStraight() const { return IsVertical() || GetFillMethod() == FillMethod::Horizontal; }

    void OnCreate() override;

protected:
    void OnSpriteChanged(const Ref<Sprite>& prev) override;
    bool Cacheable() const override { return false; }
    void OnPopulateMeshMainProcess(Translator& translator, const RectTransform& rect, const Ref<Sprite>& sprite,
                                   Mesh& mesh) override;

    FillData fill;

private:
    float fillAmountOptimized = -1;
    Vector2 borderMin;
    Vector2 borderMax;
    bool pixelPerfect = false;
    Vector2 offsetMin;
    Vector2 offsetMax;
    Rect uvRect;
};

/// A filled bar with a marker that rides on its fill edge, shown while the bar is partly full.
class Gauge : public OptimizedFilledImage {
    COMPONENT(Gauge, OptimizedFilledImage);

public:
    const Handle<RectTransform>& Tail() const { return tail; }
    void SetTail(const Handle<RectTransform>& value) { tail = value; }
    float TailOffsetMin() const { return tailOffsetMin; }
    void SetTailOffsetMin(float value) { ChangeTail(tailOffsetMin, value); }
    float TailOffsetMax() const { return tailOffsetMax; }
    void SetTailOffsetMax(float value) { ChangeTail(tailOffsetMax, value); }
    bool AlwaysShowTail() const { return alwaysShowTail; }
    void SetAlwaysShowTail(bool value) { ChangeTail(alwaysShowTail, value); }
    bool AlwaysShowTailEnd() const { return alwaysShowTailEnd; }
    void SetAlwaysShowTailEnd(bool value) { ChangeTail(alwaysShowTailEnd, value); }
    bool TailForFillAmount() const { return tailForFillAmount; }
    void SetTailForFillAmount(bool value) { ChangeTail(tailForFillAmount, value); }
    float TailRange() const { return 1 - (tailOffsetMin + tailOffsetMax); }

    /// Places the tail by the fill of the last mesh, and shows or hides it.
    void UpdateTail();

    void OnFrame() override { UpdateTail(); }

private:
    template <class T>
    void ChangeTail(T& field, T value) {
        if (field == value) return;
        field = value;
        UpdateTail();
    }

    Handle<RectTransform> tail;
    float tailOffsetMin = 0;
    float tailOffsetMax = 0;
    bool alwaysShowTail = false;
    bool alwaysShowTailEnd = false;
    bool tailForFillAmount = false;
};

}
