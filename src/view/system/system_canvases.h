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

/// The canvas of the system's overlays, above every page.
class ForegroundSystemCanvas : public ForceAwakeView {
    COMPONENT(ForegroundSystemCanvas, ForceAwakeView);

public:
    static Handle<ForegroundSystemCanvas> Instance();
    const Handle<Engine::Canvas>& Canvas() const { return canvas; }

    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    Handle<Engine::Canvas> canvas;
};

/// Above even the foreground: the tutorial's pointer lives here.
class ForemostGroundSystemCanvas : public ForceAwakeView {
    COMPONENT(ForemostGroundSystemCanvas, ForceAwakeView);

public:
    static Handle<ForemostGroundSystemCanvas> Instance();
    const Handle<Engine::Canvas>& Canvas() const { return canvas; }

    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    Handle<Engine::Canvas> canvas;
};

}
