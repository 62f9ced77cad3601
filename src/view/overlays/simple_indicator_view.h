#pragma once

#include "engine/animation/clip_player.h"
#include "view/base/base_view.h"

namespace Program::View {

/// The small busy spinner that screens show around server calls. Requests are counted: the view covers the screen at
/// the first and goes with the last, and the spinner itself only appears once the wait is over, so a quick answer shows
/// nothing but a blocked touch.
class SimpleIndicatorView : public BaseView {
    COMPONENT(SimpleIndicatorView, BaseView);

public:
    static constexpr float DefaultWaitTime = 1.5f;

    /// One owner's share of the spinner: however often it shows, it holds one request at most.
    class Helper {
    public:
        void Show();
        void Hide();
        /// Gives back the owner's request, if it holds one.
        void Close();

    private:
        int32_t refCount = 0;
    };

    /// `waitTime` is game time before the spinner appears.
    static void Show(float waitTime = DefaultWaitTime);
    /// With `force` every request is dropped.
    static void Hide(bool force = false);
    static int32_t ShowCount() { return showCount; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Task ShowSpinner(float waitTime);
    void HideSpinner();

    Handle<Engine::ClipPlayer> anim;
    Handle<Engine::Node> indicator;
    TaskHandle task;

    static inline int32_t showCount = 0;
};

}
