#pragma once

#include "tools/qa/ingame_qa_view.h"

namespace Program::Test::QA {

/// The result screen's QA overlay: a QA button and a panel with one text in which a driver writes the result's
/// figures. The panel starts hidden.
class ResultQAView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(ResultQAView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    static constexpr Engine::Color COL_BLACK = QAColors::COL_BLACK;
    static constexpr Engine::Color COL_BLUE = QAColors::COL_BLUE;

    using BaseButton = QAPanelButton;

    BaseButton& QAButton() { return btn_QA; }
    /// The panel's own flag, whatever its parents show.
    bool IsPanelActive() const;
    void SetIsPanelActive(bool value);
    void SetText(const std::string& text);
    /// One after the other, with nothing between them.
    void SetTexts(const List<std::string>& texts);

protected:
    void OnCreate() override;

private:
    BaseButton btn_QA;
    Handle<Engine::Node> objPanel;
    Handle<Engine::Text> label_Result;
};

}
