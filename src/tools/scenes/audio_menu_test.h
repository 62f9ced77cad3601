#pragma once

#include "runtime/list.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::Test::MiniaudioTest {

/// The audio test menu's first panel: one button for each test.
class MainMenuView : public View::BaseView {
    COMPONENT(MainMenuView, View::BaseView);

public:
    enum class Event { onClick_EffectChecker = 0, onClick_MixingTester = 1 };

    void OnCreate() override;

private:
    Handle<Engine::Button> effectCheckerButton;
    Handle<Engine::Button> mixingTesterButton;
};

/// The filters and effects that the sound output offers, each with its result; until a check runs, every result is
/// "X" and no auxiliary send is counted.
class EffectCheckerView : public View::BaseView {
    COMPONENT(EffectCheckerView, View::BaseView);

public:
    enum class Event { onClick_Back = 0 };

    static const List<std::string>& FilterNames();
    static const List<std::string>& EffectNames();

    void OnCreate() override;
    void OnEnable() override;

private:
    void ClearResults();

    Handle<Engine::Button> backButton;
    Handle<Engine::Button> checkButton;
    Handle<Engine::Text> maxAuxSendsCount;
    List<Handle<Engine::Text>> filterValues;
    List<Handle<Engine::Text>> effectValues;
};

/// The mixing test's panel, with its way back.
class MixingTesterView : public View::BaseView {
    COMPONENT(MixingTesterView, View::BaseView);

public:
    enum class Event { onClick_Back = 0 };

    void OnCreate() override;

private:
    Handle<Engine::Button> backButton;
};

/// Shows one panel at a time: the menu, or the test picked there.
class MainView : public View::BaseView {
    COMPONENT(MainView, View::BaseView);

public:
    void OnCreate() override;

    void ShowEffectChecker();
    void ShowMixingTester();
    void ShowMenu(const Handle<View::BaseView>& leaving);

private:
    Handle<MainMenuView> mainmenuView;
    Handle<EffectCheckerView> effectCheckerView;
    Handle<MixingTesterView> mixingTesterView;
};

}
