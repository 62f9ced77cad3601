#include "popup/root/popup_root.h"

#include "engine/ui/canvas.h"

namespace Program::Presents::PopupController {

REGISTER_COMPONENT(PopupRoot, Own(canvas), foremostCanvas);

void PopupRoot::OnCreate() {
    Base::OnCreate();
    instance = this;
}

void PopupRoot::OnDestroy() {
    if (instance == this) instance = nullptr;
    Base::OnDestroy();
}

Handle<RectTransform> PopupRoot::ForemostCanvasTrans() const {
    return foremostCanvas ? foremostCanvas->GetNode()->GetTransform() : nullptr;
}

Handle<Node> PopupRoot::ParentFor(bool foremost) const {
    if (foremost && foremostCanvas) return foremostCanvas->GetNode();
    return GetNode();
}

}
