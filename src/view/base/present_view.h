#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "view/base/base_view.h"

namespace Program::View {

/// The root view of a page. Its canvas and its group are on its own node unless the scene says otherwise; "kit/page"
/// has both.
class PresentView : public BaseView {
    COMPONENT(PresentView, BaseView);

public:
    Handle<Engine::Canvas> BaseCanvas() const { return baseCanvas; }
    const List<Handle<Engine::Canvas>>& Canvases() const { return canvases; }
    Handle<Engine::CanvasGroup> Group() const { return group; }

    float GroupAlpha() const { return group->Alpha(); }
    /// Ignored once the view is discarded.
    void SetGroupAlpha(float value);
    /// The first frame may come before or after the page's OnOpen.
    bool IsStarted() const { return isStarted; }

    /// Points the base canvas at the interface's camera.
    void UpdateCamera();
    void ShowCanvases() { EnableCanvases(true); }
    void HideCanvases() { EnableCanvases(false); }
    /// Makes the page invisible for good.
    void Discard();

    void OnFirstFrame() final;

protected:
    virtual void OnStart() {}

private:
    void EnableCanvases(bool isEnabled);

    Handle<Engine::Canvas> baseCanvas;
    List<Handle<Engine::Canvas>> canvases;
    Handle<Engine::CanvasGroup> group;
    bool isDiscarded = false;
    bool isStarted = false;
};

}
