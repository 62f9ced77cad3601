/*
 * Each component here turns one measurement of the screen into one change of layout whenever
 * OnResize runs, and stores no result for the next resize. The safe area is converted to design
 * units, then becomes either a scale or a size. The aspect ratio passes through three stages,
 * normalized, bent by a curve and blended between two sizes, before it reaches the rectangle. The
 * two UV components ask GetCropedUvScale how much of the picture to show and pass that to their
 * image.
 */
#include "widgets/toolkit/responsive/responsive_ui.h"

#include "foundation/screen/screen_area.h"
#include "widgets/toolkit/images/optimized_rect_image.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ResponsiveUI);
REGISTER_COMPONENT(ResponsiveSafeArea, setActualSize);
REGISTER_COMPONENT(ResponsiveSize, horzInterpolator, vertInterpolator, minAspectRatio, maxAspectRatio, horizontal,
                   vertical, minSize, maxSize);
REGISTER_COMPONENT(ResponsiveUvImage, Optional(Own(targetRectImage)));
REGISTER_COMPONENT(ResponsiveUvRawImage, Optional(Own(targetRawImage)), originUvSize, originUvPosition);

Rect ResponsiveSafeArea::CalcWithScreen(Rect safeAreaRect) {
    return LumoExtension::GetCalculatedSafeAreaRect(safeAreaRect, ViewportAreaSize());
}

void ResponsiveSafeArea::UpdateSafeArea(Rect safeAreaRect, Vector2 baseSize) {
    const Vector2 size = safeAreaRect.Size();
    float scale = LumoExtension::GetScaleOfAreaSize(size, baseSize);
    // A scale that is no number would spread into every value written below, so 1 takes its place.
    if (std::isnan(scale)) scale = 1;
    RectTransform& rect = Placement();
    const float z = rect.LocalScale().z;
    // In this mode the size absorbs the scale: 900 units at scale 0.5 become a size of 1800 at
    // local scale 1. The anchored position is left as it was. A zero scale is replaced first
    // because it is the divisor.
    if (setActualSize) {
        if (scale == 0) scale = 1;
        rect.SetSizeDelta(size / scale);
        rect.SetLocalScale({1, 1, z});
        return;
    }
    rect.SetAnchoredPosition(safeAreaRect.Min());
    rect.SetSizeDelta(size);
    rect.SetLocalScale({scale, scale, z});
}

void ResponsiveSafeArea::OnResize() {
    UpdateSafeArea(CalcWithScreen(LumoExtension::ScreenSafeAreaRect()), ViewportAreaSize());
}

Vector2 ResponsiveSize::ToNormalizedAspectRatio(float aspectRatio) const {
    // For a range of 1.5 to 2, a ratio of 1.75 gives 0.5 and 2.2 is held at 1. Equal limits give
    // 0, which also avoids a division by zero.
    const auto normalize = [&](float least, float greatest) {
        const float range = greatest - least;
        return range == 0 ? 0 : Math::Clamp01((aspectRatio - least) / range);
    };
    return {normalize(minAspectRatio.x, maxAspectRatio.x), normalize(minAspectRatio.y, maxAspectRatio.y)};
}

Vector2 ResponsiveSize::ToInterpolatedAspectRatio(Vector2 normalized) const {
    return {horzInterpolator.Interpolate(normalized.x), vertInterpolator.Interpolate(normalized.y)};
}

Vector2 ResponsiveSize::ToSize(Vector2 ratio) const {
    return {Math::Lerp(minSize.x, maxSize.x, ratio.x), Math::Lerp(minSize.y, maxSize.y, ratio.y)};
}

void ResponsiveSize::UpdateLayoutBySize(Vector2 size) {
    RectTransform& rect = Placement();
    const Vector2 current = rect.SizeDelta();
    // An axis that is switched off gets its present size written back, so another owner can
    // control it.
    rect.SetSizeDelta({horizontal ? size.x : current.x, vertical ? size.y : current.y});
}

void ResponsiveSize::OnResize() {
    const Vector2 area = GetAreaSizeByCurrent();
    UpdateLayoutBySize(ToSize(ToInterpolatedAspectRatio(ToNormalizedAspectRatio(area.x / area.y))));
}

void ResponsiveUvImage::UpdateLayoutByCropedSprite(Vector2 viewSize) {
    if (!targetRectImage || !targetRectImage->ShownSprite()) return;
    const Ref<Sprite>& sprite = targetRectImage->ShownSprite();
    // SetUv works the window out again even when the scale is the same.
    targetRectImage->SetUv(targetRectImage->UvOffset(), GetCropedUvScale(viewSize, sprite->TextureRect().Size()));
}

void ResponsiveUvImage::OnResize() { UpdateLayoutByCropedSprite(GetAreaSizeByCurrent()); }

void ResponsiveUvRawImage::UpdateLayoutByCropedTexture(Vector2 viewSize) {
    if (!targetRawImage || !targetRawImage->GetTexture()) return;
    const Ref<Texture>& texture = targetRawImage->GetTexture();
    // The designed part of the texture in pixels: a UV size of 0.5 by 1 on a 1024 by 512 texture
    // is 512 by 512.
    const Vector2 designed = originUvSize * Vector2(texture->Width(), texture->Height());
    const Vector2 s = GetCropedUvScale(viewSize, designed);
    const Vector2 shown = originUvSize * s;
    // Half of what the crop removes goes to each side, which keeps the centre in place: a UV width
    // of 0.5 scaled by 0.8 shows 0.4 and starts 0.05 further in.
    targetRawImage->SetUvRect({originUvPosition + (originUvSize - shown) * 0.5f, shown});
}

void ResponsiveUvRawImage::OnResize() { UpdateLayoutByCropedTexture(GetAreaSizeByCurrent()); }

}
