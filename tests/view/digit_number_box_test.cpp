/*
 * Builds number boxes from markup and checks which digits, separators and sign they show, how long
 * the row is and where the sign stands. Box lays the digit, separator and sign images in one row
 * and gives the component their paths. The tests then set a number and read it back, either as
 * text through Shown or as positions and lengths. Element 0 is the units digit, and both Shown and
 * the position checks rely on that order.
 */
#include "runtime/format.h"
#include "tests/support/engine_test.h"
#include "view/numbers/number_box_nuvo.h"

namespace {

using namespace Engine;
using Extension::Lumo3D::UI::NumberBox_NUVO;

/// A box of `digits` elements 20 wide, with separators 6 wide and a sign 10 wide, and pictures named by digit.
class DigitNumberBoxTest : public EngineTest {
protected:
    // `settings` goes into the component's tag as it stands, so a test can add attributes there.
    // `commas` limits the separators: two are enough for eight digits, as in 99,999,999.
    Handle<NumberBox_NUVO> Box(int digits, std::string_view settings = "", int commas = 2) {
        std::string elements, row;
        for (int i = 0; i < digits; ++i) {
            elements += Format("{0}row/d{1}", i ? ", " : "", i);
            row += Format("<Image name='d{0}' size='20 30'/>", i);
        }
        std::string separators;
        for (int i = 0; i < commas; ++i) {
            separators += Format("{0}row/c{1}", i ? ", " : "", i);
            row += Format("<Image name='c{0}' size='6 30'/>", i);
        }
        std::string sprites;
        for (int i = 0; i < 10; ++i) sprites += Format("{0}numbers/digit_{1}", i ? ", " : "", i);
        return Load<NumberBox_NUVO>(Format(
            "<Node size='400 40'><NumberBox_NUVO alignBase='row' elems='{0}' commas='{1}' signs='row/sign' "
            "sprites='digits' isFixedInterval='false' align='RightOrTop' {3}/><SpritesComponent name='digits' "
            "sprites='{2}'/><Node name='row'>{4}<Image name='sign' size='10 30'/></Node></Node>",
            elements, separators, sprites, settings, row));
    }

    /// The digits that are shown, most significant first, with the separators that are shown among them.
    static std::string Shown(const Handle<NumberBox_NUVO>& box) {
        std::string shown;
        for (int i = box->Elements().Count() - 1; i >= 0; --i) {
            const auto& element = box->Elements()[i];
            if (!element->IsActivated()) continue;
            // The sprites are named digit_0 to digit_9, so the last character of the name is the
            // digit itself.
            shown += element->GetGraphic().As<Image>()->GetSprite()->Name().back();
            // With a separator after every three digits, element 3 gives separator 0 and element 6
            // gives separator 1. Element 0 gives -1, where GetComma has to return an empty handle
            // so that no comma follows the units.
            const int separator = i / box->CommaVisibleTerm() - 1;
            if (i % box->CommaVisibleTerm() == 0 && box->GetComma(separator) &&
                box->GetComma(separator)->IsActivated()) {
                shown += ',';
            }
        }
        return shown;
    }
};

TEST_F(DigitNumberBoxTest, ShowsTheDigitsWithSeparatorsLeadingZerosAndNinesWhenTooLong) {
    struct Case {
        int digits;
        std::string_view settings;
        uint32_t value;
        std::string shown;
        uint32_t kept;
    };
    // A number too long for its box becomes the largest that fits, and Value returns that one:
    // 12345 in three digits is kept as 999. Filling with zeros stops at the number of elements, so
    // fillZero 5 in a box of four gives 0,042.
    const Case cases[] = {
        {6, "", 0, "0", 0},
        {6, "fillZero='3'", 0, "000", 0},
        {6, "", 1234, "1,234", 1234},
        {6, "", 123456, "123,456", 123456},
        {7, "", 1234567, "1,234,567", 1234567},
        {3, "", 12345, "999", 999},
        {4, "fillZero='5'", 42, "0,042", 42},
        {8, "", 9'999'999, "9,999,999", 9'999'999},
        {8, "", 99'999'999, "99,999,999", 99'999'999},
        {7, "", 9'999'999, "9,999,999", 9'999'999},
    };
    for (const Case& test : cases) {
        const auto box = Box(test.digits, test.settings);
        box->SetValue(test.value);
        EXPECT_EQ(Shown(box), test.shown) << test.value;
        EXPECT_EQ(box->Value(), test.kept) << test.value;
        box->GetNode()->DestroyNow();
    }
}

TEST_F(DigitNumberBoxTest, CountsDigitsExactlyNearEveryPowerOfTen) {
    uint32_t power = 1;
    // The loop ends at nine digits because power * 10 is then 1,000,000,000, which still fits in
    // uint32_t, while one more round would overflow. Ten digits are covered by UINT32_MAX below.
    for (int digits = 1; digits <= 9; ++digits, power *= 10) {
        EXPECT_EQ(NumberBox_NUVO::CalcDigitCount(power * 10 - 1), digits) << power;
        EXPECT_EQ(NumberBox_NUVO::CalcDigitCount(power * 10 - 5), digits) << power;
        EXPECT_EQ(NumberBox_NUVO::CalcDigitCount(power), digits) << power;
    }
    // Numbers just under a power of ten are where a count by floating-point logarithm goes wrong:
    // as a float, 999,999,999 rounds to 1,000,000,000 and would count as ten digits.
    EXPECT_EQ(NumberBox_NUVO::CalcDigitCount(999'998'881), 9);
    EXPECT_EQ(NumberBox_NUVO::CalcDigitCount(UINT32_MAX), 10);
}

TEST_F(DigitNumberBoxTest, TheRowIsAsLongAsWhatItShowsAndTheSignFollowsTheDigits) {
    const auto box = Box(6, "spacing='2' commaSpacingBefore='1' commaSpacingAfter='1' signPadding='3'", 1);
    box->SetValue(1234);
    // Four digits of 20, three gaps of 2, and one separator of 6 with 1 on either side make 94.
    EXPECT_EQ(box->ActualLength(), 4 * 20 + 3 * 2 + (6 + 1 + 1));

    box->SetSelectedSign(0);
    EXPECT_FALSE(box->SelectedSignObject()->IsActivated()) << "the sign waits for the next number";
    box->SetValue(1234);
    EXPECT_FALSE(box->SelectedSignObject()->IsActivated()) << "the same number is not shown again";
    box->ShowValue(123);
    EXPECT_TRUE(box->SelectedSignObject()->IsActivated());
    const float hundreds = box->Elements()[2]->CachedRectTransform()->AnchoredPosition().x;
    // Element 2 is the hundreds digit, the leftmost one shown for 123. The sign goes past its
    // width of 20 and the sign padding of 3.
    EXPECT_EQ(box->SelectedSignObject()->CachedRectTransform()->AnchoredPosition().x, hundreds - 3 - 20);
    EXPECT_EQ(box->ActualLength(), 3 * 20 + 2 * 2 + 10 + 3);

    box->SetSelectedSign(-1);
    // The number is the same as before, yet the sign goes: unlike SetValue, ShowValue lays the row
    // out again for an unchanged number.
    box->ShowValue(123);
    EXPECT_FALSE(box->Signs()[0]->IsActivated());
    EXPECT_EQ(box->ActualLength(), 3 * 20 + 2 * 2);

    // With the position reversed, the sign stands on the other side, 3 past the units digit. It
    // was selected in the markup, so the first SetValue already shows it.
    const auto reversed = Box(4, "signReversePosition='true' signPadding='3' selectedSign='0'", 0);
    reversed->SetValue(56);
    EXPECT_EQ(reversed->Signs()[0]->CachedRectTransform()->AnchoredPosition().x,
              reversed->Elements()[0]->CachedRectTransform()->AnchoredPosition().x + 3);
}

// One material is configured, so 0 is the one valid index, and -1 is what the box reports while
// none is selected.
TEST_F(DigitNumberBoxTest, AnOutOfRangeMaterialChangesNothing) {
    const auto box = Box(3, "materials='gray'");
    box->SetMaterial(1);
    box->SetMaterial(-1);
    EXPECT_EQ(box->SelectedMetarial(), -1);
    box->SetMaterial(0);
    EXPECT_EQ(box->SelectedMetarial(), 0);
    EXPECT_EQ(box->Elements()[1]->GetGraphic()->GetMaterial()->Name(), "gray");
}

}
