#pragma once

#include "view/system/global_sprites.h"
#include "widgets/toolkit/animation/sprite_animation.h"

namespace Program::View::Extensions {

/// A sprite animation whose frames are one of the game's shared sprite sets; `None` gives it none.
class GlobalSpriteAnimation : public ::Extension::Lumo3D::UI::SpriteAnimation {
    COMPONENT(GlobalSpriteAnimation, ::Extension::Lumo3D::UI::SpriteAnimation);

public:
    GlobalSpritesType Type() const { return type; }
    void OnFirstFrame() override;

private:
    GlobalSpritesType type = GlobalSpritesType::None;
};

}
