#pragma once

#include <string>

#include "runtime/delegate.h"
#include "runtime/object.h"
#include "runtime/task.h"

namespace Engine {
class Node;
}

namespace Program::View::Tutorial {

/// Makes a lesson's template under `parent`, a step a frame, and plays its sequencer on the canvas above it; `done` is
/// called when the lesson has been played through. A template, sequencer or canvas that is missing ends it silently,
/// without `done`.
Task PlayTutorialTemplate(std::string path, Handle<Engine::Node> parent, Delegate<void()> done);

}
