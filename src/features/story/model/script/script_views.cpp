/*
 * Ties the views to the engine's buttons, images and clips. The sequencer view turns clicks on its
 * two buttons into its own events, the theater view takes the sprites off its images when it goes,
 * and the launcher button picks a clip once and plays it whenever it is enabled.
 */
#include "features/story/model/script/script_views.h"

#include "engine/animation/clip_player.h"
#include "engine/animation/clip_state.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"

namespace ScriptSequencer::View {

namespace {

// An empty handle gives an empty handle back, so one check at the caller covers both a missing
// component and a node without a button.
Handle<Engine::Button> ButtonOf(const Handle<Engine::Component>& component) {
    return component ? component->GetNode()->GetComponent<Engine::Button>() : Handle<Engine::Button>();
}

}

void SequencerView::OnCreate() {
    // Has to come first: it makes sure that `data` exists, and the lines below read it unchecked.
    BaseContentView::OnCreate();
    if (const Handle<Engine::Button> launcher = ButtonOf(data->NextStateLauncher)) {
        launcher->OnClick().Add({Handle<SequencerView>(this), &SequencerView::OnClickNextStateLauncher});
    }
    if (const Handle<Engine::Button> skip = ButtonOf(data->SkipStateButton)) {
        skip->OnClick().Add({Handle<SequencerView>(this), &SequencerView::OnClickSkipStateButton});
    }
}

void SequencerView::OnDestroy() {
    // The button is reached through `data`, which the base call sets to null, so this comes before
    // it.
    if (data) {
        if (const Handle<Engine::Button> launcher = ButtonOf(data->NextStateLauncher)) launcher->OnClick().Clear();
    }
    BaseContentView::OnDestroy();
}

void TheaterView::OnDestroy() {
    for (const Handle<Engine::Image>& image : images) {
        if (!image) continue;
        image->SetSprite(nullptr);
        image->SetOverrideSprite(nullptr);
    }
    images.Clear();
    BaseContentView::OnDestroy();
}

void NextStateLauncherButton::Init() {
    ani = GetNode()->GetComponentInChildren<Engine::ClipPlayer>();
    // Emptying the handle tells OnEnable that there is nothing to play.
    if (!ani || ani->ClipCount() == 0) {
        ani = {};
        return;
    }
    // The first state with a clip wins: of A without one, then B and C with one, B is kept. If
    // none has a clip, the name stays empty and OnEnable plays nothing.
    for (const Ref<Engine::ClipState>& state : ani->States()) {
        if (!state->GetClip()) continue;
        clipName = state->Name();
        break;
    }
}

void NextStateLauncherButton::OnEnable() {
    if (ani && !clipName.empty()) ani->Play(clipName);
}

REGISTER_COMPONENT(EventBinderView);
REGISTER_COMPONENT(ControllerView, Optional(data));
REGISTER_COMPONENT(SequencerView, Optional(data));
REGISTER_COMPONENT(StateView, Optional(data));
REGISTER_COMPONENT(TheaterView, Optional(data), Optional(images));
REGISTER_COMPONENT(NextStateLauncherButton);

}
