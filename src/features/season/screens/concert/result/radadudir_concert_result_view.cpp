/*
 * Shows the outcome of a play and its short entrance. SetView must come before PlayDirect: it
 * hides the difficulty and the score panel, which the entrance reveals, and keeps the outcome that
 * picks the sound. The entrance is a coroutine whose handle also tells the presenter whether it is
 * still running. PlayStarlight later replaces the normal content when the rank popup comes up.
 */
#include "features/season/screens/concert/result/radadudir_concert_result_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/content/additional_starlight_view.h"
#include "widgets/common/content/simple_mode_change_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Radadudir {

using Model::Service::Content::BuiltInAudio;

using Extension::Lumo3D::IndexableComponent;

REGISTER_COMPONENT(RadadudirConcertResultView, group, pointGo, safeArea, starlightView, decoWin, winFamilySabers, decoLose,
                   loseModeChangeViews, loseFamilySabers, difficultGroup, difficultLocale, scorePanel, scoreWin, scoreLose,
                   scoreBox, familyScaler, menuAnim, menuBtn);

std::string RadadudirConcertResultView::FamilyEffectPath(RankModeType mode) {
    switch (mode) {
        case RankModeType::Health: return "prefab/effect/Radadudir/Result/Heart";
        case RankModeType::Score: return "prefab/effect/Radadudir/Result/Note";
        case RankModeType::Convert: return "prefab/effect/Radadudir/Result/Star";
        case RankModeType::Lucky: return "prefab/effect/Radadudir/Result/Clover";
    }
    // Reached by a value outside the four modes; SetView then skips loading an effect.
    return {};
}

void RadadudirConcertResultView::OnCreate() {
    Base::OnCreate();
    menuBtn->OnClick().Add({this, [this] {
                                BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                DoEvent(Event::Touch_Next);
                            }});
    starlightView->GetNode()->SetActive(false);
}

void RadadudirConcertResultView::OnDestroy() {
    RemoveEvent(Event::Touch_Next);
    winFamilySabers.Clear();
    loseModeChangeViews.Clear();
    loseFamilySabers.Clear();
    StopTask(direct);
    pointGo = nullptr;
    Base::OnDestroy();
}

void RadadudirConcertResultView::SetView(const ViewData& data) {
    isWin = data.IsWin;
    decoWin->SetActive(isWin);
    decoLose->SetActive(!isWin);
    // Start values for Direct, which fades the difficulty in and then turns on the score panel.
    difficultGroup->SetAlpha(0);
    difficultLocale->SetDatas(data.DifficultLocale);
    scorePanel->SetActive(false);
    scoreWin->SetActive(isWin);
    scoreLose->SetActive(!isWin);
    // Clamped before the cast, since -1 as an unsigned number would show as 4294967295.
    scoreBox->SetValue(static_cast<uint32_t>(std::max(data.Score, 0)));
    const int mode = static_cast<int>(data.ModeType);
    if (isWin) {
        const std::string path = FamilyEffectPath(data.ModeType);
        // An empty path or a failed load just leaves the win without its symbol.
        if (const Ref<Engine::Template> effect = path.empty() ? nullptr : Engine::Resources::Load<Engine::Template>(path)) {
            effect->Instantiate(familyScaler->GetNode());
        }
        // The mode's numeric value is the image index, so the images must be ordered like
        // RankModeType.
        IndexableComponent::SetIndexIterate(winFamilySabers, mode, true);
    } else {
        for (const Handle<Common::SimpleModeChangeView>& modeView : loseModeChangeViews) {
            if (modeView) modeView->SetView(mode);
        }
        IndexableComponent::SetIndexIterate(loseFamilySabers, mode, true);
    }
    menuAnim->SetTrigger("I");
}

void RadadudirConcertResultView::PlayDirect() {
    // Stops a running entrance, so two coroutines never drive the same parts.
    StopTask(direct);
    direct = StartTask(Direct());
}

Task RadadudirConcertResultView::Direct() {
    BuiltInAudio::Play(isWin ? BuiltInAudio::ResultSuccess : BuiltInAudio::ResultFailed);
    float clock = 0;
    co_await NextFrame();
    // With frames of 0.06 s the alpha goes 0.4, 0.8, and at 0.18 s the loop breaks; the line after
    // it then sets the full 1.
    while (true) {
        clock += Engine::FrameTime::Delta();
        if (clock >= DifficultFadeSeconds) break;
        difficultGroup->SetAlpha(clock / DifficultFadeSeconds);
        co_await NextFrame();
    }
    difficultGroup->SetAlpha(1);
    scorePanel->SetActive(true);
    co_await Seconds(0.12f);
    menuAnim->SetTrigger("P");
    co_await Seconds(0.1f);
    // Must stay the last step: IsPlaying turns false here and the presenter stops waiting.
    direct = nullptr;
}

void RadadudirConcertResultView::PlayStarlight() {
    starlightView->GetNode()->SetActive(true);
    starlightView->PlayStarlight();
    safeArea->SetActive(false);
}

}
