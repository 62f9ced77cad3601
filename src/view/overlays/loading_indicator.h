#pragma once

#include "engine/animation/clip_player.h"
#include "foundation/cancellable_signal.h"
#include "view/base/base_view.h"

namespace Program::View {

using Action = Delegate<void()>;

/// Shows that the game is busy with work that it polls: it is on while any of its callbacks answers that its work is
/// not done, at once or after a delay. Its clips "Intro" and "Outro" play as it comes and goes; a reversal half way
/// continues from the mirrored point. The back key is refused while it is on.
class LoadingIndicator : public BaseView {
    COMPONENT(LoadingIndicator, BaseView);

public:
    static constexpr int32_t SCREEN_LOCK = 7775;

    using IsDoneCallback = Delegate<bool()>;

    /// Throws for an empty callback. Without an indicator the callback is dropped: nothing polls it.
    static void On(IsDoneCallback callback, float delay = 0);
    /// Forgets all work; without `immediate` the indicator goes at its next frame.
    static void Close(bool immediate = false);
    static bool IsActive();
    /// A shorter delay than the pending one brings the indicator sooner.
    static void SetActiveWithDelay(bool value, float delay);

    /// Called when the intro or the outro ends or is cut short.
    static Action IntroDone();
    static void SetIntroDone(Action value);
    static Action OutroDone();
    static void SetOutroDone(Action value);

    /// Polls every callback and forgets those that are done. True when none is left.
    bool IsDone();

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    static LoadingIndicator* Instance();
    static Task ShowAfterDelay(Ref<Extension::CancellableSignal> signal);

    void OnActive(bool value);

    Handle<Engine::ClipPlayer> introOutro;
    Handle<Engine::ClipPlayer> objectAnim;

    List<IsDoneCallback> list;
    bool activate = false;
    bool inOutAction = false;
    float waitForDelay = 0;
    int32_t generation = 0;
    Action introDone;
    Action outroDone;
};

}
