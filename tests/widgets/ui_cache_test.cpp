/*
 * Builds caches over nodes loaded from markup and checks the graphic, transform and clips they
 * hold, how they choose and drive a clip, and what is left when the node dies. A cache keeps its
 * clips as indexed pairs with one of them current, and the sampling, playing and hiding calls work
 * on that current one. The last tests fill cache fields from markup through CacheHolder and clone
 * the result.
 */
#include "widgets/toolkit/graphics/ui_cache.h"

#include "engine/ui/image.h"
#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI {
namespace {

using UICacheTest = WidgetTest;

// Pop is the default and takes one second from scale 0.5 to 1; Spin gives the cache a second pair
// to switch to.
constexpr const char* Badge = R"(
    <Image name="badge" size="100">
      <ClipPlayer default="Pop">
        <clip name="Pop"><track scale="0: 0.5; 1: 1"/></clip>
        <clip name="Spin"><track rotation="0: 0; 2: 90"/></clip>
      </ClipPlayer>
    </Image>)";

/// A component whose node caches are bound from the file.
class CacheHolder : public Component {
    COMPONENT(CacheHolder, Component);

public:
    Ref<UICache> badge;
    List<Ref<UICache>> marks;
};

REGISTER_COMPONENT(CacheHolder, badge, marks);

TEST_F(UICacheTest, ACacheFindsTheNodesPartsAndItsClips) {
    const auto node = Load(Badge);
    const auto cache = MakeRef<UICache>(node);
    EXPECT_TRUE(UICache::IsUsable(cache));
    EXPECT_EQ(cache->GetGraphic(), node->GetComponent<Image>());
    ASSERT_EQ(cache->AnimPairs().Count(), 2);
    EXPECT_EQ(cache->CurrentAnimState()->Name(), "Pop");
    EXPECT_EQ(cache->FindAnimPair(cache->AnimPairs()[1].clip), 1);
    // Nineteen characters reach just past "TRANS:", so the transform's own text is not compared.
    EXPECT_EQ(cache->ToString().substr(0, 19), "{NAME:badge, TRANS:");
    EXPECT_TRUE(cache->ToString().ends_with("ANIM:Pop, ANIM_S:Pop}"));

    // Choosing a pair also changes the player's default clip. The refused index 2 below leaves
    // Spin chosen.
    EXPECT_TRUE(cache->SetCurrentAnimPair(1));
    EXPECT_EQ(cache->Animation()->DefaultClip(), cache->AnimPairs()[1].clip);
    EXPECT_FALSE(cache->SetCurrentAnimPair(2));
    EXPECT_FALSE(cache->GetAnimPair(-1).state);
    EXPECT_EQ(cache->CurrentAnimState()->Name(), "Spin");
}

TEST_F(UICacheTest, ADeadNodeEmptiesTheCacheAndKeepsItsPairs) {
    const auto node = Load(Badge);
    const auto cache = MakeRef<UICache>(node);
    node->DestroyNow();
    // Rebuilding over the destroyed node clears what pointed into it, but the list of pairs stays.
    // A count of 2 is thus no sign of a living node; IsUsable is.
    cache->Rebuild();
    EXPECT_FALSE(UICache::IsUsable(cache));
    EXPECT_EQ(cache->AnimPairs().Count(), 2);
    EXPECT_FALSE(cache->CurrentAnimState());
    // From here on the calls on the emptied cache must neither throw nor show anything, and answer
    // false or 0.
    cache->SetActive(true);
    cache->SetShow(false);
    EXPECT_FALSE(cache->IsShown());
    EXPECT_FALSE(cache->AnimationAutoHide());
    EXPECT_EQ(cache->AnimationSampleInit(), 0);
    EXPECT_EQ(cache->ToString(), "{NAME:null, TRANS:null, GH:null, ANIM:null, ANIM_S:null}");
    UICache::Destroy(cache);
}

TEST_F(UICacheTest, ANodeWithoutClipsHasNoPairs) {
    const auto cache = MakeRef<UICache>(Load(R"(<Node name="plain"/>)"));
    EXPECT_EQ(cache->FindAnimPair(Ref<Clip>()), -1);
    EXPECT_FALSE(cache->CurrentAnimState());
    EXPECT_EQ(cache->AnimationSampleInit(), 0);
    EXPECT_FALSE(cache->AnimationSample(0.5f));
    EXPECT_EQ(cache->GetAnimationSample(), 0);
    EXPECT_TRUE(cache->ToString().ends_with("ANIM:null, ANIM_S:null}"));
}

TEST_F(UICacheTest, AClipCanBeDrivenByHand) {
    const auto cache = MakeRef<UICache>(Load(Badge));
    // Returns the clip's speed, which the caller keeps and hands to AnimationSampleClear when it
    // has finished driving the clip.
    const float speed = cache->AnimationSampleInit();
    EXPECT_EQ(speed, 1);
    EXPECT_TRUE(cache->AnimationSample(0.5f));
    Step(10);
    // Ten frames later the sample is still 0.5, so the clip doesn't advance by itself; the scale
    // is 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(cache->GetAnimationSample(), 0.5f);
    EXPECT_FLOAT_EQ(cache->CachedRectTransform()->LocalScale().x, 0.75f);
    cache->AnimationSampleClear(speed);
    EXPECT_EQ(cache->CurrentAnimState()->Speed(), 1);
    EXPECT_FALSE(cache->Animation()->IsPlaying());
}

TEST_F(UICacheTest, AOneShotClipHidesItsNodeWhenItEnds) {
    const auto cache = MakeRef<UICache>(Load(Badge));
    // With false first, the node is hidden, and AnimationAutoHide then has nothing to end.
    cache->AnimationPlayAndShow(false, true);
    EXPECT_FALSE(cache->IsActivated());
    EXPECT_FALSE(cache->AnimationAutoHide());
    cache->AnimationPlayAndShow(true, true);
    EXPECT_TRUE(cache->Animation()->IsPlaying());
    StepSeconds(0.5f);
    // Playing again without a rewind leaves the clip where it is.
    cache->AnimationPlayAndShow(true, false);
    EXPECT_GT(cache->CurrentAnimState()->Time(), 0.4f);
    EXPECT_FALSE(cache->AnimationAutoHide());
    StepSeconds(1);
    // 1.5 seconds have passed on a one-second clip. The answer was false halfway through and turns
    // true once the clip has ended, with the node inactive.
    EXPECT_TRUE(cache->AnimationAutoHide());
    EXPECT_FALSE(cache->IsActivated());
}

TEST_F(UICacheTest, FilesBindCachesLikeNodesAndClonesRebindThem) {
    const auto holder = Load<CacheHolder>(R"(
        <Node name="holder">
          <CacheHolder marks="row/*"/>
          <Image name="badge"/>
          <Node name="row"><Node name="a"/><Node name="b"/></Node>
        </Node>)");
    ASSERT_TRUE(UICache::IsUsable(holder->badge));
    EXPECT_EQ(holder->badge->GameObject()->Name(), "badge");
    EXPECT_TRUE(holder->badge->GetGraphic());
    ASSERT_EQ(holder->marks.Count(), 2);
    EXPECT_EQ(holder->marks[1]->GameObject()->Name(), "b");

    // The copy must get a cache of its own over its own child; a shared one would make the copy
    // act on the original's badge.
    const auto copy = Instantiate(holder);
    EXPECT_NE(copy->badge, holder->badge);
    EXPECT_EQ(copy->badge->GameObject()->Parent(), copy->GetNode());
}

TEST_F(UICacheTest, AnUnboundCacheIsALoadError) {
    // Neither field can be bound: no child is called badge, and the path for marks is empty.
    // Loading throws instead of handing out a holder with null caches.
    EXPECT_THROW(Load(R"(<Node name="holder"><CacheHolder marks=""/></Node>)"), Exception);
}

}
}
