/*
 * Swaps the screen resolution behind a black fade, waiting until the fade covers the picture, and
 * restores it on Close.
 */
#include "play/session/resolution_controller.h"

#include "foundation/screen/screen_reducer.h"
#include "runtime/wait.h"
#include "view/overlays/fade.h"

namespace Program::InGame {

using Extension::Lumo3D::ScreenReducer;
using View::Fade;

Task ResolutionController::CoroutineOpen(int screenReducePhase) {
    if (screenReducePhase >= 1) {
        // The coroutine and the fade's callback both hold the flag, so a late callback still
        // writes to live memory.
        auto covered = std::make_shared<bool>(false);
        Fade::Out(Engine::Color::Black(), 0, Fade::FadeType::Default, [covered] { *covered = true; });
        while (!*covered) co_await NextFrame();
        if (View::TipFade* tip = Fade::GetTipFade(); tip && tip->gameObject) tip->SetIsActive(false);
        ScreenReducer::Apply(screenReducePhase - 1);
    }
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
}

void ResolutionController::Close() { ScreenReducer::Restore(); }

}
