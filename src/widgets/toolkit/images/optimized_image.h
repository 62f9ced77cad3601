#pragma once

#include "engine/ui/image.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

/// An image that draws its sprite's own outline mesh, stretched into its rectangle. The mesh of each sprite is read
/// once: from its `caches` list when the sprite is one of its entries, else from the shared registry. The base of the
/// gauge, rect and quad images, which replace the mesh and keep the bookkeeping.
///
/// A sprite set through the image's own properties reaches SelectSprite by itself.
class OptimizedImage : public Image {
    COMPONENT(OptimizedImage, Image);

public:
    /// Maps the sprite's mesh into the rectangle.
    class Translator {
    public:
        void Update(const RectTransform& rect, const Ref<Sprite>& sprite);
        /// Pinned to the rectangle's edges.
        Vector2 Translate(Vector2 point) const;

        Vector2 min;
        Vector2 max;
        Vector2 scale{1, 1};
    };

    /// Picks the sprite whose mesh is drawn; the image's shown sprite normally.
    void SelectSprite(const Ref<Sprite>& value);
    /// SelectSprite with the shown sprite.
    void ResetSprite() { SelectSprite(ShownSprite()); }
    const Ref<Sprite>& SelectedSprite() const { return selectedSprite; }

    /// Off draws exactly like a plain Image.
    bool OverrideRendering() const { return overrideRendering; }
    void SetOverrideRendering(bool value);
    /// Sizes the rectangle to each newly selected sprite.
    bool ResizeAutomatically() const { return resizeAutomatically; }
    void SetResizeAutomatically(bool value) { resizeAutomatically = value; }

    const Handle<SpritesComponent>& Caches() const { return caches; }
    void SetCaches(const Handle<SpritesComponent>& value);
    /// The list was rebuilt or went: the shown sprite is looked up again.
    void OnRebuildCache(bool available);

    Translator& GetTranslator() { return translator; }
    const Ref<SpriteRuntimeData>& RuntimeData() const { return runtimeData; }
    int CacheIndex() const { return cacheIndex; }

    /// Whether the selected sprite's mesh comes from the list.
    bool Cached() const { return cacheIndex != -1; }
    int CacheCount() const { return caches ? caches->Count() : 0; }
    Ref<SpriteCache> GetCache(int index) const { return caches ? (*caches)[index] : nullptr; }
    int FindCacheIndex(const Ref<Sprite>& sprite) const { return caches ? caches->FindIndex(sprite) : -1; }

    void SetAllDirty() override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnRelease() override;

protected:
    /// After the selected sprite changed, while the rendering is overridden.
    virtual void OnSpriteChanged(const Ref<Sprite>& /*prev*/) {}
    /// Whether the sprite's mesh data is needed.
    virtual bool Cacheable() const { return overrideRendering; }
    /// Binds the selected sprite's mesh: 0 without a sprite, 1 from the list, 2 from the registry.
    virtual int UpdateCache(const Ref<Sprite>& prev);
    virtual void OnPopulateMeshMainProcess(Translator& translator, const RectTransform& rect, const Ref<Sprite>& sprite,
                                           Mesh& mesh);
    void OnPopulateMesh(Mesh& mesh) override;

    /// The mesh types that this class draws itself; the others are the plain Image's.
    bool IsSimpleDrawing() const;
    /// The plain Image's mesh.
    void PopulateEngineMesh(Mesh& mesh) { Image::OnPopulateMesh(mesh); }
    /// One quad in the order of the sprite outlines: left-top, right-top, left-bottom, right-bottom.
    static void AddQuad(Mesh& mesh, Rect position, Rect uv, Color32 color);

private:
    bool resizeAutomatically = false;
    bool overrideRendering = true;
    Ref<Sprite> selectedSprite;
    Handle<SpritesComponent> caches;
    int cacheIndex = -1;
    Ref<SpriteRuntimeData> runtimeData;
    bool awaked = false;
    Translator translator;
};

}
