/*
 * Applies an index by setting that entry of the sprite list on the image.
 */
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(IndexedImage, Own(image), sprites, autoNativeSize, autoVisible);

void IndexedImage::OnApply() {
    // Without an image or a list, the node's active state also stays as it was.
    if (!image || !sprites) return;
    const Ref<Sprite> sprite = SpriteCache::ToSprite((*sprites)[index]);
    image->SetSprite(sprite);
    if (sprite && autoNativeSize) image->SetNativeSize();
    if (autoVisible) SetActive(bool(sprite));
}

void IndexedImage::OnDestroy() {
    OnDestroyed();
    Base::OnDestroy();
}

void IndexedImage::OnDestroyed() {
    if (image) {
        image->SetSprite(nullptr);
        image->SetOverrideSprite(nullptr);
    }
    sprites = nullptr;
}

}
