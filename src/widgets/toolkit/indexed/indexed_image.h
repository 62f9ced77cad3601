#pragma once

#include "engine/ui/image.h"
#include "widgets/toolkit/indexed/indexable_ui_component.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

/// Shows the sprite at its index of a sprite list on an image; none outside the list. With `autoVisible` its node is
/// active only while a sprite is shown.
class IndexedImage : public IndexableUIComponent {
    COMPONENT(IndexedImage, IndexableUIComponent);

public:
    const Handle<Image>& GetImage() const { return image; }
    void SetImage(const Handle<Image>& value) { image = value; }
    const Handle<SpritesComponent>& Sprites() const { return sprites; }
    void SetSprites(const Handle<SpritesComponent>& value) { sprites = value; }
    bool IsAutoNativeSize() const { return autoNativeSize; }
    void SetAutoNativeSize(bool value) { autoNativeSize = value; }
    bool IsAutoVisible() const { return autoVisible; }
    void SetAutoVisible(bool value) { autoVisible = value; }

    int Count() const override { return sprites ? sprites->Count() : 0; }

    void OnDestroy() override;

protected:
    void OnApply() override;
    /// Clears the image and forgets the list.
    virtual void OnDestroyed();

    Handle<Image> image;
    Handle<SpritesComponent> sprites;
    bool autoNativeSize = false;
    bool autoVisible = false;
};

}
