/*
 * Drives the plain and the priced text-entry dialogs through their static holders, checking the
 * confirm button, warnings, answers, listeners and price label. A test shows a dialog, lets 0.4
 * seconds pass where it needs the dialog settled, sets text or taps, and then reads the view
 * behind the current presenter. The holders are static, so a dialog left open would reach into the
 * next test.
 */
#include "popup/input/input_field_pop.h"

#include "engine/render/sprite.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

using namespace Engine;
using Style = SystemPopBtnStyle;
using Result = SystemPopResult;
using Error = InvalidTextError;

class InputFieldPopTest : public PopupTest {
protected:
    // Both holders are closed whichever one the test used.
    void TearDown() override {
        InputFieldPop::Close();
        PurchasementInputFieldPop::Close();
    }

    // Needs an open dialog, because the current presenter is dereferenced without a check.
    static Handle<InputFieldPopView> View() { return InputFieldPop::Current()->CastedView(); }
};

TEST_F(InputFieldPopTest, TheConfirmButtonIsCoveredWhileTheFieldHasBeenEmptied) {
    Start();
    InputFieldPop::Show("이름", "두 글자 이상", 2, 8, Style::YesNo, true, nullptr);
    StepSeconds(0.4f);
    EXPECT_FALSE(View()->YesBtnInteractable());
    // Text has to be entered and removed again: an untouched field gives a different button state
    // from one that was emptied, as the checks before and after show.
    InputFieldPop::SetMessage("별");
    InputFieldPop::SetMessage("");
    EXPECT_TRUE(View()->YesBtnInteractable());
    EXPECT_TRUE(View()->GetNode()->Find("panel/buttons/yesNoBtnView/yesBtnWhiteBlind")->IsActiveSelf());
    InputFieldPop::SetMessage("별빛");
    EXPECT_FALSE(View()->YesBtnInteractable());
}

TEST_F(InputFieldPopTest, TheCheckersFirstFindingBecomesTheWarning) {
    Start();
    InputFieldPop::Show("이름", "", 2, 8, Style::Ok, true, nullptr);
    struct Case {
        Error errors;
        std::string line;
        bool isTextWarning;
    };
    // The flags can be combined, and a fixed order picks the line: ShortWord wins over BadWord,
    // and NothingChanged over Emoji. Only the two forbidden-word findings count as a text warning.
    const List<Case> cases = {
        {Error::BadWord, "쓸 수 없는 말이 들어 있어요.", true},
        {Error::LongWord, "쓸 수 없는 말이 들어 있어요.", true},
        {Error::ShortWord | Error::BadWord, "조금 더 길게 지어 주세요.", false},
        {Error::NothingChanged | Error::Emoji, "지금과 같은 이름이에요.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The same dialog stays up for the whole loop, so each call must replace the warning of
        // the case before.
        InputFieldPop::SetWarningMeesage(c.errors);
        EXPECT_EQ(View()->WarningMessage(), c.line);
        EXPECT_EQ(View()->IsTextWarning(), c.isTextWarning);
    }
}

TEST_F(InputFieldPopTest, WithoutAutoHideTheCallerSeesTheTextOfEveryAnswerAndTheDialogStays) {
    Start();
    List<std::string> answers;
    // The result's name and the text are joined into one string, so a single comparison covers the
    // kind, the text and the order of the answers.
    InputFieldPop::Show("이름", "", 2, 8, Style::OkCancel, false, [&answers](Result result, const std::string& text) {
        answers.Add(EnumName(result) + " " + text);
    });
    StepSeconds(0.4f);
    InputFieldPop::SetMessage("누보");
    game.Tap("okBtnView/yesBtn");
    // The blind and the back key answer as the cancel button, and leave the rest to the caller too.
    game.Tap("blindButton");
    // True means that the dialog took the key, so it goes no further.
    EXPECT_TRUE(PopController::OnBackKeyDown());
    EXPECT_EQ(answers, (List<std::string>{"Yes 누보", "Cancel 누보", "Cancel 누보"}));
    EXPECT_TRUE(InputFieldPop::IsShown());
    // With auto-hide off, it takes this call to make the dialog leave.
    InputFieldPop::Hide();
    StepSeconds(0.4f);
    EXPECT_FALSE(InputFieldPop::IsOpened());
}

TEST_F(InputFieldPopTest, ADialogWhoseViewWentWithItsWorldIsMadeAnewForItsListener) {
    Start();
    // Shared by both rounds, so the second show differs from the first only in the view it finds.
    const auto show = [] {
        PurchasementInputFieldPop::Show("닉네임 바꾸기", "", 2, 8, Style::OkCancel, false,
                                        Program::Model::Domain::Type::ItemType::Cash, 100, nullptr);
    };
    // Opening explicitly with false first keeps the dialog after Hide, so that there is still a
    // view to destroy further down.
    PurchasementInputFieldPop::Open(false, false, false);
    show();
    StepSeconds(0.4f);
    PurchasementInputFieldPop::Hide();
    StepSeconds(0.4f);
    // Kept for the next show, until the world that holds every popup closes, as when the game quits and starts again.
    PurchasementInputFieldPop::Current()->ViewObject()->DestroyNow();
    List<std::string> typed;
    PurchasementInputFieldPop::Open(false, false, false);
    // The listener is added between Open and Show, so Open must already have made the new view for
    // it to hear anything.
    PurchasementInputFieldPop::AddListenerOnValueChanged([&typed](const std::string& text) { typed.Add(text); });
    show();
    StepSeconds(0.4f);
    PurchasementInputFieldPop::SetMessage("누보");
    // Exactly one entry: the listener hears the new view's change, and hears it once.
    EXPECT_EQ(typed, List<std::string>{"누보"});
    EXPECT_TRUE(PurchasementInputFieldPop::IsShown());
}

TEST_F(InputFieldPopTest, APricedDialogShowsThePriceWithTheCurrencysIcon) {
    Start();
    PurchasementInputFieldPop::Show("닉네임 바꾸기", "", 2, 8, Style::Ok, true,
                                    Program::Model::Domain::Type::ItemType::Cash, 1500, nullptr);
    StepSeconds(0.4f);
    const Handle<Node> button =
        PurchasementInputFieldPop::Current()->ViewObject()->Find("panel/buttons/iconOkBtnView/yesBtn");
    // Checked first because the lookups below go through this node.
    ASSERT_TRUE(button && button->IsActiveInHierarchy());
    EXPECT_EQ(button->Find("label")->GetComponent<Text>()->GetText(), "1,500");
    EXPECT_EQ(button->Find("icon")->GetComponent<Image>()->GetSprite(), Resources::Load<Sprite>("item/cash"));
    EXPECT_FALSE(PurchasementInputFieldPop::GetSpriteBy(Program::Model::Domain::Type::ItemType::Cell));
}

}
}
