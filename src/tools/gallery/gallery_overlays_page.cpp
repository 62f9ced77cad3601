/*
 * Starts each overlay from a button and ends it again without further input. Overlays that need a
 * separate call to end are run as coroutines that show, wait and hide. The wait and loading
 * overlays are given a duration or a finish test, and the toasts are simply shown. A number box on
 * the same page shows how a value and its sign change.
 */
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "runtime/pending.h"
#include "tools/gallery/gallery.h"
#include "view/numbers/number_box_nuvo.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/loading_indicator.h"
#include "view/overlays/loading_view.h"
#include "view/overlays/silhouette_fade.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/overlays/wait.h"

namespace Tools {

using namespace Engine;
using namespace Program::View;
using Extension::Lumo3D::UI::NumberBox_NUVO;

/// Each overlay of the game, started by a button and put away again by itself.
class GalleryOverlaysPage : public GalleryPage {
    COMPONENT(GalleryOverlaysPage, GalleryPage);

    void OnCreate() override {
        Add(fadeButton, [this] { StartTask(PlainFade()); });
        Add(tipFadeButton, [this] { StartTask(TipFade()); });
        Add(silhouetteButton, [this] { StartTask(Silhouette()); });
        Add(waitButton, [] { Program::View::Wait::Active(2, true, nullptr); });
        Add(loadingButton, [] {
            // The finish time is fixed at the click and copied into the test, which turns true
            // once two seconds of real time have passed.
            const float doneAt = FrameTime::RealNow() + 2;
            LoadingIndicator::On([doneAt] { return FrameTime::RealNow() >= doneAt; }, 0.2f);
        });
        Add(spinnerButton, [this] { StartTask(Spinner()); });
        Add(toastButton, [this] { ShowToasts(); });
        Add(loadingViewButton, [this] { StartTask(Loading()); });
        // Adds to the current value, so the first press goes from 1,234 to 13,579.
        Add(addButton, [this] { goldNumber->SetValue(goldNumber->Value() + 12'345); });
        Add(signButton, [this] {
            // Switches between -1 when a sign is in use and 0 when none is. The same value is then
            // shown again, so only the sign changes.
            goldNumber->SetSelectedSign(goldNumber->UseSign() ? -1 : 0);
            goldNumber->ShowValue(goldNumber->Value());
        });
        goldNumber->SetValue(1'234);
    }

    void Add(const Handle<Button>& button, Delegate<void()> onClick) { button->OnClick().Add(std::move(onClick)); }

    Task PlainFade() {
        Fade::Out(Color::Parse("night").value(), Fade::DEFAULT_OUT_TIME, Fade::FadeType::Default);
        // The fade-out is not awaited, so this second covers both the fade itself and the time the
        // screen stays dark. Without the call to In after it, the screen would stay covered.
        co_await RealSeconds(1);
        Fade::In(Fade::DEFAULT_IN_TIME);
    }

    Task TipFade() {
        // The fallback below fills in only an empty tip, so a tip that is already there is kept.
        FadeHelper::ShowTipFade(Fade::SLOW_OUT_TIME);
        // The tips come with the configuration, which opens with the content after sign-in.
        if (Fade::GetTipFade()->TipText().empty()) Fade::GetTipFade()->SetTipText(FallbackTip);
        co_await RealSeconds(2);
        Fade::In(Fade::SLOW_IN_TIME);
    }

    Task Silhouette() {
        SilhouetteFade::Show(0.6f);
        co_await RealSeconds(1);
        SilhouetteFade::Hide(0.6f);
    }

    Task Spinner() {
        SimpleIndicatorView::Show(0.3f);
        co_await RealSeconds(2);
        SimpleIndicatorView::Hide();
    }

    Task Loading() {
        LoadingView::SetState(LoadingView::State::Loading);
        LoadingView::SetGaugeVisible(true);
        // The gauge is set back to zero before the view fades in, so a second run does not open
        // with the progress left by the last one.
        LoadingView::SetProgress(0);
        Pending<> shown;
        LoadingView::OnWithFade(true, shown.Callback());
        // Waits until the view reports that it is shown, so the gauge does not start filling
        // during the fade.
        co_await shown;
        // About fifty steps of 0.04 seconds make a run of roughly two seconds. The loop stops
        // short of 1, and the view fades out from there.
        for (float progress = 0; progress < 1; progress += 0.02f) {
            LoadingView::SetProgress(progress);
            co_await RealSeconds(0.04f);
        }
        LoadingView::OffWithFade();
    }

    static constexpr const char* FallbackTip = "셀마다 잘하는 일이 달라요. 덱을 바꿔 가며 노래해 보세요.";

    void ShowToasts() {
        // Three toasts are requested in a row without waiting in between. Only the first is given
        // a node, that of the button; the others pass null. The amount in the second is formatted
        // as 1,500.
        Toast::Show("선물 상자가 도착했어요!", toastButton->GetNode(), 1, true);
        Toast::Show(UILocale::Data::Formatted(std::string("골드 {0}개를 받았어요"), ToText(1500, "N0")), nullptr, 1, false);
        Toast::Show("오늘의 미션을 모두 끝냈어요. 내일 또 만나요!", nullptr, 1, false);
    }

    Handle<Button> fadeButton, tipFadeButton, silhouetteButton, waitButton, loadingButton, spinnerButton, toastButton,
        loadingViewButton, addButton, signButton;
    Handle<NumberBox_NUVO> goldNumber;
};

REGISTER_COMPONENT(GalleryOverlaysPage, fadeButton, tipFadeButton, silhouetteButton, waitButton, loadingButton,
                   spinnerButton, toastButton, loadingViewButton, addButton, signButton, goldNumber);

}
