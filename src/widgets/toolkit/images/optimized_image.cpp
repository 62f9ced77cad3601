/*
 * Draws a sprite's own mesh stretched into the image's rectangle. SetAllDirty, OnCreate, SetCaches
 * and a rebuild of the list hand the shown sprite to SelectSprite; UpdateCache then binds its mesh
 * to runtimeData, and OnPopulateMesh later maps the vertices through the translator. While
 * Cacheable holds, selectedSprite, cacheIndex and runtimeData change together and describe one
 * sprite. Until OnCreate sets awaked, SetAllDirty selects nothing.
 */
#include "widgets/toolkit/images/optimized_image.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(OptimizedImage, resizeAutomatically, overrideRendering, Optional(caches));

// Places the target box in the rectangle's own space, with the pivot as origin. For a size of 200
// by 100, a sprite centred on 0 and pivot (0, 0), the offset is (100, 50), so min is (0, 0) and
// max is (200, 100).
void OptimizedImage::Translator::Update(const RectTransform& rect, const Ref<Sprite>& sprite) {
    const Vector2 size = rect.Size();
    const Vector2 half = size / 2;
    const Vector2 pivot = rect.Pivot();
    Vector2 centre;
    Vector2 bounds{1, 1};
    if (sprite) {
        centre = sprite->Bounds().Center() * sprite->PixelsPerUnit();
        bounds = sprite->Bounds().Size();
    }
    const Vector2 offset(-(pivot.x - 0.5f) * (size.x + centre.x), -(pivot.y - 0.5f) * (size.y + centre.y));
    min = offset - half;
    max = offset + half;
    scale = sprite ? Vector2(1 / bounds.x, 1 / bounds.y) : Vector2(1, 1);
}

Vector2 OptimizedImage::Translator::Translate(Vector2 point) const {
    // A sprite 2 units wide has scale 0.5: x = -1 gives 0 and lands on min.x, x = 0 gives 0.5 and
    // lands in the middle, and x beyond 1 is held at max.x.
    const float tx = Math::Clamp01(point.x * scale.x + 0.5f);
    const float ty = Math::Clamp01(point.y * scale.y + 0.5f);
    return {min.x + (max.x - min.x) * tx, min.y + (max.y - min.y) * ty};
}

void OptimizedImage::SelectSprite(const Ref<Sprite>& value) {
    // The new sprite is stored first because UpdateCache reads it from the field. An equal value
    // is not skipped: after the list changes, the same sprite must be looked up again.
    const Ref<Sprite> prev = std::exchange(selectedSprite, value);
    if (Cacheable()) UpdateCache(prev);
    if (resizeAutomatically && value && value != prev && GetNode()) {
        RectTransform& rect = Placement();
        // With both anchors at one point, the size delta is the size itself, whatever the parent
        // measures.
        rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());
        rect.SetSizeDelta(value->TextureRect().Size() / PixelsPerUnit());
    }
    if (overrideRendering) OnSpriteChanged(prev);
}

void OptimizedImage::SetOverrideRendering(bool value) {
    if (overrideRendering == value) return;
    overrideRendering = value;
    SetVerticesDirty();
}

void OptimizedImage::SetCaches(const Handle<SpritesComponent>& value) {
    if (caches == value) return;
    if (caches) caches->RemoveRebuildCacheListener({this, &OptimizedImage::OnRebuildCache});
    caches = value;
    if (caches) caches->AddRebuildCacheListener({this, &OptimizedImage::OnRebuildCache});
    ResetSprite();
}

void OptimizedImage::OnRebuildCache(bool /*available*/) { ResetSprite(); }

int OptimizedImage::UpdateCache(const Ref<Sprite>& prev) {
    // Read before cacheIndex is overwritten, since it tells who counted the previous sprite.
    const bool wasCached = Cached();
    int result = 0;
    if (selectedSprite) {
        cacheIndex = FindCacheIndex(selectedSprite);
        if (cacheIndex == -1) {
            // The new sprite is registered before the old one is unregistered below, so choosing
            // the same sprite again does not leave it uncounted in between.
            runtimeData = SpriteRuntimeData::Shared::Regist(selectedSprite);
            result = 2;
        } else {
            runtimeData = caches->GetCachedRuntimeData(cacheIndex);
            result = 1;
        }
    } else {
        cacheIndex = -1;
        runtimeData = nullptr;
    }
    // A sprite taken from the list is counted by the list, never by the image.
    if (!wasCached) SpriteRuntimeData::Shared::Unregist(prev);
    return result;
}

void OptimizedImage::SetAllDirty() {
    if (awaked && selectedSprite != ShownSprite()) SelectSprite(ShownSprite());
    Image::SetAllDirty();
}

void OptimizedImage::OnCreate() {
    Image::OnCreate();
    if (caches) {
        // Once, also when the list was given before the image was created.
        caches->RemoveRebuildCacheListener({this, &OptimizedImage::OnRebuildCache});
        caches->AddRebuildCacheListener({this, &OptimizedImage::OnRebuildCache});
    }
    awaked = true;
    // The sprite of a scene file is loaded straight into its field.
    if (selectedSprite != ShownSprite()) SelectSprite(ShownSprite());
}

void OptimizedImage::OnDestroy() {
    if (caches) caches->RemoveRebuildCacheListener({this, &OptimizedImage::OnRebuildCache});
    // The listener is removed first, so a rebuild of the list cannot select a sprite again after
    // this.
    SelectSprite(nullptr);
    Image::OnDestroy();
}

void OptimizedImage::OnRelease() {
    // An image that was never created still left its listener with the list.
    if (caches) caches->RemoveRebuildCacheListener({this, &OptimizedImage::OnRebuildCache});
    Image::OnRelease();
}

bool OptimizedImage::IsSimpleDrawing() const {
    // A sliced image without a border is a simple one.
    return Type() == ImageType::Simple ||
           (Type() == ImageType::Sliced && (!ShownSprite() || ShownSprite()->GetBorder() == Border()));
}

void OptimizedImage::AddQuad(Mesh& mesh, Rect position, Rect uv, Color32 color) {
    mesh.AddVertex({.position = {position.XMin(), position.YMax()}, .color = color, .uv0 = {uv.XMin(), uv.YMax()}});
    mesh.AddVertex({.position = {position.XMax(), position.YMax()}, .color = color, .uv0 = {uv.XMax(), uv.YMax()}});
    mesh.AddVertex({.position = {position.XMin(), position.YMin()}, .color = color, .uv0 = {uv.XMin(), uv.YMin()}});
    mesh.AddVertex({.position = {position.XMax(), position.YMin()}, .color = color, .uv0 = {uv.XMax(), uv.YMin()}});
    // The indices are fixed, so the mesh must be empty when the quad is added. Both triangles
    // share the diagonal from right-top to left-bottom.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 1, 3);
}

void OptimizedImage::OnPopulateMesh(Mesh& mesh) {
    if (!overrideRendering) return PopulateEngineMesh(mesh);
    translator.Update(Placement(), ShownSprite());
    OnPopulateMeshMainProcess(translator, Placement(), ShownSprite(), mesh);
}

void OptimizedImage::OnPopulateMeshMainProcess(Translator& translator, const RectTransform& /*rect*/,
                                               const Ref<Sprite>& sprite, Mesh& mesh) {
    if (!sprite || !IsSimpleDrawing()) return PopulateEngineMesh(mesh);
    const Color32 color = GetColor();
    mesh.Clear();
    // The mesh is already cleared, so without data nothing is drawn.
    if (!runtimeData) return;
    const auto& vertices = runtimeData->Vertices();
    const auto& uvs = runtimeData->UVs();
    for (size_t i = 0; i < vertices.size(); ++i) {
        mesh.AddVertex({.position = translator.Translate(vertices[i]), .color = color, .uv0 = uvs[i]});
    }
    const auto& triangles = runtimeData->Triangles();
    // Leftover indices are dropped: 7 of them give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        mesh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}

}
