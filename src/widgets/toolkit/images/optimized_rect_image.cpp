/*
 * Draws the sprite as a single quad whose texture window is computed ahead of drawing. The setters
 * and OnCreate recompute it and request a redraw if it changed, while a newly selected sprite
 * recomputes it without one, as SetAllDirty marks the image dirty right after selecting.
 * OnPopulateMeshMainProcess only reads the stored currentUvRect.
 */
#include "widgets/toolkit/images/optimized_rect_image.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(OptimizedRectImage, uvOffset, uvScale, uvPivot);

void OptimizedRectImage::SetUvOffset(Vector2 value) {
    if (uvOffset == value) return;
    uvOffset = value;
    UpdateUvRect();
}

void OptimizedRectImage::SetUvScale(Vector2 value) {
    if (uvScale == value) return;
    uvScale = value;
    UpdateUvRect();
}

void OptimizedRectImage::SetUvPivot(Vector2 value) {
    if (uvPivot == value) return;
    uvPivot = value;
    UpdateUvRect();
}

void OptimizedRectImage::SetUv(Vector2 offset, Vector2 scale) {
    uvOffset = offset;
    uvScale = scale;
    UpdateUvRect();
}

void OptimizedRectImage::OnUpdateUvRect(const Ref<Sprite>& sprite, bool rebuild) {
    // Our sprites are never trimmed, so they have no margins.
    offsetMin = {};
    offsetMax = {};
    spriteUvRect = sprite ? SpriteExtension::GetUVRect(sprite) : Rect();
    const Vector2 size = spriteUvRect.Size();
    const Vector2 scaled = size * uvScale;
    const Vector2 pivot(Math::Clamp01(uvPivot.x), Math::Clamp01(uvPivot.y));
    // Shifts the window so that the pivot stays in place. A full sprite from 0 to 1 with scale 0.5
    // and pivot 0.5 gives 0.25, so the window runs from 0.25 to 0.75.
    const Vector2 shift = -(scaled - size) * pivot;
    const Rect window(size * uvOffset + spriteUvRect.Min() + shift, scaled);
    if (window == currentUvRect) return;
    currentUvRect = window;
    if (rebuild) SetVerticesDirty();
}

void OptimizedRectImage::OnCreate() {
    Base::OnCreate();
    OnUpdateUvRect(ShownSprite(), true);
}

void OptimizedRectImage::OnSpriteChanged(const Ref<Sprite>& /*prev*/) { OnUpdateUvRect(SelectedSprite(), false); }

void OptimizedRectImage::OnPopulateMeshMainProcess(Translator& translator, const RectTransform& rect,
                                                   const Ref<Sprite>& sprite, Mesh& mesh) {
    if (!sprite || !IsSimpleDrawing()) return Base::OnPopulateMeshMainProcess(translator, rect, sprite, mesh);
    mesh.Clear();
    const Color32 color = GetColor();
    const Vector2 size = rect.Size();
    // Translate clamps these far points to the edges: with 200 wide and a sprite of 2 units, -200
    // gives -99.5, held at 0, which is min.x.
    const Rect position =
        Rect::FromMinMax(translator.Translate(-size) + offsetMin, translator.Translate(size) - offsetMax);
    AddQuad(mesh, position, currentUvRect, color);
}

}
