/*
 * Runs a one-time page that plays a story from a template and then opens the stage page.
 * Preloading starts work on the template, opening waits for that work, and the page then loads the
 * story, fades in and plays it through StageStoryHelper. A story that cannot be loaded or opened
 * leads to the stage page too, only without a fade. Closing the page stops the story and,
 * depending on the page that follows, brings the top bar back.
 */
#include "core/pages/contents_present.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/input/input.h"
#include "features/player/model/tutorial_controller.h"
#include "features/story/model/stage_story_helper.h"
#include "features/story/screens/story_root_view.h"
#include "runtime/log.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using Helper::StageStoryHelper;

/// Plays the second tutorial story right after the first play, then leads the player on to the stage page.
class TutorialStory2 : public Core::ContentsPresent<View::TutorialStory2View> {
    // The story's backgrounds are drawn on workers before the page's scene loads, so that its first frame finds them.
    void OnPreloading() override {
        drawingAhead = Engine::Template::LoadAhead(Model::Service::Content::TutorialController::Tutorial2Path);
    }
    // An empty drawingAhead counts as ready, so the page is not held back when there is nothing to
    // wait for.
    bool DoOpen() const override { return !drawingAhead || drawingAhead->IsDone(); }
    bool MayOpenAgain() const override { return false; }

    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        View::Common::TopView::Show(false);
        View::Common::TopView::SetLockLabel(true);
        Engine::Input::SetMultiTouchEnabled(false);
        // Nothing waits on the root's skip: the story's own taps carry it, and its end leads on.
        view->StoryView()->SetCanNotSkip(true);
        PlayStory();
    }

    void PlayStory() {
        const std::string path = Model::Service::Content::TutorialController::Tutorial2Path;
        const Ref<Engine::Template> story = Engine::Resources::Load<Engine::Template>(path);
        // Let go only after Load has run, and before the failure check, so that both outcomes
        // release it.
        drawingAhead = nullptr;
        if (!story) {
            Log::Error("[TutorialStory2 : PlayStory] Do not found tutorial prefab. " + path);
            GotoStageScene(false, nullptr);
            return;
        }
        if (!StageStoryHelper::OpenStory(story, view->StoryView(), {this, &TutorialStory2::OnOpenStory},
                                         {this, &TutorialStory2::OnOpenFailStory})) {
            Log::Error("[TutorialStory2 : PlayStory] Do not open TutorialController");
            GotoStageScene(false, nullptr);
        }
    }

    void OnOpenStory() {
        View::Fade::In(View::Fade::FAST_IN_TIME, {this, [this] {
                                                      StageStoryHelper::Play({this, [this] {
                                                                                  // Stop and Close are passed on to run in the fade's
                                                                                  // callback instead of here, so that the story stays
                                                                                  // up while the fade is still running.
                                                                                  GotoStageScene(true, [] {
                                                                                      StageStoryHelper::Stop();
                                                                                      StageStoryHelper::Close();
                                                                                  });
                                                                              }});
                                                  }});
    }

    void OnOpenFailStory() { GotoStageScene(false, nullptr); }

    // `action` runs only on the fading path, just before the next page is opened. Without a fade
    // it is dropped, and the callers that ask for no fade pass nullptr.
    void GotoStageScene(bool useFade, Action action) {
        if (!useFade) {
            Present::OpenNextPresent(NextPage(), Present::LoadRuleData::FlushGarbage);
            return;
        }
        View::FadeHelper::ShowTipFade(View::Fade::FAST_OUT_TIME, [action] {
            if (action) action();
            Present::OpenNextPresent(NextPage(), Present::LoadRuleData::FlushGarbage);
        });
    }

    static Core::PresentType NextPage() { return Core::PresentType::Find("Stage"); }

    void OnClose(const Core::PresentType& nextPresent) override {
        // The bar hidden in OnOpen returns only for a known page other than InGame: going to Stage
        // shows it and unlocks its label, while InGame or an empty nextPresent leaves both as they
        // are.
        if (nextPresent && nextPresent.Name() != "InGame") {
            View::Common::TopView::Show(true);
            View::Common::TopView::SetLockLabel(false);
        }
        // After a story played to its end, the fade's callback has already made these two calls;
        // on the failure paths they are made here first.
        StageStoryHelper::Stop();
        StageStoryHelper::Close();
        ContentsPresent::OnClose(nextPresent);
    }

    Ref<Waitable> drawingAhead;
};

REGISTER_PRESENT(TutorialStory2);

}
