#include "features/story/model/script/script_views.h"

#include "engine/animation/clip_player.h"
#include "engine/animation/clip_state.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"

namespace ScriptSequencer::View {

void SequencerView::OnDestroy() {
    if (data) {
        if (auto launcher = data->NextStateLauncher ? data->NextStateLauncher->GetNode()->GetComponent<Engine::Button>()
                                                    : Handle<Engine::Button>()) {
            launcher->OnClick().Clear();
        }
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
    if (!ani || ani->ClipCount() == 0) {
        ani = {};
        return;
    }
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
REGISTER_COMPONENT(ControllerView);
REGISTER_COMPONENT(SequencerView);
REGISTER_COMPONENT(StateView);
REGISTER_COMPONENT(TheaterView, Optional(images));
REGISTER_COMPONENT(NextStateLauncherButton);

}
