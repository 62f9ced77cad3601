/*
 * Checks how boxes built from images lay out numbers, free text and Roman numerals. Each fixture
 * writes markup with a chosen number of image elements, and the tests set a value and read back
 * the sprites, positions, lengths and stored text. The number of elements is the limit that shapes
 * most results: what doesn't fit is capped or dropped. Content runs leftwards from the origin of
 * the base, so the last character is at 0 and earlier ones have negative x.
 */
#include "widgets/toolkit/text/number_box.h"

#include "engine/ui/image.h"
#include "foundation/scene/visibility.h"
#include "runtime/format.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/text/image_text_box.h"

namespace Extension::Lumo3D::UI {
namespace {

class NumberBoxTest : public WidgetTest {
protected:
    /// Places 20 wide and spaced 2 from the right, separators 8 wide, a sign 12 wide.
    static Handle<NumberBox> MakeNumber(int places, std::string_view attributes = "") {
        std::string nodes;
        // The step of 22 is a digit's width of 20 plus the spacing of 2, with d0 as the ones.
        for (int i = 0; i < places; ++i)
            nodes += Format(R"(<Image name="d{0}" dock="right" at="{1} 0" size="20 30"/>)", i, -22 * i);
        // With no places the elems attribute is left empty, which gives a box without any digits.
        return Load<NumberBox>(Format(R"(
            <Node name="box" size="300 30">
              <SpritesComponent name="digits" sprites="glyph/0, glyph/1, glyph/2, glyph/3, glyph/4, glyph/5, glyph/6,
                                                        glyph/7, glyph/8, glyph/9"/>
              <NumberBox alignBase="base" elems="{2}" sprites="digits" spacing="2" commaSpacingBefore="1"
                         commaSpacingAfter="1" {0}/>
              <Node name="base" dock="right">{1}
                <Image name="c0" dock="right" size="8 30"/><Image name="c1" dock="right" size="8 30"/>
                <Image name="minus" dock="right" size="12 30"/>
              </Node>
            </Node>)",
                                      attributes, nodes, places > 0 ? "base/d*" : ""));
    }

    // Elements start at the ones, so each digit goes in front of those before it. The digit is the
    // last letter of the sprite's name, and an active element without a sprite shows as "?".
    static std::string Shown(const NumberBox& box) {
        std::string digits;
        for (const auto& element : box.Elements()) {
            if (!element->IsActivated()) continue;
            const auto sprite = element->GetGraphic().As<Image>()->GetSprite();
            digits.insert(0, sprite ? sprite->Name().substr(sprite->Name().size() - 1) : "?");
        }
        return digits;
    }
};

TEST_F(NumberBoxTest, DigitsFillTheirPlacesFromTheOnes) {
    struct Case {
        const char* attributes;
        uint32_t value;
        std::string shown;
        uint32_t read;
    };
    // Three places bound everything: filling with five zeros still gives "007", and 5000 is capped
    // to 999, which is also what Value() returns. Zero keeps one digit.
    const Case cases[] = {
        {"", 7, "7", 7},
        {R"(fillZero="3")", 7, "007", 7},
        {R"(fillZero="5")", 7, "007", 7},
        {"", 5000, "999", 999},
        {"", 0, "0", 0},
        {"", 305, "305", 305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0} {1}", c.attributes, c.value));
        const auto box = MakeNumber(3, c.attributes);
        // The box is new, so even a value of 0 must be drawn by this call.
        box->SetValueIfChanged(c.value);
        EXPECT_EQ(Shown(*box), c.shown);
        EXPECT_EQ(box->Value(), c.read);
        // Each case builds a node with the same name, so the old one goes before the next is made.
        box->GetNode()->DestroyNow();
    }
    const auto empty = MakeNumber(0);
    empty->SetValue(12);
    EXPECT_EQ(empty->Value(), 0u);
    EXPECT_EQ(empty->Count(), 0);
}

TEST_F(NumberBoxTest, SeparatorsAndTheSignTakeTheirRoom) {
    const auto box = MakeNumber(7, R"(commas="base/c*" signs="base/minus" signPadding="3")");
    // Separators count from the right: 0 stands before the hundreds, 1 before the hundred
    // thousands.
    const auto comma = [&](int n) { return box->GetComma(n)->IsActivated(); };
    box->SetValue(1234);
    EXPECT_TRUE(comma(0));
    EXPECT_FALSE(comma(1));
    // Four digits take 80 and their three gaps 6. The separator adds its width of 8 and a spacing
    // of 1 on each side, which makes 96.
    EXPECT_EQ(box->ActualLength(), 96);
    box->SetValue(1234567);
    EXPECT_TRUE(comma(0) && comma(1));
    // A shorter number has to take back the separator that a longer one had shown.
    box->SetValue(123);
    EXPECT_FALSE(comma(0));

    // Selecting the sign lays the box out again without a new value.
    box->SetSelectedSign(0);
    EXPECT_EQ(box->ActualLength(), 3 * 20 + 2 * 2 + 12 + 3);
    // Before the leading digit, whose pivot is its right edge.
    EXPECT_EQ(box->GetSign(0)->CachedRectTransform()->AnchoredPosition().x, -44 - 3 - 20);
    EXPECT_TRUE(box->GetSign(0)->IsActivated());
    // There is one sign, so 5 selects none and the shown one is hidden.
    box->SetSelectedSign(5);
    EXPECT_FALSE(box->GetSign(0)->IsActivated());
}

TEST_F(NumberBoxTest, DigitCounts) {
    // Covers both sides of a power of ten, zero, which still needs one digit, and the largest
    // 32-bit value.
    const std::pair<uint32_t, int> cases[] = {{0, 1}, {999, 3}, {1000, 4}, {99'999'999, 8}, {4'294'967'295u, 10}};
    for (const auto& [value, digits] : cases) EXPECT_EQ(NumberBox::CalcDigitCount(value), digits) << value;
}

class ImageTextBoxTest : public WidgetTest {
protected:
    // The component name must be the tag of Box, because Load looks for that type. The table lists
    // the characters in the order of the sprites, so a character's place in it picks its glyph.
    template <class Box>
    static Handle<Box> MakeText(int elements, std::string_view component, std::string_view table,
                                std::string_view sprites) {
        std::string nodes;
        for (int i = 0; i < elements; ++i) nodes += Format(R"(<Image name="e{0}" dock="right"/>)", i);
        return Load<Box>(Format(R"(
            <Node name="box" size="400 80">
              <SpritesComponent name="glyphs" sprites="{3}"/>
              <{0} alignBase="base" elems="base/*" sprites="glyphs" indexes="{1}" spaceWidth="25" spacing="2"/>
              <Node name="base" dock="right">{2}</Node>
            </Node>)",
                                component, table, nodes, sprites));
    }
};

constexpr const char* DigitSprites =
    "glyph/0, glyph/1, glyph/2, glyph/3, glyph/4, glyph/5, glyph/6, glyph/7, glyph/8, glyph/9";
// Has to keep the order of the table "IVXLCDM()" used below.
constexpr const char* RomanSprites =
    "glyph/roman_i, glyph/roman_v, glyph/roman_x, glyph/roman_l, glyph/roman_c, glyph/roman_d, glyph/roman_m, "
    "glyph/paren_open, glyph/paren_close";

TEST_F(ImageTextBoxTest, CharactersTakeElementsAndBlanksTakeRoom) {
    const auto box = MakeText<ImageTextBox>(4, "ImageTextBox", "0123456789", DigitSprites);
    box->SetTextIfChanged("1 2");
    EXPECT_EQ(box->Count(), 3);
    EXPECT_EQ(box->GetChar(1), U' ');
    // Past the end there is no character, and 0 is returned.
    EXPECT_EQ(box->GetChar(3), 0);
    // The blank uses no element, so the third character gets the second one.
    EXPECT_EQ(box->GetIndexData(2), (ImageTextBox::Index{2, 1}));
    EXPECT_TRUE(box->GetIndexData(3).IsNone());
    // Glyphs of 60 units; the last character ends at the base's origin and the text runs leftwards.
    const auto place = [&](int element) {
        return box->GetElement(element)->CachedRectTransform()->AnchoredPosition().x;
    };
    EXPECT_EQ(place(1), 0);
    // From the right: the glyph 60, a gap of 2, the blank of 25 and another gap of 2, so the first
    // character ends at -89.
    EXPECT_EQ(place(0), -(60 + 2 + 25 + 2));
    EXPECT_EQ(box->ActualLength(), 60 + 2 + 25 + 2 + 60);
    // Two of the four elements are in use; the third must be hidden.
    EXPECT_TRUE(LumoExtension::IsHideTransformVer2(box->GetElement(2)->CachedTransform()));

    // Four elements hold four glyphs, so the fifth character is dropped.
    box->SetText("12345");
    EXPECT_EQ(box->Text(), "1234");
    // The table has no x, so it takes no element and fits even in a full box; 9 would need a
    // fifth. A position past the end appends.
    EXPECT_TRUE(box->AddChar(U'x', 10));
    EXPECT_FALSE(box->AddChar(U'9', 10));
    EXPECT_EQ(box->Text(), "1234x");
    // Asks for five characters but just two are left from position 3, and the result is the number
    // removed.
    EXPECT_EQ(box->RemoveString(3, 5), 2);
    EXPECT_EQ(box->Text(), "123");
    EXPECT_TRUE(box->AddChar(U'0', 0));
    EXPECT_EQ(box->Text(), "0123");
    // Inserting in front renumbers the elements, so they follow the order of the text again.
    EXPECT_EQ(box->GetIndexData(0).elemIndex, 0);
    EXPECT_EQ(box->GetIndexData(3).elemIndex, 3);
}

TEST_F(ImageTextBoxTest, RomanNumeralsGroupTheThousands) {
    const auto box = MakeText<RomanNumeralBox>(12, "RomanNumeralBox", "IVXLCDM()", RomanSprites);
    // From 4000 on the thousands are written in parentheses: 12345 is (XII) for 12 and CCCXLV for
    // 345. The longest text here has 11 characters and fits the 12 elements. Zero is empty text,
    // yet its value still reads back.
    const std::pair<uint32_t, std::string> cases[] = {
        {1994, "MCMXCIV"}, {4000, "(IV)"}, {12345, "(XII)CCCXLV"}, {0, ""}, {3999, "MMMCMXCIX"}};
    for (const auto& [value, text] : cases) {
        box->SetValue(value);
        EXPECT_EQ(box->Text(), text);
        EXPECT_EQ(box->Value(), value);
    }
}

}
}
