/*
 * Builds and plays one lesson as a coroutine: each stage fetches what the following one works on,
 * from template to node to sequencer to canvas, and gives up at the first that is empty. The
 * sequencer gets its canvas before it is opened and played.
 */
#include "features/story/screens/tutorial/tutorial_template.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "runtime/pending.h"

namespace Program::View::Tutorial {

Task PlayTutorialTemplate(std::string path, Handle<Engine::Node> parent, Delegate<void()> done) {
    co_await NextFrame();
    const Ref<Engine::Template> prefab = Engine::Resources::Load<Engine::Template>(path);
    if (!prefab || !parent) co_return;
    co_await NextFrame();
    const Handle<Engine::Node> made = prefab->Instantiate(parent);
    if (!made) co_return;
    co_await NextFrame();
    const Handle<TutorialSequencer> sequencer = made->GetComponentInChildren<TutorialSequencer>(true);
    if (!sequencer) co_return;
    co_await NextFrame();
    const Handle<Engine::Canvas> canvas = made->GetComponentInParent<Engine::Canvas>();
    if (!canvas) co_return;
    co_await NextFrame();
    sequencer->SetParentCanvas(canvas);
    sequencer->Open();
    Pending<> played;
    sequencer->Play(played.Callback());
    co_await played;
    // The sequencer may have gone while the play was awaited, so its handle is tested again;
    // `done` is called in either case.
    if (sequencer) sequencer->Close();
    done.CallIfSet();
}

}
