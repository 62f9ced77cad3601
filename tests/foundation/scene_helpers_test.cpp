/*
 * Checks the helpers for finding nodes and components, placing rectangles, folding angles and
 * controlling clips. The searches share one small tree in which names repeat at different depths
 * and one branch is inactive, so that the order and the reach of a search show in its result. The
 * clip tests share a player whose position along x tells which moment of the clip is on show.
 */
#include "foundation/animation/animation_controller.h"
#include "foundation/animation/indexed_animation.h"
#include "foundation/lumo_extension.h"
#include "foundation/math/angle.h"
#include "foundation/scene/filtered_search.h"
#include "foundation/scene/name_search.h"
#include "foundation/scene/rect_transform_extension.h"
#include "tests/support/engine_test.h"

namespace Extension::Lumo3D {
namespace {

using namespace LumoExtension;
using SceneHelpersTest = EngineTest;

// The inactive "star" sits higher than the active one inside "a", but comes later in document
// order. A search by level and a search by branch therefore find different nodes.
constexpr std::string_view Tree = R"(
    <ManagedComponent name="root">
      <Node name="a">
        <ManagedComponent name="star" tag="deep"><ManagedComponent name="star1"/></ManagedComponent>
      </Node>
      <Node name="star" active="false">
        <ManagedComponent name="b"><OptionalComponent options="red big"/></ManagedComponent>
      </Node>
    </ManagedComponent>)";

template <class T>
std::string Paths(const List<Handle<T>>& found) {
    std::string paths;
    // The 1 leaves the root's name out of the path. A space follows each path, so expected texts
    // end with one.
    for (const Handle<T>& item : found) paths += GetHirarchyPath(item, 1) + " ";
    return paths;
}

TEST_F(SceneHelpersTest, SearchesKeepTheirOrders) {
    const Handle<Node> root = Load(Tree);
    // Finds the direct child first, even though it is inactive.
    EXPECT_EQ(Search(root, "star"), root->Child(1));
    // Follows the branch of "a" to its end before it looks at the second child; with false as the
    // last argument, below, the shallower node wins.
    EXPECT_EQ(FindObjectInChildrenWithName(root, {"star"}), root->Find("a/star"));
    EXPECT_EQ(FindObjectInChildrenWithName(root, {"star"}, "", false), root->Child(1));
    EXPECT_EQ(Paths(SearchPartialAll(root, "sta")), "star a/star a/star/star1 ");
    // A branch is not followed beyond its first match, so star1 is absent. The last flag decides
    // whether the inactive branch with b is entered.
    EXPECT_EQ(Paths(GetComponentsInFirstChildren<ManagedComponent>(root, true, true)), "a/star star/b ");
    EXPECT_EQ(Paths(GetComponentsInFirstChildren<ManagedComponent>(root, true, false)), "a/star ");
    // Takes the topmost match on the way up, passing over star1 itself and a/star.
    EXPECT_EQ(GetComponentInParentRoot<ManagedComponent>(root->Find("a/star/star1"))->GetNode(), root);
    EXPECT_EQ(Paths(FindObjectsInChildrenWithTag(root, {"deep"})), "a/star ");
    EXPECT_EQ(
        Paths(FindComponentsInChildrenWithOptional<ManagedComponent>(root, {"big", SystemExtension::Filter::Contains})),
        "star/b ");
}

TEST_F(SceneHelpersTest, LookupsForgiveAMissingStartOrPath) {
    const auto root = Load<ManagedComponent>(Tree);
    int created = 0;
    // The first call adds the component to "a" and the second finds it there. "absent" leads to no
    // node, so nothing is added and the callback stays silent.
    for (const char* path : {"a", "a", "absent"}) FindOrAddComponent<ManagedComponent>(root, path, [&] { ++created; });
    EXPECT_EQ(created, 1);
    // From here on root is a handle to a destroyed object, and the searches must answer it with an
    // empty result.
    root->GetNode()->DestroyNow();
    EXPECT_FALSE(FindComponent<ManagedComponent>(root));
    EXPECT_TRUE(FindObjectsInChildren(root).IsEmpty());
}

TEST_F(SceneHelpersTest, RectanglesArePlacedByTheirEdges) {
    namespace Rects = RectTransformExtension;
    // The pivot is the middle of the left edge, so the box reaches 100 to the right of its
    // position and 25 above and below it.
    const auto box =
        Rects::Create("box", nullptr, AnchorPresets::BottonCenter, PivotPresets::MiddleLeft, {100, 50}, {});
    EXPECT_EQ(box->AnchorMax(), Vector2(0.5f, 0));
    // The right edge at 10 puts the pivot at 10 - 100 = -90, and the top at 20 puts it at 20 - 25
    // = -5.
    Rects::SetRightTopPosition(box, {10, 20});
    EXPECT_EQ(box->LocalPosition(), Vector3(-90, -5));
    // The point is the middle of the top edge, hence x = 0 - 50. The next call moves only y, to 5
    // + 25 = 30.
    Rects::SetTopPosition(box, {0, 0});
    Rects::SetBottomPosition(box, 5);
    EXPECT_EQ(box->LocalPosition(), Vector3(-50, 30));
    Rects::SetSizeWithEdge(box, RectTransform::Edge::Left, 30, {}, {-10, 0}, {5, 0});
    EXPECT_EQ(box->OffsetMin().x, -35);
    EXPECT_EQ(Rects::GetHeight(nullptr), 0);
}

TEST_F(SceneHelpersTest, SingleAxesChangeAlone) {
    const auto placement = CreateObject<ManagedComponent>("box", Vector3(1, 2, 3), Vector3(1, 3, 5))->CachedTransform();
    MultiplyLocalScaleY(placement, 2);
    SetLocalPositionXZ(placement, 7, 9);
    EXPECT_EQ(placement->LocalScale(), Vector3(1, 6, 5));
    EXPECT_EQ(placement->LocalPosition(), Vector3(7, 2, 9));
}

TEST(AngleTest, RangesMayWrapThroughZero) {
    // Whole turns are taken off or added: 725 - 720 = 5 and -30 + 360 = 330. Note that -360 gives
    // 360, while 360 gives 0.
    for (const auto& [angle, folded] : {std::pair(725, 5), {-30, 330}, {-360, 360}, {360, 0}}) {
        EXPECT_EQ(Angle::ToPositiveAngle(angle), folded);
    }
    // The range runs from 270 up through 0 to 90. Straight up is angle 0 and lies inside; straight
    // down is 180 and lies outside.
    EXPECT_TRUE(Angle::ContainsAngle(270, 90, Angle::DirToAngle({0, 1})));
    EXPECT_FALSE(Angle::ContainsAngle(270, 90, Angle::DirToAngle({0, -1})));
}

class ClipControlTest : public EngineTest {
protected:
    void SetUp() override {
        AddResource("slide.xml",
                    R"(<Clip><track at.x="0: 10; 1: 110"/><event time="0.5" name="OnEvent" value="7"/></Clip>)");
        AddResource("rest.xml", R"(<Clip><track at.x="0: 0; 1: 0"/></Clip>)");
        player = Load<ClipPlayer>(
            R"(<ClipPlayer name="box" clips="slide"><IndexedAnimation clips="slide, rest"/></ClipPlayer>)");
    }
    float X() const { return player->Placement().AnchoredPosition().x; }

    Handle<ClipPlayer> player;
};

TEST_F(ClipControlTest, PosesShowAtOnce) {
    // Shows the pose at half time, 10 + 100 * 0.5 = 60, without a frame being stepped.
    ForcePlay(player, 0.5f);
    EXPECT_EQ(X(), 60);
    ForceStop(player, false);
    Step();
    EXPECT_EQ(X(), 60);
    ForceStopWithFF(player);
    Step();
    EXPECT_EQ(X(), 110);
    // The bool is not read as a time: a time of 1 would show 110, but the clip starts again at 10.
    ForcePlay(player, true);
    EXPECT_EQ(X(), 10);
    StepSeconds(0.5f);
    // A loose bound, because whole frames need not add up to exactly half a second.
    EXPECT_GT(X(), 50);
    ForceStop(player, true);
    EXPECT_EQ(X(), 10);
    EXPECT_FALSE(player->IsEnabled());
}

TEST_F(ClipControlTest, TheControllerHandsOnEventsAndDeactivatesAtTheEnd) {
    const auto controller = player->GetNode()->AddComponent<AnimationController>();
    List<int> trace;
    controller->SetAnimation(player);
    controller->SetAutoInactive(true);
    controller->OnEventListener().Add([&](int value) { trace.Add(value); });
    controller->CompleteListener().Add([&] { trace.Add(-1); });
    controller->ResetPlay();
    StepSeconds(2);
    // The event at 0.5 arrives with its value before the end of the clip is reported, and both
    // come only once.
    EXPECT_EQ(trace, (List<int>{7, -1}));
    EXPECT_FALSE(controller->IsActivated());
}

TEST_F(ClipControlTest, OnlyAnotherIndexInterruptsTheClip) {
    const auto indexed = player->GetComponent<IndexedAnimation>();
    player->Play();
    // Index 0 is the clip that is already playing, so it runs on.
    indexed->SetIndex(0);
    EXPECT_TRUE(player->IsPlaying());
    indexed->SetIndex(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->DefaultState(), indexed->SelectedState());
    // There are two clips, so index 2 is out of range and leaves the player without a default
    // clip.
    indexed->SetIndex(2);
    EXPECT_FALSE(player->DefaultClip());
}

}
}
