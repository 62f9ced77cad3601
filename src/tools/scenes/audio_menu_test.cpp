/*
 * Turns button clicks into panel switches. Each panel raises an event for its own buttons and
 * knows nothing of the others; MainView binds handlers to those events in OnCreate and does the
 * switching by activating and deactivating the panels' nodes. The panels' handles in MainView are
 * registered as optional, so each one is tested before use.
 */
#include "tools/scenes/audio_menu_test.h"

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"

namespace Program::Test::MiniaudioTest {

REGISTER_COMPONENT(MainMenuView, effectCheckerButton, mixingTesterButton);
REGISTER_COMPONENT(EffectCheckerView, backButton, checkButton, maxAuxSendsCount, filterValues, effectValues);
REGISTER_COMPONENT(MixingTesterView, backButton);
REGISTER_COMPONENT(MainView, Optional(mainmenuView), Optional(effectCheckerView), Optional(mixingTesterView));

namespace {

// A null view is skipped, which lets the switching methods hide a panel that the scene does not
// have.
void SetShown(const Handle<View::BaseView>& view, bool shown) {
    if (view) view->GetNode()->SetActive(shown);
}

bool IsPanelShown(const Handle<View::BaseView>& view) { return view && view->GetNode()->IsActiveSelf(); }

}

void MainMenuView::OnCreate() {
    BaseView::OnCreate();
    RaiseOnClick(effectCheckerButton, Event::onClick_EffectChecker);
    RaiseOnClick(mixingTesterButton, Event::onClick_MixingTester);
}

const List<std::string>& EffectCheckerView::FilterNames() {
    static const List<std::string> names{"Lowpass", "Highpass", "Bandpass"};
    return names;
}

const List<std::string>& EffectCheckerView::EffectNames() {
    static const List<std::string> names{
        "Reverb",       "Chorus",        "Distortion", "Echo",       "Flanger",   "Frequency_Shifter", "VocalMorpher",
        "PitchShifter", "RingModulator", "Autowah",    "Compressor", "Equalizer", "Eaxreverb"};
    return names;
}

// The check itself is not written yet: its button stays without an action.
void EffectCheckerView::OnCreate() {
    BaseView::OnCreate();
    RaiseOnClick(backButton, Event::onClick_Back);
}

// The labels are reset on each enabling and not once in OnCreate, so a reopened panel starts from
// "0" and "X" again.
void EffectCheckerView::OnEnable() { ClearResults(); }

void EffectCheckerView::ClearResults() {
    maxAuxSendsCount->SetText("0");
    for (const Handle<Engine::Text>& value : filterValues) value->SetText("X");
    for (const Handle<Engine::Text>& value : effectValues) value->SetText("X");
}

void MixingTesterView::OnCreate() {
    BaseView::OnCreate();
    RaiseOnClick(backButton, Event::onClick_Back);
}

void MainView::OnCreate() {
    BaseView::OnCreate();
    if (mainmenuView) {
        SetShown(mainmenuView, true);
        // The starting visibility is set here in code, so it does not matter which panels were
        // left active in the scene.
        mainmenuView->BindEvent(MainMenuView::Event::onClick_EffectChecker, {this, &MainView::ShowEffectChecker});
        mainmenuView->BindEvent(MainMenuView::Event::onClick_MixingTester, {this, &MainView::ShowMixingTester});
    }
    if (effectCheckerView) {
        SetShown(effectCheckerView, false);
        // The lambda names the panel being left, because the back event itself does not say who
        // raised it and ShowMenu must hide that panel.
        effectCheckerView->BindEvent(EffectCheckerView::Event::onClick_Back,
                                     {this, [this] { ShowMenu(effectCheckerView); }});
    }
    if (mixingTesterView) {
        SetShown(mixingTesterView, false);
        mixingTesterView->BindEvent(MixingTesterView::Event::onClick_Back,
                                    {this, [this] { ShowMenu(mixingTesterView); }});
    }
}

void MainView::ShowEffectChecker() {
    // Leaves the current panel up when the target is absent; otherwise the menu would be hidden
    // with nothing to replace it.
    if (!effectCheckerView || IsPanelShown(effectCheckerView)) return;
    SetShown(mainmenuView, false);
    SetShown(mixingTesterView, false);
    SetShown(effectCheckerView, true);
}

void MainView::ShowMixingTester() {
    if (!mixingTesterView || IsPanelShown(mixingTesterView)) return;
    SetShown(mainmenuView, false);
    SetShown(effectCheckerView, false);
    SetShown(mixingTesterView, true);
}

void MainView::ShowMenu(const Handle<View::BaseView>& leaving) {
    SetShown(mainmenuView, true);
    SetShown(leaving, false);
}

}
