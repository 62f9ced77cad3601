/*
 * Fills the developer panels with fixed sample values and wires their controls to one another, so
 * that they respond without a game running. Option changes, sent commands and the closing of the
 * options panel all end in Print, which appends a line to the console's text. The Fill methods
 * load the overlays and wire their toggles. The page keeps no state beyond its handles: whether
 * something is on or open is read back from the widget at each press.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/devpages/dev_option_view.h"
#include "tools/gallery/gallery.h"
#include "tools/qa/dev_console_view.h"
#include "tools/qa/ingame_qa_view.h"
#include "tools/qa/judge_guide_qa_view.h"
#include "tools/qa/result_qa_view.h"

namespace Tools {

using namespace Engine;
using Program::Dev::Console::DevConsoleView;
using Program::View::Test::DevOptionView;
using Program::Test::QA::IngameQAView;
using Program::Test::QA::JudgeGuideQAView;
using Program::Test::QA::ResultQAView;

/// The developer windows with made-up values: the options report each change into the console's output, the console
/// echoes what is sent, and the QA overlays show a play in progress, a result and the judgement window edges.
class GalleryToolsPage : public GalleryPage {
    COMPONENT(GalleryToolsPage, GalleryPage);

    void OnCreate() override {
        using Event = DevOptionView::Event;
        // Init comes before the handlers are bound, so changes it makes while setting the starting
        // values are not reported in the console.
        options->Init(4, true, false, 0.5f, 2.5f, 1.5f);
        options->BindEvent(Event::OnValueChanged_AudioMixFilter, {this, [this](int type) {
                               Print(Format("믹스 필터 {0}", type));
                           }});
        options->BindEvent(Event::OnValueChanged_AutoPlay, {this, [this](bool on) {
                               Print(on ? "자동 플레이 켜짐" : "자동 플레이 꺼짐");
                           }});
        options->BindEvent(Event::OnValueChanged_GuideView, {this, [this](bool on) {
                               Print(on ? "판정 가이드 켜짐" : "판정 가이드 꺼짐");
                           }});
        options->BindEvent(Event::OnValueChanged_MultiplyValue, {this, [this](float value) {
                               Print(Format("배율 {0:0.00}", value));
                           }});
        // Closed, the panel gives its place to a button that brings it back, as the page has no other way to it.
        options->BindEvent(Event::OnClick_CloseButton, {this, [this] { ShowOptions(false); }});
        reopenButton->OnClick().Add({this, [this] { ShowOptions(true); }});
        // Sets both nodes at the start, so that just one of panel and button shows. Nothing is
        // printed, because only closing writes a line.
        ShowOptions(true);
        console->sendButton->OnClick().Add({this, &GalleryToolsPage::Send});
        // Submitting from the field and pressing the button lead to the same method. The submitted
        // text is ignored here because Send reads the field itself.
        console->inputField->OnSubmit().Add({this, [this](const std::string&) { Send(); }});
        // SetText replaces the whole text, so this greeting has to be set before any line that
        // should stay; Print adds below it.
        console->contentText->SetText("> help\n자동 플레이, 판정, 배율을 바꿔 보세요.");
        FillIngameQA();
        FillResultQA();
        FillJudgeGuide();
    }

    void FillIngameQA() {
        using Getter = IngameQAView::BaseButton& (IngameQAView::*)();
        // Pointers to the getters let one loop wire both buttons. The handler copies the pointer
        // and fetches the button again at each press, so it keeps no reference to anything local
        // to the loop.
        for (const Getter get : {&IngameQAView::AutoButton, &IngameQAView::GuideButton}) {
            (ingameQA.Get()->*get)().Button()->OnClick().Add({this, [this, get] {
                IngameQAView::BaseButton& button = (ingameQA.Get()->*get)();
                button.SetIsSelected(!button.IsSelected());
            }});
        }
        // Wired apart from the loop because the view hands this one out as a ProgressButton, which
        // does not fit the getter type used there.
        ingameQA->TimeScaleButton().Button()->OnClick().Add({this, [this] {
            IngameQAView::ProgressButton& button = ingameQA->TimeScaleButton();
            button.SetIsSelected(!button.IsSelected());
        }});
        ingameQA->TimeScaleButton().SetIsSelected(false);
        ingameQA->AutoButton().SetIsSelected(true);
        IngameQAView::BaseButton& qa = ingameQA->QAButton();
        qa.SetIsSelected(true);
        // The panel is switched first and the button then copies the panel's new state, so the two
        // agree after each press even if they differed before.
        qa.Button()->OnClick().Add({this, [this] {
            ingameQA->SetIsValuePanelActive(!ingameQA->IsValuePanelActive());
            ingameQA->QAButton().SetIsSelected(ingameQA->IsValuePanelActive());
        }});
        ingameQA->TimeScaleButton().Slider()->OnValueChanged().Add({this, [this](float share) {
            // Maps the slider's share onto a speed label: 0 gives 0.5 and 1 gives 2.0. Only the
            // text changes; no clock is touched here.
            ingameQA->TimeScaleButton().SetText(Format("배속 {0:0.0}", 0.5f + share * 1.5f));
        }});
        // Writes pairs into the forms in order and stops at the shorter of the two lists, so a
        // layout with fewer forms drops the last pairs and one with more leaves the rest as they
        // were. The forms are taken by reference, so the view's own forms are changed.
        const auto fill = [](List<IngameQAView::ValuePairForm>& forms, List<std::pair<std::string, std::string>> values) {
            for (int i = 0; i < forms.Count() && i < values.Count(); ++i) {
                forms[i].SetValue01(values[i].first);
                forms[i].SetValue02(values[i].second);
            }
        };
        fill(ingameQA->GameForms(), {{"42.18s", "1.0x"}, {"플레이", "EASY"}});
        fill(ingameQA->MissionForms(), {{"콤보 50", "달성"}, {"퍼펙트 80%", "72%"}, {"미스 3 이하", "5"}});
        fill(ingameQA->ConditionForms(), {{"820", "1,000"}, {"86", "최대 132"}});
        fill(ingameQA->FeverForms(), {{"64%", "+2.5"}, {"피버", "2"}});
        fill(ingameQA->ScoreForms(), {{"184,220", "98.2%"}, {"1,250", "×1.2"}});
        fill(ingameQA->ScoreFormalForms(), {{"181,000", "-"}, {"3,220", "스킬"}});
        fill(ingameQA->RankForms(), {{"A", "S까지"}, {"15,780", "남음"}});
        fill(ingameQA->GimmickForms(), {{"120", "+20"}, {"4", "/ 6"}});
        fill(ingameQA->NoteForms(), {{"412", "/ 730"}, {"P 301", "G 96"}});
        fill(ingameQA->CellScoreForms(), {{"1,820", "+12%"}, {"1,640", "+8%"}, {"2,010", "+15%"}, {"1,490", "+5%"}});
        fill(ingameQA->CellHpForms(), {{"240", "/ 300"}, {"300", "/ 300"}, {"95", "/ 280"}, {"310", "/ 320"}});
        const std::pair<const char*, const char*> skills[] = {{"노트", "30% 확률"}, {"콤보 50", "항상"}};
        const char* effects[] = {"점수 ×1.5", "체력 +40"};
        // The 2 is the length of both skills and effects; an added sample needs an entry in each
        // array and a higher bound here.
        for (int i = 0; i < ingameQA->SkillForms().Count() && i < 2; ++i) {
            ingameQA->SkillForms()[i].SetCheckTiming(skills[i].first);
            ingameQA->SkillForms()[i].SetCondition(skills[i].second);
            ingameQA->SkillForms()[i].SetEffect(effects[i]);
        }
        // The marks follow the sample texts: the first mission is met, the third has 5 misses
        // against a limit of 3, and the third cell is down to 95 of 280. The forms are indexed
        // directly, so the layout must have at least three mission, two fever, three cell HP forms
        // and one skill form.
        ingameQA->MissionForms()[0].SetIsActivate(true);
        ingameQA->FeverForms()[1].SetIsActivate(true);
        ingameQA->MissionForms()[2].SetIsCaution(true);
        ingameQA->CellHpForms()[2].SetIsCaution(true);
        ingameQA->SkillForms()[0].SetIsActivate(true);
    }

    void FillResultQA() {
        resultQA->QAButton().SetOnClickEvent({this, [this] {
            resultQA->SetIsPanelActive(!resultQA->IsPanelActive());
            resultQA->QAButton().SetIsSelected(resultQA->IsPanelActive());
        }});
        // The figures agree with the in-game overlay: 181,000 and 3,220 make 184,220, and the four
        // cell scores are the same. Change them in both places.
        resultQA->SetTexts({"점수 184,220 (정식 181,000)\n", "판정 P 612 · G 96 · N 18 · M 4\n", "최대 콤보 132 · 미션 2/3\n",
                            "셀 점수 1,820 · 1,640 · 2,010 · 1,490"});
    }

    void FillJudgeGuide() {
        // One entry for each judgement level, so JUDGE_LV_COUNT must not exceed four. The bands
        // lie inside one another: level 0 spans 420 to 1060 and level 3 spans 570 to 880. The
        // gimmick lines at 320 and 1180 lie outside them all.
        const float tops[] = {1060, 1000, 940, 880}, bottoms[] = {420, 470, 520, 570};
        for (int lv = 0; lv < JudgeGuideQAView::JUDGE_LV_COUNT; ++lv) {
            judgeGuide->SetNormalGuide(lv, tops[lv], true);
            judgeGuide->SetNormalGuide(lv, bottoms[lv], false);
        }
        judgeGuide->SetGimmickGuide(1180, true);
        judgeGuide->SetGimmickGuide(320, false);
    }

    // Echoes the typed text and runs no command. The text is copied before the field is cleared,
    // and an empty field adds no line.
    void Send() {
        const std::string command = console->inputField->GetText();
        if (command.empty()) return;
        Print("> " + command);
        console->inputField->SetText("");
    }

    // The panel and the reopen button are given opposite states in one place, so there is always a
    // way back to the panel.
    void ShowOptions(bool shown) {
        options->GetNode()->SetActive(shown);
        reopenButton->GetNode()->SetActive(!shown);
        if (!shown) Print("닫기");
    }

    void Print(const std::string& line) {
        // The line break goes in front of the new line, so the text never ends in an empty row.
        console->contentText->SetText(console->contentText->GetText() + "\n" + line);
    }

    Handle<DevOptionView> options;
    Handle<Button> reopenButton;
    Handle<DevConsoleView> console;
    Handle<IngameQAView> ingameQA;
    Handle<ResultQAView> resultQA;
    Handle<JudgeGuideQAView> judgeGuide;
};

REGISTER_COMPONENT(GalleryToolsPage, options, reopenButton, console, ingameQA, resultQA, judgeGuide);

}
