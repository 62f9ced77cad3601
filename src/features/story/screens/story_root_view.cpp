/*
 * Connects the story views to the page that owns them. A press of the skip button becomes the
 * `Done` event and a press of the play button becomes `onClick_PlayStory`, so the views decide
 * nothing themselves. The safe-area frame is switched on and off together with the story's root.
 */
#include "features/story/screens/story_root_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"

namespace Program::View {

using Model::Service::Content::BuiltInAudio;

void StoryRootView::OnCreate() {
    Base::OnCreate();
    if (!skipButton) return;
    skipButton->OnClick().Add({Handle<StoryRootView>(this), [this] {
                                   // The listeners of `Done` run before the button's sound is
                                   // played.
                                   DoEvent(Event::Done);
                                   BuiltInAudio::Play(BuiltInAudio::ReturnButton);
                               }});
}

void StoryRootView::OnEnable() {
    Base::OnEnable();
    if (safeArea) safeArea->SetActive(true);
}

void StoryRootView::OnDisable() {
    if (safeArea) safeArea->SetActive(false);
    Base::OnDisable();
}

void StoryRootView::OnDestroy() {
    safeArea = {};
    skipButton = {};
    Base::OnDestroy();
}

void StoryRootView::SetCanNotSkip(bool value) {
    if (skipButton) skipButton->GetNode()->SetActive(!value);
}

void StoryView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(playStoryButton, Event::onClick_PlayStory);
}

void StoryView::OnDestroy() {
    storyRootView = {};
    playStoryButton = {};
    Base::OnDestroy();
}

bool StoryView::PlayButtonVisible() const { return playStoryButton && playStoryButton->GetNode()->IsActiveSelf(); }

void StoryView::SetPlayButtonVisible(bool value) {
    if (playStoryButton) playStoryButton->GetNode()->SetActive(value);
}

// A field marked Optional may be left unset in a layout, which is why the code above tests it
// before use.
REGISTER_COMPONENT(StoryRootView, Optional(safeArea), Optional(skipButton));
REGISTER_COMPONENT(StoryView, storyRootView, Optional(playStoryButton));
REGISTER_COMPONENT(TutorialStory2View, storyView);

}
