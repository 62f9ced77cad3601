#pragma once

#include "view/base/base_view.h"

namespace Engine {
class Canvas;
}

namespace Program::Presents::PopupController {

/// Where every popup lives: ordinary ones under the root itself, foremost ones under a second canvas drawn above it.
class PopupRoot : public View::BaseView {
    COMPONENT(PopupRoot, View::BaseView);

public:
    /// Empty while no root exists.
    static Handle<PopupRoot> Instance() { return instance; }

    Handle<Engine::Canvas> Canvas() const { return canvas; }
    Handle<Engine::Canvas> ForemostCanvas() const { return foremostCanvas; }
    Handle<RectTransform> ForemostCanvasTrans() const;
    /// The parent of a popup's view.
    Handle<Node> ParentFor(bool foremost) const;
    /// A copy of a popup's template, placed under its parent as the template lays it out.
    Handle<Node> Place(const Ref<Template>& source, bool foremost) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    [[clang::no_destroy]] static inline Handle<PopupRoot> instance;

    Handle<Engine::Canvas> canvas;
    Handle<Engine::Canvas> foremostCanvas;
};

}
