/*
 * Checks how a check button's alarm dot reacts to clicks when the button sits in a group, and that
 * a sprite animation without a chosen type is empty. The group sets dots by index, while clicks
 * are raised on the inner button, so both ways into the same state are covered.
 */
#include "widgets/common/buttons/check_button_ext.h"

#include "engine/ui/controls/button.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/anim/global_sprite_animation.h"

namespace Program::View::Extensions {
namespace {

class CheckButtonExtTest : public ::Extension::Lumo3D::UI::WidgetTest {};

TEST_F(CheckButtonExtTest, SwitchingOnHidesTheDotSwitchingOffLeavesIt) {
    const auto group = Load<CheckButtonGroupExt>(R"(
        <Node name="tabs">
          <CheckButtonGroupExt buttons="mail, gifts"/>
          <CheckButtonExt name="mail" button="." autoHideAlarm="true"><Button/><Node name="alarm"/><Node name="on"/><Node name="off"/></CheckButtonExt>
          <CheckButtonExt name="gifts" button="."><Button/><Node name="alarm"/></CheckButtonExt>
        </Node>)");
    const auto mail = group->GetButton(0).As<CheckButtonExt>();
    EXPECT_FALSE(mail->Alarm()->IsActiveSelf());
    EXPECT_TRUE(mail->Off()->IsActiveSelf());
    // The handler is bound before SetIsOn below, so the list {false, true} also proves that a
    // change by code is not reported.
    List<bool> heard;
    mail->BindEvent(::Extension::Lumo3D::UI::CheckButton::Event::OnClicked, [&heard](bool on) { heard.Add(on); });

    group->SetAlarm(0, true);
    mail->SetIsOn(true);
    mail->GetButton()->OnClick()(); // off: the dot stays
    EXPECT_FALSE(mail->IsOn());
    EXPECT_TRUE(mail->Alarm()->IsActiveSelf());
    mail->GetButton()->OnClick()(); // on: the dot goes
    EXPECT_TRUE(mail->IsOn());
    EXPECT_FALSE(mail->Alarm()->IsActiveSelf());
    EXPECT_EQ(heard, (List<bool>{false, true}));

    // Without autoHideAlarm the dot stays; an index without a dotted button is ignored.
    const auto gifts = group->GetButton(1).As<CheckButtonExt>();
    // This button has no on or off marks, yet a click still switches it on.
    group->SetAlarm(1, true);
    gifts->GetButton()->OnClick()();
    EXPECT_TRUE(gifts->IsOn());
    EXPECT_TRUE(gifts->Alarm()->IsActiveSelf());
    group->SetAlarm(5, true);
}

// No type is given in the markup, so the animation stays at None and must survive a frame with
// zero sprites.
TEST_F(CheckButtonExtTest, AGlobalSpriteAnimationLeftAtNoneHasNoFrames) {
    const auto animation = Load<GlobalSpriteAnimation>(R"(<GlobalSpriteAnimation name="flash"/>)");
    Step();
    EXPECT_EQ(animation->Type(), GlobalSpritesType::None);
    EXPECT_EQ(animation->SpriteCount(), 0);
}

}
}
