#pragma once

#include "engine/ui/canvas.h"
#include "view/base/base_view.h"

namespace Program::View {

/// A view whose creation creates every view below it, inactive ones too, so that overlays that start hidden are there
/// to be called from the first frame.
class ForceAwakeView : public BaseView {
    COMPONENT(ForceAwakeView, BaseView);

public:
    void OnCreate() override;

protected:
    virtual void OnAwake() {}
};

/// A canvas for system-wide overlays, one of each kind.
template <class Self>
class SystemCanvas : public ForceAwakeView {
public:
    static Handle<Self> Instance() { return instance; }
    const Handle<Engine::Canvas>& Canvas() const { return canvas; }

    BASE_COMPONENT_FIELDS(ForceAwakeView, Own(canvas));

    void OnDestroy() override {
        Base::OnDestroy();
        if (instance.Get() == this) instance = nullptr;
    }

protected:
    using Base = ForceAwakeView;

    void OnAwake() override { instance = static_cast<Self*>(this); }

private:
    Handle<Engine::Canvas> canvas;
    [[clang::no_destroy]] static inline Handle<Self> instance;
};

/// The canvas of the system's overlays, above every page.
class ForegroundSystemCanvas final : public SystemCanvas<ForegroundSystemCanvas> {
    COMPONENT(ForegroundSystemCanvas, SystemCanvas<ForegroundSystemCanvas>);
};

/// Above even the foreground: the tutorial's pointer lives here.
class ForemostGroundSystemCanvas final : public SystemCanvas<ForemostGroundSystemCanvas> {
    COMPONENT(ForemostGroundSystemCanvas, SystemCanvas<ForemostGroundSystemCanvas>);
};

}
