#pragma once

#include "engine/math/color.h"
#include "runtime/listeners.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class ClipPlayer;
class Outline;
}

namespace Program::View::Content::Lobby {

/// One button of the lobby's bottom menu. Its icon grows and its caption's outline takes the selected colour as the
/// selection fills it; one that is not interactable shows the selected look for good.
class MenuItemView : public BaseView {
    COMPONENT(MenuItemView, BaseView);

public:
    void OnCreate() override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) {
        interactable = value;
        ResetByInteractable();
    }
    const Handle<Engine::ClipPlayer>& Anim() const { return anim; }
    const Handle<Engine::Button>& ActionButton() const { return actionButton; }
    bool IsHighLightShown() const;

    /// 0 unselected, 1 selected.
    void SetFillAmount(float amount);
    void SetActiveHighLight(bool set);
    void ResetByInteractable();
    float IconScale() const;

private:
    bool interactable = true;
    Handle<Engine::ClipPlayer> anim;
    Handle<Engine::ClipPlayer> animIcon;
    Handle<RectTransform> iconRectTrans;
    Handle<Engine::Node> highLight;
    Handle<Engine::Outline> captionLine;
    Handle<Engine::Button> actionButton;
    Engine::Color selectedColor = Engine::Color::White();
    Engine::Color deselectedColor = Engine::Color::White();
    float minScale = 0.83f;
    float maxScale = 1;
};

/// The lobby's bottom menu: a button a tab, with a marker under the selected one that slides to the next.
class MenuView : public BaseView {
    COMPONENT(MenuView, BaseView);

public:
    enum class Event { OnClickMenu };
    using SelectListener = Delegate<void(int index, int direction)>;

    void OnCreate() override;
    void OnDestroy() override;

    int SelectedIndex() const { return selectedIndex; }
    int Count() const { return elements.Count(); }
    Handle<MenuItemView> Element(int index) const { return elements.GetOrDefault(index); }
    bool UseTween() const { return useTween; }
    void SetUseTween(bool value) { useTween = value; }
    bool IsTweening() const { return static_cast<bool>(tweenCoroutine); }

    /// An index outside the buttons, or the selected one, changes nothing.
    void SelectMenu(int index, bool withTween);
    void SelectMenu(int index, int /*direction*/) { SelectMenu(index, true); }
    void AddOnSelectMenuListener(SelectListener listener) { onSelectMenuListener.Add(std::move(listener)); }
    void RemoveOnSelectMenuListener(const SelectListener& listener) { onSelectMenuListener.Remove(listener); }
    void SetHighLight(int index, bool set);
    void FunctionShow(const List<Any>&);
    void FunctionHide(const List<Any>&);

private:
    void OnClickButton(int index);
    void StartTween(int from, int to);
    void StopTween();
    void PlaceNavigator(int index);
    Task Tween(int from, int to);

    Handle<Engine::Animator> anim;
    List<Handle<MenuItemView>> elements;
    Handle<RectTransform> navigator;
    Handle<Engine::ClipPlayer> highlightAnim;
    float tweenTime = 0.2f;
    bool useTween = true;
    int selectedIndex = -1;
    Listeners<void(int, int)> onSelectMenuListener;
    TaskHandle tweenCoroutine;
    int tweenFrom = -1;
    int tweenTo = -1;
};

}
