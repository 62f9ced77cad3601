#pragma once

#include <functional>

#include "features/lobby/screens/views/menu_view.h"
#include "view/base/present_view.h"
#include "view/pages/base_page_scroller.h"

namespace Extension::Lumo3D::UI {
class RectBox;
}

namespace Program::View::Extensions {
class RectTransformResizeDetector;
}

namespace Program::View::Tutorial {
class TutorialSequencer;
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

    /// The first lobby tutorials. Each plays its sequence and calls back, when given, at its end.
    using TutorialCallback = Delegate<void()>;
    void PlayTutorial_Equip(TutorialCallback callback);
    /// Raises Tutorial_GoldEffect when its step 3 starts and Tutorial_CellUpgrade when its step 4 starts.
    void PlayTutorial_Upgrade(TutorialCallback callback);
    void NextStepTutorial_Upgrade();
    void PlayTutorial_SelectStage(TutorialCallback callback);
    /// The ranking tab's guide: the start button, the podium, the boards and their tabs.
    void PlayTutorial_RankMode(TutorialCallback callback);
    /// The grade reward table, shown the first time it opens.
    void PlayTutorial_RankGradeReward(TutorialCallback callback);
    /// After the first ranked win: the own row of the board and the season's rewards.
    void PlayTutorial_RankResult(TutorialCallback callback);
    /// The club tab's first visit: what the tab holds, with or without a club.
    void PlayTutorial_Community(TutorialCallback callback);

    /// A step whose target only exists once the player has got there (a grid sticker, a popup's button) points at
    /// what `target` gives when the step starts.
    using TutorialTarget = std::function<Handle<Engine::RectTransform>()>;
    static constexpr int EquipCardStep = 3;
    static constexpr int UpgradeGoldStep = 3, UpgradeButtonStep = 4;

    void OnDestroy() override;

private:
    void PlayTutorial(const Handle<Tutorial::TutorialSequencer>& tutorial, TutorialCallback callback);
    void PointStepAt(const Handle<Tutorial::TutorialSequencer>& tutorial, int step, TutorialTarget target,
                     TutorialTarget window = nullptr);

    Handle<MainPage> mainPage;
    Handle<Tutorial::TutorialSequencer> tutorial_Equip;
    Handle<Tutorial::TutorialSequencer> tutorial_Upgrade;
    Handle<Tutorial::TutorialSequencer> tutorial_SelectStage;
    Handle<Tutorial::TutorialSequencer> tutorial_RankMode;
    Handle<Tutorial::TutorialSequencer> tutorial_RankGradeReward;
    Handle<Tutorial::TutorialSequencer> tutorial_RankResult;
    Handle<Tutorial::TutorialSequencer> tutorial_Community;
};

}
