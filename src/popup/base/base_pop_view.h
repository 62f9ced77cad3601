#pragma once

#include "popup/base/pop_event.h"
#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class CanvasGroup;
class ScrollView;
}

namespace Program::Presents::PopupController {

/// What a popup shows, filled by its presenter before each show. A subclass drops its texts and pictures in Close.
class BasePopViewData : public Object {
public:
    virtual void Close() {}
};

/// The view of a presenter's popup. The settings come from its template: how the top bar is ordered against it,
/// whether it covers the whole screen, whether its blind and the back key close it (a popup that refuses the back key
/// ignores its blind too), and the triggers and play times of its animations. While an animation plays the view takes
/// no input.
class BasePopView : public View::BaseView {
    COMPONENT(BasePopView, View::BaseView);

public:
    enum class TopViewOrderType { Default, Prev, Post };

    void OnCreate() override;
    void OnDestroy() override;

    /// Activates the view. `done` runs once it has finished showing, while it is still locked.
    void Show(Delegate<void()> done);
    /// `done` runs once the view has finished hiding; not at all when it is destroyed first.
    void Hide(Delegate<void()> done);

    /// Takes over the data; the one held before is closed unless it is the same.
    virtual void SetOnShowTask(Ref<BasePopViewData> data);

    TopViewOrderType TopViewOrder() const { return topViewOrder; }
    bool IsFullScreen() const { return isFullScreen; }
    bool ForceBlind() const { return forceBlind; }
    void SetForceBlind(bool value) { forceBlind = value; }
    bool ForceBack() const { return forceBack; }
    void SetForceBack(bool value) { forceBack = value; }
    /// False without an interaction group.
    bool Interactable() const;
    /// Still to be seen: active, and not faded out by its interaction group (a hide clip fades it a little before its
    /// play time ends).
    bool IsInSight() const;
    void SetInteractable(bool value);
    bool UseShowAnimation() const { return useShowAnimation; }
    void SetUseShowAnimation(bool value) { useShowAnimation = value; }
    bool UseHideAnimation() const { return useHideAnimation; }
    void SetUseHideAnimation(bool value) { useHideAnimation = value; }
    float ShowPlayTime() const { return showPlayTime; }
    float HidePlayTime() const { return hidePlayTime; }
    PopEvent& OnCloseEvent() { return *onCloseEvent; }
    /// Raised as the view is destroyed, by its presenter or with whatever held it, such as the world that the game
    /// leaves when it quits.
    PopEvent& OnDestroyEvent() { return *onDestroyEvent; }
    const Ref<BasePopViewData>& LastViewData() const { return lastViewData; }

protected:
    /// Each time the view is activated for a show, before any animation.
    virtual void SetOnActive() {}
    /// Once the view has finished showing.
    virtual void SetOnShowAnim() {}
    virtual void OnClickCloseButton();
    virtual void OnClickBlindButton();

private:
    bool HasAnimation(bool isShow) const;
    void PlayAnimator(const std::string& trigger);
    void SetScrollRectEnable(bool enabled);
    Task UpdateShow();
    Task UpdateHide();

    TopViewOrderType topViewOrder = TopViewOrderType::Default;
    bool isFullScreen = false;
    bool forceBlind = true;
    bool forceBack = true;
    Handle<Engine::CanvasGroup> group;
    Handle<Engine::Button> closeButton;
    Handle<Engine::Button> blindButton;
    bool useShowAnimation = false;
    bool useHideAnimation = false;
    std::string showAnimationTrigger;
    std::string hideAnimationTrigger;
    float showPlayTime = 0;
    float hidePlayTime = 0;
    List<Handle<Engine::Animator>> animators;
    List<Handle<Engine::ScrollView>> scrollRects;

    Ref<BasePopViewData> lastViewData;
    Ref<PopEvent> onCloseEvent = MakeRef<PopEvent>();
    Ref<PopEvent> onDestroyEvent = MakeRef<PopEvent>();
    TaskHandle updateShow;
    TaskHandle updateHide;
    List<Delegate<void()>> showCallback;
    List<Delegate<void()>> hideCallback;
};

/// A popup view that reads its data in its own class.
template <class TViewData>
class GenericBasePopView : public BasePopView {
public:
    void SetOnShowTask(Ref<BasePopViewData> data) override {
        BasePopView::SetOnShowTask(std::move(data));
        castedData = LastViewData().template As<TViewData>();
    }
    /// Empty when the data is of another class.
    const Ref<TViewData>& ViewData() const { return castedData; }

private:
    Ref<TViewData> castedData;
};

}
