#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "widgets/toolkit/graphics/ui_cache.h"
#include "foundation/components/indexable_component.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// A button with an on and an off look: visuals that show index 1 when on and 0 when off, clips that play in each
/// state, a label, and, if asked, no taps while it is on.
class AvailableButton : public ManagedUIComponent {
    COMPONENT(AvailableButton, ManagedUIComponent);

public:
    const Handle<Button>& GetButton() const { return button; }
    bool Interactable() const { return button && button->Interactable(); }
    void SetInteractable(bool value) {
        if (button) button->SetInteractable(value);
    }
    bool IfOnThenLock() const { return ifOnThenLock; }
    void SetIfOnThenLock(bool value) { ifOnThenLock = value; }

    int GetOnOffComponentCount() const { return onOffComponents.Count(); }
    int GetOnAnimCacheCount() const { return onAnimCaches.Count(); }
    int GetOffAnimCacheCount() const { return offAnimCaches.Count(); }
    Handle<IndexableComponent> GetOnOffComponent(int index) const { return onOffComponents.GetOrDefault(index); }
    Ref<UICache> GetOnAnimCache(int index) const { return onAnimCaches.GetOrDefault(index); }
    Ref<UICache> GetOffAnimCache(int index) const { return offAnimCaches.GetOrDefault(index); }

    bool On() const { return isOn; }
    void SetOn(bool value);

    /// Empty without a label.
    std::string GetText() const { return text ? text->GetText() : std::string(); }
    void SetText(std::string_view value) {
        if (text) text->SetText(value);
    }
    bool TextVisible() const { return text && text->GetNode()->IsActiveSelf(); }
    void SetTextVisible(bool value) {
        if (text) text->GetNode()->SetActive(value);
    }

private:
    Handle<Button> button;
    bool ifOnThenLock = false;
    List<Handle<IndexableComponent>> onOffComponents;
    List<Ref<UICache>> onAnimCaches;
    List<Ref<UICache>> offAnimCaches;
    bool isOn = false;
    Handle<Text> text;
};

}
