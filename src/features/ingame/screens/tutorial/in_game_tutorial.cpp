#include "features/ingame/screens/tutorial/in_game_tutorial.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "features/ingame/screens/effects/game_bg.h"
#include "features/ingame/screens/in_game_view.h"
#include "features/ingame/screens/popups/game_pop_pause.h"
#include "features/ingame/screens/top/game_top_info.h"
#include "features/player/model/tutorial_controller.h"
#include "features/story/screens/tutorial/tutorial_event_root.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"

namespace Program::View {

using Model::Service::Content::TutorialController;
using Tutorial::TutorialSequencer;
using InGameUI::HpType;

namespace {

/// The step of the first lesson that talks of fever, and that of the skills lesson in which a cell fills the heart.
constexpr int FeverStep = 3;
constexpr int RefillStep = 4;
/// How full the heart is while the skills lesson speaks of it.
constexpr double LessonHp = 0.8;

}

std::string InGameTutorial::TemplatePath(TutorialCode code) {
    switch (code) {
        case TutorialCode::IN_GAME_1: return "prefab/Ingame/Tutorial/Tut_Normal";
        case TutorialCode::IN_GAME_2: return "prefab/Ingame/Tutorial/Tut_Skill";
        case TutorialCode::IN_GAME_3: return "prefab/Ingame/Tutorial/Tut_Long";
        case TutorialCode::IN_GAME_4: return "prefab/Ingame/Tutorial/Tut_GSurprise";
        default: return {};
    }
}

bool InGameTutorial::Open(TutorialCode lesson, const Handle<InGameView>& screen, Ref<Program::InGame::DataManager> play,
                          Action onDone) {
    Close();
    const std::string path = TemplatePath(lesson);
    if (path.empty() || !screen || !screen->FrontPop()) return false;
    const Ref<Engine::Template> lessonTemplate = Engine::Resources::Load<Engine::Template>(path);
    if (!lessonTemplate) return false;
    const Handle<Engine::Node> made = lessonTemplate->Instantiate(screen->FrontPop());
    const Handle<TutorialSequencer> found = made ? made->GetComponent<TutorialSequencer>() : nullptr;
    if (!found) {
        if (made) made->Destroy();
        return false;
    }
    code = lesson;
    view = screen;
    data = std::move(play);
    done = std::move(onDone);
    sequencer = found;
    if (const Handle<Engine::Canvas> canvas = screen->FrontPop()->GetComponent<Engine::Canvas>()) {
        sequencer->SetParentCanvas(canvas);
    }

    const Handle<InGameUI::GameTopInfo>& top = view->TopInfo();
    const Handle<Content::InGame::GameBg>& background = view->Background();
    if (code == TutorialCode::IN_GAME_1) {
        // The first play is played to its end.
        if (view->PopPause()) view->PopPause()->SetActiveExitButtons(false);
        if (background) background->ViewBg(0, false);
        sequencer->AddStateEvent(FeverStep, {Ref(this), [this] { OnStep(FeverStep); }});
    } else if (code == TutorialCode::IN_GAME_2) {
        // The skills lesson speaks over the fever ground.
        if (background) background->ViewBg(1, false);
        if (data) data->Dynamic()->hp = data->Dynamic()->avHpMax.Value() * LessonHp;
        if (top) {
            top->ChangeHpRatio(static_cast<float>(LessonHp));
            top->ChangeHpMode(HpType::Per80);
            top->PlayHpChangeFx(false);
        }
        sequencer->AddStateEvent(RefillStep, {Ref(this), [this] { OnStep(RefillStep); }});
    }
    made->SetActive(true);
    // The steps' places follow the play area's height.
    view->OnResolutionUpdate();
    sequencer->Open();
    sequencer->Play({Ref(this), &InGameTutorial::OnDone});
    return true;
}

void InGameTutorial::OnStep(int step) {
    const Handle<Content::InGame::GameBg> background = view ? view->Background() : nullptr;
    if (code == TutorialCode::IN_GAME_1 && step == FeverStep) {
        // The fever ground swaps in while the guide speaks of it.
        if (background) background->ViewBg(1, true);
        return;
    }
    if (code == TutorialCode::IN_GAME_2 && step == RefillStep) {
        if (background) background->PutCellSceneIntoQueue(0);
        if (data) data->Dynamic()->hp = data->Dynamic()->avHpMax.Value();
        if (view && view->TopInfo()) {
            view->TopInfo()->ChangeHpRatio(1);
            view->TopInfo()->ChangeHpMode(HpType::Full);
            view->TopInfo()->PlayHpChangeFx(true);
        }
    }
}

void InGameTutorial::SetPlayAreaHeight(float height) {
    if (!sequencer) return;
    for (const Handle<Tutorial::TutorialResize>& place :
         sequencer->GetNode()->GetComponentsInChildren<Tutorial::TutorialResize>(true)) {
        place->SetHeight(height);
    }
}

bool InGameTutorial::IsRunning() const { return static_cast<bool>(sequencer); }

void InGameTutorial::OnDone() {
    TutorialController::SetCleared(code);
    const Action finished = done;
    Close();
    if (finished) finished();
}

void InGameTutorial::Close() {
    if (sequencer) {
        sequencer->Close();
        sequencer->GetNode()->Destroy();
    }
    sequencer = nullptr;
    done = nullptr;
    data = nullptr;
}

}
