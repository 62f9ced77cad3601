#pragma once

#include <deque>

#include "engine/animation/animator.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Program::View {

/// A banner that shows a short message for a moment, with a sound. Messages wait in a queue and are shown one after
/// another; by default a new one clears the queue and takes the place of what is shown. The banner's animator has the
/// triggers "Init", "Appear" and "Disappear". Its waits are in game time.
class Toast : public BaseView {
    COMPONENT(Toast, BaseView);

public:
    static constexpr float lineHeight = 70;
    static constexpr float shadowHeight_1 = 185;
    static constexpr float shadowHeight_2 = 240;

    /// With a target the banner stands at its height. Messages that wait take the time and place of the running show.
    static void Show(UILocale::Data data, const Handle<Engine::Node>& target = nullptr, float showTime = 1,
                     bool forceClear = true);
    static void Show(std::string text, const Handle<Engine::Node>& target = nullptr, float showTime = 1,
                     bool forceClear = true);
    /// Empties the queue; with `force` the banner goes at once.
    static void Clear(bool force);

    static int32_t QueueCount();
    static bool IsShowing();

    void OnCreate() override;
    void OnDestroy() override;

private:
    Task ShowMessages(float showTime, Handle<Engine::Node> target);
    void PlaceBanner(const Handle<Engine::Node>& target);
    /// False when the message's text cannot be rendered.
    bool PutMessage(UILocale::Data data);

    Handle<Engine::Animator> anim;
    Handle<Engine::RectTransform> contents;
    Handle<Engine::RectTransform> shadow;
    Handle<UILocale> locale;

    std::deque<UILocale::Data> queue;
    TaskHandle function;
};

}
