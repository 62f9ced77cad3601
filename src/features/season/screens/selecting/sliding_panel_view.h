#pragma once

#include "engine/ui/canvas_group.h"
#include "foundation/curves/interpolator.h"
#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Engine {
class CanvasGroup;
}

namespace Program::View::Content::Raduv::Selecting {

/// A panel of the song selection that slides in from a side and out to one, fading as it goes, with a touch lock up
/// while it moves. The times run on real time, so a slowed game does not slow the screen.
class SlidingPanelView : public BaseView {
public:
    BASE_COMPONENT_FIELDS(BaseView, showAnimTime, hideAnimTime, centerPos, leftPos, rightPos, showInterpolator,
                          hideInterpolator, canvasGroup, touchLock);

    void OnCreate() override;
    void OnDestroy() override;

    /// A second call while sliding in is ignored with its callback.
    void Show(bool fromLeft, Delegate<void()> doneCallback);
    /// Stops a slide in, whose callback is dropped, and slides out from the centre.
    void Hide(bool toLeft);
    bool IsSliding() const { return showCoroutine || hideCoroutine; }
    /// Up until the next slide ends.
    void LockTouch();

protected:
    /// The sound of a slide in; none by default.
    virtual void PlayShowSound() {}

private:
    Task ShowTask(bool fromLeft, Delegate<void()> doneCallback);
    Task HideTask(bool toLeft);
    void SetTouchLock(bool locked);

    float showAnimTime = 0.5f;
    float hideAnimTime = 0.5f;
    Vector2 centerPos;
    Vector2 leftPos;
    Vector2 rightPos;
    Extension::Lumo3D::Interpolator showInterpolator;
    Extension::Lumo3D::Interpolator hideInterpolator;
    Handle<Engine::CanvasGroup> canvasGroup;
    Handle<Engine::Node> touchLock;
    TaskHandle showCoroutine;
    TaskHandle hideCoroutine;
};

}
