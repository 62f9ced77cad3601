/*
 * Runs a panel's reveal as a single task and keeps its handle, whose emptiness means finished.
 * Starting again or destroying the panel first removes a running task, so two reveals never
 * overlap on one panel and none outlives it.
 */
#include "features/cells/screens/reveal/base_anim_view.h"

#include "engine/animation/animator.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::View::Content::ObtainingItem {

using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(BaseAnimView);

void BaseAnimView::StartAnim() {
    StopCoroutineAnimation();
    coroutineAnimation = CoroutineTaskManager::AddTask(CoroutineAnimation());
}

void BaseAnimView::StopCoroutineAnimation() {
    if (coroutineAnimation) CoroutineTaskManager::RemoveTask(coroutineAnimation);
    coroutineAnimation = {};
}

void BaseAnimView::OnDestroy() {
    StopCoroutineAnimation();
    Base::OnDestroy();
}

void BaseAnimView::Fire(const Handle<Engine::Animator>& animator, std::string_view trigger) {
    if (animator && animator->GetNode()->IsActiveInHierarchy()) animator->Play(trigger);
}

}
