#pragma once

#include <optional>

#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Button;
class SizeFitter;
class Text;
}

namespace Extension::Lumo3D {
class IndexableComponent;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class IndexedPosition;
class RectBox;
class UICache;
}

namespace Program::View::Common {

/// A button with a label. Every part may be missing: then a write does nothing and a read gives false or nothing.
class CommonButton : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(CommonButton, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    const Handle<Engine::Button>& GetButton() const { return button; }
    bool Interactable() const;
    void SetInteractable(bool value);
    void BindClickListener(Delegate<void()> call);
    void RemoveClickListener(const Delegate<void()>& call);
    /// Nothing without a label.
    std::optional<std::string> Text() const;
    void SetText(std::string_view value);

protected:
    Handle<Engine::Button> button;
    Handle<Engine::Text> text;
};

/// An icon beside a text, laid out by a box. Callers call UpdateAlignment after changing either.
class IconLabel : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(IconLabel, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// The icon's index, which the icon's light follows.
    int Icon() const;
    void SetIcon(int value);
    bool IconVisible() const;
    void SetIconVisible(bool value);
    /// Empty without a text.
    std::string Text() const;
    void SetText(std::string_view value);
    bool TextVisible() const;
    void SetTextVisible(bool value);
    void UpdateAlignment();

private:
    void FitText();

    Handle<::Extension::Lumo3D::UI::RectBox> rectBox;
    Handle<::Extension::Lumo3D::UI::IndexedImage> icon;
    Handle<::Extension::Lumo3D::UI::IndexedPosition> iconLight;
    Handle<Engine::Text> text;
    Handle<::Extension::Lumo3D::UI::ManagedUIComponent> textStatus;
    Handle<Engine::SizeFitter> textFitter;
};

class IconLabelButton : public CommonButton {
    COMPONENT(IconLabelButton, CommonButton);

public:
    const Handle<IconLabel>& GetIconLabel() const { return iconLabel; }

private:
    Handle<IconLabel> iconLabel;
};

/// A forward button with an effect that restarts each time it is switched on.
class NextButton : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(NextButton, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    const Handle<Engine::Button>& GetButton() const { return button; }
    std::string Text() const;
    void SetText(std::string_view value);
    bool Fx() const;
    void SetFx(bool value);

private:
    Handle<Engine::Button> button;
    Handle<Engine::Text> text;
    Ref<::Extension::Lumo3D::UI::UICache> fx;
};

/// A category of a row of which one is chosen. A locked one cannot be chosen, and the chosen one cannot be pressed.
class PlayCategoryButton : public CommonButton {
    COMPONENT(PlayCategoryButton, CommonButton);

public:
    enum class State { Locked = 0, Unlocked = 1 };
    enum class Activate { Off = 0, On = 1 };

    void SetState(State value);
    State GetState() const { return state; }
    /// Ignored while locked.
    void SetActivate(Activate value);
    Activate GetActivate() const { return activate; }

private:
    State state = State::Locked;
    List<Handle<::Extension::Lumo3D::IndexableComponent>> indexableStates;
    Activate activate = Activate::Off;
    List<Handle<::Extension::Lumo3D::IndexableComponent>> indexableActivates;
};

/// The row of categories: a click chooses one and tells the listener its index.
class PlayCategoryHolder : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(PlayCategoryHolder, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    const Delegate<void(int)>& OnClickCategoryListener() const { return onClickCategoryListener; }
    void SetOnClickCategoryListener(Delegate<void(int)> value) { onClickCategoryListener = std::move(value); }
    const List<Handle<PlayCategoryButton>>& Categories() const { return categories; }
    int CategoryCount() const { return categories.Count(); }
    int SelectedCategory() const { return selectedCategory; }
    /// Switches the chosen one on and the others off; locked ones ignore it.
    void SetSelectedCategory(int value);
    /// Nothing outside the row.
    Handle<PlayCategoryButton> operator[](int index) const { return categories.GetOrDefault(index); }
    void SetAllState(PlayCategoryButton::State state);

    void OnCreate() override;
    void OnRelease() override;

private:
    Delegate<void(int)> onClickCategoryListener;
    List<Handle<PlayCategoryButton>> categories;
    int selectedCategory = 0;
};

}
