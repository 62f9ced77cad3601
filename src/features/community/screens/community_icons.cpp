/*
 * Turns a club's enum value into a sprite by using its number as the index into a shared icon set,
 * so the order of each set has to follow the enum's values.
 */
#include "features/community/screens/community_icons.h"

#include "foundation/pictures/sprite_cache.h"
#include "view/system/global_sprites.h"

namespace Program::View::Content::Community {

namespace {

// A missing set, a negative index or one past the end gives null: with 3 icons, 2 is the last
// index that yields a sprite.
Ref<Engine::Sprite> FromSet(GlobalSpritesType type, int index) {
    const Handle<SpritesComponent> icons = GlobalSprites::GetSpritesComponent(type);
    return icons && index >= 0 && index < icons->Count() ? Extension::Lumo3D::SpriteCache::ToSprite((*icons)[index])
                                                         : nullptr;
}

}

Ref<Engine::Sprite> TendencyIcon(Model::Domain::Type::CommunityTendencyType type) {
    return FromSet(GlobalSpritesType::Community_TendencyType_Icons, static_cast<int>(type));
}

Ref<Engine::Sprite> OpenTypeIcon(Model::Domain::Type::CommunityOpenType type) {
    return FromSet(GlobalSpritesType::Community_OpenType_Icons, static_cast<int>(type));
}

}
