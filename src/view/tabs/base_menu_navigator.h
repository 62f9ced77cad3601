#pragma once

#include "foundation/curves/interpolator.h"
#include "view/base/base_view.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Button;
}

namespace Extension::Lumo3D::UI {
class RectBox;
}

namespace Program::View::Common {

/// One tab of a tab bar, with its button.
class BaseContentsElement : public ManagedUIComponent {
    COMPONENT(BaseContentsElement, ManagedUIComponent);

public:
    Handle<Button> GetButton() const { return button; }
    Handle<RectTransform> RTransform() const { return CachedRectTransform(); }

private:
    Handle<Button> button;
};

/// A tab bar's tabs and which one is chosen.
class BaseMenuHolder : public ManagedUIComponent {
    COMPONENT(BaseMenuHolder, ManagedUIComponent);

public:
    void UpdateAlignment();
    void SetAutoAlignment(bool value);
    int MenuCount() const { return menuElements.Count(); }
    int SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int value) { selectedIndex = value; }
    Handle<BaseContentsElement> SelectedMenu() const { return (*this)[selectedIndex]; }
    /// Nothing outside the tabs.
    Handle<BaseContentsElement> operator[](int index) const { return menuElements.GetOrDefault(index); }
    /// The first `count` tabs from `startIndex`; nothing for a negative start.
    List<Handle<BaseContentsElement>> GetMenuRange(int startIndex, int count) const;
    bool IsSelected(int index) const { return index == selectedIndex; }

private:
    Handle<RectBox> rectBox;
    List<Handle<BaseContentsElement>> menuElements;
    int selectedIndex = 0;
};

/// A tab bar whose chosen tab is longer than the others. A change of tab grows the new tab as the old one shrinks, so
/// the bar keeps its length; a click only reports, and the listener decides whether to change.
class BaseMenuNavigator : public BaseView {
    COMPONENT(BaseMenuNavigator, BaseView);

public:
    enum class Direction { Horizontal, Vertical };

    bool IsHorizontal() const { return direction == Direction::Horizontal; }
    int MenuCount() const { return holder->MenuCount(); }
    Handle<BaseContentsElement> GetMenu(int index) const { return (*holder)[index]; }
    template <class T>
    Handle<T> GetMenu(int index) const {
        return GetMenu(index).As<T>();
    }
    template <class T>
    void ForLoopAction(const std::function<void(int, const Handle<T>&)>& action) const {
        for (int index = 0; index < MenuCount(); ++index) {
            if (const Handle<T> menu = GetMenu<T>(index)) action(index, menu);
        }
    }
    Handle<BaseContentsElement> SelectedMenu() const { return holder->SelectedMenu(); }
    int SelectedIndex() const { return holder->SelectedIndex(); }
    void SetSelectedIndex(int value) { holder->SetSelectedIndex(value); }
    bool IsSelected(int index) const { return holder->IsSelected(index); }
    void UpdateAlignment();

    void SetUseAnimation(bool value) { useAnimation = value; }
    bool UseAnimation() const { return useAnimation; }
    float TweenTime() const { return tweenTime; }
    void SetTweenTime(float value) { tweenTime = value; }
    float BaseSize() const { return baseSize; }
    void SetBaseSize(float value) { baseSize = value; }
    float MaxSizeRatio() const { return maxSizeRatio; }
    void SetMaxSizeRatio(float value) { maxSizeRatio = value; }
    float MaxSize() const { return baseSize * maxSizeRatio; }
    bool IsTweening() const { return isTweening; }
    float TweenProgress() const { return tweenProgress; }

    float GetTweeningValue(float start, float end, float t) const;
    void SetSize(RectTransform& target, float value) const;
    float GetSize(const RectTransform& target) const;
    /// A move to a lower index (dir below 1) grows `fromRect`; otherwise `toRect` grows.
    void SetRectsOffset(RectTransform& fromRect, RectTransform& toRect, int dir, float increasingValue,
                        float decreasingValue) const;
    /// Takes the unchosen length from the tabs as they stand.
    void ResetBaseSize();

    /// With the tab clicked and the direction of the move, -1, 0 or 1.
    void SetOnClickMenuListener(Delegate<void(int, int)> value) { onClickMenuListener = std::move(value); }
    void OnClickMenu(int nextIndex);
    void ToTween(int index, int dir);
    void StopTween();
    TaskHandle JumpToMenuIndex(int index, int dir, bool animation, float time, Delegate<void()> doneCallback);

    void OnCreate() override;
    void OnRelease() override;

protected:
    virtual void OnChangedMenuOverride(int, int) {}
    virtual void BeginTween(int index, int dir);
    virtual void EndTween() { isTweening = false; }
    virtual void GoBackTween() {}
    virtual void OnAwake();

private:
    Task TweenSize(int dir, bool animation, float time, Handle<RectTransform> fromRect, Handle<RectTransform> toRect,
                   Delegate<void()> doneCallback);
    void ApplySizes(RectTransform& fromRect, RectTransform& toRect, int dir, float progress);
    int Axis() const { return IsHorizontal() ? 0 : 1; }

    Direction direction = Direction::Horizontal;
    Handle<BaseMenuHolder> holder;
    bool useAnimation = true;
    TaskHandle scrollAnimate;
    Interpolator tweenProperties;
    float tweenTime = 0.2f;
    float baseSize = 106;
    float maxSizeRatio = 2;
    bool isTweening = false;
    float tweenTimeLeft = 0;
    float tweenProgress = 0;
    Delegate<void(int, int)> onClickMenuListener;
};

}
