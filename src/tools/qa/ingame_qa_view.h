#pragma once

#include "engine/math/color.h"
#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Button;
class Graphic;
class Image;
class Slider;
class Text;
}

namespace Program::InGame {
class DataManager;
}

namespace Program::View::Content::InGame {
class GameJudgeLine;
}

namespace Program::Test::QA {

/// The colours that the QA panels paint their buttons and forms with.
struct QAColors {
    static constexpr Engine::Color COL_BLACK{0, 0, 0, 0.7f};
    static constexpr Engine::Color COL_ACTIVATE{0.874f, 0.639f, 0.101f, 0.8f};
    static constexpr Engine::Color COL_RED{0.874f, 0.101f, 0.101f, 0.8f};
    static constexpr Engine::Color COL_BLUE{0.101f, 0.101f, 0.874f, 0.8f};
};

/// A QA panel's button: blue while selected, black otherwise. What a click does is the driver's.
struct QAPanelButton {
    const Handle<Engine::Button>& Button() const { return btn; }
    std::string Text() const;
    void SetText(const std::string& value);
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    void SetActive(bool value);
    const Delegate<void()>& OnClickEvent() const { return onClickEvent; }
    void SetOnClickEvent(Delegate<void()> value) { onClickEvent = std::move(value); }

    Handle<Engine::Button> btn;
    Handle<Engine::Image> bg;
    Handle<Engine::Text> label;
    bool isSelected = false;
    Delegate<void()> onClickEvent;
    STRUCT_FIELDS(btn, bg, label);
};

/// The overlay that testers watch the play engine's numbers on: four buttons (auto-play, time scale with its slider,
/// judgement guide, QA) and a value panel of twelve sections of labelled forms, each of which can be marked active or
/// cautionary. It only shows: a driver on the play screen writes the texts and colours.
class IngameQAView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(IngameQAView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    static constexpr Engine::Color COL_BLACK = QAColors::COL_BLACK;
    static constexpr Engine::Color COL_ACTIVATE = QAColors::COL_ACTIVATE;
    static constexpr Engine::Color COL_RED = QAColors::COL_RED;
    static constexpr Engine::Color COL_BLUE = QAColors::COL_BLUE;

    using BaseButton = QAPanelButton;

    /// The time-scale button: its slider can be dragged only while the button is selected.
    struct ProgressButton : BaseButton {
        const Handle<Engine::Slider>& Slider() const { return slider; }
        void SetIsSelected(bool value);
        const Delegate<void(float)>& OnValueChanged() const { return onValueChanged; }
        void SetOnValueChanged(Delegate<void(float)> value) { onValueChanged = std::move(value); }

        Handle<Engine::Slider> slider;
        /// The touch area on the slider's own node.
        Handle<Engine::Graphic> sliderArea;
        Delegate<void(float)> onValueChanged;
        STRUCT_FIELDS(btn, bg, label, Named("progress", slider));
    };

    /// A form's background: red when cautionary, else gold when active, else black.
    struct BaseForm {
        const Handle<Engine::Node>& ObjRoot() const { return objRoot; }
        bool IsActivate() const { return isActivate; }
        void SetIsActivate(bool value);
        bool IsCaution() const { return isCaution; }
        void SetIsCaution(bool value);
        void Recolor();

        Handle<Engine::Node> objRoot;
        Handle<Engine::Image> bg;
        bool isActivate = false;
        bool isCaution = false;
    };

    /// A form whose labels may be missing: writing to a missing one does nothing, reading it gives "".
    struct ValueForm : BaseForm {
        std::string Value() const;
        void SetValue(const std::string& value);

        Handle<Engine::Text> Label;
        STRUCT_FIELDS(objRoot, Optional(bg), Optional(Label));
    };

    struct ValuePairForm : BaseForm {
        std::string Value01() const;
        void SetValue01(const std::string& value);
        std::string Value02() const;
        void SetValue02(const std::string& value);

        Handle<Engine::Text> Label_Value01;
        Handle<Engine::Text> Label_Value02;
        STRUCT_FIELDS(objRoot, Optional(bg), Optional(Label_Value01), Optional(Label_Value02));
    };

    struct SkillForm : BaseForm {
        std::string CheckTiming() const;
        void SetCheckTiming(const std::string& value);
        std::string Condition() const;
        void SetCondition(const std::string& value);
        std::string Effect() const;
        void SetEffect(const std::string& value);

        Handle<Engine::Text> Label_Entry;
        Handle<Engine::Text> Label_Condition;
        Handle<Engine::Text> Label_Skill;
        STRUCT_FIELDS(objRoot, Optional(bg), Optional(Label_Entry), Optional(Label_Condition), Optional(Label_Skill));
    };

    BaseButton& AutoButton() { return btn_Auto; }
    ProgressButton& TimeScaleButton() { return btn_TimeScale; }
    BaseButton& GuideButton() { return btn_Guide; }
    BaseButton& QAButton() { return btn_QA; }

    /// The panel's own flag, whatever its parents show.
    bool IsValuePanelActive() const;
    void SetIsValuePanelActive(bool value);

    const Handle<Engine::Node>& ObjGame() const { return objGame; }
    List<ValuePairForm>& GameForms() { return gameForms; }
    const Handle<Engine::Node>& ObjMission() const { return objMission; }
    List<ValuePairForm>& MissionForms() { return missionForms; }
    const Handle<Engine::Node>& ObjCondition() const { return objCondition; }
    List<ValuePairForm>& ConditionForms() { return conditionForms; }
    const Handle<Engine::Node>& ObjFever() const { return objFever; }
    List<ValuePairForm>& FeverForms() { return feverForms; }
    const Handle<Engine::Node>& ObjScore() const { return objScore; }
    List<ValuePairForm>& ScoreForms() { return scoreForms; }
    const Handle<Engine::Node>& ObjScoreFormal() const { return objScoreFormal; }
    List<ValuePairForm>& ScoreFormalForms() { return scoreFormalForms; }
    const Handle<Engine::Node>& ObjRank() const { return objRank; }
    List<ValuePairForm>& RankForms() { return rankForms; }
    const Handle<Engine::Node>& ObjGimmick() const { return objGimmick; }
    List<ValuePairForm>& GimmickForms() { return gimmickForms; }
    const Handle<Engine::Node>& ObjNote() const { return objNote; }
    List<ValuePairForm>& NoteForms() { return noteForms; }
    const Handle<Engine::Node>& ObjSkill() const { return objSkill; }
    List<SkillForm>& SkillForms() { return skillForms; }
    const Handle<Engine::Node>& ObjCellScore() const { return objCellScore; }
    List<ValuePairForm>& CellScoreForms() { return cellScoreForms; }
    const Handle<Engine::Node>& ObjCellHp() const { return objCellHp; }
    List<ValuePairForm>& CellHpForms() { return cellHpForms; }

    /// For the driver that fills the panel from the play.
    void SetDataManager(Ref<::Program::InGame::DataManager> value);

protected:
    void OnCreate() override;

private:
    BaseButton btn_Auto;
    ProgressButton btn_TimeScale;
    BaseButton btn_Guide;
    BaseButton btn_QA;
    Handle<Engine::Node> objValuePanel;
    Handle<Engine::Node> objGame;
    List<ValuePairForm> gameForms;
    Handle<Engine::Node> objMission;
    List<ValuePairForm> missionForms;
    Handle<Engine::Node> objCondition;
    List<ValuePairForm> conditionForms;
    Handle<Engine::Node> objFever;
    List<ValuePairForm> feverForms;
    Handle<Engine::Node> objScore;
    List<ValuePairForm> scoreForms;
    Handle<Engine::Node> objScoreFormal;
    List<ValuePairForm> scoreFormalForms;
    Handle<Engine::Node> objRank;
    List<ValuePairForm> rankForms;
    Handle<Engine::Node> objGimmick;
    List<ValuePairForm> gimmickForms;
    Handle<Engine::Node> objNote;
    List<ValuePairForm> noteForms;
    Handle<Engine::Node> objSkill;
    List<SkillForm> skillForms;
    Handle<Engine::Node> objCellScore;
    List<ValuePairForm> cellScoreForms;
    Handle<Engine::Node> objCellHp;
    List<ValuePairForm> cellHpForms;
    Ref<::Program::InGame::DataManager> dataManager;
    Handle<View::Content::InGame::GameJudgeLine> judgeLine;
};

}
