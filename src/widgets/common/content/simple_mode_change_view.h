#pragma once

#include "view/base/base_view.h"

namespace Program::View::Content::Common {

/// Shows exactly one of its objects by index: a mode's symbol, a variant of a description.
class SimpleModeChangeView : public BaseView {
    COMPONENT(SimpleModeChangeView, BaseView);

public:
    int Modes() const { return modes.Count(); }
    /// An index outside the list hides them all.
    void SetView(int index);

    void OnDestroy() override;

private:
    List<Handle<Engine::Node>> modes;
};

}
