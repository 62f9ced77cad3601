/*
 * Checks how text is broken into lines, stripped of its tags, measured and mapped to caret
 * positions, first on a bare TextLayout and then through the Text component that uses it. The
 * plain tests call Build with a text, a style and an area, then read lines, characters and size
 * back from the same object. A second Build on that object replaces the first result. The
 * component tests change text or size and ask again at once, so each expectation also shows that
 * no stale layout is returned.
 */
#include "engine/render/text/text_layout.h"

#include "engine/ui/text.h"
#include "runtime/text/utf8.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

float WidthOf(std::string_view text, const TextStyle& style = {}) {
    TextLayout layout;
    // The area is far wider than the texts measured here, so they stay on one line and the width
    // is their natural one.
    layout.Build(text, style, {0, 0, 10000, 0});
    return layout.Size().x;
}

/// The characters that are laid out, with "|" between the lines.
std::string Shown(std::string_view text, const TextStyle& style = {}, Rect area = {0, 0, 10000, 1000}) {
    TextLayout layout;
    layout.Build(text, style, area);
    std::string shown;
    for (const TextLayout::Line& line : layout.Lines()) {
        if (&line != &layout.Lines().front()) shown += '|';
        // A line is a half-open range of indices into Characters(), so a line with first equal to
        // end adds nothing.
        for (int i = line.first; i < line.end; ++i) AppendUtf8(shown, layout.Characters()[i].code);
    }
    return shown;
}

using TextTest = EngineTest;

}

TEST(TextLayout, WrapsBetweenWordsAndOnlyCutsOneThatIsTooLong) {
    // Exactly as wide as four syllables and a space, so the first text just fits and a fifth
    // syllable does not.
    const Rect area(0, 0, WidthOf("가나 다라"), 1000);
    EXPECT_EQ(Shown("가나 다라", {}, area), "가나 다라");
    EXPECT_EQ(Shown("가나 다라마 바", {}, area), "가나 |다라마 바");
    EXPECT_EQ(Shown("가나다라마바", {}, area), "가나다라|마바");
    // A line break stays at the end of the line it closes, and one at the end of the text opens an
    // empty last line.
    EXPECT_EQ(Shown("가\n\n나\n", {}, area), "가\n|\n|나\n|");
    EXPECT_EQ(Shown("가나", {}, {0, 0, 1, 1000}), "가|나");
    EXPECT_EQ(Shown("가나다라마바", {.wraps = false}, area), "가나다라마바");
    // At size 40 a line is 50 high, so two fit into 100 and the third is dropped. The next case
    // keeps its first line though the area is only 1 high.
    EXPECT_EQ(Shown("가\n나\n다", {.size = 40, .truncates = true}, {0, 0, 100, 100}), "가\n|나\n");
    EXPECT_EQ(Shown("가", {.truncates = true}, {0, 0, 100, 1}), "가");
}

TEST(TextLayout, ReadsTagsAndKeepsWhatOnlyLooksLikeOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#FF0000>a</color>b", "ab"},
        {"<color =#FF0000>a</color>", "a"},
        {"<size=20><b><i>a</i></b></size>", "a"},
        {"I <3 you > all", "I <3 you > all"},
        {"a</color>", "a</color>"},
        {"<color=nothing>a", "<color=nothing>a"},
        {"<size=-4>a<size=", "<size=-4>a<size="},
        {"a\xFF", "a\uFFFD"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Shown(text), shown);
    EXPECT_EQ(Shown("<size=400>a</size>", {.richText = false}), "<size=400>a</size>");

    TextLayout layout;
    // Tags take no place among the characters: a, b, c and d are 0 to 3. Each closing tag brings
    // back the enclosing value, so c is red again at size 40, and d has no colour of its own.
    layout.Build("<color=red>a<color=blue><size=80>b</size></color>c</color>d", {.size = 40}, {0, 0, 1000, 0});
    const auto& characters = layout.Characters();
    EXPECT_EQ(characters[1].color, Color32(0, 0, 255));
    EXPECT_EQ(characters[2].color, Color32(255, 0, 0));
    EXPECT_FALSE(characters[3].color);
    EXPECT_EQ(characters[2].size, 40);
    EXPECT_EQ(layout.Size().y, 80 * TextLayout::LineHeight);
}

TEST(TextLayout, FindsEveryCaretPlaceAgainFromItsPosition) {
    TextLayout layout;
    layout.Build("a가\n나b", {.size = 40, .alignment = TextAnchor::LowerRight}, {-100, -100, 200, 200});
    // Offsets count UTF-8 bytes: a ends at 1, 가 at 4, the line break at 5, 나 at 8 and b at 9.
    // Places 4 and 5 lie on different lines.
    for (int offset : {0, 1, 4, 5, 8, 9}) EXPECT_EQ(layout.OffsetAt(layout.CaretAt(offset).Center()), offset);
    EXPECT_NEAR(layout.CaretAt(9).x, 100, 0.01);
    EXPECT_NEAR(layout.CaretAt(9).y, -100, 0.01);
    // A point above and to the right of the text takes the end of the first line.
    EXPECT_EQ(layout.OffsetAt({500, 500}), 4);

    layout.Build("", {.size = 40, .alignment = TextAnchor::MiddleLeft}, {-100, -100, 200, 200});
    EXPECT_EQ(layout.CaretAt(0), Rect(-100, -25, 0, 50));
}

TEST_F(TextTest, MeasuresAtOnceInATemplateThatIsInNoScene) {
    const auto row = Template::Parse(R"(<Text name="t" size="200 10" fontSize="40" text="가"/>)", "row.xml");
    const auto text = row->Root()->GetComponent<Text>();
    EXPECT_EQ(text->PreferredHeight(), 50);
    text->SetText("가나다라 마바사아");
    EXPECT_EQ(text->PreferredHeight(), 100);
    text->Placement().SetSizeAlong(0, text->PreferredWidth());
    EXPECT_EQ(text->PreferredHeight(), 50);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    const auto text = Load<Text>(R"(<Text name="t" size="200 60" fontSize="40" bestFit="true" minSize="10"
                                          horizontalOverflow="Overflow" text="가"/>)");
    const auto size = [&] { return text->CurrentLayout().Characters()[0].size; };
    EXPECT_EQ(size(), 40);
    text->SetText("가나다라마바사아");
    // Without wrapping only the width limits the size. The text is measured at size 1 in bold, the
    // style the component draws in, and 200 divided by that width is rounded down.
    EXPECT_EQ(size(), std::floor(200 / WidthOf(text->GetText(), {.size = 1, .fontStyle = FontStyle::Bold})));
    text->SetText(std::string(500, 'w'));
    EXPECT_EQ(size(), 10);
}

TEST_F(TextTest, BestFitShrinksTheSizesOfItsTagsWithTheText) {
    const auto text = Load<Text>(R"(<Text name="t" size="880 100" fontSize="32" maxSize="40" bestFit="true" minSize="24"/>)");
    text->SetText("<size=62>셀 상자는</size>\n받을 수 있어요.");
    const auto sizes = [&] {
        const auto& characters = text->CurrentLayout().Characters();
        return std::pair(characters.front().size, characters.back().size);
    };
    // Too low for both lines at their sizes: they shrink together, and fit.
    const auto [tagged, own] = sizes();
    // At the written sizes the lines need 62 * 1.25 + 32 * 1.25 = 117.5, more than the 100
    // available.
    EXPECT_LT(own, 32);
    EXPECT_FLOAT_EQ(tagged / own, 62.0f / 32);
    EXPECT_LE(text->CurrentLayout().Size().y, 100);
    // With room the text takes its largest size, and its tags keep what was written.
    text->Placement().SetSizeAlong(1, 200);
    // The text's own size grows from 32 to its maximum of 40 while the tag stays at 62: 127.5
    // high, within 200.
    EXPECT_EQ(sizes(), std::pair(62.0f, 40.0f));
}
