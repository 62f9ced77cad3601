/*
 * Checks a gauge that maps a value to a fill and moves a tail along it, and a text filter with a
 * replacement table. Both tests run a table of cases through one loaded widget, so a case starts
 * from the state that the one before it left, and SCOPED_TRACE names the one that fails.
 */
#include "engine/ui/controls/input_field.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/images/simple_gauge.h"
#include "widgets/toolkit/text/keyboard_validator.h"

namespace Extension::Lumo3D::UI {
namespace {

using SimpleWidgetsTest = WidgetTest;

TEST_F(SimpleWidgetsTest, AGaugeRunsBetweenItsMarginsAndItsEndsAreExact) {
    const auto gauge = Load<SimpleGauge>(R"(
        <Node name="loading" size="300 20">
          <SimpleGauge image="bar" paddingStart="0.1" paddingLast="0.2" tail="knob"/>
          <OptimizedFilledImage name="bar" stretch="all" sprite="kit/bar_pink" type="Filled" fillMethod="Horizontal"/>
          <Node name="knob" size="20"/>
        </Node>)");
    struct Case {
        float value, fill, stored;
        bool tail;
    };
    // The margins leave 1 - 0.1 - 0.2 = 0.7 of the bar, so 0.5 fills 0.1 + 0.5 * 0.7 = 0.45. At 0
    // and 1 the margins do not count and the tail is hidden, and 1.7 is stored as 1.
    const Case cases[] = {{0, 0, 0, false}, {0.5f, 0.45f, 0.5f, true}, {1, 1, 1, false}, {1.7f, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        gauge->SetValue(c.value);
        EXPECT_FLOAT_EQ(gauge->FillAmount(), c.fill);
        EXPECT_EQ(gauge->Value(), c.stored);
        EXPECT_EQ(gauge->Tail()->GetNode()->IsActiveSelf(), c.tail);
    }
    gauge->SetValue(0.5f);
    // The tail sits at the end of the fill: 0.45 of 300 is 135.
    EXPECT_FLOAT_EQ(gauge->Tail()->AnchoredPosition().x, 135);
    gauge->SetValue(1);
    gauge->SetAlwaysShowTail(true);
    EXPECT_TRUE(gauge->Tail()->GetNode()->IsActiveSelf());
    EXPECT_FLOAT_EQ(gauge->Tail()->AnchoredPosition().x, 300);
}

TEST_F(SimpleWidgetsTest, AValidatorDropsThenReplaces) {
    const auto validator = Load<KeyboardValidator>(R"(
        <Use template="kit/field" name="code" size="400 110">
          <KeyboardValidator inputField=".">
            <replacerBuilt builtKeys="ー, 1" builtValues="-, 7"/>
          </KeyboardValidator>
        </Use>)");
    struct Case {
        KeyboardValidator::VerifyMode mode;
        std::string characters, input, output;
    };
    using Mode = KeyboardValidator::VerifyMode;
    // Dropping comes first: "a1b2" becomes "12", and then the table turns 1 into 7, which gives
    // "72".
    const Case cases[] = {
        {Mode::ValidCharacters, "0123456789", "a1b2", "72"},
        {Mode::IgnoreCharacters, " ", "가 나 다", "가나다"},
        {Mode::ValidCharacters, "-", "ーー", ""},  // dropped before it could be replaced
        {Mode::None, "", "ㅋーㅋ", "ㅋ-ㅋ"},
        {Mode::None, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        validator->SetVerify(c.mode);
        validator->SetVerifyCharacters(c.characters);
        std::string after;
        // The result tells whether the text changed; the output is written either way.
        EXPECT_EQ(validator->TryProcess(c.input, after), c.output != c.input);
        EXPECT_EQ(after, c.output);
    }

    // What is typed into the field is cleaned there.
    validator->SetVerify(Mode::ValidCharacters);
    // The last case left the mode at None and no characters, so both are set again before the
    // field is filled.
    validator->SetVerifyCharacters("0123456789");
    validator->GetInputField()->SetText("a1b2");
    EXPECT_EQ(validator->GetInputField()->GetText(), "72");
}

}
}
