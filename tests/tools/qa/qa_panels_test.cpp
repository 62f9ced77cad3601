#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/touch_test.h"
#include "tools/qa/ingame_qa_view.h"
#include "tools/qa/judge_guide_qa_view.h"
#include "tools/qa/result_qa_view.h"

namespace Program::Test::QA {
namespace {

using Engine::Color;

class IngameQAViewTest : public TouchTest {
protected:
    void SetUp() override {
        Show("<Use template='tools/ingame_qa_view' name='qa'/>");
        view = On<IngameQAView>("qa");
    }

    Handle<IngameQAView> view;
};

TEST_F(IngameQAViewTest, EveryOneOfTheTwelveSectionsHasIdleFormsThatCautionColoursOverActivity) {
    const List<std::pair<Handle<Engine::Node>, List<IngameQAView::ValuePairForm>*>> sections = {
        {view->ObjGame(), &view->GameForms()},         {view->ObjMission(), &view->MissionForms()},
        {view->ObjCondition(), &view->ConditionForms()}, {view->ObjFever(), &view->FeverForms()},
        {view->ObjScore(), &view->ScoreForms()},       {view->ObjScoreFormal(), &view->ScoreFormalForms()},
        {view->ObjRank(), &view->RankForms()},         {view->ObjGimmick(), &view->GimmickForms()},
        {view->ObjNote(), &view->NoteForms()},         {view->ObjCellScore(), &view->CellScoreForms()},
        {view->ObjCellHp(), &view->CellHpForms()},
    };
    for (const auto& [section, forms] : sections) {
        ASSERT_TRUE(section);
        ASSERT_FALSE(forms->IsEmpty()) << section->Name();
        for (const IngameQAView::ValuePairForm& form : *forms) {
            EXPECT_TRUE(form.ObjRoot()->IsChildOf(section));
            EXPECT_EQ(form.bg->GetColor(), IngameQAView::COL_BLACK) << section->Name();
        }
    }
    ASSERT_TRUE(view->ObjSkill());
    ASSERT_EQ(view->SkillForms().Count(), 2);

    IngameQAView::ValuePairForm& form = view->ScoreForms()[0];
    form.SetIsActivate(true);
    EXPECT_EQ(form.bg->GetColor(), IngameQAView::COL_ACTIVATE);
    form.SetIsCaution(true);
    EXPECT_EQ(form.bg->GetColor(), IngameQAView::COL_RED);
    form.SetIsActivate(false);
    EXPECT_EQ(form.bg->GetColor(), IngameQAView::COL_RED);
    form.SetIsActivate(true);
    form.SetIsCaution(false);
    EXPECT_EQ(form.bg->GetColor(), IngameQAView::COL_ACTIVATE);
    form.SetIsActivate(false);
    EXPECT_EQ(form.bg->GetColor(), IngameQAView::COL_BLACK);
    EXPECT_FALSE(form.IsCaution());
}

TEST_F(IngameQAViewTest, ValuesGoToTheirLabelsAndAFormWithoutLabelsKeepsNothing) {
    IngameQAView::ValuePairForm& pair = view->ScoreForms()[0];
    pair.SetValue01("123,456");
    pair.SetValue02("98%");
    EXPECT_EQ(pair.Label_Value01->GetText(), "123,456");
    EXPECT_EQ(pair.Value02(), "98%");
    IngameQAView::SkillForm& skill = view->SkillForms()[1];
    skill.SetCheckTiming("노트");
    skill.SetCondition("30%");
    skill.SetEffect("점수 ×2");
    EXPECT_EQ(skill.Label_Entry->GetText(), "노트");
    EXPECT_EQ(skill.Label_Condition->GetText(), "30%");
    EXPECT_EQ(skill.Label_Skill->GetText(), "점수 ×2");

    IngameQAView::ValuePairForm bare;
    bare.SetValue01("1");
    bare.SetIsCaution(true);
    EXPECT_EQ(bare.Value01(), "");
    EXPECT_EQ(bare.Value02(), "");
    IngameQAView::ValueForm single;
    single.SetValue("x");
    EXPECT_EQ(single.Value(), "");
}

TEST_F(IngameQAViewTest, ASelectedButtonTurnsBlueAndOnlyASelectedTimeScaleLetsItsSliderBeTouched) {
    IngameQAView::BaseButton& autoButton = view->AutoButton();
    autoButton.SetIsSelected(true);
    EXPECT_EQ(autoButton.bg->GetColor(), IngameQAView::COL_BLUE);
    autoButton.SetIsSelected(false);
    EXPECT_EQ(autoButton.bg->GetColor(), IngameQAView::COL_BLACK);
    autoButton.SetText("자동 켬");
    EXPECT_EQ(On<Engine::Text>("label")->GetText(), "자동 켬");

    IngameQAView::ProgressButton& scale = view->TimeScaleButton();
    ASSERT_TRUE(scale.Slider());
    const Handle<Engine::Graphic> area = scale.Slider()->GetComponent<Engine::Graphic>();
    scale.SetIsSelected(false);
    EXPECT_FALSE(area->IsRaycastTarget());
    scale.SetIsSelected(true);
    EXPECT_TRUE(area->IsRaycastTarget());
    EXPECT_EQ(scale.bg->GetColor(), IngameQAView::COL_BLUE);

    view->GuideButton().SetActive(false);
    EXPECT_FALSE(Named("guideButton")->IsActiveSelf());
}

TEST_F(IngameQAViewTest, TheValuePanelReportsItsOwnFlagWhateverItsParentShows) {
    EXPECT_TRUE(view->IsValuePanelActive());
    view->GetNode()->SetActive(false);
    EXPECT_TRUE(view->IsValuePanelActive());
    view->SetIsValuePanelActive(false);
    EXPECT_FALSE(Named("valuePanel")->IsActiveSelf());
    EXPECT_FALSE(view->IsValuePanelActive());
}

class ResultQAViewTest : public TouchTest {
protected:
    void SetUp() override {
        Show("<Use template='tools/result_qa_view' name='resultQA'/>");
        view = On<ResultQAView>("resultQA");
    }
    void Click() { On<Engine::Button>("qaButton")->OnClick()(); }

    Handle<ResultQAView> view;
};

TEST_F(ResultQAViewTest, AFreshPanelIsHiddenUnderItsButtonAndTheButtonCallsWhatIsSet) {
    EXPECT_FALSE(view->IsPanelActive());
    EXPECT_TRUE(Named("qaButton")->IsActiveSelf());
    Click();
    EXPECT_FALSE(view->IsPanelActive());

    int clicks = 0;
    view->QAButton().SetOnClickEvent([&clicks] { ++clicks; });
    Click();
    EXPECT_EQ(clicks, 1);
    view->QAButton().SetIsSelected(true);
    EXPECT_EQ(On<Engine::Image>("qaButton")->GetColor(), ResultQAView::COL_BLUE);
}

TEST_F(ResultQAViewTest, TextsAreJoinedWithNothingBetweenThem) {
    const Handle<Engine::Text> label = On<Engine::Text>("result");
    view->SetTexts({"점수 1000", "\n", "콤보 12"});
    EXPECT_EQ(label->GetText(), "점수 1000\n콤보 12");
    view->SetTexts({});
    EXPECT_EQ(label->GetText(), "");
    view->SetText("끝");
    EXPECT_EQ(label->GetText(), "끝");
}

class JudgeGuideQAViewTest : public TouchTest {
protected:
    void SetUp() override {
        Show("<Use template='tools/judge_guide_qa_view' name='guide'/>");
        view = On<JudgeGuideQAView>("guide");
    }
    Handle<Engine::Image> Marker(std::string_view path) const { return view->GetNode()->Find(path)->GetComponent<Engine::Image>(); }

    Handle<JudgeGuideQAView> view;
};

TEST_F(JudgeGuideQAViewTest, EachLevelTakesItsColourAndHeightAndALevelOutsideTheMarkersChangesNothing) {
    const struct {
        int lv;
        bool isTop;
        const char* marker;
        Color color;
    } cases[] = {
        {0, true, "tops/lv0", {1, 0, 1, 1}},
        {1, false, "bottoms/lv1", {1, 0, 0, 1}},
        {2, true, "tops/lv2", {1, 235 / 255.0f, 4 / 255.0f, 1}},
        {3, false, "bottoms/lv3", {0, 1, 0, 1}},
    };
    for (const auto& [lv, isTop, marker, color] : cases) {
        const Handle<Engine::RectTransform> rect = Marker(marker)->GetTransform();
        const float x = rect->AnchoredPosition().x;
        view->SetNormalGuide(lv, 432.5f, isTop);
        EXPECT_EQ(Marker(marker)->GetColor(), color) << marker;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, x) << marker;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 432.5f) << marker;
    }

    List<std::pair<Color, Engine::Vector2>> before;
    for (const char* group : {"tops", "bottoms"}) {
        for (const Handle<Engine::Node>& marker : view->GetNode()->Find(group)->Children()) {
            before.Add({marker->GetComponent<Engine::Image>()->GetColor(), marker->GetTransform()->AnchoredPosition()});
        }
    }
    view->SetNormalGuide(4, 10, true);
    view->SetNormalGuide(-1, 10, false);
    int at = 0;
    for (const char* group : {"tops", "bottoms"}) {
        for (const Handle<Engine::Node>& marker : view->GetNode()->Find(group)->Children()) {
            EXPECT_EQ(marker->GetComponent<Engine::Image>()->GetColor(), before[at].first);
            EXPECT_EQ(marker->GetTransform()->AnchoredPosition(), before[at++].second);
        }
    }

    view->SetGimmickGuide(1500, true);
    view->SetGimmickGuide(80, false);
    EXPECT_EQ(Marker("gimmickTop")->GetColor(), Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(Marker("gimmickTop")->GetTransform()->AnchoredPosition().y, 1500);
    EXPECT_FLOAT_EQ(Marker("gimmickBottom")->GetTransform()->AnchoredPosition().y, 80);
}

}
}
