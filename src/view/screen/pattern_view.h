#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "view/base/base_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View {

/// A small display that restarts its animation through the trigger "Init".
class PatternView : public BaseView {
    COMPONENT(PatternView, BaseView);

public:
    const Handle<Engine::Animator>& Anim() const { return anim; }
    /// Only while the view is shown.
    void Init();

private:
    Handle<Engine::Animator> anim;
};

/// A piece of clothing: its picture and its name.
class PatternClothView : public PatternView {
    COMPONENT(PatternClothView, PatternView);

public:
    void SetView(const Ref<Engine::Sprite>& sprite, std::string_view name);

private:
    Handle<Engine::Image> image;
    Handle<Engine::Text> nameText;
};

/// An amount of a currency: its icon, picked by index, and the amount.
class PatternMoneyView : public PatternView {
    COMPONENT(PatternMoneyView, PatternView);

public:
    void SetView(int index, std::string_view quantity);

private:
    Handle<Extension::Lumo3D::UI::IndexedImage> image;
    Handle<Engine::Text> text;
};

}
