#pragma once

#include "view/base/base_view.h"

namespace Engine {
class ClipPlayer;
}

namespace Program::View::Content {

/// A row of stars won; a full row lights its effects and plays its animation each time it shows.
class AchievementsView : public BaseView {
    COMPONENT(AchievementsView, BaseView);

public:
    void SetView(int count);
    void SetFx(bool set);
    int CurrentCount() const { return currentCount; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    List<Handle<Engine::Node>> objectList;
    List<Handle<Engine::Node>> fxList;
    Handle<Engine::ClipPlayer> anim;
    int fullCount = 3;
    int currentCount = 0;
};

}
