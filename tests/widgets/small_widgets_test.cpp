/*
 * Checks four widgets that turn a small state into what other nodes show: a badge, an on/off
 * button, a colour follower and a scaler that covers the screen. The tests load a tree from
 * markup, act on the widget and read the linked nodes back. What a widget's own setter does is
 * read at once, while a colour written straight to the graphic reaches its follower in a later
 * Step().
 */
#include "engine/animation/clip_player.h"
#include "foundation/screen/screen_area.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/indexed/indexed_visible.h"
#include "widgets/toolkit/controls/available_button.h"
#include "widgets/toolkit/graphics/color_animation.h"
#include "widgets/toolkit/responsive/auto_resizer.h"
#include "widgets/toolkit/text/badge.h"

namespace Extension::Lumo3D::UI {
namespace {

using SmallWidgetsTest = WidgetTest;

/// Digits 20 wide, four places, a label and a background.
constexpr const char* BadgeFile = R"(
    <Node name="badge">
      <Badge bg="bg" number="count" label="label" minWidth="40" badgePaddWidth="16"/>
      <Image name="bg" size="56 56"/>
      <Node name="count" size="100 30">
        <NumberBox alignBase="base" elems="base/d*" sprites="digits"/>
        <SpritesComponent name="digits" sprites="glyph/0, glyph/1, glyph/2, glyph/3, glyph/4, glyph/5, glyph/6,
                                                  glyph/7, glyph/8, glyph/9"/>
        <Node name="base" dock="right" size="0 30">
          <Image name="d0" dock="right" size="20 30"/> <Image name="d1" dock="right" at="-20 0" size="20 30"/>
          <Image name="d2" dock="right" at="-40 0" size="20 30"/> <Image name="d3" dock="right" at="-60 0" size="20 30"/>
        </Node>
      </Node>
      <Text name="label" size="200 40" fontSize="32"/>
    </Node>)";

TEST_F(SmallWidgetsTest, ABadgeWidensToItsContentAndHidesForNothing) {
    const auto badge = Load<Badge>(BadgeFile);
    struct Case {
        uint32_t value;
        float width;
    };
    // The width is 20 per digit plus the padding of 16, but at least 40: one digit gives 36 and is
    // raised to 40, four give 80 + 16 = 96.
    for (const Case c : {Case{7, 40}, Case{1234, 96}}) {
        badge->SetNumberValue(c.value);
        EXPECT_EQ(badge->NumberValue(), c.value);
        EXPECT_EQ(badge->Width(), c.width);
    }
    // Zero means that there is nothing to show, so the whole badge is switched off and not just
    // its digits.
    badge->SetNumberValue(0);
    EXPECT_FALSE(badge->GetNode()->IsActiveSelf());
    EXPECT_EQ(badge->NumberValue(), 0u);

    // Number and text exclude each other. Setting a text brings the badge back, hides the digits
    // and leaves the number at 0; setting a number later hides the label and empties the text.
    badge->SetTextValue("NEW");
    EXPECT_TRUE(badge->GetNode()->IsActiveSelf());
    EXPECT_FALSE(badge->Number()->GetNode()->IsActiveSelf());
    EXPECT_EQ(badge->TextValue(), "NEW");
    EXPECT_EQ(badge->NumberValue(), 0u);
    // The width of a text depends on the font, so the expected value is built from the label's own
    // measure with the same padding and minimum.
    EXPECT_EQ(badge->Width(), std::max(16 + badge->Label()->PreferredWidth(), 40.0f));
    badge->SetNumberValue(3);
    EXPECT_FALSE(badge->Label()->GetNode()->IsActiveSelf());
    EXPECT_EQ(badge->TextValue(), "");
}

TEST_F(SmallWidgetsTest, AnAvailableButtonShowsItsStateAndLocksWhileOn) {
    const auto button = Load<AvailableButton>(R"(
        <Image name="claim" size="300 120" raycastTarget="true">
          <Button/>
          <AvailableButton button="." ifOnThenLock="true" onOffComponents="look" onAnimCaches="glow" offAnimCaches=""
                           text="label"/>
          <IndexedVisible name="look"><group list="dim"/><group list="lit"/></IndexedVisible>
          <Node name="dim"/><Node name="lit"/>
          <Image name="glow" size="10"><ClipPlayer><clip name="Pulse"><track scale="0: 1; 1: 2"/></clip></ClipPlayer></Image>
          <Text name="label" size="300 100"/>
        </Image>)");
    // The lock comes from ifOnThenLock. On selects group 1, "lit", and starts the clip; off
    // selects group 0, "dim", and stops it.
    button->SetOn(true);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->GetOnOffComponent(0)->Index(), 1);
    EXPECT_TRUE(button->GetOnAnimCache(0)->Animation()->IsPlaying());
    button->SetOn(false);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(button->GetOnOffComponent(0)->Index(), 0);
    EXPECT_FALSE(button->GetOnAnimCache(0)->Animation()->IsPlaying());
    // An empty list in the file gives no entries rather than one empty entry, and an index past
    // the end gives an empty handle.
    EXPECT_EQ(button->GetOffAnimCacheCount(), 0);
    EXPECT_FALSE(button->GetOnAnimCache(1));

    button->SetText("받기");
    EXPECT_EQ(button->GetText(), "받기");
    button->SetTextVisible(false);
    EXPECT_FALSE(button->TextVisible());
}

TEST_F(SmallWidgetsTest, FollowersTakeTheColourWhenItChanges) {
    const auto node = Load(R"(
        <Node name="title">
          <ColorAnimation graphic="main" colorFollowers="shade" alphaOnly="true"/>
          <Image name="main" size="10" color="#FF0000"/> <Image name="shade" size="10" color="#0000FF"/>
        </Node>)");
    const auto colors = node->GetComponent<ColorAnimation>();
    const auto main = colors->GetGraphic();
    const auto shade = colors->ColorFollowers()[0];
    // With alphaOnly the follower takes the 0.25 and stays blue.
    main->SetColor(Color(1, 0, 0, 0.25f));
    Step();
    EXPECT_EQ(shade->GetColor(), Color(0, 0, 1, 0.25f));

    // Unchanged, nothing is copied.
    shade->SetAlpha(1);
    Step();
    EXPECT_EQ(shade->GetColor().a, 1);
    // The widget's own setter writes to the graphic and its follower at once, without a Step(),
    // and both keep their hue.
    colors->SetAlpha(0.5f);
    EXPECT_EQ(main->GetColor(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(shade->GetColor(), Color(0, 0, 1, 0.5f));

    // The first change after the driving clip stopped is skipped.
    const auto player = node->AddComponent<ClipPlayer>();
    // The new player has played nothing, so it counts as stopped. The first Step() leaves the
    // follower at 0.5 and the second brings 0.75: the change comes one step late and is not lost.
    colors->SetDependAnimation(player);
    main->SetAlpha(0.75f);
    Step();
    EXPECT_EQ(shade->GetColor().a, 0.5f);
    Step();
    EXPECT_EQ(shade->GetColor().a, 0.75f);
}

TEST_F(SmallWidgetsTest, AnAutoResizerCoversTheScreen) {
    const auto resizer = Load<AutoResizer>(R"(<Node name="back"><AutoResizer target="sky"/><Node name="sky" size="100 100"/></Node>)");
    // The expected scale is taken from the helper for the target's own size, 100 by 100, so no
    // screen size is written into the test.
    const Vector2 s = LumoExtension::CalcExpandAspectScale({100, 100});
    EXPECT_EQ(resizer->Target()->LocalScale(), Vector3(s.x, s.y, 0));
}

}
}
