/*
 * Fills the pause panel with the song's details and localized labels, and wires its buttons to the
 * actions the opener passes in. `Open` has to come first, since it sets those actions; `ViewPopup`
 * can then show and hide the panel repeatedly. Hiding relies on the timer of `TimedPanel`, which
 * keeps the target up while the fade-out plays.
 */
#include "features/ingame/screens/popups/game_pop_pause.h"

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"

namespace Program::View::InGameUI {

using namespace Engine;
namespace LocaleCode = Model::Domain::Code::LocaleCode;
using Model::Service::Content::Locale;

REGISTER_COMPONENT(GamePopPause, anim, labelChapter, labelDifficult, labelTitle, labelMusician, btnStop, btnResume,
                   btnRestart, objStopDisable, objRestartDisable, labelPauseTitle, labelResume, labelRestart, labelStop);

void GamePopPause::Open(const std::string& chapter, const std::string& difficult, const std::string& title,
                        const std::string& musician, Action resume, Action stop, Action retry) {
    // Drops the listeners of an earlier `Open`, so that one click does not act twice.
    Close();
    onResume = std::move(resume);
    onStop = std::move(stop);
    onRetry = std::move(retry);
    btnStop->OnClick().Add({this, [this] {
                                if (onStop) onStop();
                            }});
    btnResume->OnClick().Add({this, [this] {
                                  // Only resuming starts the fade-out here; stop and restart leave
                                  // the panel to their callbacks.
                                  ViewPopup(false);
                                  if (onResume) onResume();
                              }});
    btnRestart->OnClick().Add({this, [this] {
                                   if (onRetry) onRetry();
                               }});
    labelChapter->SetText(chapter);
    labelDifficult->SetText(difficult);
    labelTitle->SetText(title);
    labelMusician->SetText(musician);
    labelPauseTitle->SetText(Locale::Get(LocaleCode::INGAME_PAUSE_TITLE, ""));
    labelResume->SetText(Locale::Get(LocaleCode::INGAME_PAUSE_RESUME, ""));
    labelRestart->SetText(Locale::Get(LocaleCode::INGAME_PAUSE_RESTART, ""));
    labelStop->SetText(Locale::Get(LocaleCode::INGAME_PAUSE_STOP, ""));
}

void GamePopPause::ViewPopup(bool show) {
    if (show) {
        // Ends a fade-out under way, whose timer would otherwise hide the panel again. It also
        // hides the target, so `ShowTarget` must come after it.
        StopTimer();
        ShowTarget(true);
        if (anim) {
            anim->Rewind("FadeIn");
            anim->Play("FadeIn");
        }
        return;
    }
    if (!IsShown()) return;
    // The target disappears after `seconds`, so that span has to cover the FadeOut clip.
    StartTimer(nullptr);
    if (anim) {
        anim->Rewind("FadeOut");
        anim->Play("FadeOut");
    }
}

void GamePopPause::SetActiveExitButtons(bool visible) {
    btnStop->SetInteractable(visible);
    btnRestart->SetInteractable(visible);
    objStopDisable->SetActive(!visible);
    objRestartDisable->SetActive(!visible);
}

void GamePopPause::Close() {
    for (const Handle<Button>& button : {btnStop, btnResume, btnRestart}) {
        if (button) button->OnClick().Clear();
    }
}

void GamePopPause::OnDestroy() {
    Close();
    onResume = onStop = onRetry = nullptr;
    Base::OnDestroy();
}

}
