/*
 * Checks how a row of digit images turns an unsigned number into visible glyphs. Make builds a box
 * from markup, a test writes a number, and Shown reads the sprites back as text, so the
 * expectations compare what a player would see and not only the stored value. The cases cover
 * padding, numbers too long for the row, guarded writes, a box with no digits and centring.
 */
#include "features/ingame/screens/digits/number_box_alpha.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

namespace Program::View::Content::InGame::Unit {
namespace {

/// A box of three digit places and one separator after the third, on glyph sprites.
class NumberBoxAlphaTest : public EngineTest {
protected:
    // Place 0 is the units digit at the right edge, and each further place sits 50 further left,
    // so d3 is at x = -150. Names matter here: the box is given the patterns base/d* and
    // base/comma* to find its parts.
    Handle<NumberBoxAlpha> Make(int places, int fillZero = 0) {
        std::string digits;
        for (int place = 0; place < places; ++place) {
            digits += "<Image name=\"d" + std::to_string(place) + "\" dock=\"right\" at=\"" + std::to_string(-50 * place) +
                      " 0\" size=\"40 60\" sprite=\"glyph/0\"><CanvasGroup/></Image>";
        }
        return Load<NumberBoxAlpha>(R"(<Node size="400 60">
              <NumberBoxAlpha alignBase="base" elems="base/d*" sprites="digits" commas="base/comma*" fillZero=")" +
                                    std::to_string(fillZero) + R"("/>
              <SpritesComponent name="digits" sprites="glyph/0, glyph/1, glyph/2, glyph/3, glyph/4, glyph/5, glyph/6,
                                                       glyph/7, glyph/8, glyph/9"/>
              <Node name="base" dock="right" size="0 60">)" +
                                    digits + R"(<Image name="comma0" dock="right" size="10 60" sprite="glyph/comma"><CanvasGroup/></Image>
              </Node></Node>)");
    }
    /// The digits shown, most significant first, with a ',' where a separator shows.
    static std::string Shown(const NumberBoxAlpha& box) {
        // The glyph list runs from 0 to 9, so a sprite's index in it is the digit itself. Hidden
        // places add nothing, and a box of three places never reaches the separator check.
        std::string text;
        for (int place = box.ElementsCount() - 1; place >= 0; --place) {
            const auto& digit = box.Elements()[place];
            if (!digit->Visible()) continue;
            const auto image = digit->GetGraphic().As<Engine::Image>();
            text += std::to_string(box.Sprites()->FindIndex(image->GetSprite()));
            if (place == 3 && box.GetComma(0)->Visible()) text += ',';
        }
        return text;
    }
};

TEST_F(NumberBoxAlphaTest, WritesDigitsPadsWithZerosAndShowsNinesForATooLongNumber) {
    struct Case {
        int places, fillZero;
        uint32_t value;
        const char* shown;
        uint32_t read;
    };
    // fillZero is the least number of digits to show: 12 with 4 gives 0,012. 1234 does not fit
    // three places, so the box shows 999 and also reads back 999, not the number it was given.
    const Case cases[] = {{3, 0, 0, "0", 0},     {4, 4, 0, "0,000", 0}, {4, 4, 12, "0,012", 12},
                          {3, 0, 1234, "999", 999}, {4, 0, 1234, "1,234", 1234}, {4, 0, 999, "999", 999}};
    for (const Case& test : cases) {
        const Handle<NumberBoxAlpha> box = Make(test.places, test.fillZero);
        box->SetValue(test.value);
        EXPECT_EQ(Shown(*box), test.shown) << test.value;
        EXPECT_EQ(box->Value(), test.read) << test.value;
        box->GetNode()->DestroyNow();
    }
}

TEST_F(NumberBoxAlphaTest, NothingShowsBeforeTheFirstWriteAndAGuardedRewriteDoesNoWork) {
    const Handle<NumberBoxAlpha> box = Make(4);
    EXPECT_EQ(Shown(*box), ""); // bound digits start hidden
    box->SetValueGuarded(0);
    EXPECT_EQ(Shown(*box), "0"); // the first write goes through even for the value it holds
    box->SetValue(1234);
    // Hidden by hand as a tracer: a real write would show the digit again, as the plain SetValue
    // below does.
    box->Elements()[0]->SetVisible(false);
    box->SetValueGuarded(1234);
    EXPECT_FALSE(box->Elements()[0]->Visible()); // unchanged: not written again
    box->SetValue(1234);
    EXPECT_TRUE(box->Elements()[0]->Visible());
}

TEST_F(NumberBoxAlphaTest, ZerosStopAtThePlacesThereAre) {
    const Handle<NumberBoxAlpha> box = Make(3, 5);
    box->SetValue(7);
    EXPECT_EQ(Shown(*box), "007");
    EXPECT_EQ(box->Count(), 3);
    EXPECT_FLOAT_EQ(box->ActualLength(), 3 * 40); // no room for places that do not exist
}

TEST_F(NumberBoxAlphaTest, ABoxWithoutElementsHoldsZero) {
    const Handle<NumberBoxAlpha> box = Load<NumberBoxAlpha>(R"(<Node size="100 60"><NumberBoxAlpha/></Node>)");
    // With no places the largest number that fits is 0, so 42 is held as 0.
    box->SetValue(42);
    EXPECT_EQ(box->Value(), 0u);
    EXPECT_EQ(box->ValueCount(), 0);
    EXPECT_EQ(box->ZeroCount(), 0);
}

TEST_F(NumberBoxAlphaTest, CentredDigitsMoveOnlyTheirBase) {
    const Handle<NumberBoxAlpha> box = Make(4);
    box->SetValue(7);
    // From 7 to 77 the length grows from 40 to 80, and the base shifts by half the difference, 20.
    const float oneDigit = box->AlignBase()->AnchoredPosition().x;
    const Vector2 ones = box->Elements()[0]->CachedRectTransform()->AnchoredPosition();
    box->SetValue(77);
    EXPECT_FLOAT_EQ(box->ActualLength(), 40 * 2);
    EXPECT_FLOAT_EQ(box->AlignBase()->AnchoredPosition().x - oneDigit, 20); // half a digit to the right
    EXPECT_EQ(box->Elements()[0]->CachedRectTransform()->AnchoredPosition(), ones);
}

}
}
