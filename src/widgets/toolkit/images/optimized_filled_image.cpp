/*
 * Draws a straight bar as one quad cut to its fill, and moves a gauge's tail along the fill edge.
 * Building the mesh first updates the shared fill data, then cuts the position and the UV
 * rectangle by its ratio. UpdateTail reads the same data later, so the tail follows the last mesh
 * built.
 */
#include "widgets/toolkit/images/optimized_filled_image.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(OptimizedFilledImage, fillAmountOptimized, borderMin, borderMax, pixelPerfect);
REGISTER_COMPONENT(Gauge, Optional(tail), tailOffsetMin, tailOffsetMax, alwaysShowTail, alwaysShowTailEnd,
                   tailForFillAmount);

void OptimizedFilledImage::FillData::Update(const OptimizedFilledImage& image) {
    if (!image.IsStraight()) return;
    const Vector2 size = image.Placement().Size();
    const int axis = image.IsVertical() ? 1 : 0;
    const float length = size[axis];
    start = image.offsetMin[axis];
    range = length - (image.offsetMax[axis] + image.offsetMin[axis]);
    const float low = length != 0 ? image.borderMin[axis] / length : 0;
    const float high = length != 0 ? image.borderMax[axis] / length : 0;
    // The fill runs between the borders: at length 200 with borders of 20, low and high are 0.1,
    // and a fill of 0.25 gives 0.1 + 0.8 * 0.25 = 0.3.
    ratio = low + ((1 - high) - low) * Math::Clamp01(image.fillAmountOptimized);
    // Rounds the edge down to a whole unit: from start 0 over a range of 200, 0.333 reaches 66.6,
    // snaps to 66 and becomes 0.33.
    if (image.pixelPerfect) ratio = range > 0 ? (std::floor(start + range * ratio) - start) / range : 0;
}

void OptimizedFilledImage::OnCreate() {
    Base::OnCreate();
    // A file may give the bar's own fill; otherwise it starts from the image's.
    if (fillAmountOptimized < 0) fillAmountOptimized = Image::FillAmount();
}

void OptimizedFilledImage::OnSpriteChanged(const Ref<Sprite>& /*prev*/) {
    // Our sprites are never trimmed, so they have no margins.
    offsetMin = {};
    offsetMax = {};
    uvRect = SelectedSprite() ? SpriteExtension::GetUVRect(SelectedSprite()) : Rect();
}

void OptimizedFilledImage::OnPopulateMeshMainProcess(Translator& translator, const RectTransform& rect,
                                                     const Ref<Sprite>& sprite, Mesh& mesh) {
    if (!IsStraight()) return PopulateEngineMesh(mesh);
    mesh.Clear();
    // Updated before the empty case returns, so the tail has a current span even when no quad is
    // drawn.
    fill.Update(*this);
    if (fillAmountOptimized <= 0) return;
    const Color32 color = GetColor();
    const Vector2 size = rect.Size();
    Rect position = Rect::FromMinMax(translator.Translate(-size) + offsetMin, translator.Translate(size) - offsetMax);
    Rect uv = sprite ? uvRect : Rect();
    if (fillAmountOptimized < 1) {
        const float r = Math::Clamp01(fill.Ratio());
        const int axis = IsVertical() ? 1 : 0;
        const bool fromFarEnd = FillOrigin() == 1;
        // Position and UV are cut by the same share, which keeps the sprite's scale. With 0.3 of a
        // span from 0 to 200, the near end keeps 0 to 60, the far end 140 to 200.
        const auto cut = [&](Rect& area) {
            Vector2 min = area.Min(), max = area.Max();
            if (fromFarEnd) {
                min[axis] = max[axis] + (min[axis] - max[axis]) * r;
            } else {
                max[axis] = min[axis] + (max[axis] - min[axis]) * r;
            }
            area = Rect::FromMinMax(min, max);
        };
        if (FillOrigin() == 0 || FillOrigin() == 1) {
            cut(position);
            cut(uv);
        }
    }
    AddQuad(mesh, position, uv, color);
}

void Gauge::UpdateTail() {
    if (!tail) return;
    const float amount = FillAmount();
    const bool shown = alwaysShowTail || (amount > 0 && (amount < 1 || alwaysShowTailEnd));
    if (shown && IsStraight()) {
        const float d = tailForFillAmount ? amount : fill.Ratio();
        // Keeps the tail inside its offsets: with a range of 200 and offsets of 10, shares of 0,
        // 0.3 and 1 give 10, 60 and 190. The upper limit is applied last, so it wins if the two
        // cross.
        const float place = std::min(std::max(tailOffsetMin, fill.Range() * d), fill.Range() - tailOffsetMax);
        Vector2 position = tail->AnchoredPosition();
        position[IsVertical() ? 1 : 0] = place;
        tail->SetAnchoredPosition(position);
    }
    if (tail->GetNode()->IsActiveSelf() != shown) tail->GetNode()->SetActive(shown);
}

}
