/*
 * Shows a currency amount that counts up to its new value, plus two lines that sit under a reward.
 * SetView stores the values and blanks the number, and Play then starts a coroutine that redraws
 * it frame by frame, so SetView has to come first. The replacement line runs its own coroutine,
 * which starts the count inside its frame view and waits for it. Both views keep the running task
 * in a handle: a filled handle means playing, and Stop cancels the task and empties it. Skip jumps
 * straight to the final state.
 */
#include "features/cells/screens/reveal/currency_frame_view.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/topbar/balance_counter.h"

namespace Program::View::Content::ObtainingItem {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(CurrencyFrameView, Optional(anim), Optional(titleLocale), Optional(currency), text, defaultTitle);
REGISTER_COMPONENT(CellReplaceCurrencyView, Optional(anim), frameView, locale);
REGISTER_COMPONENT(CellReplaceBonusView, Optional(anim), contents, labelObjs, sizer, image, text, gradeColors);

namespace {

// Animators are optional here, and one on a node that is inactive in the hierarchy is left alone.
void Fire(const Handle<Engine::Animator>& animator, std::string_view state) {
    if (animator && animator->GetNode()->IsActiveInHierarchy()) animator->Play(state);
}

}

void CurrencyFrameView::OnCreate() {
    Base::OnCreate();
    // The counter is looked up on the text's own node. When there is one it takes over drawing the
    // number, otherwise the plain text is written.
    counter = text->GetNode()->GetComponent<Common::BalanceCounter>();
    if (titleLocale) {
        titleLocale->SetDatas(defaultTitle ? UILocale::Data(static_cast<Model::Domain::TextId>(defaultTitle))
                                           : UILocale::Data(std::string()));
    }
}

void CurrencyFrameView::SetView(int32_t startValue, int32_t endValue) {
    // A count still running would read the new start and end and write over the blank number, so
    // it is cancelled first.
    Stop();
    start = startValue;
    end = endValue;
    if (counter) {
        counter->Clear();
    } else {
        text->SetText("");
    }
}

void CurrencyFrameView::SetView(const UILocale::Data& locale, const CdnSpriteRef& sprite, int32_t startValue,
                                int32_t endValue) {
    if (titleLocale) titleLocale->SetDatas(locale);
    if (currency && sprite) currency->Set(sprite);
    SetView(startValue, endValue);
}

void CurrencyFrameView::SetCount(int32_t count) {
    if (counter) {
        counter->Show(count);
    } else {
        text->SetText(Format("{0:N0}", count));
    }
}

void CurrencyFrameView::SetCurrency(CurrencyType type) {
    // The cast relies on both enums giving a currency the same number. None leaves the counter's
    // currency as it was.
    if (counter && type != CurrencyType::None) counter->SetCurrency(static_cast<Common::BalanceCounter::CurrencyType>(type));
}

void CurrencyFrameView::Play() {
    Stop();
    direct = CoroutineTaskManager::AddTask(CountUp());
}

Task CurrencyFrameView::CountUp() {
    BuiltInAudio::Play(BuiltInAudio::Count_Up);
    int32_t shown = 0;
    for (float elapsed = 0;;) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        if (elapsed > CountTime) break;
        // Interpolates linearly and rounds up: from 10 to 15, halfway through gives 12.5, shown as
        // 13.
        const auto value =
            static_cast<int32_t>(std::ceil(start + (end - start) * std::min(1.0f, elapsed / CountTime)));
        SetCount(value);
        if (value != shown) Fire(anim, "Pulse");
        shown = value;
    }
    // The loop leaves without drawing the last step, so the exact end value is written here.
    // Emptying the handle then makes IsPlaying false, which releases a PlayTask waiting on this
    // view.
    SetCount(end);
    direct = {};
}

void CurrencyFrameView::Stop() {
    if (direct) CoroutineTaskManager::RemoveTask(direct);
    direct = {};
}

void CurrencyFrameView::Skip() {
    Stop();
    SetCount(end);
}

void CurrencyFrameView::OnDestroy() {
    Stop();
    Base::OnDestroy();
}

void CellReplaceCurrencyView::SetView(const UILocale::Data& replaceData, int32_t start, int32_t end) {
    frameView->SetView(start, end);
    locale->SetDatas(replaceData);
}

void CellReplaceCurrencyView::Play() {
    Stop();
    direct = CoroutineTaskManager::AddTask(PlayTask());
}

Task CellReplaceCurrencyView::PlayTask() {
    Fire(anim, "Play");
    co_await Seconds(0.35f);
    // Play fills the frame's handle before it returns, so the wait below sees the count as running
    // from its first check.
    frameView->Play();
    while (frameView && frameView->IsPlaying()) co_await NextFrame();
    direct = {};
}

void CellReplaceCurrencyView::Stop() {
    if (direct) CoroutineTaskManager::RemoveTask(direct);
    direct = {};
}

void CellReplaceCurrencyView::Skip() {
    // The task must go first, or one still in its opening delay would start the count again after
    // the skip.
    Stop();
    Fire(anim, "Skip");
    frameView->Skip();
}

void CellReplaceCurrencyView::OnDestroy() {
    Stop();
    Base::OnDestroy();
}

void CellReplaceBonusView::SetView(bool onlyBonus, Model::Domain::Type::CellGradeType gradeType, int32_t replaceCount,
                                   const UILocale::Data& locale) {
    // With a count of 0 the icon and text are hidden and keep their old contents, and the second
    // label shows instead.
    sizer->SetActive(replaceCount > 0);
    if (labelObjs.Count() > 0 && labelObjs[0]) labelObjs[0]->SetActive(!onlyBonus);
    if (labelObjs.Count() > 1 && labelObjs[1]) labelObjs[1]->SetActive(replaceCount < 1);
    if (replaceCount > 0) {
        const int grade = static_cast<int>(gradeType);
        // A grade past the end of the list takes the last colour: with 4 colours, grade 6 uses
        // index 3.
        if (!gradeColors.IsEmpty()) image->SetColor(gradeColors[std::clamp(grade, 0, gradeColors.Count() - 1)]);
        text->SetDatas(locale);
    }
    // A bonus-only reward has no amount above the line, so the line moves up into its place.
    RectTransform& placement = contents->Placement();
    placement.SetOffsetMin({placement.OffsetMin().x, onlyBonus ? -50.0f : 0.0f});
}

void CellReplaceBonusView::Play() { Fire(anim, "Play"); }

void CellReplaceBonusView::Skip() { Fire(anim, "Skip"); }

}
