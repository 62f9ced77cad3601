#include "features/ingame/screens/tutorial/in_game_tutorial.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "features/ingame/screens/effects/game_bg.h"
#include "features/ingame/screens/in_game_view.h"
#include "features/ingame/screens/popups/game_pop_pause.h"
#include "features/ingame/screens/top/game_top_info.h"
#include "features/player/model/tutorial_controller.h"
#include "features/story/screens/tutorial/tutorial_event_root.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "play/chart/note_datas.h"

namespace Program::View {

using Model::Service::Content::TutorialController;
using Tutorial::TutorialSequencer;
using InGameUI::HpType;

namespace {

/// The step of the first lesson that talks of fever, that of the skills lesson in which a cell fills the heart, and
/// that of the long notes' lesson in which its note comes down.
constexpr int FeverStep = 3;
constexpr int RefillStep = 4;
constexpr int NoteStep = 0;
/// How full the heart is while the skills lesson speaks of it.
constexpr double LessonHp = 0.8;
/// The refill's words: a health cell filled the heart, or the guide did.
constexpr int64_t HealthCellRefilled = 74000015;
constexpr int64_t GuideRefilled = 74000017;
/// The song's fall when the play has no chart: the easy stages' drop.
constexpr double DefaultDrop = 1.6;
/// How far the long note's lesson note comes down while it fades in, in design pixels.
constexpr float FadeInFall = 400;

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

int64_t InGameTutorial::RefillMessage(FamilyType firstLane) {
    return firstLane == FamilyType::Health ? HealthCellRefilled : GuideRefilled;
}

bool InGameTutorial::StandsInLanes(const Engine::Rect& note, const Engine::Rect& lanes) {
    return note.width > 0 && note.height > 0 && note.XMin() >= lanes.XMin() && note.XMax() <= lanes.XMax() &&
           note.YMin() >= lanes.YMin() && note.YMax() <= lanes.YMax();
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
    // The long notes' lesson speaks of its note: without one it has nothing to show.
    const Handle<Engine::Node> note =
        found && lesson == TutorialCode::IN_GAME_3 ? made->FindDescendant("longNote") : nullptr;
    if (!found || (lesson == TutorialCode::IN_GAME_3 && !note)) {
        if (made) made->Destroy();
        return false;
    }
    longNote = note ? note->GetTransform() : nullptr;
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
    } else if (code == TutorialCode::IN_GAME_3) {
        sequencer->AddStateEvent(NoteStep, {Ref(this), [this] { OnStep(NoteStep); }});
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
    if (code == TutorialCode::IN_GAME_3 && step == NoteStep) {
        CoroutineTaskManager::RemoveTask(bringing);
        bringing = CoroutineTaskManager::AddTask(BringLongNote());
        return;
    }
    if (code == TutorialCode::IN_GAME_2 && step == RefillStep) {
        // The cut scene is the first lane's cell: the words credit a health cell only when that is one. A deck that
        // has none there, as after the lobby's equip guide, hears that the guide filled the heart.
        const FamilyType firstLane = data && data->StartData() && data->StartData()->myPlayer
                                         ? data->StartData()->myPlayer->cells[0].Family()
                                         : FamilyType::Normal;
        if (const Handle<Tutorial::TutorialSequenceState> state = sequencer ? sequencer->CurrentState() : nullptr) {
            state->SetMsgLocale(RefillMessage(firstLane));
        }
        if (background) background->PutCellSceneIntoQueue(0);
        if (data) data->Dynamic()->hp = data->Dynamic()->avHpMax.Value();
        if (view && view->TopInfo()) {
            view->TopInfo()->ChangeHpRatio(1);
            view->TopInfo()->ChangeHpMode(HpType::Full);
            view->TopInfo()->PlayHpChangeFx(true);
        }
    }
}

Task InGameTutorial::BringLongNote() {
    const Handle<Engine::RectTransform> note = longNote;
    const Handle<Engine::Node> track = note ? note->GetNode()->Parent() : nullptr;
    if (!note || !track) co_return;
    // Its place is its rest, above the judge line; it comes in at the top of the lanes, as the song's notes do.
    const Engine::Vector2 rest = note->AnchoredPosition();
    const float height = track->Placement().Height();
    const double drop =
        data && data->Notes() && data->Notes()->NoteDropTime() > 0 ? data->Notes()->NoteDropTime() : DefaultDrop;
    const float speed = static_cast<float>(height / drop);
    const float fall = height - rest.y;
    // It fades in over the first part of its way, which on a screen of the play's shape passes under the top bar.
    const Handle<Engine::CanvasGroup> fade = note->GetNode()->GetComponent<Engine::CanvasGroup>();
    note->GetNode()->SetActive(true);
    for (float above = fall; above > 0; above -= speed * Engine::FrameTime::Delta()) {
        note->SetAnchoredPosition({rest.x, rest.y + above});
        if (fade) fade->SetAlpha(std::min(1.0f, (fall - above) / FadeInFall));
        co_await NextFrame();
    }
    note->SetAnchoredPosition(rest);
    if (fade) fade->SetAlpha(1);
    co_await NextFrame();
    // The guide says that it has appeared once it stands where the player sees it, inside the play's lanes.
    while (!(view && view->Track() &&
             StandsInLanes(Engine::HitTest::ScreenRect(*note),
                           Engine::HitTest::ScreenRect(*view->Track()->GetTransform())))) {
        co_await NextFrame();
    }
    if (sequencer && sequencer->IsOpen() && sequencer->StateIndex() == NoteStep) sequencer->ManualNextStep();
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
    // The lessons show the fever ground while they speak of fever or of skills; the song starts out of fever, and the
    // screen changes the ground only when the play's fever changes, so the lesson hands it back as the play has it.
    if (const Handle<Content::InGame::GameBg> background = view ? view->Background() : nullptr) {
        const auto fever = data && data->Dynamic() ? data->Dynamic()->feverStatus() : Program::InGame::FeverStatus::Normal;
        background->ViewBg(static_cast<int>(fever), false);
    }
    const Action finished = done;
    Close();
    if (finished) finished();
}

void InGameTutorial::Close() {
    CoroutineTaskManager::RemoveTask(bringing);
    bringing = {};
    longNote = nullptr;
    if (sequencer) {
        sequencer->Close();
        sequencer->GetNode()->Destroy();
    }
    sequencer = nullptr;
    done = nullptr;
    data = nullptr;
}

}
