#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/controls/button.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "tests/driver/sight.h"
#include "runtime/format.h"
#include "tests/support/app_test.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace {

using namespace Program::View::Tutorial;
using Extension::Lumo3D::UI::IndexedImage;
using Program::View::Extensions::ViewUtility;

/// A screen with one button and a tutorial of three steps: a touch anywhere, a touch of the button, and a timed one.
class TutorialGuide : public AppTest {
protected:
    TutorialGuide() {
        Start();
        const Handle<Engine::Node> screen = Load(R"(
            <Node name="screen" stretch="all">
              <Image name="target" at="-340 590" size="200 100" raycastTarget="true"><Button/></Image>
              <TutorialSequencer states="steps/*"/>
              <Node name="steps" stretch="all">
                <TutorialSequenceState name="hello" messageLocaleCode="74000001" visibleNextButton="true"
                                       useThrowRaycast="false"/>
                <TutorialSequenceState name="press" messageLocaleCode="74000002" useNotBlindRect="true"
                                       notBlindRect="target" restrictTouchRect="true" touchRect="target"
                                       visibleFinger="true" visibleSkipButton="true"/>
                <TutorialSequenceState name="wait" nextStepType="Time" waitNextTime="2"/>
              </Node>
            </Node>)",
                                                 PageRoot());
        sequencer = screen->GetComponent<TutorialSequencer>();
        screen->Find("target")->GetComponent<Engine::Button>()->OnClick().Add([this] { ++presses; });
        sequencer->Open();
        sequencer->Play([this] { ++done; });
    }

    static Handle<Engine::Node> Overlay(std::string_view node) {
        return TutorialBlindRoot::Instance()->GetNode()->FindDescendant(node);
    }
    static bool CatcherOn() { return TutorialBlindRoot::Instance() && Overlay("touchScreen")->IsActiveInHierarchy(); }
    /// A second button of 200 × 100 with its corner at (780, 320), named `button` under a screen named `screen`, holding
    /// `inside` besides its Button.
    Handle<Engine::Node> LoadSecondButton(std::string_view screen, std::string_view button, std::string_view inside) {
        return Load(Format(R"(<Node name="{0}" stretch="all"><Image name="{1}" at="340 -590" size="200 100"
                                raycastTarget="true"><Button/>{2}</Image></Node>)",
                           screen, button, inside),
                    PageRoot());
    }

    Handle<TutorialSequencer> sequencer;
    int presses = 0;
    int done = 0;
};

TEST_F(TutorialGuide, StepsWaitForTheirTouchOnTheRightPlaceAndPassItOn) {
    EXPECT_FALSE(ViewUtility::IsEnableBack());
    EXPECT_TRUE(CatcherOn());
    StepSeconds(0.1f);
    game.TapAt({540, 960});
    StepSeconds(0.1f);
    ASSERT_EQ(sequencer->StateIndex(), 1);
    // Outside the button nothing happens; on it the button is pressed and the guide moves on.
    game.TapAt({900, 300});
    StepSeconds(0.1f);
    EXPECT_EQ(sequencer->StateIndex(), 1);
    EXPECT_TRUE(Overlay("fingerBottomRight")->IsActiveSelf());
    // Its tip stands just below the button and within its width (100 to 300 from the left), not past its corner,
    // where a neighbouring button would be.
    const Engine::Vector2 tip = Overlay("fingerBottomRight")->GetTransform()->AnchoredPosition();
    EXPECT_GT(tip.x, 100);
    EXPECT_LT(tip.x, 300);
    EXPECT_LT(tip.y, 1500);
    EXPECT_GT(tip.y, 1400);
    // The driver sees the button covered, as it is: the touch reaches it through the guide.
    game.TapAt(Driver::Sight::VisibleRect(*game.Find("target"))->Center());
    StepSeconds(0.1f);
    EXPECT_EQ(presses, 1);
    ASSERT_EQ(sequencer->StateIndex(), 2);
    // A timed step ignores touches and ends by itself.
    game.TapAt({540, 960});
    StepSeconds(1);
    EXPECT_EQ(done, 0);
    StepSeconds(1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(CatcherOn());
    EXPECT_TRUE(ViewUtility::IsEnableBack());
}

TEST_F(TutorialGuide, TheDimmingLeavesTheHighlightedRectangleClear) {
    StepSeconds(0.1f);
    game.TapAt({540, 960});
    StepSeconds(0.1f);
    const Handle<TutorialBlindRoot> overlay = TutorialBlindRoot::Instance();
    ASSERT_TRUE(overlay);
    // The button is 200 × 100 with its corner at (100, 1500) of the 1080 × 1920 overlay.
    const Engine::Rect clear = overlay->ComputeTrackerWorldRect();
    EXPECT_NEAR(clear.x, 100, 0.5);
    EXPECT_NEAR(clear.y, 1500, 0.5);
    const float widths[] = {100, 200, 780}, heights[] = {1500, 100, 320};
    for (int cell = 0; cell < 9; ++cell) {
        const Handle<Engine::Node> blind = Overlay("blind" + std::to_string(cell));
        EXPECT_NEAR(blind->Placement().Width(), widths[cell % 3], 0.5) << cell;
        EXPECT_NEAR(blind->Placement().Height(), heights[cell / 3], 0.5) << cell;
        EXPECT_EQ(blind->IsActiveSelf(), cell != 4) << cell;
    }
}

/// Whatever the window's shape, the dimming and the window lie exactly over the target: a circle's picture is stretched
/// over it whole, a rounded window's is nine-sliced so that its corners keep their size; without a window none shows.
TEST_F(TutorialGuide, TheWindowLiesOverItsTargetInItsShape) {
    sequencer->Stop(false);
    const Handle<Engine::Node> windows = Load(R"(
        <Node name="windows" stretch="all">
          <Image name="target" at="-340 590" size="200 100"/>
          <TutorialSequencer states="steps/*"/>
          <Node name="steps" stretch="all">
            <TutorialSequenceState name="round" useNotBlindRect="true" notBlindRect="target" blindMaskType="Circle"
                                   useThrowRaycast="false" visibleNextButton="true"/>
            <TutorialSequenceState name="button" useNotBlindRect="true" notBlindRect="target" blindMaskType="Ellipse"
                                   useThrowRaycast="false" visibleNextButton="true"/>
            <TutorialSequenceState name="bare" useNotBlindRect="true" notBlindRect="target" useThrowRaycast="false"
                                   visibleNextButton="true"/>
          </Node>
        </Node>)",
                                              PageRoot());
    const Handle<TutorialSequencer> lit = windows->GetComponent<TutorialSequencer>();
    lit->Open();
    lit->Play(nullptr);
    const struct {
        bool shown;
        int sprite;
        Engine::ImageType type;
    } steps[] = {{true, 0, Engine::ImageType::Simple}, {true, 1, Engine::ImageType::Sliced}, {false, 0, {}}};
    // The target is 200 x 100 with its corner at (100, 1500) of the 1080 x 1920 overlay.
    const float widths[] = {100, 200, 780}, heights[] = {1500, 100, 320};
    for (int step = 0; step < 3; ++step) {
        StepSeconds(0.1f);
        ASSERT_EQ(lit->StateIndex(), step);
        for (int cell = 0; cell < 9; ++cell) {
            const Engine::RectTransform& blind = Overlay("blind" + std::to_string(cell))->Placement();
            EXPECT_NEAR(blind.Width(), widths[cell % 3], 0.5) << step << " " << cell;
            EXPECT_NEAR(blind.Height(), heights[cell / 3], 0.5) << step << " " << cell;
        }
        const Engine::RectTransform& cell4 = Overlay("blind4")->Placement();
        EXPECT_NEAR(cell4.AnchoredPosition().x, 100, 0.5) << step;
        EXPECT_NEAR(cell4.AnchoredPosition().y, 1500, 0.5) << step;
        const Handle<Engine::Node> mask = Overlay("blindMask");
        ASSERT_EQ(mask->IsActiveSelf(), steps[step].shown) << step;
        if (steps[step].shown) {
            const Engine::RectTransform& place = *mask->GetTransform();
            EXPECT_NEAR(place.AnchoredPosition().x, 100, 0.5) << step;
            EXPECT_NEAR(place.AnchoredPosition().y, 1500, 0.5) << step;
            EXPECT_NEAR(place.Width(), 200, 0.5) << step;
            EXPECT_NEAR(place.Height(), 100, 0.5) << step;
            const Handle<IndexedImage> picture = mask->GetComponent<IndexedImage>();
            EXPECT_EQ(picture->Index(), steps[step].sprite) << step;
            EXPECT_EQ(picture->GetImage()->Type(), steps[step].type) << step;
            // Only a picture with fixed corners keeps them when it is stretched over a wide button.
            EXPECT_EQ(picture->GetImage()->ShownSprite()->GetBorder() != Engine::Border(),
                      steps[step].type == Engine::ImageType::Sliced)
                << step;
            // The picture dims the window's corners and leaves its middle clear, over the button.
            const Engine::Sprite& sprite = *picture->GetImage()->ShownSprite();
            const Engine::Rect drawn = sprite.TextureRect();
            const auto alphaAt = [&](Engine::Vector2 point) {
                return sprite.GetTexture()->GetPixel(static_cast<int>(point.x), static_cast<int>(point.y)).a;
            };
            EXPECT_EQ(alphaAt(drawn.Center()), 0) << step;
            EXPECT_EQ(alphaAt(drawn.Min() + Engine::Vector2{1, 1}), 255) << step;
        }
        game.TapAt({540, 960});
    }
}

TEST_F(TutorialGuide, SkippingOrLosingTheTutorialGivesTheScreenBack) {
    StepSeconds(0.1f);
    game.TapAt({540, 960});
    StepSeconds(0.1f);
    game.Tap("skipButton");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(CatcherOn());

    sequencer->Play([this] { ++done; });
    StepSeconds(0.1f);
    EXPECT_TRUE(CatcherOn());
    EXPECT_FALSE(ViewUtility::IsEnableBack());
    // The screen goes in the middle of it: touches and the back key come back, and nobody is told it was done.
    sequencer->GetNode()->Destroy();
    Step();
    EXPECT_FALSE(CatcherOn());
    EXPECT_TRUE(ViewUtility::IsEnableBack());
    EXPECT_EQ(done, 1);
}

TEST_F(TutorialGuide, AGuideThatEndsOnAPointingStepTakesItsFingerAway) {
    StepSeconds(0.1f);
    game.TapAt({540, 960});
    StepSeconds(0.1f);
    ASSERT_TRUE(Overlay("fingerBottomRight")->IsActiveSelf());
    sequencer->Stop(true);
    for (const char* finger : {"fingerTopLeft", "fingerTopRight", "fingerBottomLeft", "fingerBottomRight"}) {
        if (const Handle<Engine::Node> node = Overlay(finger)) EXPECT_FALSE(node->IsActiveSelf()) << finger;
    }
}

/// A step can point at what appears only once the player has got there, such as a popup's button: it is looked up in
/// every scene when the step starts.
TEST_F(TutorialGuide, AStepPointsAtWhatItsTargetFindsWhenItStarts) {
    sequencer->Stop(false);
    const Handle<Engine::Node> later = Load(R"(
        <Node name="later" stretch="all">
          <Node name="panel" stretch="all">
            <Image name="late" at="340 -590" size="200 100" raycastTarget="true"><Button/></Image>
          </Node>
        </Node>)",
                                            PageRoot());
    later->SetActive(false);
    EXPECT_FALSE(FindActiveRect("panel/late"));
    later->SetActive(true);
    EXPECT_TRUE(FindActiveRect("later/panel/late"));
    EXPECT_FALSE(FindActiveRect("anel/late"));

    const auto latePresses = std::make_shared<int>(0);
    later->FindDescendant("late")->GetComponent<Engine::Button>()->OnClick().Add([latePresses] { ++*latePresses; });
    const Engine::Vector2 ownTarget = Driver::Sight::VisibleRect(*game.Find("target"))->Center();
    sequencer->PointStepAt(1, [] { return FindActiveRect("panel/late"); });
    sequencer->Play([this] { ++done; });
    StepSeconds(0.1f);
    game.TapAt({540, 960});
    StepSeconds(0.1f);
    ASSERT_EQ(sequencer->StateIndex(), 1);
    // The step's own target no longer counts; the one found does, and is pressed through the guide.
    game.TapAt(ownTarget);
    StepSeconds(0.1f);
    EXPECT_EQ(sequencer->StateIndex(), 1);
    EXPECT_EQ(presses, 0);
    game.TapAt(Driver::Sight::VisibleRect(*game.Find("late"))->Center());
    StepSeconds(0.1f);
    EXPECT_EQ(*latePresses, 1);
    EXPECT_EQ(sequencer->StateIndex(), 2);
}

/// A target that still slides into place when its step begins, as a tab's page or a button's own entrance does, is lit
/// where it comes to rest, not where it was passing.
TEST_F(TutorialGuide, AStepLightsItsTargetWhereItComesToRest) {
    sequencer->Stop(false);
    const Handle<Engine::Node> sliding = LoadSecondButton(
        "sliding", "late", R"(<ClipPlayer><clip name="in"><track move.x="0: 320; 0.5: 0"/></clip></ClipPlayer>)");
    sequencer->PointStepAt(1, [] { return FindActiveRect("sliding/late"); });
    sequencer->Play([this] { ++done; });
    StepSeconds(0.1f);
    sliding->FindDescendant("late")->GetComponent<Engine::ClipPlayer>()->Play("in");
    game.TapAt({540, 960});
    StepSeconds(1.5f);
    ASSERT_EQ(sequencer->StateIndex(), 1);
    // At rest the button is 200 × 100 with its corner at (780, 320) of the 1080 × 1920 overlay.
    const Handle<Engine::Node> clear = Overlay("blind4");
    EXPECT_NEAR(clear->Placement().AnchoredPosition().x, 780, 0.5);
    EXPECT_NEAR(clear->Placement().AnchoredPosition().y, 320, 0.5);
    EXPECT_NEAR(clear->Placement().Width(), 200, 0.5);
}

/// A button whose marks stand out of it is lit with room around it, yet only a touch of the button itself counts.
TEST_F(TutorialGuide, AWindowAroundATargetLightsMoreThanTheTouchAccepts) {
    sequencer->Stop(false);
    const Handle<Engine::Node> marked =
        LoadSecondButton("marked", "badged", R"(<Node name="room" stretch="all" margin="-40 -40 -40 -40"/>)");
    const auto badgedPresses = std::make_shared<int>(0);
    marked->FindDescendant("badged")->GetComponent<Engine::Button>()->OnClick().Add(
        [badgedPresses] { ++*badgedPresses; });
    sequencer->PointStepAt(
        1, [] { return FindActiveRect("marked/badged"); }, [] { return FindActiveRect("badged/room"); });
    sequencer->Play([this] { ++done; });
    StepSeconds(0.1f);
    game.TapAt({540, 960});
    StepSeconds(0.1f);
    ASSERT_EQ(sequencer->StateIndex(), 1);
    // The button is 200 x 100 with its corner at (780, 320); the window is 40 larger on every side.
    const Engine::Rect lit = TutorialBlindRoot::Instance()->ComputeTrackerWorldRect();
    EXPECT_NEAR(lit.x, 740, 0.5);
    EXPECT_NEAR(lit.y, 280, 0.5);
    EXPECT_NEAR(lit.width, 280, 0.5);
    EXPECT_NEAR(lit.height, 180, 0.5);
    const Engine::Rect button = *Driver::Sight::VisibleRect(*game.Find("badged"));
    game.TapAt({button.XMax() + 20, button.Center().y});
    StepSeconds(0.1f);
    EXPECT_EQ(sequencer->StateIndex(), 1);
    EXPECT_EQ(*badgedPresses, 0);
    game.TapAt(button.Center());
    StepSeconds(0.1f);
    EXPECT_EQ(*badgedPresses, 1);
    EXPECT_EQ(sequencer->StateIndex(), 2);
}

}
