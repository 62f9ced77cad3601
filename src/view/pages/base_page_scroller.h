#pragma once

#include <optional>

#include "engine/ui/controls/scroll_view.h"
#include "foundation/curves/interpolator.h"
#include "view/base/base_view.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {
class DragSnap;
class RectBox;
}

namespace Program::View::Common {

/// The base of the pages of a page scroller.
class BasePageElement : public BaseView {
    COMPONENT(BasePageElement, BaseView);
};

/// A page scroller's pages and which one is chosen. Only the pages near the chosen one stay active.
class BasePageHolder : public ManagedUIComponent {
    COMPONENT(BasePageHolder, ManagedUIComponent);

public:
    void UpdateAlignment();
    int PageCount() const { return pages.Count(); }
    int SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int value) { selectedIndex = value; }
    Handle<BasePageElement> SelectedPage() const { return (*this)[selectedIndex]; }
    /// Nothing outside the pages.
    Handle<BasePageElement> operator[](int index) const { return pages.GetOrDefault(index); }
    bool IsSelected(int index) const { return index == selectedIndex; }
    /// Activates the pages within the range around `specificIndex`, or around the chosen page, and deactivates the
    /// others; a range below 1 leaves them alone.
    void UpdateVisibleStates(std::optional<int> specificIndex = std::nullopt);

private:
    Handle<RectBox> rectBox;
    List<Handle<BasePageElement>> pages;
    int selectedIndex = 0;
    int updateVisibleRange = 1;
};

/// A row or column of fixed pages in a scroll view that snaps to one page after each drag, with a tween of its own.
class BasePageScroller : public BaseView {
    COMPONENT(BasePageScroller, BaseView);

public:
    enum class ScrollDirection { Horizontal, Vertical };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) {
        interactable = value;
        ResetActiveByInteractable();
    }
    void ResetActiveByInteractable();
    bool IsHorizontal() const { return scrollDirection == ScrollDirection::Horizontal; }
    Handle<ScrollView> ScrollRect() const { return scrollRect; }
    Handle<RectTransform> Content() const { return scrollRect->Content(); }

    int PageCount() const { return holder->PageCount(); }
    Handle<BasePageElement> GetPage(int index) const { return (*holder)[index]; }
    template <class T>
    Handle<T> GetPage(int index) const {
        return GetPage(index).As<T>();
    }
    Handle<BasePageElement> SelectedPage() const { return holder->SelectedPage(); }
    int SelectedIndex() const { return holder->SelectedIndex(); }
    void SetSelectedIndex(int value) { holder->SetSelectedIndex(value); }
    bool IsSelected(int index) const { return holder->IsSelected(index); }
    void UpdateVisibleStates(std::optional<int> index = std::nullopt) { holder->UpdateVisibleStates(index); }
    /// Stops at the first call that gives true.
    template <class T>
    void ForLoopAction(const std::function<bool(int, const Handle<T>&)>& action) const {
        for (int index = 0; index < PageCount(); ++index) {
            if (const Handle<T> page = GetPage<T>(index); page && action(index, page)) return;
        }
    }

    Handle<DragSnap> PageDragSnap() const { return pageDragSnap; }
    int PrevPageIndex() const { return prevPageIndex; }
    int NextPageIndex() const { return nextPageIndex; }
    void SetOnStartDragListener(Delegate<void()> value) { onStartDragListener = std::move(value); }
    void SetOnDraggingListener(Delegate<void()> value) { onDraggingListener = std::move(value); }
    void SetOnEndDragListener(Delegate<void()> value) { onEndDragListener = std::move(value); }
    /// With the page that a drag chose, before it is clamped to the pages, and the drag's direction.
    void SetOnChangePageListener(Delegate<void(int, int)> value) { onChangePageListener = std::move(value); }
    void SetOnBeginToScroll(Delegate<void(int, int)> value) { onBeginToScroll = std::move(value); }
    /// With the page that was chosen when the scroll began.
    void SetOnEndToScroll(Delegate<void(int)> value) { onEndToScroll = std::move(value); }
    void SetUseAnimation(bool value) { useAnimation = value; }
    bool UseAnimation() const { return useAnimation; }
    float TweenTime() const { return tweenTime; }
    void SetTweenTime(float value) { tweenTime = value; }
    float CellOffset() const { return cellOffset; }
    void SetCellOffset(float value) { cellOffset = value; }

    /// Makes the content as long as its pages together.
    void ResetContentSize();
    int GetIndexByCurrentPosition() const;
    void OnStartDrag();
    void OnDragging();
    void OnEndDrag(int dir);
    void ToScroll(int index, int dir, Delegate<void()> callback = {});
    void BeginScroll(int index, int dir);
    void EndScroll();
    void StopScroll();
    TaskHandle JumpToPageIndex(int index, bool animation, float time, float offset, Delegate<void()> doneCallback);
    float GetPositionByPageIndex(int index, float offset) const;
    float GetTweeningPosition(float start, float end, float t) const;

    float ContentPosition() const;
    void SetContentPosition(float value);
    float ContentPositionX() const { return Content()->AnchoredPosition().x; }
    void SetContentPositionX(float value) { Content()->SetAnchoredPosition({value, Content()->AnchoredPosition().y}); }
    float ContentPositionY() const { return Content()->AnchoredPosition().y; }
    void SetContentPositionY(float value) { Content()->SetAnchoredPosition({Content()->AnchoredPosition().x, value}); }
    float ContentSize() const;
    float ScrollSize() const;
    float LinearVelocity() const;
    bool IsScrolling() const { return LinearVelocity() != 0; }

    void OnCreate() override;
    void OnDisable() override {
        StopScroll();
        Base::OnDisable();
    }
    void OnRelease() override;

protected:
    virtual void OnChangedPageOverride(int, int) {}
    virtual void OnAwake();

private:
    Task TweenPosition(bool animation, float time, float startPos, float endPos, Delegate<void()> doneCallback);
    int Axis() const { return IsHorizontal() ? 0 : 1; }

    bool interactable = true;
    ScrollDirection scrollDirection = ScrollDirection::Horizontal;
    Handle<ScrollView> scrollRect;
    Handle<BasePageHolder> holder;
    Handle<DragSnap> pageDragSnap;
    int prevPageIndex = -1;
    int nextPageIndex = -1;
    Delegate<void()> onStartDragListener;
    Delegate<void()> onDraggingListener;
    bool useUpdateVisible = true;
    Delegate<void()> onEndDragListener;
    Delegate<void(int, int)> onChangePageListener;
    Delegate<void(int, int)> onBeginToScroll;
    Delegate<void(int)> onEndToScroll;
    int keepToScrollIndex = 0;
    bool useAnimation = true;
    TaskHandle scrollAnimate;
    Interpolator tweenProperties;
    float tweenTime = 0.2f;
    float cellOffset = 0.042f;
    float tweenTimeLeft = 0;
};

/// Scenes may carry it; nothing reads it.
class ScrollNavigationAnimator : public Component {
    COMPONENT(ScrollNavigationAnimator, Component);
};

}
