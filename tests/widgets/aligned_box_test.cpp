/*
 * Checks boxes that place a list of elements in a row below a base node. Elements get positions
 * relative to the base, and the base itself is then moved or scaled to align the whole row within
 * the box. Changes to states or widths take effect at the next UpdateAlignment, so the tests call
 * it before they read positions. A folding variant gives its last place to a marker that counts
 * the data left over.
 */
#include "foundation/scene/visibility.h"
#include "runtime/format.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Extension::Lumo3D::UI {
namespace {

class AlignedBoxTest : public WidgetTest {
protected:
    /// A horizontal box 100 wide with elements 10, 20 and 30 wide, spaced 5.
    static Handle<RectBox> MakeRow(std::string_view attributes = "");
};

// The attributes are pasted into the RectBox tag, so each test changes only the setting it is
// about.
Handle<RectBox> AlignedBoxTest::MakeRow(std::string_view attributes) {
    const auto box = Load<RectBox>(Format(R"(
        <Node name="box" size="100 40">
          <RectBox layout="Horizontal" spacing="5" alignBase="base" elems="base/*" {0}/>
          <Node name="base"><Node name="a" size="10 40"/><Node name="b" size="20 40"/><Node name="c" size="30 40"/></Node>
        </Node>)",
                                          attributes));
    // Done once here; after changing a setting a test needs only UpdateAlignment.
    box->SetupPositions();
    return box;
}

// Covers all elements, also switched-off ones, in list order and not in order of position.
std::vector<float> Places(const AlignedBox& box) {
    std::vector<float> places;
    for (const auto& element : box.Elements()) places.push_back(element->CachedRectTransform()->AnchoredPosition().x);
    return places;
}

float BaseX(const AlignedBox& box) { return box.AlignBase()->AnchoredPosition().x; }

TEST_F(AlignedBoxTest, ARowRunsFromTheFarEnd) {
    const auto box = MakeRow(R"(align="RightOrTop")");
    box->UpdateAlignment();
    // Counted from the right end, c sits at 0, b at -(30 + 5) and a at -(30 + 5 + 20 + 5). The
    // length is the three widths plus two gaps, 60 + 10.
    EXPECT_EQ(Places(*box), (std::vector<float>{-60, -35, 0}));
    EXPECT_EQ(box->ActualLength(), 70);
    EXPECT_EQ(BaseX(*box), 0);

    // Without b only one gap is left, so a moves to -(30 + 5). Its width of 10 is raised to the
    // minimum of 15, which gives a length of 15 + 5 + 30 = 50.
    box->SetElemState(1, false);
    box->SetMinUnitWidth(15);
    box->UpdateAlignment();
    EXPECT_FALSE(box->GetElement(1)->IsActivated());
    EXPECT_EQ(box->GetElement(0)->CachedRectTransform()->AnchoredPosition().x, -35);
    EXPECT_EQ(box->ActualLength(), 50);

    box->ClearElementStates();
    box->UpdateAlignment();
    EXPECT_TRUE(box->GetElement(1)->IsActivated());
}

TEST_F(AlignedBoxTest, AlignmentMovesTheBase) {
    struct Case {
        const char* attributes;
        float baseX, scale;
    };
    // The box is 100 wide and the row 70, so 30 are spare. Left alignment moves the base by all of
    // it, the centre by half, and an offset of 4 is added to that, giving -11. The direction
    // changes the order within the row but not its length, so the base stays at -15.
    const Case cases[] = {
        {R"(align="LeftOrBottom")", -30, 1},
        {R"(align="Center")", -15, 1},
        {R"(align="Center" alignOffset="4 2")", -11, 1},
        {R"(align="Center" direction="Backward")", -15, 1},
        {R"(align="Center" autoFit="true")", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto box = MakeRow(c.attributes);
        box->UpdateAlignment();
        EXPECT_EQ(BaseX(*box), c.baseX);
        EXPECT_EQ(box->AlignBase()->LocalScale().x, c.scale);
    }
    const auto backward = MakeRow(R"(direction="Backward")");
    backward->UpdateAlignment();
    // Backward starts with a at 0, then b at -(10 + 5) and c at -(10 + 5 + 20 + 5).
    EXPECT_EQ(Places(*backward), (std::vector<float>{0, -15, -40}));
}

TEST_F(AlignedBoxTest, ALongRowShrinksToFit) {
    // Every element is raised to 65, so the row needs 3 * 65 + 2 * 5 = 205. Scaled by 100 / 205 it
    // fills the box exactly, and no spare length is left to move the base.
    const auto box = MakeRow(R"(align="LeftOrBottom" bestFit="true" minUnitWidth="65")");
    box->UpdateAlignment();
    EXPECT_EQ(box->ActualLength(), 205);
    EXPECT_FLOAT_EQ(box->AlignBase()->LocalScale().x, 100 / 205.0f);
    EXPECT_NEAR(BaseX(*box), 0, 1e-4);

    // Fixed alignment keeps the base where the caller put it, but the row is still scaled down.
    const auto fixed = MakeRow(R"(align="Fixed" bestFit="true" minUnitWidth="65")");
    fixed->AlignBase()->SetAnchoredPosition({7, 0});
    fixed->UpdateAlignment();
    EXPECT_EQ(BaseX(*fixed), 7);
    EXPECT_LT(fixed->AlignBase()->LocalScale().x, 1);
}

TEST_F(AlignedBoxTest, TheBaseLengthLeavesOutTheLastElementAndItsGap) {
    const auto box = Load<AlignedBox>(R"(
        <Node name="box" size="100 40">
          <AlignedBox spacing="5" alignBase="base" elems="base/*"/>
          <Node name="base"><Node name="a" size="10 40"/><Node name="b" size="20 40"/></Node>
        </Node>)");
    // Counts a and the gap after it, 10 + 5; the 20 of b is left out. RectBox above counts its
    // last element too.
    EXPECT_EQ(box->ActualLength(), 15);
}

TEST_F(AlignedBoxTest, ElementsAreAddedOnce) {
    const auto box = MakeRow();
    const auto element = box->GetElement(2);
    EXPECT_FALSE(box->AddElement(element));
    EXPECT_EQ(box->ElementsCount(), 3);
    EXPECT_TRUE(box->RemoveElement(element));
    EXPECT_FALSE(box->RemoveElementAt(5));
    // An index below zero is taken as 0, so the order is now c, a, b. Removing at an index past
    // the end, in contrast, is refused.
    EXPECT_TRUE(box->InsertElement(-5, element));
    EXPECT_EQ(box->FindElement(element), 0);
    EXPECT_EQ(box->FindElement(element->GameObject()), 0);
    EXPECT_FALSE(box->GetElement(3));

    box->ShowElems(2, false);
    EXPECT_TRUE(LumoExtension::IsHideTransformVer2(box->GetElement(1)->CachedTransform()));
    EXPECT_FALSE(LumoExtension::IsHideTransformVer2(box->GetElement(2)->CachedTransform()));
    EXPECT_TRUE(box->GetElement(0)->IsActivated());
}

TEST_F(AlignedBoxTest, StatesOutsideTheElementsAreIgnored) {
    const auto box = MakeRow();
    EXPECT_FALSE(box->GetElemState(3));
    // A range that runs past the end is cut to the elements there are. One that starts below zero
    // is ignored as a whole, so element 1 stays off afterwards.
    box->SetElemStateRange(1, 10, false);
    EXPECT_TRUE(box->GetElemState(0));
    EXPECT_FALSE(box->GetElemState(2));
    box->SetElemStateRange(-1, 10, true);
    EXPECT_FALSE(box->GetElemState(1));
}

TEST_F(AlignedBoxTest, AFoldingBoxPutsAMarkerInTheLastPlace) {
    const auto load = [] {
        return Load<FoldableRectBox>(R"(
            <Node name="box" size="600 40">
              <FoldableRectBox spacing="5" alignBase="base" elems="base/*" useFold="true" count="5"/>
              <Node name="base">
                <Node name="a" size="10 40"/><Node name="b" size="10 40"/><Node name="c" size="10 40"/>
                <Node name="d" size="10 40"/><Node name="e" size="10 40"/><Node name="f" size="10 40"/>
              </Node>
              <ManagedUIComponent name="foldBase"><Text name="foldCountText"/></ManagedUIComponent>
            </Node>)");
    };
    const auto box = load();
    // Ten data and a count of 5: four elements stay on and the marker takes the fifth place,
    // standing for the other 10 - 4 = 6.
    box->SetDataCount(10);
    box->UpdateAlignment();
    EXPECT_EQ(box->FoldingCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(box->GetElemState(i), i < 4) << i;
    const auto marker = box->GetNode()->Find("foldBase");
    EXPECT_TRUE(marker->IsActiveSelf());
    EXPECT_EQ(marker->GetComponentInChildren<Text>()->GetText(), "6");

    const auto whole = load();
    // Five data just fit the five places, so nothing is folded and the marker stays off. The sixth
    // element is off because it lies past the count.
    whole->SetDataCount(5);
    whole->UpdateAlignment();
    EXPECT_FALSE(whole->IsFoldable());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(whole->GetElemState(i), i < 5) << i;
    EXPECT_FALSE(whole->GetNode()->Find("foldBase")->IsActiveSelf());
}

}
}
