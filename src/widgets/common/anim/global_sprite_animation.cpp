/*
 * On the first frame, after the base class's own step, fetches the shared sprites that `type`
 * selects.
 */
#include "widgets/common/anim/global_sprite_animation.h"

namespace Program::View::Extensions {

void GlobalSpriteAnimation::OnFirstFrame() {
    Base::OnFirstFrame();
    SetSprites(type == GlobalSpritesType::None ? nullptr : GlobalSprites::GetSpritesComponent(type));
}

REGISTER_COMPONENT(GlobalSpriteAnimation, type);

}
