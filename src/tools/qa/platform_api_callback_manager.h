#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Program {

/// Receives the text messages that the phone's side of the platform bridge sends to the game.
class PlatformApiCallbackManager : public Engine::Component {
    COMPONENT(PlatformApiCallbackManager, Engine::Component);

public:
    /// "1" turns the assertion message boxes off for the rest of the run; anything else is ignored.
    void HandleCallbacks(const std::string& value);
};

}
