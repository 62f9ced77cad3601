/*
 * Scrolls two copies of one line across the view from a single coroutine. SetView writes the same
 * data into both, updates their sizes and then calls Play, which replaces a running coroutine. The
 * order matters because the coroutine reads the widths once, before its loop, and derives all its
 * timing from them.
 */
#include "widgets/common/content/music_info_view.h"

#include "engine/scene/frame_time.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/toolkit/mask/soft_mask.h"

namespace Program::View::Content::Common {

using ::Extension::Lumo3D::CoroutineTaskManager;

void MusicInfoView::SetView(UILocale::Data data) {
    if (locale1) locale1->SetDatas(data);
    if (locale2) locale2->SetDatas(std::move(data));
    if (sizer1) sizer1->UpdateTextSize();
    if (sizer2) sizer2->UpdateTextSize();
    Play();
}

void MusicInfoView::Play() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Marquee());
}

Task MusicInfoView::Marquee() {
    const float width = CachedRectTransform()->LocalRect().width;
    const float infoWidth = trans1 ? trans1->LocalRect().width : 0;
    const float mainSpeed = width / MainPlayTime;
    // For a view 200 wide and a line of 100, the speed is 40 a second and the margin 50. The
    // second copy then waits at 150, sets off after (80 + 50) / 40 = 3.25 seconds and needs 150 /
    // 40 = 3.75 more, so a round lasts 7 seconds.
    const float margin = (width - infoWidth) * 0.5f;
    const float subStartPoint = width - margin;
    // A view without a width yet has nothing to scroll across.
    const float subStartTime = mainSpeed > 0 ? (Factor * infoWidth + margin) / mainSpeed : 0;
    const float subNeedTime = mainSpeed > 0 ? (width - margin) / mainSpeed : 0;
    const float totalPlayTime = subStartTime + subNeedTime;
    // The second copy ends a round at 0, the place where the first one starts, so the two change
    // roles there.
    const auto restart = [&] {
        if (trans1) trans1->SetAnchoredPosition({0, 0});
        if (trans2) trans2->SetAnchoredPosition({subStartPoint, 0});
    };
    restart();
    float time = 0;
    while (true) {
        co_await NextFrame();
        time += Engine::FrameTime::Delta();
        if (time < MainPlayTime && trans1) trans1->SetAnchoredPosition({-width * (time / MainPlayTime), 0});
        if (time > subStartTime && trans2 && subNeedTime > 0) {
            // The cap keeps a long frame from carrying the second copy past 0.
            const float t = std::min((time - subStartTime) / subNeedTime, 1.0f);
            trans2->SetAnchoredPosition({subStartPoint * (1 - t), 0});
        }
        if (time >= totalPlayTime) {
            restart();
            time = 0;
            if (!direct) co_return;
        }
        if (fade) fade->UpdateMaterials();
    }
}

void MusicInfoView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
    sizer1 = sizer2 = nullptr;
    locale1 = locale2 = nullptr;
    trans1 = trans2 = nullptr;
    fade = nullptr;
    Base::OnDestroy();
}

REGISTER_COMPONENT(MusicInfoView, Optional(sizer1), locale1, trans1, Optional(sizer2), locale2, trans2, Optional(fade));

}
