/*
 * Loads small node trees from markup, drives the components in them and reads the result off the
 * nodes. Tests that depend on time move it on with Step or StepSeconds; the others check right
 * after the call. The cases cover index switching, visibility, event delivery, pooling, following,
 * layouts and timed progress, with two lookup tables at the end.
 */
#include "foundation/components/active_optimizer.h"
#include "foundation/components/indexed_transforms.h"
#include "foundation/components/listener_component.h"
#include "foundation/components/object_toggle_activator.h"
#include "foundation/follow/follower.h"
#include "foundation/pool/pool.h"
#include "foundation/progress/progress_time_controller.h"
#include "foundation/progress/sub_progress.h"
#include "foundation/tables/material_sheet.h"
#include "foundation/tables/serialized_dictionary.h"
#include "tests/support/engine_test.h"

namespace Extension::Lumo3D {
namespace {

using ComponentsTest = EngineTest;

// Joins the names of the children whose own active flag is set, in child order. An inactive parent
// therefore doesn't hide what a component did to its children.
std::string ActiveChildren(const Handle<Component>& parent) {
    std::string names;
    for (const Handle<Node>& child : parent->GetNode()->Children()) names += child->IsActiveSelf() ? child->Name() : "";
    return names;
}

TEST_F(ComponentsTest, AToggleAppliesTheFirstChangedAndForcedIndexes) {
    const auto toggle = Load<ObjectToggleActivator>(R"(
        <Node name="tabs">
          <ObjectsComponent objects="a, b, c"/><ObjectToggleActivator/>
          <Node name="a"/><Node name="b"/><Node name="c"/>
        </Node>)");
    toggle->ChangeIndex(0);
    EXPECT_EQ(ActiveChildren(toggle), "a");
    toggle->SetInvert(true);
    // The index is unchanged, so this call does nothing, and the new invert flag shows only after
    // SetIndex, which applies even the same index.
    toggle->ChangeIndex(0);
    EXPECT_EQ(ActiveChildren(toggle), "a");
    toggle->SetIndex(0);
    EXPECT_EQ(ActiveChildren(toggle), "bc");
    toggle->GetNode()->Find("b")->DestroyNow();
    // Steps back from 0 to the last index, 2. Inverted, that hides c; with b destroyed only a is
    // left.
    toggle->Prev();
    EXPECT_EQ(ActiveChildren(toggle), "a");
    toggle->Next();
    EXPECT_EQ(IndexableComponent::GetIndexIterate(List<Handle<IndexableComponent>>{nullptr, toggle}), 0);
}

TEST_F(ComponentsTest, HidingTwiceShiftsOnce) {
    const auto view = Load<ManagedComponent>(R"(<ManagedComponent name="view" at="0 5"/>)");
    view->SetShow(false);
    view->SetShow(false);
    EXPECT_FALSE(view->IsShown());
    EXPECT_TRUE(view->IsActivated());
    // Hiding moves the node and leaves it active. One show has to undo both hides, so a second
    // shift would leave y away from 5.
    view->SetShow(true);
    view->SetShow(true);
    EXPECT_EQ(view->Placement().LocalPosition().y, 5);
}

TEST_F(ComponentsTest, AListenerMayRemoveItsEventWhileItIsDelivered) {
    const auto table = Node::Create("table")->AddComponent<ListenerComponent>();
    int calls = 0;
    // Removing the event in mid-delivery doesn't cut the delivery short: the second listener still
    // hears this call, and the next OnEvent finds none.
    table->Add(3, [table] { table->RemoveEvent(3); });
    table->Add(3, [&calls] { ++calls; });
    table->OnEvent(3);
    table->OnEvent(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ComponentsTest, APoolHandsOutRoundRobinWithFreshKeys) {
    const auto pool = Load<Pool::Pool>(R"(
        <Pool name="pool"><PoolCache name="a"/><PoolCache name="b"/><PoolCache name="c"/></Pool>)");
    EXPECT_EQ(ActiveChildren(pool), "");
    const int64_t firstKey = pool->ShowCache()->UniqueKey();
    pool->ShowCache();
    EXPECT_TRUE(pool->HideCache(0));
    EXPECT_FALSE(pool->HideCache(0));
    // The free a at index 0 is passed over, since the search goes on after b. The next call wraps
    // round to a with the fourth key, firstKey + 3.
    EXPECT_EQ(pool->ShowCache()->Index(), 2);
    EXPECT_EQ(pool->ShowCache()->UniqueKey(), firstKey + 3);
    EXPECT_FALSE(pool->ShowCache());
    EXPECT_EQ(pool->VisibledFirstNode()->Value()->Index(), 1);
    // With none free, a forced call still returns a cache, and its key is the last one issued, not
    // a new one.
    EXPECT_EQ(pool->ShowCache(true)->UniqueKey(), firstKey + 3);
    pool->HideAll();
    EXPECT_EQ(pool->ToString(), "{Type:Pool, Name:pool, Count:3, Remain:3}");
    EXPECT_EQ(pool->NextIndex(), 0);
    EXPECT_FALSE(Load<Pool::Pool>(R"(<Pool name="empty"/>)")->ShowCache(true));
}

TEST_F(ComponentsTest, AFollowerMatchesItsTargetInEitherSpace) {
    const auto follower = Load<Follower>(R"(
        <Node name="root">
          <Node name="leader" at="10 20"/>
          <Node name="big" scale="2"><Follower name="tail" target="leader" updateScale="true" updatePosition="true"/></Node>
        </Node>)");
    // The parent's scale of 2 is divided out: scale 1 / 2 and position (10, 20) / 2. In local
    // space the numbers are copied as they are.
    EXPECT_EQ(follower->Placement().LocalScale().x, 0.5f);
    EXPECT_EQ(follower->Placement().LocalPosition(), Vector3(5, 10));
    follower->SetCoordinate(Follower::CoordinateType::Local);
    Step();
    EXPECT_EQ(follower->Placement().LocalPosition(), Vector3(10, 20));
}

TEST_F(ComponentsTest, ATargetComesBackFromALayoutOfScaleZero) {
    const auto layouts = Load<IndexedTransforms>(R"(
        <Node name="root">
          <IndexedTransforms targets="icon" useRectTransform="true"><data sources="gone"/><data sources="wide"/></IndexedTransforms>
          <Node name="icon"/><Node name="gone" scale="0"/><Node name="wide" scale="2" at="5 6" size="300 100"/>
        </Node>)");
    layouts->ChangeIndex(0);
    // A scale of 0 cannot be divided back out, so the target has to take its values from the new
    // source.
    layouts->ChangeIndex(1);
    const Handle<RectTransform> icon = layouts->Targets()[0];
    EXPECT_EQ(icon->LocalScale().x, 2);
    EXPECT_EQ(icon->Size(), Vector2(300, 100));
    EXPECT_EQ(icon->AnchoredPosition(), Vector2(5, 6));
}

TEST_F(ComponentsTest, TheOptimizerCreatesInactiveNodesAndLeavesThemInactive) {
    const auto pool = Load<Pool::Pool>(R"(
        <ActiveOptimizer name="root" automatic="true">
          <Pool name="pool" active="false"><PoolCache name="a"/></Pool>
        </ActiveOptimizer>)");
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_FALSE(pool->IsActivated());
}

TEST_F(ComponentsTest, ATimerIsReportedUntilItIsDoneAndCanBeRestartedFromTheReport) {
    const auto controller = Load<ProgressTimeController>(R"(
        <ProgressTimeController name="root" timers="timer">
          <ProgressTimer name="timer" duration="1" speed="2" playAutomatically="true"/>
        </ProgressTimeController>)");
    int completions = 0;
    controller->TimeListener().Add([&](int index, float progress) {
        // A run takes half a second at speed 2. Restarting on the first completion leaves the
        // timer a quarter of a second into its second run at 0.75 seconds, hence the 0.5 below.
        if (progress == 1 && ++completions == 1) controller->GetTimers()[index]->Play();
    });
    StepSeconds(0.75f);
    EXPECT_NEAR(controller->GetTimers()[0]->Progress(), 0.5f, 0.05f);
    StepSeconds(2);
    EXPECT_EQ(completions, 2);
}

TEST_F(ComponentsTest, StagedProgressNeverFallsAndWaitsForItsLimit) {
    SubProgress progress(MakeRef<SubProgressLumoTimer>());
    progress.SetDestination(0.5f).SetSubProgress(0.5f).SetSubProgress(0.2f);
    EXPECT_EQ(progress.GetSubProgress(), 0.5f);
    progress.SetDestination(1).SetSubProgress(2);
    StepSeconds(0.3f);
    // Progress follows the report at about one a second, so 0.3 seconds bring it to 0.3 and the
    // stage is not yet done.
    EXPECT_NEAR(progress.Progress(), 0.3f, 0.02f);
    EXPECT_FALSE(progress.IsDoneSubProgress());
    StepSeconds(1);
    EXPECT_TRUE(progress.IsDoneSubProgress());
}

TEST_F(ComponentsTest, TablesAreBuiltFromTheirLists) {
    SerializedDictionary<std::string, int> table;
    table.ResetBuiltDatas({{"a", 1}, {"b", 2}, {"a", 3}});
    // The repeated key keeps its first place and takes the last value.
    EXPECT_EQ(table.AsDictionary().Values(), (List<int>{3, 2}));

    AddResource("Material/materialSheet.txt", "gray\n");
    EXPECT_EQ(MaterialSheet::Get("gray"), Resources::Require<Material>("gray"));
    EXPECT_FALSE(MaterialSheet::Get("absent"));
}

}
}
