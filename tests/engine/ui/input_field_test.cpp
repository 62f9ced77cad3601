/*
 * Types, composes and presses keys into one input field and compares its text with what its label
 * shows. Edit builds and focuses the field and has to come first, since Shown reads the handle
 * that it sets. The two texts can differ: the label also shows a syllable in composition, or just
 * the part of a long text around the caret.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/ui/text.h"
#include "runtime/text/strings.h"
#include "tests/support/touch_test.h"

using namespace Engine;

namespace {

class InputFieldTest : public TouchTest {
protected:
    void Edit(const std::string& attributes = "") {
        Show("<InputField name='field' size='400 100' " + attributes + R"(>
                <Text name='label' stretch='all' alignment='UpperLeft'/><Text name='placeholder'/>
              </InputField>)");
        field = On<InputField>("field");
        field->OnEndEdit().Add([this](const std::string& text) { ended.Add(text); });
        // The tap lands near the lower right corner of the 400 by 100 field, which gives it the
        // focus and sets the caret behind a short text.
        Tap({190, -40});
    }

    static void Compose(std::string text) {
        Input::Post({.kind = InputEvent::Kind::Composition, .text = std::move(text)});
        Step();
    }

    std::string Shown() const { return field->Label()->GetText(); }

    Handle<InputField> field;
    List<std::string> ended;
};

}

TEST_F(InputFieldTest, ASyllableShowsWhileItIsComposedAndIsKeptWhenThePlayerLeaves) {
    Edit();
    Compose("ㄴ");
    Compose("누");
    EXPECT_EQ(Shown(), "누");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(field->Placeholder()->IsEnabled());
    Type("누");
    Compose("보");
    // The key belongs to the syllable still being composed, so the text already kept loses
    // nothing.
    Press(Key::Backspace);
    Tap({0, 500});
    EXPECT_EQ(ended, List<std::string>{"누보"});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, EditingKeysAndTheLimitNeverCutACharacter) {
    Edit("characterLimit='4'");
    Type("가나다😀");
    // The limit counts the emoji as two: three syllables leave room for one, so it is refused
    // whole. After the deletion below the count is 2, the emoji fills it to 4 and the last
    // syllable no longer fits.
    EXPECT_EQ(field->GetText(), "가나다");
    Press(Key::Left);
    Press(Key::Backspace);
    Type("😀라");
    EXPECT_EQ(field->GetText(), "가😀다");

    // Shift is left down, so Home selects from the caret to the start and typing replaces that
    // part; the newline turns into a space and the invalid byte is dropped.
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Shift});
    Press(Key::Home);
    Type("a\n\xFF");
    EXPECT_EQ(field->GetText(), "a 다");
}

TEST_F(InputFieldTest, AChangeHandlerMayRewriteTheTextWithoutMovingTheCaret) {
    Edit("text='ab'");
    std::string lastHeard;
    field->OnValueChanged().Add([this](const std::string& text) { field->SetText(Replace(text, " ", "")); });
    field->OnValueChanged().Add([&](const std::string& text) { lastHeard = text; });
    Press(Key::Left);
    Type(" ");
    EXPECT_EQ(lastHeard, "ab");
    Type("x");
    EXPECT_EQ(field->GetText(), "axb");

    field->OnValueChanged().Add([this](const std::string& text) { field->SetText(text + "!"); });
    Type("y");
    EXPECT_LT(field->GetText().size(), 20u) << "a handler that is never satisfied must not run for ever";
}

TEST_F(InputFieldTest, AQuietRewriteDuringANoticeStartsNoFurtherRound) {
    Edit();
    List<std::string> heard;
    field->OnValueChanged().Add([&](const std::string& text) {
        heard.Add(text);
        if (text != "0") field->SetTextWithoutNotify("0");
    });
    Type("x");
    EXPECT_EQ(heard, List<std::string>{"x"});
    EXPECT_EQ(field->GetText(), "0");
}

TEST_F(InputFieldTest, EscapeLeavesTheFieldAndIsNoBackKey) {
    Edit("text='keep'");
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape});
    Step();
    EXPECT_FALSE(Input::WasKeyPressed(Key::Escape));
    EXPECT_TRUE(field->WasCancelled());
    EXPECT_EQ(ended, List<std::string>{"keep"});
}

TEST_F(InputFieldTest, HidingItEndsTheEditingQuietly) {
    Edit();
    Named("field")->SetActive(false);
    Type("lost");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(ended.IsEmpty());
}

TEST_F(InputFieldTest, ALongLineShowsThePartAroundTheCaret) {
    Edit();
    Type("<b>처음부터 끝까지 한 줄에 들어가지 않는 글");
    EXPECT_TRUE(Shown().ends_with("않는 글"));
    EXPECT_LE(field->Label()->PreferredWidth(), 400);
    Press(Key::Home);
    EXPECT_TRUE(Shown().starts_with("<b>처음"));
    EXPECT_FALSE(field->Label()->IsRichText());
}

TEST_F(InputFieldTest, SeveralLinesScrollByLines) {
    Edit("lineType='MultiLineNewline'");
    for (const auto* line : {"1", "2", "3"}) {
        Type(line);
        Press(Key::Return);
    }
    // Two lines fit into the field: after the third Return the caret stands on an empty fourth
    // line, and three presses of Up bring it back to the first.
    EXPECT_EQ(Shown(), "3\n");
    for (int line = 0; line < 3; ++line) Press(Key::Up);
    EXPECT_EQ(Shown(), "1\n2");
}
