#pragma once

#include "foundation/curves/interpolator.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Content::Common {
class SimpleModeChangeView;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Content::Radadudir {

/// The mode symbol: a change slides the old symbol out to one side while the new one grows in from the other.
class SymbolChangeView : public BaseView {
    COMPONENT(SymbolChangeView, BaseView);

public:
    void OnCreate() override;
    void OnDestroy() override;

    int CurrentIndex() const { return currentIndex; }
    int Modes() const;
    /// At once, with no slide.
    void SetView(int index);
    /// To the next or previous mode, wrapping at both ends.
    void ChangeView(bool isNext);
    bool IsChanging() const { return static_cast<bool>(changing); }

private:
    void Prepare();
    Task Change(bool isNext);

    float playTime = 0.15f;
    float cutRate = 1;
    Extension::Lumo3D::Interpolator appearCurve;
    Extension::Lumo3D::Interpolator disappearCurve;
    Handle<Engine::RectTransform> leftPoint;
    Handle<Engine::RectTransform> centerPoint;
    Handle<Engine::RectTransform> rightPoint;
    Handle<Common::SimpleModeChangeView> simpleView1;
    Handle<Common::SimpleModeChangeView> simpleView2;
    Handle<Common::SimpleModeChangeView> mainView;
    Handle<Common::SimpleModeChangeView> subView;
    int currentIndex = 0;
    TaskHandle changing;
};

/// The briefing's mode strip: back, the previous and next modes around the symbol, the best score of the mode and
/// the button to every song's best.
class ModeView : public BaseView {
    COMPONENT(ModeView, BaseView);

public:
    enum class Event { Touch_Back, Touch_Record, Touch_Prev, Touch_Next };

    void OnCreate() override;

    int CurrentIndex() const;
    void SetView(int index, List<int32_t> scores);
    void SetView(int index);
    void ChangeMode(bool isNext);
    /// 0, with the fault logged, for a mode without a score.
    int32_t GetScore(int index) const;

private:
    void ShowScore(int index);

    Handle<Engine::Button> backButton;
    Handle<Engine::Button> recordButton;
    Handle<Engine::Button> prevButton;
    Handle<Engine::Button> nextButton;
    Handle<SymbolChangeView> symbolView;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> recordBox;
    /// Shown in place of the score box while the mode has no score.
    Handle<Engine::Text> emptylocale;
    std::optional<List<int32_t>> scoreList;
};

}
