#pragma once

#include "runtime/task.h"

namespace Engine {

/// Where the parts of the engine join the frame. In between run the components' own hooks:
///
///     Input, fixed steps, first-frame hooks, frame hooks, tasks, Clips, late hooks, Layout, Meshes, Draw,
///     end-of-frame waits, destroys and scene changes, FrameEnd
enum class Phase {
    Input,
    Clips,
    Layout,
    Meshes,
    /// Left out of a frame that is not drawn.
    Draw,
    FrameEnd,
    /// Not part of a frame: the world has closed, so drop whatever static state would reach the next one.
    Close,
};

/// Joins a phase for the life of the program. Define it at file scope:
/// `const PhaseHook rebuildLayouts(Phase::Layout, &RebuildLayouts);`. Within a phase, lower orders run first.
struct PhaseHook {
    PhaseHook(Phase phase, void (*run)(), int order = 0);
};

/// The frame loop. It knows nothing of windows or of the wall clock: the program, the journey driver or a test steps
/// it.
class World {
public:
    /// Runs one frame that comes `seconds` after the last. Exceptions from hooks and tasks are logged.
    static void Step(float seconds, bool draw = true);

    /// Runs the hooks of one phase now, as for a screenshot or a layout that is needed at once.
    static void Run(Phase phase);

    /// For a task that belongs to no component. The first step runs at once, and its exception is logged.
    static TaskHandle StartTask(Task task);

    /// Destroys every node, stops every task, forgets loaded resources and resets the clock. The next Step begins an
    /// empty world. Not to be called from inside a frame: use Application::Quit there.
    static void Close();
};

}
