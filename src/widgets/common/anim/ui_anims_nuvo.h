#pragma once

#include "view/anim/ui_anim_nuvo.h"
#include "widgets/common/anim/animation_sequence.h"

namespace Program::View::Common {

/// Interface animations played one after another, with a callback after the last.
///
///     <UIAnims_NUVO uiAnimations="intro, glow, settle"/>
class UIAnims_NUVO : public AnimationSequence<::Extension::Lumo3D::UI::UIAnim_NUVO> {
    COMPONENT(UIAnims_NUVO, AnimationSequence<::Extension::Lumo3D::UI::UIAnim_NUVO>);
};

}
