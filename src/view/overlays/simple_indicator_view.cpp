/*
 * Two levels of counting decide when the overlay is up: each helper passes on only its first show
 * and last hide, and a shared count adds up what all callers hold. The first request starts a task
 * that activates the view, waits, and then plays the clip. When the count falls to zero the task
 * is cancelled, so a wait that has not ended never reaches the clip.
 */
#include "view/overlays/simple_indicator_view.h"

#include "foundation/lumo_extension.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::View {

using namespace Engine;
using Extension::Lumo3D::CoroutineTaskManager;
namespace LumoExtension = Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(SimpleIndicatorView, anim, indicator);

namespace {

[[clang::no_destroy]] Handle<SimpleIndicatorView> instance;

}

void SimpleIndicatorView::Helper::Show() {
    if (refCount == 0) SimpleIndicatorView::Show(DefaultWaitTime);
    ++refCount;
}

void SimpleIndicatorView::Helper::Hide() {
    if (refCount == 1) SimpleIndicatorView::Hide(false);
    refCount = std::max(0, refCount - 1);
}

void SimpleIndicatorView::Helper::Close() {
    if (refCount <= 0) return;
    refCount = 0;
    SimpleIndicatorView::Hide(false);
}

void SimpleIndicatorView::Show(float waitTime) {
    SimpleIndicatorView* view = instance.Get();
    if (!view) return;
    ++showCount;
    // A wait under way or a visible view is left alone, so only the first request's wait time
    // counts.
    if (view->task || view->IsActivated()) return;
    view->task = CoroutineTaskManager::AddTask(view->ShowSpinner(waitTime));
}

void SimpleIndicatorView::Hide(bool force) {
    SimpleIndicatorView* view = instance.Get();
    if (!view) return;
    // The floor of 0 keeps a late Hide, after a forced one dropped its request, from making the
    // count negative.
    showCount = force ? 0 : std::max(0, showCount - 1);
    if (showCount >= 1) return;
    CoroutineTaskManager::RemoveTask(std::exchange(view->task, nullptr));
    LumoExtension::ForceStop(view->anim, false);
    view->HideSpinner();
    view->SetActive(false);
}

Task SimpleIndicatorView::ShowSpinner(float waitTime) {
    LumoExtension::ForceStop(anim, true);
    HideSpinner();
    SetActive(true);
    co_await Seconds(waitTime);
    // The wait is over, so Hide has no task left to remove; from here the active view alone keeps
    // Show from starting another.
    task = nullptr;
    LumoExtension::ForcePlay(anim, false);
}

void SimpleIndicatorView::HideSpinner() {
    indicator->GetTransform()->SetLocalRotation(Quaternion());
    indicator->SetActive(false);
}

void SimpleIndicatorView::OnCreate() {
    Base::OnCreate();
    instance = this;
    showCount = 0;
    HideSpinner();
    SetActive(false);
}

void SimpleIndicatorView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(std::exchange(task, nullptr));
    instance = nullptr;
    Base::OnDestroy();
}

}
