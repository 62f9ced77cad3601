#include "engine/scene/world.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/guarded.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "runtime/task_runner.h"

namespace Engine {
namespace {

struct Hook {
    Phase phase;
    void (*run)();
    int order;
};

struct State {
    std::vector<Hook> hooks;
    TaskRunner tasks;
    double unsteppedSeconds = 0;
};

State& Shared() {
    static State& state = *new State;
    return state;
}

}

PhaseHook::PhaseHook(Phase phase, void (*run)(), int order) {
    auto& hooks = Shared().hooks;
    hooks.insert(std::ranges::upper_bound(hooks, order, {}, &Hook::order), {phase, run, order});
}

void World::Step(float seconds, bool draw) {
    const FrameScope scope;
    State& state = Shared();
    FrameTime::Advance(seconds);
    state.tasks.BeginFrame(FrameTime::Delta(), FrameTime::RealDelta());

    Run(Phase::Input);
    state.unsteppedSeconds += FrameTime::Delta();
    for (; state.unsteppedSeconds >= FrameTime::FixedDelta; state.unsteppedSeconds -= FrameTime::FixedDelta) {
        Lifecycle::Run(Lifecycle::FixedStep);
        state.tasks.Run(TaskRunner::Phase::FixedStep);
    }
    Lifecycle::RunFirstFrames();
    Lifecycle::Run(Lifecycle::Frame);
    state.tasks.Run(TaskRunner::Phase::Frame);
    // What this frame has activated so far is set up before it is first drawn.
    Lifecycle::RunFirstFrames();
    Run(Phase::Clips);
    Lifecycle::Run(Lifecycle::LateFrame);

    Run(Phase::Layout);
    Run(Phase::Meshes);
    if (draw) Run(Phase::Draw);

    state.tasks.Run(TaskRunner::Phase::EndOfFrame);
    // Memory may run out in the engine's own work too: what is left is taken up again by the next frame.
    Guarded(&Lifecycle::DestroyDue);
    Guarded(&Scenes::ApplyRequests);
    Run(Phase::FrameEnd);
}

void World::Run(Phase phase) {
    const FrameScope scope;
    for (const Hook& hook : Shared().hooks) {
        if (hook.phase == phase) Guarded(hook.run);
    }
}

TaskHandle World::StartTask(Task task) {
    TaskHandle handle;
    Guarded([&] { handle = Shared().tasks.Start(std::move(task)); });
    return handle;
}

void World::Close() {
    const FrameScope scope;
    // Every step is taken, whatever an earlier one met: the world closes at the program's end, after a failure too.
    Guarded([] { Lifecycle::Broadcast([](Component& component) { component.OnAppQuit(); }); });
    Scenes::Close();
    Guarded([] { Shared().tasks.StopAll(); });
    Shared().tasks = {};
    Shared().unsteppedSeconds = 0;
    Run(Phase::Close);
    Lifecycle::Close();
    FrameTime::state = {};
}

}
