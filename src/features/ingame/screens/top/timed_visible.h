#pragma once

#include "engine/scene/node.h"

namespace Program::View::InGameUI {

/// A node of the top bar that shows for a moment, such as the points of the last judged note.
struct TimedVisible {
    void Start(const Handle<Engine::Node>& node, float seconds) {
        left = seconds;
        if (node && !node->IsActiveSelf()) node->SetActive(true);
    }
    void Stop(const Handle<Engine::Node>& node) {
        left = 0;
        if (node && node->IsActiveSelf()) node->SetActive(false);
    }
    void OnUpdate(const Handle<Engine::Node>& node, float deltaTime) {
        if (left <= 0) return;
        left -= deltaTime;
        if (left <= 0) Stop(node);
    }

    float left = 0;
};

}
