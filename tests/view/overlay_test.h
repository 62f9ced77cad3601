#pragma once

#include "foundation/events/broadcast_tunnel.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/text/strings.h"
#include "tests/support/engine_test.h"

/// The game's own overlays on their system canvas, with a task host, and a record of the screen-lock notices.
class OverlayTest : public EngineTest {
protected:
    using Tunnel = Extension::BroadcastTunnel<int32_t, bool>;

    OverlayTest() {
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
        overlays = Load("<Node name='overlays'><Use template='overlays/foreground'/></Node>");
        for (int32_t key : {7772, 7774, 7775}) {
            Tunnel::Add(key, [key](bool locked) { Notices().Add(ToText(key) + (locked ? "+" : "-")); });
        }
    }
    ~OverlayTest() override {
        Tunnel::RemoveAll();
        Notices().Clear();
    }

    /// "7774+ 7774-": each notice since the last call.
    static std::string TakeNotices() { return Join(" ", std::exchange(Notices(), {})); }
    Handle<Engine::Node> Named(std::string_view name) const { return overlays->FindDescendant(name); }

    Handle<Engine::Node> overlays;

private:
    static List<std::string>& Notices() {
        static List<std::string> notices;
        return notices;
    }
};
