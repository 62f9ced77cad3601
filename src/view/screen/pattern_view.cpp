/*
 * Restarts the animation of small displays and fills in their picture and text; SetView does not
 * trigger the animation, so a caller that wants it also calls Init.
 */
#include "view/screen/pattern_view.h"

namespace Program::View {

REGISTER_COMPONENT(PatternView, Own(anim));
REGISTER_COMPONENT(PatternClothView, image, nameText);
REGISTER_COMPONENT(PatternMoneyView, image, text);

void PatternView::Init() {
    if (GetNode()->IsActiveInHierarchy()) anim->SetTrigger("Init");
}

void PatternClothView::SetView(const Ref<Engine::Sprite>& sprite, std::string_view name) {
    image->SetSprite(sprite);
    nameText->SetText(name);
}

void PatternMoneyView::SetView(int index, std::string_view quantity) {
    image->ChangeIndex(index);
    text->SetText(quantity);
}

}
