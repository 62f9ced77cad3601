#pragma once

#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Program::StoryScript {

/// The root of a scene that plays a story without the title and the lobby: it opens only what a script needs, then
/// hands over to the story host. For trying a story out while writing it.
class ScriptSequencerView : public View::BaseView {
    COMPONENT(ScriptSequencerView, View::BaseView);

public:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// True once the story host has been asked to play.
    bool HasHandedOver() const { return handedOver; }

private:
    Task StartUp();

    Task startUp;
    bool handedOver = false;
};

}
