/*
 * Checks where nodes end up when attributes, setters, reparenting and sibling moves place them.
 * Values are read back straight after a write, with no frame stepped in between, so a placement
 * has to be right on demand. IsNear allows for rounding, up to a distance of 0.01, where corners,
 * rotations or scales are compared.
 */
#include "tests/support/engine_test.h"

namespace {

using namespace Engine;
using TransformTest = EngineTest;

testing::AssertionResult IsNear(Vector3 actual, Vector3 expected) {
    if (Vector3::Distance(actual, expected) < 0.01f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is " << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(TransformTest, AttributesPlaceTheRectangle) {
    const std::pair<std::string, Rect> cases[] = {
        {R"(at="10 20" size="100 50")", {-40, -5, 100, 50}},
        {R"(stretch="all" margin="10 20 30 40")", {-490, -260, 960, 540}},
        {R"(stretch="top" size="0 80" margin="10 5")", {-490, 215, 980, 80}},
        {R"(stretch="x" anchor="bottom" size="999 20")", {-500, -310, 1000, 20}},
        {R"(dock="bottom-right" size="100" at="-10 10")", {390, -290, 100, 100}},
        {R"(anchor="0 0 0.5 1" pivot="left")", {-500, -300, 500, 600}},
    };
    // The parent spans -500 to 500 and -300 to 300. Four margins are left, top, right and bottom:
    // "10 20 30 40" gives a left edge of -490, a bottom of -300 + 40 = -260, a width of 1000 - 40
    // = 960 and a height of 600 - 60 = 540. A size along a stretched axis has no effect, as the
    // 999 shows.
    for (const auto& [attributes, expected] : cases) {
        auto corners =
            Load("<Node size='1000 600'><Node " + attributes + "/></Node>")->Child(0)->Placement().WorldCorners();
        EXPECT_TRUE(IsNear(corners[0], expected.Min())) << attributes;
        EXPECT_TRUE(IsNear(corners[2], expected.Max())) << attributes;
    }
}

TEST_F(TransformTest, EverythingIsConsistentRightAfterAWrite) {
    struct Watcher : Component {
        void OnRectChanged() override { widthsBelow.Add(GetNode()->Child(0)->Placement().Width()); }
        List<float> widthsBelow;
    };
    auto root = Load(R"(<Node size="100"><Node stretch="all"/><Node anchor="right" size="10"/></Node>)");
    auto watcher = root->AddComponent<Watcher>();
    RectTransform &parent = root->Placement(), &pinned = root->Child(1)->Placement();

    // The parent now runs from -50 to 250, so it is 300 wide and its pivot lies at x = 100. Its
    // right edge, where pinned is anchored, is 150 from that pivot, so a local x of 0 reads back
    // as an anchored x of -150.
    parent.SetOffsetMax({250, 50});
    EXPECT_EQ(parent.OffsetMin(), Vector2(-50, -50));
    EXPECT_EQ(pinned.Position(), Vector3(250, 0));
    pinned.SetLocalPosition({0, 7, 3});
    EXPECT_EQ(pinned.AnchoredPosition(), Vector2(-150, 7));
    parent.SetLocalPosition({1, 1});
    EXPECT_EQ(watcher->widthsBelow, List<float>{300}) << "moving is no change of the rectangle";
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceUnlessToldOtherwise) {
    auto parent = Load(R"(<Node at="100 0" rotation="90" scale="2 2 0" size="50"/>)");
    auto child = Load(R"(<Node at="100 20" size="10" anchor="top"/>)");
    const auto before = child->Placement().WorldCorners();
    child->SetParent(parent);
    // The child lies (0, 20) from the parent; turned back by 90 degrees that is (20, 0), and
    // halved by the scale it is (10, 0). The parent's z scale of 0 cannot be divided by, yet z has
    // to come out as 0.
    EXPECT_TRUE(IsNear(child->Placement().LocalPosition(), {10, 0}));
    EXPECT_TRUE(IsNear(child->Placement().WorldCorners()[2], before[2]));
    EXPECT_THROW(parent->SetParent(child), InvalidOperationException);

    child->SetParent(nullptr, false);
    EXPECT_TRUE(IsNear(child->Placement().LocalScale().XY(), {0.5f, 0.5f}));
}

TEST_F(TransformTest, RotationsAreNormalisedOnUseAndAnglesSurviveARoundTrip) {
    RectTransform& placement = Node::Create("a")->Placement();
    placement.SetLocalRotation({0, 0, 5, 5});
    EXPECT_TRUE(IsNear(placement.TransformPoint({1, 0}), {0, 1}));
    // A quaternion of length 0 cannot be normalised, so it has to act as no rotation; the 5, 5
    // before it is a quarter turn about z.
    placement.SetLocalRotation({0, 0, 0, 0});
    EXPECT_TRUE(IsNear(placement.TransformPoint({1, 0}), {1, 0}));
    EXPECT_TRUE(IsNear(Quaternion::Euler(20, 200, -30).EulerAngles(), {20, 200, 330}));
    const Quaternion turn = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(
        IsNear(Quaternion::LookRotation(turn * Vector3(0, 0, 1), turn * Vector3(0, 1, 0)).EulerAngles(), {10, 20, 30}));
}

TEST_F(TransformTest, ChildrenAreOrderedAndFoundByPath) {
    auto root = Load(
        R"(<Node name="r"><Node name="a"><Node name="x"/></Node><Node name="b" active="false"/><Node name="c"/></Node>)");
    root->Find("a")->SetAsLastSibling();
    root->Find("c")->SetSiblingIndex(0);
    EXPECT_EQ(root->Children().Map([](auto node) { return node->Name(); }), (List<std::string>{"c", "b", "a"}));
    EXPECT_EQ(root->Find("a/x")->Path(), "r/a/x");
    EXPECT_FALSE(root->Find("x"));
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().Count(), 4);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).Count(), 5);
}

}
