/*
 * Shows a count by switching on that many objects from the start of a row, and treats a count
 * equal to fullCount as full, which also turns on the effects and the clip. SetView stores the
 * count so that OnEnable can restart the effects by itself.
 */
#include "features/stage/screens/views/achievements_view.h"

#include "engine/animation/clip_player.h"
#include "foundation/animation/animation_control.h"

namespace Program::View::Content {

namespace LumoExtension = ::Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(AchievementsView, objectList, Optional(fxList), Optional(anim), fullCount);

void AchievementsView::OnCreate() {
    Base::OnCreate();
    SetView(0);
}

void AchievementsView::OnEnable() {
    Base::OnEnable();
    SetFx(fullCount == currentCount);
}

void AchievementsView::OnDestroy() {
    objectList.Clear();
    fxList.Clear();
    Base::OnDestroy();
}

void AchievementsView::SetView(int count) {
    currentCount = count;
    for (int i = 0; i < objectList.Count(); ++i) {
        // With a count of 2, indexes 0 and 1 go on and the rest go off.
        if (objectList[i]) objectList[i]->SetActive(i < count);
    }
    SetFx(fullCount == currentCount);
}

void AchievementsView::SetFx(bool set) {
    for (const auto& fx : fxList) {
        if (fx) fx->SetActive(set);
    }
    if (!anim) return;
    if (set) {
        LumoExtension::ForcePlay(anim, false);
    } else {
        LumoExtension::ForceStop(anim, true);
    }
}

}
