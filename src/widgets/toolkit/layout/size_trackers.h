#pragma once

#include "engine/engine.h"
#include "foundation/namespaces.h"
#include "runtime/listeners.h"

namespace Extension::Lumo3D::UI {

/// What the trackers share: a progress per axis, 0 to 1, whose every write lays the rectangle out again.
class UIProgressTracker : public Component {
    COMPONENT(UIProgressTracker, Component);

public:
    Vector2 Progress() const { return progress; }
    void SetProgress(Vector2 value) {
        progress = value;
        OnProgressChanged();
    }
    void SetProgress(float x, float y) { SetProgress({x, y}); }
    float ProgressX() const { return progress.x; }
    void SetProgressX(float value) { SetProgress({value, progress.y}); }
    float ProgressY() const { return progress.y; }
    void SetProgressY(float value) { SetProgress({progress.x, value}); }

protected:
    virtual void OnProgressChanged() {}

    Vector2 progress;
};

/// Sizes its rectangle to a share of its parent's size, per axis, whatever its anchors: a bar driven by one number.
///
///     <UISizeTracker progress="0.5 0"><axisOption useHorizontal="true"/></UISizeTracker>
class UISizeTracker : public UIProgressTracker {
    COMPONENT(UISizeTracker, UIProgressTracker);

public:
    struct AxisOption {
        bool useHorizontal = false;
        bool useVertical = false;
        bool operator==(const AxisOption&) const = default;
        STRUCT_FIELDS(useHorizontal, useVertical);
    };

    bool UseHorizontal() const { return axisOption.useHorizontal; }
    void SetUseHorizontal(bool value);
    bool UseVertical() const { return axisOption.useVertical; }
    void SetUseVertical(bool value);
    void Dirty() { Calculate(); }
    /// Raised after each recomputation.
    Listeners<void(const Handle<UISizeTracker>&)>& OnSizeChanged() { return sizeChanged; }

    void OnEnable() override { Calculate(); }
    void OnParentChanged() override { Calculate(); }
    void OnClipApplied() override { Calculate(); }
    void OnRectChanged() override;
    void OnRelease() override { sizeChanged.Clear(); }

private:
    void OnProgressChanged() override { Calculate(); }
    void Calculate();

    AxisOption axisOption;
    Listeners<void(const Handle<UISizeTracker>&)> sizeChanged;
    bool isCalculating = false;
};

/// Moves its rectangle's anchor point across its parent's rectangle, widened by margins in the parent's units: with
/// the start flags off, progress 0 is the right (top) edge and 1 the left (bottom) one.
///
///     <UIStretchTracker progress="0.25 0"><margin left="50"/></UIStretchTracker>
class UIStretchTracker : public UIProgressTracker {
    COMPONENT(UIStretchTracker, UIProgressTracker);

public:
    struct AxisOption {
        bool useHorizontal = true;
        bool useVertical = true;
        bool startLeft = false;
        bool startBottom = false;
        bool operator==(const AxisOption&) const = default;
        STRUCT_FIELDS(useHorizontal, useVertical, startLeft, startBottom);
    };
    struct Margin {
        float left = 0;
        float right = 0;
        float bottom = 0;
        float top = 0;
        bool operator==(const Margin&) const = default;
        STRUCT_FIELDS(left, right, bottom, top);
    };

    bool UseHorizontal() const { return axisOption.useHorizontal; }
    void SetUseHorizontal(bool value);
    bool UseVertical() const { return axisOption.useVertical; }
    void SetUseVertical(bool value);
    bool IsStartLeft() const { return axisOption.startLeft; }
    void SetIsStartLeft(bool value);
    bool IsStartBottom() const { return axisOption.startBottom; }
    void SetIsStartBottom(bool value);
    const Margin& GetMargin() const { return margin; }
    void SetMargin(const Margin& value);
    /// In units of the parent's size: left, right, bottom, top.
    const Margin& Area() const { return area; }
    Vector2 Scale() const { return scale; }
    Vector2 Center() const { return center; }
    Vector2 AnchorsRate() const { return anchorsRate; }
    void Dirty();
    Listeners<void(const Handle<UIStretchTracker>&)>& OnAnchorsChanged() { return anchorsChanged; }

    void OnEnable() override { Dirty(); }
    void OnParentChanged() override { Dirty(); }
    void OnClipApplied() override { CalcAnchor(); }
    void OnRectChanged() override;
    void OnRelease() override { anchorsChanged.Clear(); }

private:
    void OnProgressChanged() override { CalcAnchor(); }
    void CalcArea();
    void CalcAnchor();

    AxisOption axisOption;
    Margin area;
    Vector2 scale{1, 1};
    Vector2 center{0.5f, 0.5f};
    Margin margin;
    Vector2 anchorsRate;
    Listeners<void(const Handle<UIStretchTracker>&)> anchorsChanged;
    bool isCalculating = false;
};

}
