/*
 * Drives the title screen by switching its parts on and off, filling the loading bar and running
 * the animated loading label. OnCreate sets the starting state and turns button clicks into events
 * for an outside listener. Init then resets the screen for a version and leaves the figure's
 * animation stopped at its start until AnimationPlay. Showing the loading panel picks a caption
 * and starts a label task, which watches the shared visibility flag and ends itself some time
 * after the panel is hidden. Close removes that task early.
 */
#include "features/title_lobby/screens/title_view.h"

#include "core/app/versions.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/story/screens/story_root_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Program::View {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Versions;
using Release = Model::Service::ReleaseTargetType;

REGISTER_COMPONENT(TitleView, nuvoAnimation, Optional(nuvoView), grade, clearAuthButton, loadingProgressRtf,
                   loadingAnimator, loadingLabel, loadingCaptions, resourceDownloadButton, stateText, startButton,
                   Optional(startAnim), versionText, storyView);

namespace {

// A missing part is skipped, so callers need no check of their own.
void SetPartShown(const auto& part, bool value) {
    if (part) part->GetNode()->SetActive(value);
}

// A missing part counts as hidden. Only the node's own active flag is read.
bool IsPartShown(const auto& part) { return part && part->GetNode()->IsActiveSelf(); }

}

void TitleView::OnCreate() {
    Base::OnCreate();
    loadingProgressCaptionIndex = 0;
    // Every release target other than Production counts as a test build, which alone shows the
    // state text and the clear button.
    const bool isTestBuild = Versions::ReleaseTarget() != Release::Production;
    SetPartShown(stateText, isTestBuild);
    SetPartShown(clearAuthButton, isTestBuild);
    if (isTestBuild) RaiseOnClick(clearAuthButton, Event::onClick_ClearAuth);
    if (grade) grade->SetActive(Versions::Channel() == 3);
    SetPartShown(startButton, false);
    RaiseOnClick(startButton, Event::onClick_Start);
    SetPartShown(resourceDownloadButton, false);
    RaiseOnClick(resourceDownloadButton, Event::onClick_ResourceDownload);
    if (nuvoView) {
        nuvoView->SetDefaultBody(true);
        // A look that wears nothing dresses her in the packaged first outfit, hair and all, until her own comes.
        nuvoView->ChangeClothes({.startSetActiveFalse = false});
    }
}

void TitleView::OnDestroy() {
    // Stops the label task before the base teardown, since the task reads and writes members of
    // this view.
    Close();
    Base::OnDestroy();
}

// Leaves the download button and the loading panel as they are; only the progress value and bar
// return to zero.
void TitleView::Init(const std::string& version) {
    SetVersion(version);
    SetStoryViewVisible(false);
    SetStartButtonVisible(false);
    SetLoadingProgress(0);
    if (nuvoAnimation) {
        nuvoAnimation->Stop();
        nuvoAnimation->Rewind();
    }
}

void TitleView::AnimationPlay() {
    if (startAnim) startAnim->Play();
    if (nuvoAnimation) {
        nuvoAnimation->Rewind();
        nuvoAnimation->Play();
    }
}

void TitleView::SetVersion(const std::string& text) {
    if (versionText) versionText->SetText(text);
}

void TitleView::SetStateText(const std::string& text) {
    if (stateText) stateText->SetText(text);
}

bool TitleView::StoryViewVisible() const { return IsPartShown(storyView); }

void TitleView::SetStoryViewVisible(bool value) { SetPartShown(storyView, value); }

bool TitleView::StartButtonVisible() const { return IsPartShown(startButton); }

void TitleView::SetStartButtonVisible(bool value) { SetPartShown(startButton, value); }

bool TitleView::ResourceDownloadBtnVisible() const { return IsPartShown(resourceDownloadButton); }

void TitleView::SetResourceDownloadBtnVisible(bool value) { SetPartShown(resourceDownloadButton, value); }

void TitleView::SetLoadingProgress(float value) {
    // The clamped value is kept even when there is no bar, so LoadingProgress still answers
    // correctly.
    loadingProgress = std::clamp(value, 0.0f, 1.0f);
    if (!loadingProgressRtf) return;
    Engine::RectTransform& bar = loadingProgressRtf->Placement();
    // Only the width changes: a progress of 0.25 gives 0.25 * 492 = 123, and the height is carried
    // over.
    bar.SetSize({loadingProgress * LoadingBarWidth, bar.Size().y});
}

void TitleView::SetLoadingProgressVisible(bool value) {
    // Repeating the current value must do nothing, or each call would move on to another caption
    // and restart the label.
    if (value == loadingProgressVisible) return;
    // Set before the task is added, because the task tests this flag at its first step and would
    // end at once if it were still false.
    loadingProgressVisible = value;
    if (!value) {
        // The panel goes at once: nothing behind it waits for its fade.
        if (loadingAnimator) {
            loadingAnimator->SetTrigger("hide");
            loadingAnimator->GetNode()->SetActive(false);
        }
        return;
    }
    AdvanceCaption();
    if (loadingAnimator) {
        loadingAnimator->GetNode()->SetActive(true);
        loadingAnimator->SetTrigger("show");
    }
    // After a quick hide and show the earlier task may still be finishing its cycle; without
    // removal two tasks would write the same label.
    CoroutineTaskManager::RemoveTask(animProgress);
    animProgress = CoroutineTaskManager::AddTask(CaptionTask());
}

void TitleView::AdvanceCaption() {
    // With no children the index limit below would become -1, so an empty list leaves early.
    if (!loadingCaptions || loadingCaptions->ChildCount() == 0) return;
    const List<Handle<Engine::Node>> captions = loadingCaptions->Children();
    for (const Handle<Engine::Node>& caption : captions) caption->SetActive(false);
    // With three captions, successive showings pick 0, 1, 2, 2. Hiding the panel does not restart
    // the sequence.
    captions[loadingProgressCaptionIndex]->SetActive(true);
    loadingProgressCaptionIndex = std::min(loadingProgressCaptionIndex + 1, captions.Count() - 1);
}

Task TitleView::CaptionTask() {
    static constexpr const char* Captions[] = {"LOADING", "LOADING\u00B7", "LOADING\u00B7\u00B7",
                                               "LOADING\u00B7\u00B7\u00B7"};
    for (int step = 0;; ++step) {
        // The flag is tested only at the start of a four-step cycle, about every 2.4 seconds. If
        // the panel is hidden during step 5, steps 6 and 7 still run and the task ends at step 8.
        // It clears its own handle first, so none is left to a finished task.
        if (step % 4 == 0 && !loadingProgressVisible) {
            animProgress = nullptr;
            co_return;
        }
        if (loadingLabel) loadingLabel->SetText(Captions[step % 4]);
        co_await Seconds(0.6f);
    }
}

void TitleView::Close() {
    CoroutineTaskManager::RemoveTask(animProgress);
    animProgress = nullptr;
}

}
