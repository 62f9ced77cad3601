/*
 * Exercises check buttons singly and in a group through simulated taps on a shown layout. A tap
 * flips a button, swaps its marks and calls the handler bound to its event; in a group it also
 * moves the selection and reports the new index. Changes made by code take the same route to the
 * state but stay silent, so the recorded lists tell taps and code apart.
 */
#include "widgets/toolkit/controls/check_button_group.h"

#include "runtime/format.h"
#include "tests/support/touch_test.h"

namespace Extension::Lumo3D::UI {
namespace {

using CheckButtonTest = TouchTest;

/// A check button at `x`, 200 wide, with its marks.
std::string CheckWithMarks(std::string_view name, int x, std::string_view options = "") {
    // The image is the raycast target that lets a tap land. In the group tests, centres 300 apart
    // with a width of 200 leave gaps of 100, so each tap hits one button.
    return Format(R"(
        <Image name="{0}" at="{1} 0" size="200 120" raycastTarget="true">
          <Button/> <CheckButton button="." on="onMark" off="offMark" {2}/>
          <Node name="onMark"/> <Node name="offMark"/>
        </Image>)", name, x, options);
}

TEST_F(CheckButtonTest, ATapFlipsTheStateShowsItsMarkAndReportsIt) {
    Show(CheckWithMarks("sound", 0));
    const auto check = On<CheckButton>("sound");
    std::vector<bool> reported;
    // The lambda copies the address of the list, so the list has to outlive every tap on this
    // button.
    check->BindEvent(CheckButton::Event::OnClicked, [list = &reported](bool on) { list->push_back(on); });
    EXPECT_FALSE(check->On()->IsActiveSelf());
    EXPECT_TRUE(check->Off()->IsActiveSelf());

    Tap({0, 0});
    EXPECT_TRUE(check->IsOn());
    EXPECT_TRUE(check->On()->IsActiveSelf());
    EXPECT_FALSE(check->Off()->IsActiveSelf());
    check->SetIsOn(false);  // by code, silently
    Tap({0, 0});
    // Both taps start from off. Had SetIsOn reported as well, a false would stand between the two
    // trues.
    EXPECT_EQ(reported, (std::vector<bool>{true, true}));

    // Barred from going off, a tap changes nothing; not interactable, neither.
    check->SetEnableStateToOff(false);
    Tap({0, 0});
    EXPECT_TRUE(check->IsOn());
    // Going off is allowed again, so only the interactable flag can hold back the next tap.
    check->SetEnableStateToOff(true);
    check->SetInteractable(false);
    Tap({0, 0});
    EXPECT_TRUE(check->IsOn());
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(CheckButtonTest, AKeyHasOneHandler) {
    Show(CheckWithMarks("sound", 0));
    const auto check = On<CheckButton>("sound");
    int first = 0;
    int second = 0;
    check->BindEvent(CheckButton::Event::OnClicked, [count = &first] { ++*count; });
    // Binding the same key again replaces the first handler instead of adding to it, which is why
    // one removal succeeds and the next finds nothing.
    check->BindEvent(CheckButton::Event::OnClicked, [count = &second] { ++*count; });
    Tap({0, 0});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(check->RemoveEvent(CheckButton::Event::OnClicked));
    EXPECT_FALSE(check->RemoveEvent(CheckButton::Event::OnClicked));
}

class CheckButtonGroupTest : public TouchTest {
protected:
    void ShowTabs() {
        // Button "a" starts on in the markup without being selected in the group, so a test can
        // tell the two states apart.
        Show("<Node name=\"tabs\"><CheckButtonGroup buttons=\"a, b, c\"/>" + CheckWithMarks("a", -300, "isOn=\"true\"") +
             CheckWithMarks("b", 0) + CheckWithMarks("c", 300) + "</Node>");
        group = On<CheckButtonGroup>("tabs");
        group->BindEvent(CheckButtonGroup::Event::OnValueChanged, [list = &changes](int index) { list->push_back(index); });
    }
    bool IsOn(int index) const { return group->GetButton(index)->IsOn(); }

    Handle<CheckButtonGroup> group;
    std::vector<int> changes;
};

TEST_F(CheckButtonGroupTest, ATapSelectsOneAndReportsItsIndex) {
    ShowTabs();
    EXPECT_EQ(group->SelectedButtonIndex(), -1);  // whatever the buttons say
    // Selected by code, so it leaves no entry in changes; only the taps that move the choice to 1
    // and 2 do.
    group->SelectButton(0);
    Tap({0, 0});
    EXPECT_EQ(group->SelectedButtonIndex(), 1);
    EXPECT_FALSE(IsOn(0));
    EXPECT_TRUE(IsOn(1));
    Tap({0, 0});  // the selected one stays on
    EXPECT_TRUE(IsOn(1));
    Tap({300, 0});
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(group->SelectedButton(), group->GetButton(2));
}

TEST_F(CheckButtonGroupTest, SelectingByCodeRaisesNothingAndIgnoresBadIndices) {
    ShowTabs();
    group->SelectButton(2);
    // The index already chosen, one below the range and one past the last of three buttons: all
    // leave the choice and the record alone.
    for (const int index : {2, -1, 3}) group->SelectButton(index);
    EXPECT_EQ(group->SelectedButtonIndex(), 2);
    EXPECT_TRUE(IsOn(2));
    EXPECT_TRUE(changes.empty());
}

TEST_F(CheckButtonGroupTest, AnEmptyPlaceClearsTheChoice) {
    // The blank between the commas keeps its place: index 0 is "a", 1 has no button and 2 is "b".
    // Choosing 1 is therefore valid, unlike an index out of range: it is remembered, and "a" goes
    // off.
    Show("<Node name=\"tabs\"><CheckButtonGroup buttons=\"a, , b\"/>" + CheckWithMarks("a", -300) +
         CheckWithMarks("b", 300) + "</Node>");
    const auto tabs = On<CheckButtonGroup>("tabs");
    tabs->SelectButton(0);
    tabs->SelectButton(1);
    EXPECT_EQ(tabs->SelectedButtonIndex(), 1);
    EXPECT_FALSE(tabs->SelectedButton());
    EXPECT_FALSE(tabs->GetButton(0)->IsOn());
}

}
}
