/*
 * Gives pool items access to what their pool shares and describes both as text. An image item
 * reaches its sprite list by casting its owning pool to ImagePool, so it has no list under another
 * kind of pool. Each ToString nests the text of its base class.
 */
#include "widgets/toolkit/pool/ui_pools.h"

namespace Extension::Lumo3D::UI::Pool {

REGISTER_COMPONENT(_2DCache);
REGISTER_COMPONENT(_2DPool);
REGISTER_COMPONENT(GraphicCache, Own(graphic));
REGISTER_COMPONENT(GraphicPool);
REGISTER_COMPONENT(ImageCache);
REGISTER_COMPONENT(ImagePool, Optional(sprites));
REGISTER_COMPONENT(IndexedAnimImageCache, Own(indexedAnim));
REGISTER_COMPONENT(IndexedAnimImagePool);
REGISTER_COMPONENT(QuadPolyCache);
REGISTER_COMPONENT(QuadPolyPool);
REGISTER_COMPONENT(UIAnimImageCache, Own(anim));
REGISTER_COMPONENT(UIAnimImagePool);

Handle<_2DCache> _2DPool::ShowCache(int index, Vector2 pos) {
    // The base pool shows the item before the cast, so an item of another type is still shown, but
    // it is not moved and an empty handle comes back.
    const Handle<_2DCache> item = Pool::ShowCache(index).As<_2DCache>();
    if (item) item->CachedRectTransform()->SetAnchoredPosition(pos);
    return item;
}

Handle<GraphicPool> GraphicCache::GPool() const { return GetPool().As<GraphicPool>(); }

Handle<SpritesComponent> ImageCache::SharedSprites() const {
    const Handle<ImagePool> pool = GetPool().As<ImagePool>();
    return pool ? pool->Sprites() : Handle<SpritesComponent>();
}

void ImageCache::SetSpriteIndex(int value) {
    const Handle<SpritesComponent> sprites = SharedSprites();
    // Leaving before the index is stored lets the same value take effect once a list exists. A
    // repeated value is skipped, so a fresh item, which starts at -1, ignores -1.
    if (!sprites || value == spriteIndex) return;
    spriteIndex = value;
    if (const auto image = Image()) image->SetSprite(SpriteCache::ToSprite((*sprites)[value]));
}

std::string ImageCache::ToString() const {
    const Handle<SpritesComponent> sprites = SharedSprites();
    return Format("{{{0}, SharedSprites:{1}, SpriteIndex:{2}}}", GraphicCache::ToString(),
                  sprites ? sprites->ToString() : "null", spriteIndex);
}

std::string ImagePool::ToString() const {
    return Format("{{{0}, Sprites:{1}}}", GraphicPool::ToString(), sprites ? sprites->ToString() : "null");
}

std::string IndexedAnimImageCache::ToString() const {
    return Format("{{{0}, indexedAnim:{1}}}", ImageCache::ToString(), indexedAnim ? indexedAnim->ToString() : "null");
}

std::string UIAnimImageCache::ToString() const {
    return Format("{{{0}, anim:{1}}}", ImageCache::ToString(), anim ? anim->ToString() : "null");
}

}
