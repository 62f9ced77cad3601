/*
 * Plays the logo clip and moves on to the title when it stops. Opening the page enters the wait
 * state, which starts the clip and a coroutine that looks at it frame by frame; that coroutine
 * then enters the next state, which fades to black and opens "Title".
 */
#include "features/title_lobby/screens/entry.h"

#include "audio/builtin/bgm_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene.h"
#include "foundation/screen/sleep_timeout_wrapper.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_stat.h"
#include "view/overlays/fade.h"

namespace Program::View {

REGISTER_COMPONENT(EntryView, anim);

}

namespace Program::Presents {

using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_PRESENT(Entry);

void Entry::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    Extension::Lumo3D::SleepTimeoutWrapper::SetNeverSleep();
    Model::Service::Content::BgmManager::Stop(false);
    SetStateWait();
    // The title's pictures are drawn on workers while the logo plays, rather than behind the fade that follows it.
    Engine::Scenes::DrawAhead("Title");
}

void Entry::SetStateWait() {
    SetState(State::Wait);
    if (View::Fade::IsActive()) View::Fade::Close();
    Core::NetStat::Start();
    if (view->Anim()) view->Anim()->Play();
    // Added after Play, because the coroutine goes on as soon as it finds the clip not playing. A
    // view without a clip therefore goes straight to the title.
    CoroutineTaskManager::AddTask(CheckPlayingCI());
}

Task Entry::CheckPlayingCI() {
    while (view && view->Anim() && view->Anim()->IsPlaying()) co_await NextFrame();
    SetStateNext();
}

void Entry::SetStateNext() {
    // A second call would start another fade and open the title twice.
    if (IsCurrentState(State::Next)) return;
    SetState(State::Next);
    View::Fade::Out(Engine::Color::Black(), 0.25f, View::Fade::FadeType::Default, [] { OpenNextPresent("Title"); });
}

}
