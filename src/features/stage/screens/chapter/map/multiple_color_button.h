#pragma once

#include "engine/ui/controls/button.h"

namespace Program::View::Content::StageMap {

/// A button whose colour tint is followed by other graphics, such as a label and an icon on its image.
class MultipleColorButton : public Engine::Button {
    COMPONENT(MultipleColorButton, Engine::Button);

public:
    const List<Handle<Engine::Graphic>>& FollowersRef() const { return followersReference; }
    /// Takes the button's own image as the graphic it tints.
    void Collect();
    void OnCreate() override;

protected:
    void ShowState(State state, bool instant) override;

private:
    void ColorTween(State state, Engine::Color color, float duration);

    List<Handle<Engine::Graphic>> followersReference;
};

}
