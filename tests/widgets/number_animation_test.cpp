/*
 * Follows numbers that count from one value to the next on a timer, shown as grouped digits, as a
 * percentage or in a number box. SetValue shows a number at once and ends a running count, whereas
 * SetNext starts a count towards a target. The tests step the clock, call UpdateValue and only
 * then read the value, with a tolerance while the count still runs and an exact match once it has
 * ended.
 */
#include "widgets/toolkit/text/number_animation.h"

#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI {
namespace {

class NumberAnimationTest : public WidgetTest {
protected:
    // Both controllers use the same one-second timer.
    NumberAnimationTest() {
        root = Load(R"(
            <Node name="root">
              <ProgressTimer name="timer" duration="1"/>
              <Text name="count"><NumberTextAnimController textNumb="." timer="../timer" useComma="3"/></Text>
              <Text name="percent"><PercentTextAnimController textNumb="." timer="../timer"/></Text>
            </Node>)");
        timer = root->Find("timer")->GetComponent<ProgressTimer>();
        count = root->Find("count")->GetComponent<NumberTextAnimController>();
        percent = root->Find("percent")->GetComponent<PercentTextAnimController>();
    }

    // Takes the percentage controller as well, whose handle converts to this type.
    std::string TextOf(const Handle<NumberTextAnimController>& controller) {
        return controller->TextNumber()->GetText();
    }

    Handle<Node> root;
    Handle<ProgressTimer> timer;
    Handle<NumberTextAnimController> count;
    Handle<PercentTextAnimController> percent;
};

TEST_F(NumberAnimationTest, ACountFollowsTheTimer) {
    count->SetValue(0);
    EXPECT_EQ(TextOf(count), "0");
    count->SetNext(100);
    // A quarter of the second has gone, so a quarter of the way from 0 to 100 is expected.
    StepSeconds(0.25f);
    count->UpdateValue();
    EXPECT_NEAR(count->Value(), 25, 2);
    EXPECT_TRUE(count->IsPlaying());
    StepSeconds(1);
    count->UpdateValue();
    // The timer has run out, so the value must be the target itself, with no rounding left over.
    EXPECT_EQ(count->Value(), 100u);
    EXPECT_FALSE(count->IsPlaying());

    count->SetNext(2000);
    StepSeconds(0.5f);
    // Asking for the same target again doesn't disturb the count: from 100 to 2000 is 1900, and
    // half of it gives 100 + 950 = 1050.
    count->SetNext(2000);
    count->UpdateValue();
    EXPECT_NEAR(count->Value(), 1050, 40);
    // Set in the middle of a count, which ends it.
    count->SetValue(1234567);
    EXPECT_EQ(TextOf(count), "1,234,567");
    EXPECT_FALSE(count->IsPlaying());
    EXPECT_EQ(count->ParseUnsignedIntegerValue("1,234"), 1234u);
    // Empty text reads as 0 instead of failing.
    EXPECT_EQ(count->ParseUnsignedIntegerValue(""), 0u);
}

TEST_F(NumberAnimationTest, PercentagesKeepTheirDecimals) {
    percent->SetValue(12);
    EXPECT_EQ(TextOf(percent), "12%");
    // The value is a whole number scaled by the decimals, so it is rescaled to keep the
    // percentage: 12 becomes 1200.
    percent->SetDecimalCount(2);
    EXPECT_EQ(percent->Value(), 1200u);
    EXPECT_EQ(TextOf(percent), "12.00%");
    percent->SetValue(1234);
    EXPECT_EQ(TextOf(percent), "12.34%");
    // One decimal fewer divides by ten and drops the rest: 1234 becomes 123.
    percent->SetDecimalCount(1);
    EXPECT_EQ(percent->Value(), 123u);
    // A negative count works as no decimals: 5 then becomes 5 * 100 = 500 with two.
    percent->SetDecimalCount(-1);
    percent->SetValue(5);
    percent->SetDecimalCount(2);
    EXPECT_EQ(percent->Value(), 500u);
    EXPECT_DOUBLE_EQ(percent->Percent(), 5);

    // An empty string from the callback means that the usual text is shown.
    percent->SetOnOverrideOutput([](const Handle<PercentTextAnimController>&, double p) {
        return p > 50 ? std::string("가득") : std::string();
    });
    // SetPercent takes the percentage itself, so 80 isn't scaled by the two decimals first.
    percent->SetPercent(80);
    EXPECT_EQ(TextOf(percent), "가득");
    percent->SetPercent(20);
    EXPECT_EQ(TextOf(percent), "20.00%");
}

TEST_F(NumberAnimationTest, ANumberBoxCountsToo) {
    const auto controller = Load<NumberAnimationController>(R"(
        <Node name="box" size="300 80">
          <SpritesComponent name="digits" sprites="glyph/0, glyph/1, glyph/2, glyph/3, glyph/4, glyph/5, glyph/6,
                                                    glyph/7, glyph/8, glyph/9"/>
          <NumberBox alignBase="base" elems="base/*" sprites="digits"/>
          <ProgressTimer name="timer" duration="1"/>
          <NumberAnimationController numb="." timer="timer"/>
          <Node name="base" dock="right"><Image name="d0" dock="right"/><Image name="d1" dock="right" at="-60 0"/></Node>
        </Node>)");
    // The box has two digit images, enough for the whole way from 10 to 50.
    controller->SetValue(10);
    controller->SetNext(50);
    EXPECT_EQ(controller->Prev(), 10u);
    StepSeconds(0.5f);
    controller->UpdateValue();
    EXPECT_NEAR(controller->Value(), 30, 2);
    StepSeconds(1);
    controller->UpdateValue();
    EXPECT_EQ(controller->Value(), 50u);
    EXPECT_FALSE(controller->IsPlaying());
}

}
}
