/*
 * Checks the game's common dialog: which buttons, captions and icons it shows, what each way of
 * closing it answers, and how pooled dialogs are used again. A dialog is asked for with a title, a
 * message and a style, and the key that comes back is the handle for looking at it, changing its
 * picture or hiding it. Dialogs need the pool to be open and some time to appear, so the tests
 * step the game after showing and again after closing. Answers are collected through the callback,
 * which lets a test see a missing or a doubled one.
 */
#include "popup/system/system_pop.h"

#include "content/domain/code/locale_code.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

using namespace Engine;
using namespace Program::Model::Domain::Code;
using Style = SystemPopBtnStyle;
using Result = SystemPopResult;

class SystemPopTest : public PopupTest {
protected:
    // Opening the pool follows the start of the game; a request made before it gets no dialog, as
    // the last test shows.
    void StartWithDialogs() {
        Start();
        SystemPop::OpenForGame();
    }

    void TearDown() override { SystemPop::Close(); }

    /// Shown and settled, with its results noted.
    int64_t ShowDialog(const std::string& title, const std::string& message, Style style, bool autoHide = true) {
        // The key is returned even when the dialog hides itself later, so a test can ask
        // afterwards whether it is gone.
        const int64_t key =
            SystemPop::Show(title, message, style, autoHide, [this](Result result) { results.Add(result); });
        // Long enough for the dialog to finish appearing. Until it stands, the back key does not
        // answer it.
        StepSeconds(0.4f);
        return key;
    }

    // Only for a key whose dialog still exists: once it has been hidden, GetInstance gives nothing
    // and there is no view to take.
    static Handle<SystemPopView> ViewOf(int64_t key) { return SystemPop::GetInstance(key)->CastedView(); }
    // A node counts as visible only if its parents are active too. A path that does not exist also
    // gives false, so a check for something hidden passes on a misspelt path as well.
    static bool IsVisible(int64_t key, const std::string& path) {
        const Handle<Engine::Node> node = ViewOf(key)->GetNode()->Find(path);
        return node && node->IsActiveInHierarchy();
    }
    static std::string TextAt(int64_t key, const std::string& path) {
        return ViewOf(key)->GetNode()->Find(path)->GetComponent<Engine::Text>()->GetText();
    }

    // Holds the answers of all dialogs shown through ShowDialog, so a test that runs several cases
    // clears it before each.
    List<Result> results;
};

// Each style is shown twice, once for the back key and once for a touch on the blind, because
// either may close the dialog and so needs a fresh one.
TEST_F(SystemPopTest, EachStyleShowsItsButtonsAndAnswersTheBackKeyAndTheBlindItsOwnWay) {
    StartWithDialogs();
    // The captions are the game's texts for OK, Yes and No.
    const std::string ok = PopText(LocaleCode::COMMON_OK, "확인");
    const std::string yes = PopText(LocaleCode::COMMON_YES, "예");
    const std::string no = PopText(LocaleCode::COMMON_NO, "아니오");
    struct Case {
        Style style;
        std::string group;
        std::string yes;
        std::string no;
        bool cancel;
        // No value means that the key gives no answer and the dialog stays open.
        std::optional<Result> back;
        // Differs from the back key where there is a cancel button: OkCancel answers Yes to the
        // key but Cancel to the blind.
        std::optional<Result> blind;
    };
    // Whatever closes a dialog answers it; a No/Yes question waits for its buttons.
    const List<Case> cases = {
        {Style::Ok, "okBtnView", ok, "", false, Result::Yes, Result::Yes},
        {Style::OkCancel, "okBtnView", ok, "", true, Result::Yes, Result::Cancel},
        {Style::YesNo, "yesNoBtnView", yes, no, false, Result::No, Result::No},
        {Style::YesNoCancel, "yesNoBtnView", yes, no, true, Result::No, Result::Cancel},
        {Style::NoYes, "noYesBtnView", yes, no, false, std::nullopt, std::nullopt},
        {Style::NoYesCancel, "noYesBtnView", yes, no, true, std::nullopt, Result::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.style));
        results.Clear();
        const int64_t key = ShowDialog("질문", "고를까요?", c.style);
        const std::string group = "panel/buttons/" + c.group;
        EXPECT_EQ(ViewOf(key)->ShownBtnGroup()->GetNode()->Name(), c.group);
        EXPECT_EQ(TextAt(key, group + "/yesBtn/label"), c.yes);
        // The single-button styles have no such node, so their empty caption is not looked up.
        if (!c.no.empty()) EXPECT_EQ(TextAt(key, group + "/noBtn/label"), c.no);
        EXPECT_EQ(IsVisible(key, "panel/closeButton"), c.cancel);
        // True for the styles that ignore the key as well: the dialog still takes it.
        EXPECT_TRUE(PopController::OnBackKeyDown());
        StepSeconds(0.4f);
        // For YesNo this expects one No and no instance left; for NoYes it expects an empty list
        // and a dialog that is still there.
        EXPECT_EQ(results, c.back ? List<Result>{*c.back} : List<Result>{});
        EXPECT_EQ(SystemPop::GetInstance(key) != nullptr, !c.back);
        // A dialog that ignored the key would otherwise stay open under the next one.
        if (!c.back) SystemPop::Close(key);

        results.Clear();
        const int64_t touched = ShowDialog("질문", "고를까요?", c.style);
        game.Tap("blindButton");
        StepSeconds(0.4f);
        EXPECT_EQ(results, c.blind ? List<Result>{*c.blind} : List<Result>{});
        EXPECT_EQ(SystemPop::IsShown(touched), !c.blind);
        if (!c.blind) SystemPop::Close(touched);
    }
}

// A dialog that says all in its title, as a refused coupon does, stands short: no empty body under the ribbon, and its
// icon and button inside the panel and clear of each other. The pooled dialog shown next with a message is whole again.
TEST_F(SystemPopTest, ATitleOnlyDialogStandsShortAndTheNextOneWhole) {
    StartWithDialogs();
    const auto panelOf = [](int64_t key) { return ViewOf(key)->GetNode()->Find("panel")->GetComponent<RectTransform>(); };
    // Screen rectangles, because the parts have different parents and their local positions could
    // not be compared.
    const auto rectOf = [](int64_t key, const std::string& path) {
        return HitTest::ScreenRect(*ViewOf(key)->GetNode()->Find(path)->GetComponent<RectTransform>());
    };
    // Gives the full height to compare with. It is tapped away again so that its dialog goes back
    // to the pool before the short one is asked for.
    const int64_t whole = ShowDialog("구매 완료", "산 상품이 바로 들어왔어요.", Style::Ok);
    const float wholeHeight = panelOf(whole)->SizeDelta().y;
    game.Tap("okBtnView/yesBtn");
    StepSeconds(0.4f);

    const int64_t titleOnly = ShowDialog("없는 쿠폰 번호예요", "", Style::Ok);
    EXPECT_LT(panelOf(titleOnly)->SizeDelta().y, wholeHeight);
    const Rect panel = rectOf(titleOnly, "panel");
    const Rect icon = rectOf(titleOnly, "panel/icons/defaultIcon");
    const Rect button = rectOf(titleOnly, "panel/buttons/okBtnView/yesBtn");
    const Rect ribbon = rectOf(titleOnly, "panel/ribbon");
    // The intersection equals the button only if the button lies wholly inside the panel; a mere
    // overlap would give a smaller rectangle.
    EXPECT_EQ(panel.Intersection(button), button) << "the button stays on the panel";
    EXPECT_EQ(panel.Intersection(icon), icon) << "the icon stays on the panel";
    EXPECT_FALSE(icon.Overlaps(button));
    EXPECT_FALSE(icon.Overlaps(ribbon));
    game.Tap("okBtnView/yesBtn");
    StepSeconds(0.4f);

    const int64_t next = ShowDialog("구매 완료", "산 상품이 바로 들어왔어요.", Style::Ok);
    // Compared without tolerance: the height must be the earlier one, not one worked out anew from
    // the short panel.
    EXPECT_EQ(panelOf(next)->SizeDelta().y, wholeHeight);
}

TEST_F(SystemPopTest, TheButtonsReportTheirResultOnceAndCaptionsAndIconsChooseTheGroup) {
    StartWithDialogs();
    // Without autoHide the dialog stays after its first answer, so the second tap below still
    // finds a button to press.
    const int64_t key = ShowDialog("", "", Style::OkCancel, /*autoHide=*/false);
    // With both title and message empty the dialog falls back to its standard texts. An empty
    // title beside a message is hidden instead, as the priced dialog below shows.
    EXPECT_EQ(TextAt(key, "panel/ribbon/title"), "누보가 놀랐나봐요...");
    EXPECT_EQ(TextAt(key, "panel/messageText"), "게임을 다시 실행해 주세요.");
    game.Tap("panel/closeButton");
    game.Tap("okBtnView/yesBtn");
    // Only the first tap counts: Cancel is noted and the Yes after it is dropped.
    EXPECT_EQ(results, List<Result>{Result::Cancel});
    EXPECT_TRUE(SystemPop::IsShown(key));
    // Hiding is the caller's task here, since the answer alone did not take the dialog away.
    SystemPop::Hide(key);
    StepSeconds(0.4f);
    EXPECT_FALSE(SystemPop::GetInstance(key));

    const Ref<Sprite> cash = Resources::Load<Sprite>("item/cash");
    // The style is plain YesNo, but the sprite given for the button moves the dialog to the group
    // with icons, and "300" takes the place of the usual caption for Yes.
    const int64_t priced =
        SystemPop::Show("", "사요?", Style::YesNo, true, SystemPopIconType::Money, "300", "", cash, nullptr, nullptr);
    StepSeconds(0.4f);
    EXPECT_EQ(ViewOf(priced)->ShownBtnGroup()->GetNode()->Name(), "iconYesNoBtnView");
    EXPECT_EQ(TextAt(priced, "panel/buttons/iconYesNoBtnView/yesBtn/label"), "300");
    EXPECT_FALSE(IsVisible(priced, "panel/ribbon/title"));
    EXPECT_TRUE(IsVisible(priced, "panel/icons/moneyIcon"));
    // A production build never shows the line for testers.
    EXPECT_FALSE(IsVisible(priced, "panel/extraMessageText"));
    SystemPop::Close(priced);

    // 7 stands for no known icon type; the dialog must still open, with neither icon shown.
    const int64_t beyond = SystemPop::Show("", "?", Style::Ok, true, static_cast<SystemPopIconType>(7), nullptr);
    StepSeconds(0.4f);
    EXPECT_FALSE(IsVisible(beyond, "panel/icons/defaultIcon"));
    EXPECT_FALSE(IsVisible(beyond, "panel/icons/moneyIcon"));
}

TEST_F(SystemPopTest, TheIconsPictureIsTheCallersUntilTheDialogIsShownAgain) {
    StartWithDialogs();
    const auto shownPicture = [](int64_t key) {
        return ViewOf(key)->GetNode()->Find("panel/icons/moneyIcon")->GetComponent<Engine::Image>()->ShownSprite();
    };
    // Read before any caller has set a picture, so this is the template's own.
    const Ref<Sprite> gold = shownPicture(ShowDialog("", "?", Style::Ok));
    const Ref<Sprite> cash = Resources::Load<Sprite>("item/cash");
    // An empty cash would make the comparisons below meaningless, so the test ends here if the
    // sprite is not found.
    ASSERT_TRUE(cash);

    // Given before the dialog has drawn itself, and after: both end on the caller's picture.
    for (const float settle : {0.0f, 0.4f}) {
        const int64_t key = SystemPop::Show("다이아가 모자라요", "?", Style::Ok, false, SystemPopIconType::Money, nullptr);
        // With 0 the picture is given before the dialog's first frame, with 0.4 after it has
        // settled.
        StepSeconds(settle);
        SystemPop::SetIconPicture(key, cash);
        StepSeconds(0.4f);
        EXPECT_EQ(shownPicture(key), cash) << settle;
        // Hidden and stepped so that the dialog is back in the pool, where the next Show can take
        // it up with the caller's picture still on it.
        SystemPop::Hide(key);
        StepSeconds(0.4f);
    }
    // The pooled dialog, shown again by someone else, has the template's picture back.
    const int64_t again = SystemPop::Show("골드", "?", Style::Ok, true, SystemPopIconType::Money, nullptr);
    StepSeconds(0.4f);
    EXPECT_EQ(shownPicture(again), gold);
    // If both were the same sprite, the checks above would pass whatever the dialog did.
    EXPECT_NE(gold, cash);
    SystemPop::SetIconPicture(-5, cash); // no dialog has that key: nothing happens
}

// No step lies between the two requests, so the first dialog has not appeared when the second one
// asks. The second must get a dialog of its own, not overwrite the first.
TEST_F(SystemPopTest, ADialogThatIsStillAppearingKeepsItsTextAndCallbackFromASecondRequest) {
    StartWithDialogs();
    List<std::string> answers;
    const int64_t first =
        SystemPop::Show("하나", "첫 번째", Style::Ok, true, [&answers](Result) { answers.Add("first"); });
    const int64_t second =
        SystemPop::Show("둘", "두 번째", Style::Ok, true, [&answers](Result) { answers.Add("second"); });
    EXPECT_NE(first, second);
    StepSeconds(0.4f);
    EXPECT_EQ(TextAt(first, "panel/messageText"), "첫 번째");
    EXPECT_EQ(TextAt(second, "panel/messageText"), "두 번째");
    game.Tap("okBtnView/yesBtn");
    StepSeconds(0.4f);
    game.Tap("okBtnView/yesBtn");
    // The later dialog lies on top, so the first tap reaches it and the second tap reaches the one
    // beneath.
    EXPECT_EQ(answers, (List<std::string>{"second", "first"}));
}

// A back key pressed as a dialog pops in used to answer it, and the hide that followed found nothing shown yet: the
// dialog stayed with its answer spent, and nothing could take it away.
TEST_F(SystemPopTest, TheBackKeyWaitsUntilTheDialogStandsAndThenAnswersIt) {
    StartWithDialogs();
    struct Case {
        std::string name;
        Style style;
        bool autoHide;
        Result back;
    };
    // The callback below hides the dialog in all three cases, so for the two with autoHide a hide
    // from both sides must also end well.
    const List<Case> cases = {
        {"hidden by itself", Style::Ok, true, Result::Yes},
        // As the shop's short-of-money question is: its caller hides it once answered.
        {"hidden by its caller", Style::OkCancel, false, Result::Yes},
        {"a question", Style::YesNo, true, Result::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.Clear();
        // The callback needs the key, but Show returns it only after taking the callback. Sharing
        // the number lets it be filled in afterwards; -1 is the value that names no dialog.
        auto key = std::make_shared<int64_t>(-1);
        *key = SystemPop::Show("다이아가 모자라요", "상점에서 채우러 갈까요?", c.style, c.autoHide, [this, key](Result result) {
            results.Add(result);
            SystemPop::Hide(*key);
        });
        // One step only, so that the key is pressed while the dialog is still popping in.
        Step();
        // The early key is taken but answers nothing, and it is not kept for later: after
        // settling, the results are still empty.
        EXPECT_TRUE(PopController::OnBackKeyDown());
        StepSeconds(0.4f);
        EXPECT_TRUE(results.IsEmpty());
        EXPECT_TRUE(SystemPop::IsShown(*key));
        // The same key pressed now gives the one expected answer, and the dialog goes away.
        EXPECT_TRUE(PopController::OnBackKeyDown());
        StepSeconds(0.4f);
        EXPECT_EQ(results, List<Result>{c.back});
        EXPECT_FALSE(SystemPop::GetInstance(*key));
    }
}

TEST_F(SystemPopTest, ADevelopmentBuildShowsTheLineForTesters) {
    // Set before the game starts, so the dialogs open in a development build from the beginning.
    // The priced dialog above covers the other side, where the line stays hidden.
    game.Build().releaseTarget = Program::Model::Service::ReleaseTargetType::Development;
    StartWithDialogs();
    const int64_t key = SystemPop::Show("알림", "확인해 주세요", Style::Ok, true, nullptr, "status -306");
    StepSeconds(0.4f);
    EXPECT_EQ(TextAt(key, "panel/extraMessageText"), "status -306");
    EXPECT_TRUE(IsVisible(key, "panel/extraMessageText"));
}

// Built on PopupTest itself, because the fixture of the other tests opens the pool. The answer is
// -1 in place of a key, and nothing is thrown.
TEST_F(PopupTest, NoDialogBeforeThePoolIsOpen) {
    Start();
    EXPECT_EQ(SystemPop::Show("알림", "아직", Style::Ok, true, nullptr), -1);
}

}
}
