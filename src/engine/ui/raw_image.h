#pragma once

#include "engine/ui/graphic.h"

namespace Engine {

/// Draws a window of a whole texture; without one, its plain colour.
class RawImage : public Graphic {
    COMPONENT(RawImage, Graphic);

public:
    const Ref<Texture>& GetTexture() const { return texture; }
    void SetTexture(const Ref<Texture>& value) { Change(texture, value); }
    /// In fractions of the texture. Beyond 0..1 the texture's wrap mode decides.
    Rect UvRect() const { return uvRect; }
    void SetUvRect(Rect value) { Change(uvRect, value); }

    const Ref<Texture>& MainTexture() const override { return texture ? texture : Graphic::MainTexture(); }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}
