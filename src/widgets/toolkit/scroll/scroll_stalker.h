#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// A scroll indicator of its own look: a thumb that slides from `from` to `to` as the view scrolls, and a bar that
/// hides while everything fits.
///
///     <ScrollStalker scrollRect="list" thumb="thumb" bar="." from="0 300" to="0 -300" autoHide="true"/>
class ScrollStalker : public ManagedUIComponent {
    COMPONENT(ScrollStalker, ManagedUIComponent);

public:
    const Handle<ScrollView>& GetScrollRect() const { return scrollRect; }
    void SetScrollRect(const Handle<ScrollView>& value) { scrollRect = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool AutoHide() const { return autoHide; }
    void SetAutoHide(bool value) { autoHide = value; }
    const Handle<RectTransform>& Bar() const { return bar; }
    const Handle<RectTransform>& Thumb() const { return thumb; }
    Vector2 From() const { return from; }
    void SetFrom(Vector2 value) { from = value; }
    Vector2 To() const { return to; }
    void SetTo(Vector2 value) { to = value; }

    /// Whether the content is longer than the viewport along the axis.
    bool Scrollable() const;
    float NormalizedPosition() const;
    void SetNormalizedPosition(float value);
    /// Forgets what was shown, so that the next step shows it afresh; at once with `update`.
    void Refresh(bool update);

    void OnEnable() override { Refresh(false); }
    void OnLateFrame() override;

private:
    Handle<ScrollView> scrollRect;
    bool horizontal = false;
    bool autoHide = false;
    Handle<RectTransform> bar;
    Handle<RectTransform> thumb;
    int lastScrollable = -1;
    float lastPosition = std::numeric_limits<float>::lowest();
    Vector2 from;
    Vector2 to;
};

}
