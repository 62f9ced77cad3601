#pragma once

#include "features/lobby/screens/views/menu_view.h"
#include "view/base/present_view.h"
#include "view/pages/base_page_scroller.h"

namespace Extension::Lumo3D::UI {
class RectBox;
}

namespace Program::View::Extensions {
class RectTransformResizeDetector;
}

namespace Program::View::Content::Lobby {

/// The lobby's pager: its five pages are the tabs. It raises ChangePage when a move towards another page begins, and
/// keeps the page in view when its size changes.
class PageScroller : public Common::BasePageScroller {
    COMPONENT(PageScroller, Common::BasePageScroller);

public:
    enum class Event { ChangePage, ChangeBegin, ChangeEnd };

    void OnFirstFrame() override;
    void OnRelease() override;
    /// Gives every page the pager's own width, and jumps back to the page that was in view.
    void OnResize();

protected:
    void OnChangedPageOverride(int index, int direction) override;

private:
    Handle<Extension::Lumo3D::UI::RectBox> contentsAlignBox;
    Handle<Extensions::RectTransformResizeDetector> detector;
};

/// The pager and the bottom menu, which always move together.
class MainPage : public BaseView {
    COMPONENT(MainPage, BaseView);

public:
    void OnCreate() override;

    const Handle<PageScroller>& Pager() const { return pageScroller; }
    const Handle<MenuView>& MenuButtons() const { return menuButtons; }

    /// Moves pager and menu to the tab; `callback` runs when the pager's move has ended.
    void SetPage(int index, bool useAnimation, Delegate<void()> callback = {});
    void SetUseAnimations(bool value);

private:
    Handle<PageScroller> pageScroller;
    Handle<MenuView> menuButtons;
};

/// The lobby's root view.
class LobbyView : public PresentView {
    COMPONENT(LobbyView, PresentView);

public:
    enum class Event { Tutorial_GoldEffect, Tutorial_CellEquip, Tutorial_CellUpgrade };

    const Handle<MainPage>& GetMainPage() const { return mainPage; }
    Handle<PageScroller> Pager() const { return mainPage->Pager(); }
    /// Whether the player may touch the lobby: off while it starts, while it leaves and during its tutorials.
    void SetInteractable(bool value);
    bool IsInteractable() const;

private:
    Handle<MainPage> mainPage;
};

}
