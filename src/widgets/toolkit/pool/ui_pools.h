#pragma once

#include "foundation/animation/indexed_animation.h"
#include "foundation/pool/pool.h"
#include "widgets/toolkit/animation/ui_anim.h"
#include "widgets/toolkit/images/optimized_quad_poly_image.h"

// Pools of interface items: each item knows its rectangle and, further down, its graphic, image, sprite index,
// quadrilateral or animation; each pool gives its items as its own item type.
namespace Extension::Lumo3D::UI::Pool {

using Extension::Lumo3D::Pool::Pool;
using Extension::Lumo3D::Pool::PoolCache;

/// The items of a pool as one type, in order; the count is read once, when the walk begins. An item of another type
/// comes out empty.
template <class Item>
class PoolItems {
public:
    class Iterator {
    public:
        Iterator(const Pool* pool, int index) : pool(pool), index(index) {}
        Handle<Item> operator*() const { return (*pool)[index].template As<Item>(); }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        const Pool* pool;
        int index;
    };

    explicit PoolItems(const Pool& pool) : pool(&pool), count(pool.Count()) {}
    Iterator begin() const { return {pool, 0}; }
    Iterator end() const { return {pool, count}; }

private:
    const Pool* pool;
    int count;
};

/// An item with a rectangle.
class _2DCache : public PoolCache {
    COMPONENT(_2DCache, PoolCache);

public:
    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }
};

/// A pool that places what it shows.
class _2DPool : public Pool {
    COMPONENT(_2DPool, Pool);

public:
    Handle<_2DCache> Item(int index) const { return (*this)[index].As<_2DCache>(); }
    PoolItems<_2DCache> Items() const { return PoolItems<_2DCache>(*this); }
    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }

    using Pool::ShowCache;
    /// Shows the item and moves it to `pos`; empty when there is no item there.
    Handle<_2DCache> ShowCache(int index, Vector2 pos);
};

class GraphicPool;

class GraphicCache : public _2DCache {
    COMPONENT(GraphicCache, _2DCache);

public:
    const Handle<Engine::Graphic>& Graphic() const { return graphic; }
    /// The owner, when it is a pool of graphics.
    Handle<GraphicPool> GPool() const;

protected:
    Handle<Engine::Graphic> graphic;
};

class GraphicPool : public _2DPool {
    COMPONENT(GraphicPool, _2DPool);

public:
    Handle<GraphicCache> Item(int index) const { return (*this)[index].As<GraphicCache>(); }
    PoolItems<GraphicCache> Items() const { return PoolItems<GraphicCache>(*this); }
    /// Only a base that is exactly a rectangle.
    Handle<RectTransform> CacheBase() const { return cacheBase; }
};

class ImagePool;

/// An image that picks its sprite from its pool's list.
class ImageCache : public GraphicCache {
    COMPONENT(ImageCache, GraphicCache);

public:
    Handle<Engine::Image> Image() const { return graphic.As<Engine::Image>(); }
    /// The list of the owning pool of images.
    Handle<SpritesComponent> SharedSprites() const;
    int SpriteIndex() const { return spriteIndex; }
    /// Shows that entry of the shared list, none outside it. Without a shared list nothing changes.
    void SetSpriteIndex(int value);
    std::string ToString() const override;

protected:
    int spriteIndex = -1;
};

class ImagePool : public GraphicPool {
    COMPONENT(ImagePool, GraphicPool);

public:
    Handle<ImageCache> Item(int index) const { return (*this)[index].As<ImageCache>(); }
    PoolItems<ImageCache> Items() const { return PoolItems<ImageCache>(*this); }
    const Handle<SpritesComponent>& Sprites() const { return sprites; }
    std::string ToString() const override;

private:
    Handle<SpritesComponent> sprites;
};

class IndexedAnimImageCache : public ImageCache {
    COMPONENT(IndexedAnimImageCache, ImageCache);

public:
    const Handle<IndexedAnimation>& IndexedAnim() const { return indexedAnim; }
    Handle<ClipPlayer> Anim() const { return indexedAnim ? indexedAnim->Anim() : Handle<ClipPlayer>(); }
    std::string ToString() const override;

private:
    Handle<IndexedAnimation> indexedAnim;
};

class IndexedAnimImagePool : public ImagePool {
    COMPONENT(IndexedAnimImagePool, ImagePool);

public:
    Handle<IndexedAnimImageCache> Item(int index) const { return (*this)[index].As<IndexedAnimImageCache>(); }
    PoolItems<IndexedAnimImageCache> Items() const { return PoolItems<IndexedAnimImageCache>(*this); }
};

class QuadPolyCache : public GraphicCache {
    COMPONENT(QuadPolyCache, GraphicCache);

public:
    Handle<OptimizedQuadPolyImage> Poly() const { return graphic.As<OptimizedQuadPolyImage>(); }
};

class QuadPolyPool : public GraphicPool {
    COMPONENT(QuadPolyPool, GraphicPool);

public:
    Handle<QuadPolyCache> Item(int index) const { return (*this)[index].As<QuadPolyCache>(); }
    PoolItems<QuadPolyCache> Items() const { return PoolItems<QuadPolyCache>(*this); }
};

class UIAnimImageCache : public ImageCache {
    COMPONENT(UIAnimImageCache, ImageCache);

public:
    const Handle<UIAnim>& Anim() const { return anim; }
    std::string ToString() const override;

private:
    Handle<UIAnim> anim;
};

class UIAnimImagePool : public ImagePool {
    COMPONENT(UIAnimImagePool, ImagePool);

public:
    Handle<UIAnimImageCache> Item(int index) const { return (*this)[index].As<UIAnimImageCache>(); }
    PoolItems<UIAnimImageCache> Items() const { return PoolItems<UIAnimImageCache>(*this); }
};

}
