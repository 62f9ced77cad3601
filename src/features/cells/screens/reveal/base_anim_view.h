#pragma once

#include "features/cells/screens/reveal/reveal_params.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
}

namespace Program::View::Content::ObtainingItem {

/// A reveal panel. Its driver opens it with a record of its own kind, starts it, and on each touch either skips a
/// running reveal to its end or goes on once `IsAnimFinished`. A reveal clears its task handle as its last step, so one
/// that ran out, one that was skipped and one that never started all read as finished.
class BaseAnimView : public BaseView {
    COMPONENT(BaseAnimView, BaseView);

public:
    /// Puts the panel into its start pose; nothing moves before StartAnim.
    virtual void Open(const Ref<ParamBase>& param) = 0;
    virtual void StartAnim();
    virtual bool IsAnimFinished() const { return !coroutineAnimation; }
    virtual void SkipToFinish() { StopCoroutineAnimation(); }

    void StopCoroutineAnimation();
    void OnDestroy() override;

protected:
    virtual Task CoroutineAnimation() = 0;
    /// The reveal's last step.
    void EndAnimation() { coroutineAnimation = {}; }
    /// Enters the animator's state of that name; nothing without an animator.
    static void Fire(const Handle<Engine::Animator>& animator, std::string_view trigger);
    static void ShowNode(const Handle<Engine::Node>& node, bool active) {
        if (node) node->SetActive(active);
    }

    TaskHandle coroutineAnimation;
};

}
