#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "view/base/base_view.h"
#include "widgets/toolkit/images/simple_gauge.h"

namespace Program::View {

using Action = Delegate<void()>;

/// A full-screen loading view with a gauge, twinkling lights, a loading text and a notice line, shown and put away
/// with fades. Its clips "In" and "Out" are the fades.
class LoadingView : public BaseView {
    COMPONENT(LoadingView, BaseView);

public:
    enum class FadeType { None, In, Out };
    enum class State { None, Loading };

    static void On(bool animate);
    static void Off();
    /// Calls back at once when it is shown already.
    static void OnWithFade(bool animate, Action doneCallback = nullptr, bool fast = false);
    /// Calls back at once when it is not shown.
    static void OffWithFade(Action doneCallback = nullptr, bool fast = false);
    static bool IsActive();
    static void SetState(State state);
    static State GetState();
    static bool GaugeVisible();
    static void SetGaugeVisible(bool value);
    static bool LoadingTextVisible();
    static void SetLoadingTextVisible(bool value);
    static bool CopyVisible();
    static void SetCopyVisible(bool value);
    static float Progress();
    static void SetProgress(float value);
    static void ResetLightAnim(bool animate);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    static LoadingView* Instance();
    /// Replaces the callback of a fade in progress, which is then called at once.
    void SetFade(FadeType next, Action done, bool fast);

    Handle<Engine::CanvasGroup> canvasGroup;
    bool useAni = true;
    Handle<Engine::ClipPlayer> animBase;
    Handle<Engine::ClipPlayer> lightAnimBase;
    Handle<Engine::ClipPlayer> loadingGaugeTailAnimBase;
    List<Handle<Engine::Graphic>> lights;
    Handle<Engine::Node> loadingBase;
    Handle<Engine::Node> gaugeBgBase;
    Handle<Engine::Node> gaugeFXBase;
    Handle<Engine::Node> loadingTextBase;
    Handle<Engine::Node> copyBase;
    Handle<Extension::Lumo3D::UI::SimpleGauge> gaugeFX;
    Handle<Extension::Lumo3D::UI::SimpleGauge> gaugeGlowFX;
    Handle<Engine::Text> loadingText;

    FadeType fade = FadeType::None;
    Action callback;
    State state = State::None;
};

}
