#pragma once

#include "view/base/base_view.h"

namespace Engine {
class Button;
class CanvasGroup;
class InputField;
class ScrollView;
class Text;
}

namespace Extension::Lumo3D::UI {
class CheckButton;
}

namespace Program::View::Common {
class DraggableView;
}

namespace Program::View::Extensions {
class DynamicTextSizer;
}

namespace Program::Dev::Console {

/// The window of the developer console: a handle to drag it by, a toggle that folds the body, a command line and the
/// scrolling output. Whoever runs the console fills it.
class DevConsoleView : public View::BaseView {
    COMPONENT(DevConsoleView, View::BaseView);

public:
    Handle<Engine::CanvasGroup> group;
    Handle<Engine::Node> indicator;
    Handle<View::Common::DraggableView> draggable;
    Handle<Extension::Lumo3D::UI::CheckButton> button;
    Handle<Engine::Node> panel;
    Handle<Engine::InputField> inputField;
    Handle<Engine::Button> sendButton;
    Handle<Engine::Text> contentText;
    Handle<View::Extensions::DynamicTextSizer> sizer;
    Handle<Engine::ScrollView> scroll;
};

}
