#pragma once

#include "engine/animation/curve.h"
#include "engine/ui/controls/button.h"
#include "runtime/listeners.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Text;
}

namespace Program::View::Extensions {

class DynamicTextSizer;

/// A button whose face shows one of several layers: a plain text sized to fit, a label, or one of a list of extra
/// layers (a price, a special state).
class DoubleLayeredButton : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(DoubleLayeredButton, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// Shows the label layer alone.
    void Set();
    /// Puts the data into the label and shows it.
    void Set(const UILocale::Data& data);
    /// Shows the text, sized to fit.
    void Set(std::string_view value);
    /// Shows the extra layer at the index alone; an index outside the list hides every layer.
    void Set(int extraIndex);

    void SetTextColor(Color value);
    void SetLabelColor(Color value);
    bool Interactable() const;
    /// Shows the cover when true, as the layers were drawn to sit under it.
    void SetInteractable(bool value);
    void AddListener(Delegate<void()> callback) { listener.Add(std::move(callback)); }
    void RemoveListener(const Delegate<void()>& callback) { listener.Remove(callback); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick() { listener(); }
    void ShowExtra(int index);

    Handle<Engine::Button> button;
    Handle<Node> cover;
    Handle<Node> sizerLayer;
    Handle<DynamicTextSizer> sizer;
    Handle<Engine::Text> text;
    Handle<Node> labelLayer;
    Handle<UILocale> label;
    List<Handle<Node>> extraLayers;
    Listeners<void()> listener;
};

/// A button that steps through its phases on each click, wrapping to the first, and raises Touch with the new one.
class PhaseButton : public BaseView {
    COMPONENT(PhaseButton, BaseView);

public:
    enum class Event { Touch = 0 };

    int Phase() const { return currentPhase; }
    void SetPhase(int phase);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    Handle<Engine::Button> button;
    List<Handle<Node>> phases;
    int currentPhase = 0;
};

/// A button whose face shrinks while it is held and springs back, which ignores a click too soon after the last, and
/// can hand its pointer events on to an owner.
class BubbleButton : public Engine::Button {
    COMPONENT(BubbleButton, Engine::Button);

public:
    using PointerCall = Delegate<void(Engine::PointerEvent&)>;

    void SetParentPointerDown(PointerCall call) { parentPointerDown = std::move(call); }
    void SetParentPointerUp(PointerCall call) { parentPointerUp = std::move(call); }
    void SetParentPointerClick(PointerCall call) { parentPointerClick = std::move(call); }
    bool IsHeld() const { return pressed; }
    bool IsAnimating() const { return static_cast<bool>(animation); }

    void OnPointerDown(Engine::PointerEvent& event) override;
    void OnPointerUp(Engine::PointerEvent& event) override;
    void OnPointerClick(Engine::PointerEvent& event) override;
    void StopAnimation();

    BubbleButton();
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnRelease() override;

private:
    Task PressAnimation();
    void ScaleTo(float scale);

    PointerCall parentPointerDown, parentPointerUp, parentPointerClick;
    bool enableBubble = true;
    bool enableAutoBlock = true;
    float autoBlockLength = 0.35f;
    Handle<RectTransform> transformTarget;
    float downAnimLength = 0.1f;
    Engine::Curve downAnimCurve = Engine::Curve({{0, 1, 0, 0}, {1, 0.9f, 0, 0}});
    float upAnimLength = 0.1f;
    Engine::Curve upAnimCurve = Engine::Curve({{0, 0.9f, 0, 0}, {1, 1, 0, 0}});

    Handle<RectTransform> rectTrans;
    bool pressed = false;
    float lastClickTime = 0;
    TaskHandle animation;
};

}
