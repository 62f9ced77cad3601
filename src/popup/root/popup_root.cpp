/*
 * Keeps the current popup root and puts copies of popup templates under it or under its foremost
 * canvas. The latest root created becomes the instance; without a foremost canvas, foremost popups
 * fall back to the root's own node.
 */
#include "popup/root/popup_root.h"

#include "engine/ui/canvas.h"

namespace Program::Presents::PopupController {

REGISTER_COMPONENT(PopupRoot, Own(canvas), foremostCanvas);

void PopupRoot::OnCreate() {
    Base::OnCreate();
    instance = this;
}

void PopupRoot::OnDestroy() {
    // If a second root has taken over before the first goes, the second stays the instance.
    if (instance == this) instance = nullptr;
    Base::OnDestroy();
}

Handle<RectTransform> PopupRoot::ForemostCanvasTrans() const {
    return foremostCanvas ? foremostCanvas->GetNode()->GetTransform() : nullptr;
}

Handle<Node> PopupRoot::Place(const Ref<Template>& source, bool foremost) const {
    const Handle<Node> copy = source->Instantiate(ParentFor(foremost));
    if (!copy) return nullptr;
    // The template's own layout, whatever the parent made of it.
    RectTransform& placement = copy->Placement();
    const RectTransform& original = source->Root()->Placement();
    placement.SetLocalPosition(Vector3::Zero());
    // Anchors and pivot come before the anchored position, which is measured from them.
    placement.SetAnchors(original.AnchorMin(), original.AnchorMax());
    placement.SetPivot(original.Pivot());
    placement.SetSizeDelta(original.SizeDelta());
    placement.SetAnchoredPosition(original.AnchoredPosition());
    placement.SetLocalScale(original.LocalScale());
    return copy;
}

Handle<Node> PopupRoot::ParentFor(bool foremost) const {
    if (foremost && foremostCanvas) return foremostCanvas->GetNode();
    return GetNode();
}

}
