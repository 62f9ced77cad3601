/*
 * A single task drains the message queue, and its handle doubles as the sign that a show is
 * running. Showing a message queues it and starts the task only if there is none. The task places
 * the banner once, then fills, shows and hides it for each message in turn, and clears its own
 * handle at the end so that the next message can start a new one.
 */
#include "view/overlays/toast.h"

#include "audio/builtin/built_in_audio.h"
#include "foundation/scene/path_lookup.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/log.h"

namespace Program::View {

using namespace Engine;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(Toast, anim, contents, shadow, locale);

namespace {

[[clang::no_destroy]] Handle<Toast> instance;

constexpr float HoldExtra = 0.3f;
constexpr float DisappearTime = 0.5f;

/// Canvases seen through a camera have world units of their own; overlays have screen points.
Handle<Camera> CameraOf(const Handle<Node>& node) {
    const Handle<Canvas> canvas = LumoExtension::GetParentCanvas(node);
    return canvas ? canvas->EffectiveCamera() : nullptr;
}

}

void Toast::Show(UILocale::Data data, const Handle<Node>& target, float showTime, bool forceClear) {
    Toast* toast = instance.Get();
    if (!toast) return;
    if (forceClear) Clear(true);
    toast->queue.push_back(std::move(data));
    if (toast->function) return;
    toast->function = CoroutineTaskManager::AddTask(toast->ShowMessages(showTime, target));
}

void Toast::Show(std::string text, const Handle<Node>& target, float showTime, bool forceClear) {
    Show(UILocale::Data(std::move(text)), target, showTime, forceClear);
}

// Without force the message on screen still plays to its end, and the task then finds the queue
// empty and finishes.
void Toast::Clear(bool force) {
    Toast* toast = instance.Get();
    if (!toast) return;
    toast->queue.clear();
    if (!force) return;
    CoroutineTaskManager::RemoveTask(std::exchange(toast->function, nullptr));
    if (toast->GetNode()->IsActiveInHierarchy()) toast->anim->SetTrigger("Init");
}

int32_t Toast::QueueCount() { return instance ? static_cast<int32_t>(instance->queue.size()) : 0; }

bool Toast::IsShowing() { return instance && instance->function; }

// The target is taken by value because a coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
Task Toast::ShowMessages(float showTime, Handle<Node> target) {
    PlaceBanner(target);
    while (!queue.empty()) {
        UILocale::Data data = std::move(queue.front());
        queue.pop_front();
        if (!PutMessage(std::move(data))) continue;
        anim->SetTrigger("Appear");
        BuiltInAudio::Play(BuiltInAudio::Toast_Appear);
        // With the default show time of 1, a message holds for 1.3 seconds and then has 0.5 to
        // disappear, so three queued ones take about 5.4 seconds.
        co_await Seconds(showTime + HoldExtra);
        anim->SetTrigger("Disappear");
        co_await Seconds(DisappearTime);
    }
    function = nullptr;
}

void Toast::PlaceBanner(const Handle<Node>& target) {
    if (target) {
        // The target's position is turned into a screen point and then into the banner's own
        // space, each step only where that canvas has a camera. Only the height is used.
        Vector3 wanted = target->GetTransform()->Position();
        if (const Handle<Camera> camera = CameraOf(target)) wanted = camera->WorldToScreenPoint(wanted);
        if (const Handle<Camera> camera = CameraOf(contents->GetNode())) wanted = camera->ScreenToWorldPoint(wanted);
        const Vector3 place = contents->Position();
        contents->SetPosition({place.x, wanted.y, place.z});
    } else {
        contents->SetAnchoredPosition({contents->AnchoredPosition().x, 0});
    }
}

bool Toast::PutMessage(UILocale::Data data) {
    try {
        locale->SetDatas(std::move(data));
    } catch (const FormatException& exception) {
        // One bad text must not hold up the messages behind it.
        Log::Warning("TOAST:FORMAT_ERROR:" + std::string(exception.what()));
        return false;
    }
    // The text must be set before its height is measured. A preferred height below 70 gets the 185
    // shadow; 70 or more gets 240.
    const float height = locale->Target()->PreferredHeight() < lineHeight ? shadowHeight_1 : shadowHeight_2;
    shadow->SetSizeDelta({shadow->SizeDelta().x, height});
    return true;
}

void Toast::OnCreate() {
    Base::OnCreate();
    instance = this;
    anim->SetTrigger("Init");
}

void Toast::OnDestroy() {
    // Clear works through the instance, so it must run before the instance is reset, or the task
    // would not be removed.
    Clear(true);
    instance = nullptr;
    Base::OnDestroy();
}

}
