#pragma once

#include "view/lists/base_list_view.h"

namespace Extension::Lumo3D::UI {
class DragSnap;
}

namespace Program::View::Common {

/// A list view whose cells are full pages: a drag snaps to the next page, the previous one or back, and a page change
/// is reported at its beginning and its end, both with the page arrived at.
class BasePageListView : public BaseListView {
    COMPONENT(BasePageListView, BaseListView);

public:
    Handle<DragSnap> PageDragSnap() const { return pageDragSnap; }
    int PrevPageIndex() const { return prevPageIndex; }
    int NextPageIndex() const { return nextPageIndex; }
    int SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int value) { selectedIndex = value; }
    bool IsScrolling() const { return isScrolling; }
    const Delegate<void(int)>& OnBeginToScroll() const { return onBeginToScroll; }
    void SetOnBeginToScroll(Delegate<void(int)> value) { onBeginToScroll = std::move(value); }
    const Delegate<void(int)>& OnEndToScroll() const { return onEndToScroll; }
    void SetOnEndToScroll(Delegate<void(int)> value) { onEndToScroll = std::move(value); }

    void OnStartDrag();
    void OnEndDrag(int dir);
    void OnClickPrev();
    void OnClickNext();
    /// Clamps the page to the list.
    void ToScroll(int index, bool animate);
    void DoJumpScroll(int index, bool animate, Delegate<void(int)> beginScroll, Delegate<void()> endScroll);
    void BeginScroll(int index);
    void EndScroll();
    void StopScroll();

    void OnCreate() override;
    void OnResetViewDataOverride() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnRelease() override;

protected:
    virtual void OnChangedPageOverride(int) {}

private:
    /// The page nearest to the scroll position.
    int CurrentPage() const;
    /// Puts the selected page in place at once; rows that went down in number leave the last page there is selected.
    void JumpToSelectedPage();

    Handle<DragSnap> pageDragSnap;
    int prevPageIndex = -1;
    int nextPageIndex = -1;
    int selectedIndex = 0;
    float baseThresholdDistance = 100;
    Delegate<void(int)> onBeginToScroll;
    Delegate<void(int)> onEndToScroll;
    int keepToScrollIndex = 0;
    bool isScrolling = false;
    TaskHandle scrollAnimate;
};

}
