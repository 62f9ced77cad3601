/*
 * Scales a picture's transform until the picture fills a given interface rectangle, and sizes an
 * optional touch area to match the sprite. Enabling the component does both once; nothing here
 * follows later changes.
 */
#include "foundation/pictures/sprite_resizer.h"

#include "engine/scene/rect_transform.h"
#include "foundation/screen/screen_area.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(SpriteResizer, Own(cachedTransform), rectTransform, Own(spriteRenderer), Optional(optionalCollider),
                   scalePerUnit, type);

void SpriteResizer::UpdateResize() {
    if (!rectTransform || !spriteRenderer || !spriteRenderer->GetSprite()) return;
    const Ref<Sprite> sprite = spriteRenderer->GetSprite();
    const Vector2 area = rectTransform->Size(), pixels = sprite->TextureRect().Size();
    // An area 300 wide and a sprite 150 pixels wide give 2, which the default scalePerUnit of 100
    // turns into a scale of 200. The axes are scaled separately, so the picture may be stretched.
    Vector2 scale = Vector2(area.x / pixels.x, area.y / pixels.y) * scalePerUnit;
    if (type == TYPE::Expand) scale = scale * LumoExtension::CalcExpandAspectScale(area);
    spriteRenderer->Placement().SetSize(sprite->Bounds().Size());
    // Depth keeps its scale, as only x and y are fitted.
    cachedTransform->SetLocalScale({scale, cachedTransform->LocalScale().z});
}

void SpriteResizer::UpdateCollider() {
    if (!optionalCollider || !spriteRenderer->GetSprite()) return;
    optionalCollider->SetSize(spriteRenderer->GetSprite()->Bounds().Size());
}

void SpriteResizer::OnEnable() {
    UpdateResize();
    UpdateCollider();
}

}
