/*
 * Checks a row sized to its pieces, a box sized to a text, and a text cut with dots to fit its
 * width. Expected sizes come from the preferred sizes of the loaded texts, so no font measure is
 * written into the tests, and the rule for cutting is tested apart with fixed widths. The two
 * sizers act when their update method is called, while the ellipsis cuts in a later Step().
 */
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/common/text/text_ellipsis.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Extensions {
namespace {

using ::Extension::Lumo3D::UI::WidgetTest;

class TextSizingTest : public WidgetTest {};

TEST_F(TextSizingTest, TheSizerAddsTheTextsInUseWithTheirMarginAndTheBoxsSpacing) {
    const auto sizer = Load<DynamicTextSizer>(R"(
        <Node name="row" size="10 50">
          <DynamicTextSizer fixedHeight="true" useElem="true, false, true" rectBox=".">
            <pair text="a" trans="a"/> <pair text="b" trans="b"/> <pair text="c" trans="c"/>
          </DynamicTextSizer>
          <RectBox layout="Horizontal" spacing="10" alignBase="." elems="a, b, c"/>
          <Text name="a" text="보상" size="5 50" dock="right"/>
          <Text name="b" text="숨은" size="5 50" dock="right"/>
          <Text name="c" text="골드 1,000" size="5 50" dock="right"/>
        </Node>)");
    const auto textOf = [&](const char* name) { return sizer->GetNode()->Find(name)->GetComponent<Engine::Text>(); };
    // Measured before the update, so the expected sizes do not rest on what the update writes.
    const float a = textOf("a")->PreferredWidth(), c = textOf("c")->PreferredWidth();
    sizer->UpdateTextSize();
    // A text in use gets 1.5 added to its preferred width. The one not in use keeps its 5 and adds
    // nothing to the row.
    EXPECT_FLOAT_EQ(textOf("a")->GetTransform()->SizeDelta().x, a + 1.5f);
    EXPECT_FLOAT_EQ(textOf("b")->GetTransform()->SizeDelta().x, 5);
    EXPECT_FLOAT_EQ(textOf("c")->GetTransform()->SizeDelta().x, c + 1.5f);
    // The spacing of 10 counts once for each piece in use, here twice, and not just for the gap
    // between them.
    EXPECT_FLOAT_EQ(sizer->CachedRectTransform()->SizeDelta().x, a + 1.5f + c + 1.5f + 10 * 2);
    EXPECT_EQ(sizer->CachedRectTransform()->SizeDelta().y, 50);
    // The flags of useElem reach the box as well, so the second element is off there and the third
    // is on.
    EXPECT_FALSE(sizer->GetRectBox()->GetElemState(1));
    EXPECT_TRUE(sizer->GetRectBox()->GetElemState(2));

    // A piece without a text counts its own width, times its scale, and keeps its size.
    const auto plain = Load<DynamicTextSizer>(R"(
        <Node name="row" size="10 50">
          <DynamicTextSizer fixedHeight="true" useElem="true"><pair trans="icon"/></DynamicTextSizer>
          <Node name="icon" size="30 30" scale="2"/>
        </Node>)");
    // The icon counts 30 * 2 = 60. There is no text and no box, so neither margin nor spacing is
    // added, and fixedHeight keeps the row's 50.
    plain->UpdateTextSize();
    EXPECT_EQ(plain->CachedRectTransform()->SizeDelta(), Vector2(60, 50));
}

TEST_F(TextSizingTest, ResizeByTextChangesOnlyTheChosenAxes) {
    struct Case {
        bool horizontal, vertical;
    };
    for (const Case& test : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        const auto resize = Load<ResizeByText>(Format(R"(
            <Node name="box" size="200 100">
              <ResizeByText source="label" target="." baseSize="40 20" changeHorizontal="{0}" changeVertical="{1}"/>
              <Text name="label" text="누보의 새 옷"/>
            </Node>)",
                                                      test.horizontal, test.vertical));
        const auto label = resize->GetNode()->Find("label")->GetComponent<Engine::Text>();
        resize->UpdateSize();
        const Vector2 size = resize->CachedRectTransform()->SizeDelta();
        // A chosen axis is the base size plus the measure of the text; the other keeps the size
        // from the file, 200 or 100, and ignores the base size.
        EXPECT_FLOAT_EQ(size.x, test.horizontal ? 40 + label->PreferredWidth() : 200);
        EXPECT_FLOAT_EQ(size.y, test.vertical ? 20 + label->PreferredHeight() : 100);
    }
}

TEST(TextEllipsisCut, EndsATextThatDoesNotFitWithDots) {
    // Letters are 10 wide and dots 4, so the three dots take 12.
    const auto advance = [](char32_t character) { return character == U'.' ? 4 : 10; };
    struct Case {
        std::string text;
        float width;
        std::string expected;
    };
    // Ten letters need 100 of 95; the dots leave 83, so eight letters fit: 80 + 12 = 92. Nine need
    // 90 and stay whole. In 55 the dots leave 43, enough for four Korean characters, which are
    // counted as characters and not as bytes. In a width of 5 the dots stay although they need 12,
    // and an empty text gets none.
    for (const Case& test : {Case{"abcdefghij", 95, "abcdefgh..."}, Case{"abcdefghi", 95, "abcdefghi"},
                             Case{"누보와셀들의노래방", 55, "누보와셀..."}, Case{"abc", 5, "..."}, Case{"", 10, ""}}) {
        EXPECT_EQ(TextEllipsis::Cut(test.text, test.width, advance), test.expected) << test.text;
    }
}

TEST_F(TextSizingTest, AnEllipsisIsCutAFrameLaterAndAgainWhenItBecomesActiveOrResizes) {
    const auto ellipsis = Load<TextEllipsis>(R"(
        <TextEllipsis name="title" size="300 60" richText="false" horizontalOverflow="Overflow"/>)");
    const std::string whole = "오늘의 추천 노래는 별빛 아래에서 춤을";
    ellipsis->SetText(whole);
    // The text stays whole until the Step(). After the cut, OriginValue() still gives the whole
    // text, which later cuts start from.
    EXPECT_EQ(ellipsis->GetText(), whole);
    Step();
    EXPECT_TRUE(ellipsis->GetText().ends_with("..."));
    EXPECT_LE(ellipsis->PreferredWidth(), 300);
    EXPECT_EQ(ellipsis->OriginValue(), whole);

    // The words cut before come back once there is room, because the text is fitted anew from the
    // whole one.
    ellipsis->GetTransform()->SetSizeDelta({2000, 60});
    Step();
    EXPECT_EQ(ellipsis->GetText(), whole);

    ellipsis->GetNode()->SetActive(false);
    // Size and text change while the node is inactive, so becoming active has to lead to the cut.
    ellipsis->GetTransform()->SetSizeDelta({200, 60});
    ellipsis->SetText(whole);
    ellipsis->GetNode()->SetActive(true);
    Step();
    EXPECT_TRUE(ellipsis->GetText().ends_with("..."));

    // A text written in the file is cut too.
    const auto fromFile = Load<TextEllipsis>(Format(R"(
        <TextEllipsis name="t" size="200 60" richText="false" horizontalOverflow="Overflow" text="{0}"/>)", whole));
    Step();
    EXPECT_TRUE(fromFile->GetText().ends_with("..."));
    EXPECT_EQ(fromFile->OriginValue(), whole);

    // Wrapping text is left whole.
    ellipsis->SetHorizontalOverflow(Engine::HorizontalOverflow::Wrap);
    // The field is still 200 wide, where this text was cut before, so it is the overflow mode that
    // keeps it whole now.
    ellipsis->SetText(whole);
    Step();
    EXPECT_EQ(ellipsis->GetText(), whole);
}

}
}
