#pragma once

#include "features/stage/screens/result/panels/outcome_type.h"
#include "view/base/base_view.h"

namespace Engine {
class ClipPlayer;
}

namespace Program::View::Content::StoryResult {

/// The result screen's Next and Detail buttons.
class MenuView : public BaseView {
    COMPONENT(MenuView, BaseView);

public:
    enum class Event { Touch_Next, Touch_Detail };

    void OnCreate() override;
    void OnDestroy() override;
    /// A knock-out has no records worth a look: the Detail button goes.
    void SetView(OutcomeType type);
    void Play();
    bool IsPlay() const;
    bool DetailInteractable() const;
    /// Fades the Detail button out; it stays in place but takes no more touches.
    void PlayFadeDetail();

private:
    Handle<Engine::Button> buttonNext;
    Handle<Engine::Button> buttonDetail;
    Handle<Engine::ClipPlayer> anim;
    Handle<Engine::ClipPlayer> animDetail;
};

}
