/*
 * Carries out the setters through which a driver fills the in-play QA overlay. Text is kept
 * nowhere but in the scene's labels, so reading a value back reads the label itself. The selected,
 * active and caution flags are stored in the structs, and the background colours are worked out
 * from them at each change. OnCreate then brings the forms' colours into line with their flags.
 */
#include "tools/qa/ingame_qa_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/ingame/screens/effects/game_judge_line.h"
#include "foundation/scene/path_lookup.h"
#include "play/session/data_manager.h"

namespace Program::Test::QA {

REGISTER_COMPONENT(IngameQAView, btn_Auto, btn_TimeScale, btn_Guide, btn_QA, objValuePanel, objGame, gameForms,
                   objMission, missionForms, objCondition, conditionForms, objFever, feverForms, objScore, scoreForms,
                   objScoreFormal, scoreFormalForms, objRank, rankForms, objGimmick, gimmickForms, objNote, noteForms,
                   objSkill, skillForms, objCellScore, cellScoreForms, objCellHp, cellHpForms, Optional(judgeLine));

namespace {

// A missing label reads the same as one whose text is empty, so callers cannot tell the two apart.
std::string TextOf(const Handle<Engine::Text>& label) { return label ? label->GetText() : std::string(); }

void SetTextOf(const Handle<Engine::Text>& label, const std::string& value) {
    if (label) label->SetText(value);
}

}

std::string QAPanelButton::Text() const { return TextOf(label); }
void QAPanelButton::SetText(const std::string& value) { SetTextOf(label, value); }

void QAPanelButton::SetIsSelected(bool value) {
    // The flag is stored before the image is tested, so IsSelected is right even for a button
    // without a background.
    isSelected = value;
    if (bg) bg->SetColor(value ? QAColors::COL_BLUE : QAColors::COL_BLACK);
}

void QAPanelButton::SetActive(bool value) {
    if (btn) btn->GetNode()->SetActive(value);
}

// This hides the base's method and does not override it, as neither is virtual: a call through a
// BaseButton reference would change the colour but leave the slider's touch area as it was.
void IngameQAView::ProgressButton::SetIsSelected(bool value) {
    // The area is null until OnCreate finds it; a call before that changes only the flag and the
    // colour.
    if (sliderArea) sliderArea->SetRaycastTarget(value);
    BaseButton::SetIsSelected(value);
}

void IngameQAView::BaseForm::SetIsActivate(bool value) {
    isActivate = value;
    Recolor();
}

void IngameQAView::BaseForm::SetIsCaution(bool value) {
    isCaution = value;
    Recolor();
}

void IngameQAView::BaseForm::Recolor() {
    if (!bg) return;
    // Caution wins over activation. A form with both flags set is red, and clearing the caution
    // turns it gold again, because isActivate was kept.
    bg->SetColor(isCaution ? COL_RED : isActivate ? COL_ACTIVATE : COL_BLACK);
}

std::string IngameQAView::ValueForm::Value() const { return TextOf(Label); }
void IngameQAView::ValueForm::SetValue(const std::string& value) { SetTextOf(Label, value); }
std::string IngameQAView::ValuePairForm::Value01() const { return TextOf(Label_Value01); }
void IngameQAView::ValuePairForm::SetValue01(const std::string& value) { SetTextOf(Label_Value01, value); }
std::string IngameQAView::ValuePairForm::Value02() const { return TextOf(Label_Value02); }
void IngameQAView::ValuePairForm::SetValue02(const std::string& value) { SetTextOf(Label_Value02, value); }
std::string IngameQAView::SkillForm::CheckTiming() const { return TextOf(Label_Entry); }
void IngameQAView::SkillForm::SetCheckTiming(const std::string& value) { SetTextOf(Label_Entry, value); }
std::string IngameQAView::SkillForm::Condition() const { return TextOf(Label_Condition); }
void IngameQAView::SkillForm::SetCondition(const std::string& value) { SetTextOf(Label_Condition, value); }
std::string IngameQAView::SkillForm::Effect() const { return TextOf(Label_Skill); }
void IngameQAView::SkillForm::SetEffect(const std::string& value) { SetTextOf(Label_Skill, value); }

bool IngameQAView::IsValuePanelActive() const { return objValuePanel && objValuePanel->IsActiveSelf(); }

void IngameQAView::SetIsValuePanelActive(bool value) {
    if (objValuePanel) objValuePanel->SetActive(value);
}

void IngameQAView::SetDataManager(Ref<::Program::InGame::DataManager> value) { dataManager = std::move(value); }

void IngameQAView::OnCreate() {
    Base::OnCreate();
    if (btn_TimeScale.slider) {
        // The area is not among the fields bound from the scene, so it is looked up from the
        // slider once that is bound.
        btn_TimeScale.sliderArea = Extension::Lumo3D::LumoExtension::FindComponent<Engine::Graphic>(btn_TimeScale.slider);
    }
    // Forms come from the scene, so they start idle here, as if each had just been made.
    for (List<ValuePairForm>* forms : {&gameForms, &missionForms, &conditionForms, &feverForms, &scoreForms,
                                       &scoreFormalForms, &rankForms, &gimmickForms, &noteForms, &cellScoreForms,
                                       &cellHpForms}) {
        for (ValuePairForm& form : *forms) form.Recolor();
    }
    // Skill forms are of another type and cannot join the list of pointers above.
    for (SkillForm& form : skillForms) form.Recolor();
}

}
