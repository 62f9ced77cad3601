#pragma once

namespace Engine {}
namespace Extension::Lumo3D::UI {}

// The framework and the game write `Node`, `Image` and `ManagedComponent` without their namespaces. A name of their
// own hides the one that is brought in here; where two that are brought in clash, qualify the one you mean.

namespace Extension {
using namespace Engine;
}

namespace Program {
using namespace Engine;
using namespace Extension;
using namespace Extension::Lumo3D;
using namespace Extension::Lumo3D::UI;
}
