#pragma once

#include "runtime/task.h"

namespace Program::Test {

/// What a developer scene without the start-up object needs of the application: it opens `App` and the server clock
/// itself and steps `App` every frame, as the start-up object would.
class SceneServices {
public:
    static void Open();
    /// Once in each frame, while `App` is open.
    static void Update();
    static void Close();

    /// The network check to its end, then the content load with automatic download to its end, whatever either found.
    static Task LoadContent();
};

}
