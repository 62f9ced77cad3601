#pragma once

#include "tests/support/engine_test.h"
#include "widgets/toolkit/sprites/sprite_runtime_data.h"

namespace Extension::Lumo3D::UI {

/// An engine test that starts and ends with an empty sprite registry, and makes sprites of plain textures.
class WidgetTest : public EngineTest {
protected:
    WidgetTest() { SpriteRuntimeData::Shared::Clear(); }
    ~WidgetTest() override { SpriteRuntimeData::Shared::Clear(); }

    /// `pixels` wide and high at 100 pixels a unit, pivot in the middle, filling a texture twice its size from
    /// `corner`.
    static Ref<Sprite> MakeSprite(Vector2 pixels, Vector2 corner = {}, Vector2 pivot = {0.5f, 0.5f}) {
        auto texture = MakeRef<Texture>(static_cast<int>(pixels.x * 2), static_cast<int>(pixels.y * 2));
        return MakeRef<Sprite>(texture, Rect(corner, pixels), pivot);
    }
};

}
