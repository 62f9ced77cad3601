#pragma once

#include "view/base/present_view.h"

namespace Program::View {

/// The place under which a story plays: its safe-area frame and the button that ends the story early.
class StoryRootView : public BaseView {
    COMPONENT(StoryRootView, BaseView);

public:
    enum class Event { Done = 0 };

    /// True hides the skip button: for a story whose end nothing waits on.
    void SetCanNotSkip(bool value);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Handle<Engine::Node> safeArea;
    Handle<Engine::Button> skipButton;
};

/// The story page's root view: the story, and the button that plays it.
class StoryView : public PresentView {
    COMPONENT(StoryView, PresentView);

public:
    enum class Event { onClick_PlayStory = 0 };

    const Handle<StoryRootView>& GetStoryRootView() const { return storyRootView; }
    bool PlayButtonVisible() const;
    void SetPlayButtonVisible(bool value);
    void SetCanNotSkip(bool value) {
        if (storyRootView) storyRootView->SetCanNotSkip(value);
    }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<StoryRootView> storyRootView;
    Handle<Engine::Button> playStoryButton;
};

/// The root view of the page that plays the second tutorial story.
class TutorialStory2View : public PresentView {
    COMPONENT(TutorialStory2View, PresentView);

public:
    const Handle<StoryRootView>& StoryView() const { return storyView; }

private:
    Handle<StoryRootView> storyView;
};

}
