#pragma once

#include "content/domain/type/stage_types.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class Outline;
class Shadow;
}

namespace Program::View::Content::Common {

/// One difficulty button, with a selected look and a lock look. It starts locked until its group unlocks it.
class DifficultButtonView : public BaseView {
    COMPONENT(DifficultButtonView, BaseView);

public:
    enum class Event { Touch };

    void SetInteractable(bool value) { interactable = value; }
    bool Setable() const { return setable; }

    void SetView(bool isOn);
    void SetLock(bool isLock);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    Handle<Engine::Button> button;
    Handle<Engine::Outline> outline;
    Handle<Engine::Shadow> shadow;
    Handle<Engine::Node> lockObject;
    Handle<Engine::Node> on;
    Handle<Engine::Node> off;
    bool interactable = true;
    bool setable = false;
};

/// A row of difficulty buttons, easy first. A touch on an unlocked button selects it; every touch is reported with the
/// button's index, so a locked one can explain itself.
class DifficultButtonGroupView : public BaseView {
    COMPONENT(DifficultButtonGroupView, BaseView);

public:
    using DifficultType = Model::Domain::Type::DifficultType;
    enum class Event { Touch };

    /// Ignored outside the buttons.
    void SelectButton(DifficultType difficult);
    /// Unlocks the buttons up to the highest accessible difficulty and locks those above it.
    void SetLocks(int accessibleDifficult);
    void SetLock(int index, bool isLock);
    const List<Handle<DifficultButtonView>>& Buttons() const { return buttons; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    List<Handle<DifficultButtonView>> buttons;
};

}
