/*
 * Checks two scroll helpers by moving elements by hand, stepping a frame and reading the result.
 * RectCulling switches its added rows on or off by whether they overlap a view, unless it is
 * scriptable, when it only tracks their rectangles. LoopedScrollAnimator moves a chain of elements
 * along a path and carries the one that runs out over to the other end.
 */
#include "widgets/toolkit/scroll/rect_culling.h"

#include "foundation/screen/screen_area.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/scroll/looped_scroll_animator.h"

namespace Extension::Lumo3D::UI {
namespace {

using RectCullingTest = WidgetTest;

/// A view 200 square at the origin and rows 50 square: inside, touching its right edge, and inactive.
constexpr const char* Rows = R"(
    <Node name="popup">
      <RectCulling cullRectTrans="view" isScriptable="$scriptable"/>
      <Node name="view" size="200"/>
      <Node name="inside" size="50"/> <Node name="touching" at="125 0" size="50"/> <Node name="asleep" active="false" size="50"/>
    </Node>)";

class Culled {
public:
    explicit Culled(const Handle<Node>& root) : root(root), culling(root->GetComponent<RectCulling>()) {
        // The order of adding fixes the indices the tests use: 0 is inside, 1 touching and 2
        // asleep.
        for (const char* name : {"inside", "touching", "asleep"}) culling->Add(Row(name));
    }
    Handle<RectTransform> Row(std::string_view name) const { return root->FindDescendant(name)->GetTransform(); }
    bool Active(std::string_view name) const { return Row(name)->GetNode()->IsActiveSelf(); }

    Handle<Node> root;
    Handle<RectCulling> culling;
};

std::string WithScriptable(bool scriptable) {
    std::string xml = Rows;
    // The 11 is the length of the placeholder, so the two must change together. Were it absent,
    // find would give npos and replace would throw.
    xml.replace(xml.find("$scriptable"), 11, scriptable ? "true" : "false");
    return xml;
}

TEST_F(RectCullingTest, RowsOutsideOrOnlyTouchingAreDeactivated) {
    const Culled rows(Load(WithScriptable(false)));
    // A row added while inactive starts disabled, so culling leaves it asleep although it lies
    // inside the view.
    EXPECT_FALSE(rows.culling->Find(rows.Row("asleep"))->IsEnabled());
    Step();
    EXPECT_TRUE(rows.Active("inside"));
    // Centred at 125 and 50 wide, it begins at x 100, just where the view ends; a shared edge is
    // no overlap. At 120, below, it reaches 5 units in and comes back.
    EXPECT_FALSE(rows.Active("touching"));
    EXPECT_FALSE(rows.Active("asleep"));

    rows.Row("touching")->SetAnchoredPosition({120, 0});
    Step();
    EXPECT_TRUE(rows.Active("touching"));
    rows.culling->SetEnableAll(true);
    Step();
    EXPECT_TRUE(rows.Active("asleep"));  // now culled, and inside
    EXPECT_EQ(rows.culling->GetAt(0)->GetRect(), Rect(-25, -25, 50, 50));
    EXPECT_FALSE(rows.culling->GetAt(-1));
    EXPECT_FALSE(rows.culling->GetAt(3));
    EXPECT_EQ(rows.culling->IndexOf(rows.root->GetTransform()), -1);
}

TEST_F(RectCullingTest, AScriptableCullerOnlyFollowsTheRows) {
    const Culled rows(Load(WithScriptable(true)));
    rows.Row("inside")->SetAnchoredPosition({1000, 0});
    Step();
    // Plain culling would switch both rows off here, one being far outside and the other only
    // touching.
    EXPECT_TRUE(rows.Active("inside"));
    EXPECT_TRUE(rows.Active("touching"));
    EXPECT_EQ(rows.culling->GetAt(0)->GetRect().Center(), Vector2(1000, 0));
}

TEST_F(RectCullingTest, AnExpandedAreaWidensToTheScreenAndKeepsItsTop) {
    const Culled rows(Load(WithScriptable(false)));
    rows.culling->SetType(RectCulling::TYPE::Expand);
    const Vector2 s = LumoExtension::CalcExpandAspectScale({200, 200});
    const Rect c = rows.culling->UpdateCullRect();
    EXPECT_FLOAT_EQ(c.width, 200 * s.x);
    EXPECT_FLOAT_EQ(c.height, 200 * s.y);
    EXPECT_FLOAT_EQ(c.Center().x, 0);
    // Half of the original 200 stays above the centre, so the extra height goes below.
    EXPECT_FLOAT_EQ(c.YMax(), 100);
}

using LoopedScrollAnimatorTest = WidgetTest;

TEST_F(LoopedScrollAnimatorTest, TheElementThatRunsOutJoinsTheOtherEnd) {
    struct Case {
        float speed;
        /// Moves the chain before the step.
        float shift;
        int recycled;
        bool becomesFirst;
    };
    // Right: the element beyond the path's end goes before the leftmost. Left: the one that leaves the start goes
    // after the rightmost.
    for (const Case c : {Case{0.5f, 710, 3, true}, Case{-0.5f, 0, 0, false}}) {
        SCOPED_TRACE(c.speed);
        const auto belt = Load<LoopedScrollAnimator>(Format(R"(
            <Node name="belt">
              <LoopedScrollAnimator transforms="a, b, c, d" size="100 0" speed="{0}" start="0 0" end="1000 0"/>
              <Node name="a" size="100"/><Node name="b" size="100"/><Node name="c" size="100"/><Node name="d" size="100"/>
            </Node>)", c.speed));
        belt->ResetPositions();
        EXPECT_EQ(belt->Transforms()[3]->AnchoredPosition().x, 300);
        // In the rightward case d goes to 1010, past the end at 1000. The leftward case needs no
        // shift, as a begins on the start and the step alone takes it out.
        for (const auto& t : belt->Transforms()) t->SetAnchoredPosition(t->AnchoredPosition() + Vector2(c.shift, 0));
        Step();
        const auto& chain = belt->OrderedTransforms();
        const auto recycled = belt->Transforms()[c.recycled];
        EXPECT_EQ(c.becomesFirst ? chain.First()->Value() : chain.Last()->Value(), recycled);
        const auto neighbour = c.becomesFirst ? chain.First()->Next()->Value() : chain.Last()->Previous()->Value();
        // Measured against the neighbour, since the step also moves the chain by an amount not
        // fixed here.
        EXPECT_NEAR(recycled->AnchoredPosition().x - neighbour->AnchoredPosition().x, c.becomesFirst ? -100 : 100, 1e-3f);
        // The designed order stays as it was.
        EXPECT_EQ(belt->Transforms()[0]->GetNode()->Name(), "a");
    }
}

TEST_F(LoopedScrollAnimatorTest, ASingleElementIsNeverRecycled) {
    const auto belt = Load<LoopedScrollAnimator>(R"(
        <Node name="belt"><LoopedScrollAnimator transforms="a" size="100 0" speed="1" start="0 0" end="100 0"/>
          <Node name="a" size="100"/></Node>)");
    StepSeconds(3);
    // The path ends at 100, yet with no neighbour to join the element runs on past it.
    EXPECT_GT(belt->Transforms()[0]->AnchoredPosition().x, 250);
}

}
}
