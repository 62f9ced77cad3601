/*
 * Checks the grade views: the badge alone, the points beside it, the info view that holds both,
 * and the club points view. Each is loaded from its own template by Place and then read through
 * its nodes, mostly as an image index or a text. Several tests set the same view more than once,
 * because a hidden or empty state has to give way when the next value arrives.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/ranking/screens/views/grade_view.h"
#include "tests/support/app_test.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking {
namespace {

using Extension::Lumo3D::UI::IndexedImage;

class GradeViewTest : public AppTest {
protected:
    template <class View>
    Handle<View> Place(const std::string& templateName, float x, float y) {
        // The name goes into the template path, so "grade" loads "ranking/views/grade". View must
        // be the component type that this template carries.
        const Handle<View> view = Load<View>(Format(R"(<Use template="ranking/views/{0}"/>)", templateName), PageRoot());
        view->GetNode()->GetTransform()->SetAnchoredPosition({x, y});
        return view;
    }
    static Handle<Engine::Text> TextAt(const Handle<Engine::Node>& root, const std::string& path) {
        return root->Find(path)->template GetComponent<Engine::Text>();
    }
    static int IndexAt(const Handle<Engine::Node>& root, const std::string& path) {
        return root->Find(path)->template GetComponent<IndexedImage>()->Index();
    }
};

TEST_F(GradeViewTest, ABadgeShowsTheTierAndOnlyTheMiddleTiersShowANumberInTheirColour) {
    Start();
    struct Case {
        int grade, tier;
        GradeView::GradeType type;
        std::string number;
    };
    // Grades 1 to 25 form five tiers of five, so 5 is still tier 1 and 6 begins tier 2. The number
    // counts down as 26 less the grade: grade 1 shows 25, grade 15 shows 11 and grade 25 shows 1.
    // Grade 0 and grade 26 have no number, and -1 is shown like 0.
    for (const Case& test : {Case{0, 0, GradeView::GradeType::Bigginer, ""}, Case{1, 1, GradeView::GradeType::Entry, "25"},
                             Case{5, 1, GradeView::GradeType::Entry, "21"}, Case{6, 2, GradeView::GradeType::Entry, "20"},
                             Case{15, 3, GradeView::GradeType::Entry, "11"}, Case{20, 4, GradeView::GradeType::Entry, "6"},
                             Case{25, 5, GradeView::GradeType::Entry, "1"}, Case{26, 6, GradeView::GradeType::Top, ""},
                             Case{-1, 0, GradeView::GradeType::Bigginer, ""}}) {
        const Handle<GradeView> view = Place<GradeView>("grade", 0, 0);
        view->SetView(test.grade);
        const Handle<Engine::Text> number = TextAt(view->GetNode(), "icon/number");
        EXPECT_EQ(view->Type(), test.type) << test.grade;
        EXPECT_EQ(IndexAt(view->GetNode(), "icon"), test.tier) << test.grade;
        EXPECT_EQ(number->GetNode()->IsActiveSelf(), !test.number.empty()) << test.grade;
        if (!test.number.empty()) {
            EXPECT_EQ(number->GetText(), test.number);
            EXPECT_EQ(number->GetColor(), GradeView::GetGradeTextColor(test.tier));
            // The colour check above compares with the same function the test calls, so it would
            // also pass if both were fully transparent. This line requires a colour that can be
            // seen.
            EXPECT_GT(number->GetColor().a, 0) << test.grade;
        }
        view->GetNode()->Destroy();
    }
    EXPECT_EQ(GradeView::GetGradeTextColor(0), Engine::Color::Clear());
    EXPECT_EQ(GradeView::GetGradeTextColor(6), Engine::Color::Clear());
}

TEST_F(GradeViewTest, PointsLightTheirDisksTheTopGradeShowsAMedalAndOtherDataHidesTheView) {
    Start();
    const auto lit = [](const Handle<GradePointView>& view) {
        std::string pattern;
        // Image index 1 is a lit disk, so two points out of three read as "**.".
        for (int i = 0; i < 3; ++i) pattern += IndexAt(view->GetNode(), Format("disks/disk{0}", i)) == 1 ? '*' : '.';
        return pattern;
    };
    struct Case {
        int grade, point;
        std::string disks;
    };
    List<Handle<GradePointView>> shown;
    int row = 0;
    // Points beyond the three disks light all of them and no more, as 5 points on grade 12 do.
    for (const Case& test : {Case{3, 0, "..."}, Case{3, 2, "**."}, Case{12, 5, "***"}}) {
        // The row counter runs on into the next loop, which puts the five views at heights 500,
        // 340, 180, 20 and -140 so that they do not share a position in the picture taken below.
        const Handle<GradePointView> view = Place<GradePointView>("grade_point", 0, 500 - 160 * row++);
        view->SetPoint(test.grade, test.point);
        EXPECT_EQ(lit(view), test.disks) << test.point;
        EXPECT_TRUE(view->GetNode()->Find("disks")->IsActiveSelf());
        EXPECT_FALSE(view->GetNode()->Find("medal")->IsActiveSelf());
        shown.Add(view);
    }
    for (int point : {0, 1234}) {
        const Handle<GradePointView> top = Place<GradePointView>("grade_point", 0, 500 - 160 * row++);
        // Grade 26 shows its points as a plain figure on the medal, 0 included, instead of on
        // disks.
        top->SetPoint(26, point);
        EXPECT_EQ(TextAt(top->GetNode(), "medal/text")->GetText(), Format("{0}", point));
        EXPECT_FALSE(top->GetNode()->Find("disks")->IsActiveSelf());
        EXPECT_TRUE(top->GetNode()->Find("medal")->IsActiveSelf());
    }
    Step();
    game.Shot("grade_points");

    // Another mode's points, or none, hide the grade; the next grade shows it again.
    shown[0]->SetPoint(MakeRef<ContentPointBaseData>());
    EXPECT_FALSE(shown[0]->GetNode()->IsActiveSelf());
    shown[0]->SetPoint(nullptr);
    EXPECT_FALSE(shown[0]->GetNode()->IsActiveSelf());
    shown[0]->SetPoint(7, 1);
    EXPECT_TRUE(shown[0]->GetNode()->IsActiveSelf());
    EXPECT_EQ(lit(shown[0]), "*..");
}

TEST_F(GradeViewTest, AnInfoLeftAtItsDefaultsShowsTheBeginnerWithoutPoints) {
    Start();
    const Handle<GradeInfoView> view = Place<GradeInfoView>("grade_info", 0, 0);
    // The braces pass an info with nothing filled in, which must show icon 0, no number and three
    // unlit disks.
    view->SetView({});
    EXPECT_EQ(IndexAt(view->GetNode(), "gradePoint/grade/icon"), 0);
    EXPECT_FALSE(view->GetNode()->Find("gradePoint/grade/icon/number")->IsActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IndexAt(view->GetNode(), Format("gradePoint/disks/disk{0}", i)), 0);
}

TEST_F(GradeViewTest, ClubPointsReadAsAPlacesPointsOrAShareTimesAHundredThousand) {
    Start();
    const Handle<CommunityGradePointView> view = Place<CommunityGradePointView>("community_grade_point", 0, 0);
    struct Case {
        double point;
        int icon;
        std::string text;
    };
    // Below 1 the value is a share and is multiplied by 100000, so 0.0123 reads 1230 with icon 0.
    // From 1 upwards it is read as points with icon 1 and rounded to a whole number, so 1234.6
    // reads 1235.
    for (const Case& test : {Case{0.0123, 0, "1230"}, Case{1, 1, "1"}, Case{1234.6, 1, "1235"}}) {
        view->SetView(test.point);
        EXPECT_EQ(IndexAt(view->GetNode(), "icon"), test.icon) << test.point;
        EXPECT_EQ(TextAt(view->GetNode(), "count")->GetText(), test.text) << test.point;
    }
    view->SetEmpty(true);
    EXPECT_FALSE(view->GetNode()->Find("count")->IsActiveSelf());
    EXPECT_TRUE(view->GetNode()->Find("empty")->IsActiveSelf());
    // SetEmpty(false) is not called first: setting a value is enough to leave the empty state.
    view->SetView(3);
    EXPECT_TRUE(view->GetNode()->Find("count")->IsActiveSelf());
    EXPECT_FALSE(view->GetNode()->Find("empty")->IsActiveSelf());
}

}
}
