/*
 * Runs a page that shows the stored developer options, writes each reported change back, and
 * starts a play on request. Opening fills and binds the panel and then enters Idle, where the play
 * event is bound. That event leads to Done, which prepares the session and opens the play page
 * once the overlay's callback runs.
 */
#include "core/pages/contents_present.h"
#include "features/stage/model/game.h"
#include "play/session/in_game.h"
#include "runtime/log.h"
#include "runtime/type_name.h"
#include "tools/devpages/dev_option.h"
#include "tools/devpages/dev_option_view.h"
#include "tools/devpages/option_test_view.h"
#include "view/overlays/fade.h"
#include "widgets/common/topbar/top_view.h"
#include "view/overlays/silhouette_fade.h"

namespace Program::Presents {

using View::Test::DevOptionView;
using View::Test::OptionTestView;
using Helper::DevOption;

/// Keeps the developer options on the device and starts a play with them.
class OptionTest : public Core::ContentsPresent<OptionTestView> {
public:
    enum class State { Idle = 0, Done = 1 };

    void SetStateIdle();
    // The parameters are those of an event handler, since SetStateIdle binds this method directly
    // to the play event.
    void SetStateDone(int32_t evt, const Any& arg);

protected:
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        ShowOptions();
        SetStateIdle();
        // Back from a play, whose page leaves the screen covered and the purse bar shown.
        View::Fade::In(View::Fade::DEFAULT_IN_TIME);
        View::Common::TopView::Show(false, false);
    }

private:
    /// The multiply value's range on the panel.
    static constexpr float MultiplyMin = 0.5f, MultiplyMax = 2.5f;

    void ShowOptions();
};

REGISTER_PRESENT(OptionTest);

void OptionTest::ShowOptions() {
    using Event = DevOptionView::Event;
    const auto options = view->Options();
    // Init comes before the bindings and raises no events, so showing the stored values does not
    // write them back.
    options->Init(DevOption::MixFilterType(), DevOption::IsAutoPlay(), DevOption::IsGuideView(), MultiplyMin,
                  MultiplyMax, DevOption::MultiplyValue());
    // This handler and the next three capture nothing and call static setters, so they are bound
    // without an owner. The close handler uses the page and therefore names it.
    options->BindEvent(Event::OnValueChanged_AudioMixFilter, [](int type) { DevOption::SetMixFilterType(type); });
    options->BindEvent(Event::OnValueChanged_AutoPlay, [](bool on) { DevOption::SetIsAutoPlay(on); });
    options->BindEvent(Event::OnValueChanged_GuideView, [](bool on) { DevOption::SetIsGuideView(on); });
    options->BindEvent(Event::OnValueChanged_MultiplyValue, [](float value) { DevOption::SetMultiplyValue(value); });
    // Closing only deactivates the panel's node; the page stays open and its state does not
    // change.
    options->BindEvent(Event::OnClick_CloseButton, {this, [this] { view->Options()->GetNode()->SetActive(false); }});
}

void OptionTest::SetStateIdle() {
    SetState(State::Idle);
    view->BindEvent(OptionTestView::Event::PlayGame, {this, &OptionTest::SetStateDone});
    View::SilhouetteFade::Hide(0.35f);
}

void OptionTest::SetStateDone(int32_t /*evt*/, const Any& arg) {
    SetState(State::Done);
    // The payload arrives as an Any, so its type is checked before it is read. Another type, or no
    // value, is logged and no play starts.
    if (!arg.Is<OptionTestView::MenuData>()) {
        Log::Error(Format("OptionTest::SetStateDone : invalid type {0}", arg.HasValue() ? arg.ToString() : "null"));
        return;
    }
    // The flag is taken from the event's payload, not from the option stored on the device.
    Model::Service::Content::Game::SetIsAutoPlay(arg.As<OptionTestView::MenuData>().isAutoPlay);
    // Whatever becomes of the play, the developer comes back to the options.
    InGame::InGame::StartData()->SetReturnScene("OptionTest", {});
    // The auto-play flag and the return page must be set before this, because the callback opens
    // the play page.
    View::SilhouetteFade::Show(0.35f, [] { Core::Present::OpenNextPresent("InGame"); });
}

}
