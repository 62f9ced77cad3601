/*
 * Checks two ways to flip through sprites: one shows the frame of an index on an image and its
 * followers, the other plays a range of frames on a gauge by time. The fixtures build the tree
 * from numbered sprites and read back which one is on show. An index set by a call shows at once,
 * unless a stopped clip holds the frame; in that case it shows in a Step() after the clip is taken
 * away.
 */
#include "widgets/toolkit/animation/sprite_animation.h"

#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/animation/sprite_animated_gauge.h"

namespace Extension::Lumo3D::UI {
namespace {

// Builds the animation under test and reads back what it shows, so that the tests compare the
// sprites themselves and not just the indices.
class SpriteAnimationTest : public WidgetTest {
protected:
    /// A list of `count` sprites and an animation of them on an image with one follower.
    Handle<SpriteAnimation> MakeAnimation(int count, std::string_view options = "") {
        // Joins the names with commas, so a count of 3 gives "glyph/0, glyph/1, glyph/2". The
        // options go in as further attributes of the animation.
        std::string names;
        for (int i = 0; i < count; ++i) names += Format("{0}glyph/{1}", i ? ", " : "", i);
        const auto node = Load(Format(R"(
            <Node name="flip">
              <SpritesComponent name="frames" sprites="{0}"/>
              <SpriteAnimation target="face" followers="shadow" sprites="frames" {1}/>
              <Image name="face" size="40"/> <Image name="shadow" size="40"/>
            </Node>)", names, options));
        return node->GetComponent<SpriteAnimation>();
    }
    // A negative follower, the default, means the target itself. The graphic must be an Image,
    // since its sprite is read through that type.
    static Ref<Sprite> Shown(const Handle<SpriteAnimation>& anim, int follower = -1) {
        const auto& graphic = follower < 0 ? anim->Target() : anim->Followers()[follower];
        return graphic.As<Image>()->GetSprite();
    }
    // The index must name an entry of the list, because the entry is used without a check.
    static Ref<Sprite> Frame(const Handle<SpriteAnimation>& anim, int index) {
        return (*anim->Sprites())[index]->GetSprite();
    }
};

TEST_F(SpriteAnimationTest, TheFrameWrapsOrClampsAndReachesTheFollowers) {
    // The offset of -8 is two whole turns of four frames and changes nothing; 5.7 less one turn is
    // 1.7, for which frame 2 is expected and not 1.
    const auto circular = MakeAnimation(4, R"(isCircular="true" currentIndex="5.7" offsetIndex="-8")");
    EXPECT_EQ(circular->CurrentSpriteIndex(), 2);
    Step();
    EXPECT_EQ(Shown(circular), Frame(circular, 2));
    EXPECT_EQ(Shown(circular, 0), Frame(circular, 2));

    const auto clamped = MakeAnimation(4);
    // Without isCircular the index stops at the ends, 9 at 3 and -4 at 0, and the image changes
    // without a Step().
    clamped->SetCurrentIndex(9);
    EXPECT_EQ(clamped->CurrentIndex(), 3);
    EXPECT_EQ(Shown(clamped), Frame(clamped, 3));
    clamped->SetIndex(-4);
    EXPECT_EQ(clamped->CurrentSpriteIndex(), 0);
    EXPECT_EQ(Shown(clamped), Frame(clamped, 0));

    clamped->SetNormalizedIndex(0.5f);
    EXPECT_FLOAT_EQ(clamped->NormalizedIndex(), 0.5f);
    // One frame leaves no span between the first and the last, so the normalized index comes to 0
    // / 0. NaN is not equal even to itself, hence isnan().
    EXPECT_TRUE(std::isnan(MakeAnimation(1)->NormalizedIndex()));
}

TEST_F(SpriteAnimationTest, AStoppedClipHoldsTheFrame) {
    const auto anim = MakeAnimation(3);
    Step();
    const auto player = anim->GetNode()->AddComponent<ClipPlayer>();
    anim->SetDependAnimation(player);
    // The index is stored, but the image stays on frame 0 because the player is not playing. Once
    // the player is taken away, the next Step() shows the stored frame 2.
    anim->SetCurrentIndex(2);
    EXPECT_EQ(anim->CurrentIndex(), 2);
    Step();
    EXPECT_EQ(Shown(anim), Frame(anim, 0));
    anim->SetDependAnimation({});
    Step();
    EXPECT_EQ(Shown(anim), Frame(anim, 2));
}

TEST_F(SpriteAnimationTest, AnEmptyEntryHidesEveryGraphicWithAutoVisible) {
    const auto anim = MakeAnimation(2, R"(autoVisible="true")");
    // Frame 0 is read from the old list before Rebuild() replaces it. The second entry is a cache
    // without a sprite.
    anim->Sprites()->Rebuild({MakeRef<SpriteCache>(Frame(anim, 0)), MakeRef<SpriteCache>()});
    anim->SetCurrentIndex(1);
    EXPECT_FALSE(anim->Target()->GetNode()->IsActiveSelf());
    EXPECT_FALSE(anim->Followers()[0]->GetNode()->IsActiveSelf());
    anim->SetCurrentIndex(0);
    EXPECT_TRUE(anim->Target()->GetNode()->IsActiveSelf());
    EXPECT_TRUE(anim->Followers()[0]->GetNode()->IsActiveSelf());
    EXPECT_EQ(Shown(anim), Frame(anim, 0));
}

class SpriteAnimatedGaugeTest : public WidgetTest {
protected:
    // Gives ten frames of 0.05 seconds each, so that a range chosen in the options can be told
    // from the whole list.
    Handle<SpriteAnimatedGauge> MakeGauge(std::string_view options) {
        std::string names;
        for (int i = 0; i < 10; ++i) names += Format("{0}glyph/{1}", i ? ", " : "", i);
        return Load(Format(R"(
            <Node name="meter">
              <Gauge name="bar" size="200 20" type="Filled"/>
              <SpriteAnimatedGauge gauge="bar" sprites="{0}" oneFrameSeconds="0.05" {1}/>
            </Node>)", names, options))->GetComponent<SpriteAnimatedGauge>();
    }
    /// The frames shown at each of `count` frame periods.
    std::vector<int> Play(const Handle<SpriteAnimatedGauge>& gauge, int count) {
        std::vector<int> shown;
        gauge->Play();
        // The frame is read before the step, so the first entry is the one at the start of play
        // and the effect of the last step is not in the result.
        for (int i = 0; i < count; ++i) {
            shown.push_back(gauge->FindIndex(gauge->GetGauge()->GetSprite()));
            StepSeconds(0.05f);
        }
        return shown;
    }
};

TEST_F(SpriteAnimatedGaugeTest, ARangePlaysAFramePerPeriodAndLoopsOrStops) {
    // Start 2 and count 3 play frames 2 to 4. The loop goes back to 2 and not to 0; without a loop
    // the last frame stays, playing ends and the time reads 1.
    const auto looped = MakeGauge(R"(animationStart="2" animationCount="3")");
    EXPECT_EQ(Play(looped, 6), (std::vector<int>{2, 3, 4, 2, 3, 4}));

    const auto once = MakeGauge(R"(animationStart="2" animationCount="3" loop="false")");
    EXPECT_EQ(Play(once, 5), (std::vector<int>{2, 3, 4, 4, 4}));
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->NormalizedTime(), 1);

    const auto single = MakeGauge(R"(animationCount="1")");
    EXPECT_EQ(Play(single, 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(SpriteAnimatedGaugeTest, TheTimeIsReadAndSetAndAFrameCanBeHeld) {
    const auto gauge = MakeGauge(R"(animationCount="4")");
    // Half of a range of four frames is index 2.
    gauge->SetNormalizedTime(0.5f);
    EXPECT_EQ(gauge->CurrentIndex(), 2);
    EXPECT_EQ(gauge->NormalizedTime(), 0.5f);

    gauge->Play();
    // The held frame lasts through ten periods. After the release, play goes on from frame 1 and
    // not from the time that has passed meanwhile: 0.06 is a little more than one period of 0.05,
    // so frame 2 follows.
    gauge->SetPausedIndex(1);
    StepSeconds(0.5f);
    EXPECT_EQ(gauge->CurrentIndex(), 1);
    gauge->SetPausedIndex(-1);
    StepSeconds(0.06f);
    EXPECT_EQ(gauge->CurrentIndex(), 2);

    gauge->SetFillAmount(0.25f);
    EXPECT_EQ(gauge->GetGauge()->FillAmount(), 0.25f);
}

}
}
