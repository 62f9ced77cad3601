/*
 * Keeps the outcome, the panels and the running tasks of one result screen together. The panel
 * setters only forward their data, while SetType stores the outcome that the reveals branch on, so
 * both belong before PlayFirst. No reveal leads to the next by itself: the owner chains them from
 * the callbacks and the two touch events.
 */
#pragma once

#include "features/stage/screens/result/panels/achievements_view.h"
#include "features/stage/screens/result/panels/background_view.h"
#include "features/stage/screens/result/panels/detail_view.h"
#include "features/stage/screens/result/panels/menu_view.h"
#include "features/stage/screens/result/panels/objective_view.h"
#include "features/stage/screens/result/panels/reward_view.h"
#include "features/stage/screens/result/panels/title_view.h"

namespace Program::View::Content {

/// The story result screen: it hands each panel its data, raises the menu's two touches as its own, and plays the
/// three reveals: the first (title, score, trophies or the loss's bubbles, menu), the detail, and the rewards.
class StoryResultView : public BaseView {
    COMPONENT(StoryResultView, BaseView);

public:
    using Type = StoryResult::OutcomeType;
    // Relayed from the menu in OnCreate; neither touch starts a reveal here, so a listener has to
    // do it.
    enum class Event { Touch_Next, Touch_Detail };

    void OnCreate() override;
    void OnDestroy() override;

    const Handle<Engine::CanvasGroup>& Group() const { return group; }
    const Handle<UILocale>& MusicView() const { return musicView; }
    Type CurrentType() const { return currentType; }
    bool IsWin() const { return currentType == Type::Win; }

    // Only stores the value: a reveal already past its own check of the outcome does not change
    // course.
    void SetType(Type type) { currentType = type; }
    void SetBackgroundView(const StoryResult::BackgroundView::ViewData& data) { backgroundView->SetView(data); }
    void SetTitleView(const StoryResult::TitleView::ViewData& data) { titleView->SetView(data); }
    void SetObjectiveView(const StoryResult::ObjectiveView::ViewData& data) { objectiveView->SetView(data); }
    void SetAchievementsView(const StoryResult::AchievementsView::ViewData& data) { achievementsView->SetView(data); }
    void SetDetailView(const StoryResult::DetailView::ViewData& data) { detailView->SetView(data); }
    void SetRewardView(const StoryResult::RewardView::ViewData& data) { rewardView->SetView(data); }
    // Passes the type to the menu alone. It does not touch currentType, so call SetType with the
    // same value or the menu and the reveals may disagree.
    void SetMenuView(Type type) { menuView->SetView(type); }

    /// Each restarts its own reveal; the callback of one that is cut short never comes.
    void PlayFirst(Delegate<void()> callback);
    void PlayDetail(Delegate<void()> callback);
    void PlaySecond(Delegate<void()> callback);
    // True while at least one reveal holds its task. The three are independent: PlayDetail during
    // the first reveal restarts only the detail and leaves the first running.
    bool IsPlaying() const { return firstDirect || detailDirect || secondDirect; }

private:
    Task FirstDirect(Delegate<void()> callback);
    Task DetailDirect(Delegate<void()> callback);
    Task SecondDirect(Delegate<void()> callback);

    Handle<Engine::CanvasGroup> group;
    Handle<Engine::ClipPlayer> animScore;
    Handle<StoryResult::TitleView> titleView;
    Handle<StoryResult::ObjectiveView> objectiveView;
    Handle<StoryResult::AchievementsView> achievementsView;
    Handle<StoryResult::DetailView> detailView;
    Handle<StoryResult::RewardView> rewardView;
    Handle<StoryResult::BackgroundView> backgroundView;
    Handle<StoryResult::MenuView> menuView;
    Handle<UILocale> musicView;
    // Without a SetType call the reveals take the winning path.
    Type currentType = Type::Win;
    // One handle for each reveal, emptied by its coroutine on reaching the end.
    TaskHandle firstDirect;
    TaskHandle detailDirect;
    TaskHandle secondDirect;
};

}
