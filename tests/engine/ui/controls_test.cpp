/*
 * Drives controls by touch at fixed points and checks their values, notices and looks. Each test
 * shows a small tree around the origin, so the expected numbers follow from the sizes and offsets
 * in its markup, and later touches rely on the state that earlier ones left.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "tests/support/touch_test.h"

using namespace Engine;

using ControlsTest = TouchTest;

TEST_F(ControlsTest, AButtonGivesUnderTheFingerAndStillTakesAClickOnItsEdge) {
    Show("<Button name='button' size='200' scale='2'/>");
    int clicks = 0;
    On<Button>("button")->OnClick().Add([&] { ++clicks; });
    // The button reaches to 100 * 2 = 200. Pressed, it shrinks to 1.9 and reaches just 190, so the
    // finger at 198 is off it when lifted, and the click must still count.
    Down({198, 0});
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Named("button")->Placement().LocalScale().x, 1.9f);
    Up();
    EXPECT_EQ(clicks, 1);
    StepSeconds(0.3f);
    EXPECT_EQ(Named("button")->Placement().LocalScale().x, 2);

    Down({0, 0});
    Named("button")->SetActive(false);
    EXPECT_EQ(Named("button")->Placement().LocalScale().x, 2);
}

TEST_F(ControlsTest, ALockedButtonIgnoresTheFingerAndShieldsWhatIsBehind) {
    Show("<Button name='behind' size='200'/><CanvasGroup name='group'><Button name='front' size='200'/></CanvasGroup>");
    for (const auto* name : {"behind", "front"}) On<Button>(name)->OnClick().Add([name] { ADD_FAILURE() << name; });
    On<CanvasGroup>("group")->SetInteractable(false);
    // Both handlers fail the test, so the tap has to stop at the front button instead of passing
    // through to the one behind.
    Tap({0, 0});
    On<CanvasGroup>("group")->SetInteractable(true);
    On<Button>("front")->SetInteractable(false);
    Tap({0, 0});
    StepSeconds(0.2f);
    EXPECT_EQ(On<Graphic>("front")->Tint(), ColorBlock().disabled);
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    Show(R"(<ToggleGroup name='tabs'>
              <Toggle name='a' size='100' at='-100 0' isOn='true'><Node name='onMark'/></Toggle>
              <Toggle name='b' size='100' at='100 0'/>
            </ToggleGroup>)");
    std::string heard;
    On<Toggle>("a")->OnValueChanged().Add([&](bool on) { heard += on ? "A" : "a"; });
    On<Toggle>("b")->OnValueChanged().Add([&](bool on) { heard += on ? "B" : "b"; });
    Tap({100, 0});
    Tap({100, 0});
    // The old toggle tells of its change before the new one does, and the second tap on b changes
    // nothing and sends no notice.
    EXPECT_EQ(heard, "aB");
    EXPECT_EQ(On<ToggleGroup>("tabs")->ActiveToggle(), On<Toggle>("b"));
    EXPECT_FALSE(Named("onMark")->IsActiveSelf());
}

TEST_F(ControlsTest, ASliderJumpsToATapButItsHandleDoesNotLeapToTheFinger) {
    Show(R"(<Slider name='slider' size='400 80' maxValue='100' wholeNumbers='true'>
              <Node name='fill' stretch='all'/><Node name='handle' size='80'/>
            </Slider>)");
    const auto slider = On<Slider>("slider");
    Tap({101, 0});
    EXPECT_EQ(slider->Value(), 75);
    EXPECT_EQ(Named("fill")->Placement().Width(), 300);

    // The value 75 puts the handle at x = 100, reaching from 60 to 140, so 130 grabs it 30 off its
    // centre. The move by -40 takes the centre to 60, and (60 + 200) / 400 gives 65.
    Down({130, 0});
    EXPECT_EQ(slider->Value(), 75);
    MoveBy({-40, 0});
    EXPECT_EQ(slider->Value(), 65);
    MoveBy({900, 0});
    EXPECT_EQ(slider->Value(), 100);
    slider->SetMaxValue(50);
    EXPECT_EQ(slider->Value(), 50);
}

TEST_F(ControlsTest, ADropdownOpensOverItsNeighboursAndClosesOnAChoiceOrBeside) {
    Show(R"(<Dropdown name='dropdown' size='300 100' options='쉬움, 보통, 어려움'>
              <Text name='caption'/>
              <Node name='listTemplate' active='false' size='300 600' anchor='bottom' pivot='top'>
                <Node name='content' stretch='top'><Toggle name='item' size='300 100'><Text name='label'/></Toggle></Node>
              </Node>
            </Dropdown>
            <Button name='neighbour' size='1000 300' at='0 -250'/>)");
    On<Button>("neighbour")->OnClick().Add([] { ADD_FAILURE(); });
    const auto dropdown = On<Dropdown>("dropdown");
    Tap({0, 0});
    EXPECT_EQ(Named("list")->Placement().Height(), 300);
    // Three items of 100 shrink the list from 600 to 300, from y = -50 down to -350, so this tap
    // meets the third. The neighbour lies under it and must not be clicked; the later tap at x =
    // 400 is beside the list but still over the neighbour.
    Tap({0, -300});
    EXPECT_EQ(On<Text>("caption")->GetText(), "어려움");
    EXPECT_FALSE(dropdown->IsOpen());

    Tap({0, 0});
    Tap({400, -300});
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);
}
