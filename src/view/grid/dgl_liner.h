#pragma once

#include "view/grid/dynamic_grid_layout.h"
#include "widgets/toolkit/responsive/responsive_ui.h"

namespace Program::View::Common {

/// Draws a separator line under each row of the grid on its node, in a panel behind the grid's cells that is as wide as
/// the reference screen. Lines are pooled and placed again whenever the grid changes its size.
class DGLLiner : public ResponsiveUI {
    COMPONENT(DGLLiner, ResponsiveUI);

public:
    using Grid = DynamicGridUI::Scroller::DynamicGridLayout;

    Handle<RectTransform> Panel() const { return panel; }
    const List<Handle<RectTransform>>& UseList() const { return useList; }
    const List<Handle<RectTransform>>& RecycleList() const { return recycleList; }

    void UpdatePanel();
    void CreatePanel();
    /// The panel's size for the screen, as wide as the reference resolution is at the screen's aspect.
    Vector2 CalculateSize() const;

protected:
    void OnAwake() override;
    void OnResize() override;
    void OnDestroyed() override;

private:
    void SetBalanceAdd(int rows);
    void SetBalanceRemove(int rows);

    Handle<Node> lineObject;
    int poolingCount = 0;
    bool autoInstancing = true;
    float spacing = 0;
    Vector2 refrenceResolution{1080, 1920};
    Handle<RectTransform> panel;
    Handle<RectTransform> container;
    List<Handle<RectTransform>> useList;
    List<Handle<RectTransform>> recycleList;
    Handle<Grid> layout;
};

}
