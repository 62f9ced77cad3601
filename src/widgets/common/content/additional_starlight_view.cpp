/*
 * Runs one coroutine that fades a list of images back and forth between two random alphas.
 * PlayStarlight starts it and keeps its handle in `direct`, StopStarlight removes it, and the
 * coroutine clears the handle itself when one of its images is gone. The random bounds and
 * intervals are drawn once per start and live in the coroutine's own list, not in the view.
 */
#include "widgets/common/content/additional_starlight_view.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/random.h"

namespace Program::View::Content::Common {

using ::Extension::Lumo3D::CoroutineTaskManager;

void AdditionalStarlightView::PlayStarlight() {
    // Stopping first keeps two coroutines from writing to the same images.
    StopStarlight();
    direct = CoroutineTaskManager::AddTask(StarlightTask());
}

void AdditionalStarlightView::StopStarlight() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
}

List<AdditionalStarlightView::StartlightData> AdditionalStarlightView::CreateStarlightDatas() const {
    List<StartlightData> datas;
    const float now = Engine::FrameTime::Now();
    for (const Handle<Engine::Image>& image : starlightes) {
        if (!image) continue;
        datas.Add({.StartTime = now,
                   .IntervalTime = Random::Shared().Range(minIntervalTime, maxIntervalTime),
                   .StartFade = Random::Shared().Range(minStartFadeRate, maxStartFadeRate),
                   .EndFade = Random::Shared().Range(minEndFadeRate, maxEndFadeRate),
                   .Starlight = image});
    }
    return datas;
}

Task AdditionalStarlightView::StarlightTask() {
    List<StartlightData> datas = CreateStarlightDatas();
    while (true) {
        const float now = Engine::FrameTime::Now();
        for (StartlightData& data : datas) {
            // A sparkle that has gone ends them all.
            if (!data.Starlight) {
                // Clearing the handle makes IsPlaying report false after the coroutine ends by
                // itself.
                direct = nullptr;
                co_return;
            }
            // An interval of zero gives 1, which paints the end alpha and, not being above 1, does
            // not swap the bounds.
            const float t = data.IntervalTime > 0 ? (now - data.StartTime) / data.IntervalTime : 1.0f;
            const float clamped = std::clamp(t, 0.0f, 1.0f);
            data.Starlight->SetColor(Color::White().WithAlpha(data.StartFade + (data.EndFade - data.StartFade) * clamped));
            if (t > 1) {
                data.StartTime = now;
                // Swapping turns the next pass round: a rise from 0.4 to 0.8 is followed by a fall
                // from 0.8 to 0.4 over the same interval.
                std::swap(data.StartFade, data.EndFade);
            }
        }
        co_await NextFrame();
    }
}

void AdditionalStarlightView::OnDestroy() {
    StopStarlight();
    starlightes.Clear();
    Base::OnDestroy();
}

REGISTER_COMPONENT(AdditionalStarlightView, Optional(starlightes), minIntervalTime, maxIntervalTime, minStartFadeRate,
                   maxStartFadeRate, minEndFadeRate, maxEndFadeRate);

}
