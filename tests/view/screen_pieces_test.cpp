/*
 * Checks the small parts that sit directly on the screen: touch effects, an area that follows the
 * screen size, a money pattern and the typed input of a keyboard. Each test shows a piece of
 * markup or opens the keyboard, sends it touches, keys or a new resolution, and reads the
 * resulting nodes or text. Options and the screen size are shared between tests, so what a test
 * changes there it also sets back.
 */
#include "core/settings/app_settings.h"
#include "engine/render/screen.h"
#include "tests/support/touch_test.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/screen/keyboard_helper.h"
#include "view/screen/pattern_view.h"
#include "view/screen/responsive_screen_area.h"
#include "view/screen/touch_fx_view.h"

namespace {

using namespace Engine;
using namespace Program::View;
using Extension::Lumo3D::Responsive;

using ScreenPiecesTest = TouchTest;

// A burst in use is an active child of the pool; idle ones stay there inactive and are left out.
List<Handle<Node>> Bursts(const Handle<Node>& pool) {
    return pool->Children().FindAll([](const Handle<Node>& node) { return node->IsActiveSelf(); });
}

TEST_F(ScreenPiecesTest, AFingerGivesOneBurstWhereItLandsAndTheOldestMovesOnToANewOne) {
    Show("<Use template='overlays/touch_fx'/>");
    const auto pool = Named("pool");
    // The options live as long as the process, and a game that an earlier test started may have switched them on.
    Program::Core::AppSettings::SetVfxOn(false);
    Tap({0, 0});
    EXPECT_TRUE(Bursts(pool).IsEmpty()) << "the player has switched effects off";
    Program::Core::AppSettings::SetVfxOn(true);
    Down({100, 200});
    Step(5);
    ASSERT_EQ(Bursts(pool).Count(), 1);
    const Vector3 landed = Bursts(pool)[0]->GetTransform()->Position();
    // Touches are given from the middle of the screen and node positions from its corner, so half
    // the screen size is added.
    EXPECT_NEAR(landed.x, Screen::Width() / 2.0f + 100, 1);
    EXPECT_NEAR(landed.y, Screen::Height() / 2.0f + 200, 1);
    Up();

    // With the first touch these make seven touches for six bursts, so the oldest has to be used
    // again. The taps lie at heights 10 to 60, well away from the first one at 200, which lets the
    // check below notice a burst left behind.
    for (int tap = 1; tap <= 6; ++tap) Tap({-300, static_cast<float>(tap * 10)});
    EXPECT_EQ(Bursts(pool).Count(), 6);
    EXPECT_FALSE(pool->Children().Exists([landed](const Handle<Node>& node) {
        return std::abs(node->GetTransform()->Position().y - landed.y) < 1;
    })) << "the first touch's effect moved on to the sixth tap";

    Step(60);
    EXPECT_TRUE(Bursts(pool).IsEmpty()) << "each puts itself away";
    TouchFxView::SetEnable(false);
    Tap({0, 0});
    EXPECT_TRUE(Bursts(pool).IsEmpty());
    TouchFxView::SetEnable(true);
    Program::Core::AppSettings::SetVfxOn(false);
}

TEST_F(ScreenPiecesTest, AScreenAreaCoversTheCanvasAfterTheScreenChanges) {
    // Size, place and scale are all wrong on purpose, so the checks hold only if the component
    // sets each of them.
    Show("<Node name='area' size='10' at='30 40' scale='2'><ResponsiveScreenArea/></Node>");
    const auto area = Named("area")->GetTransform();
    EXPECT_EQ(area->SizeDelta(), Responsive::GetAreaSizeByMode(Responsive::AreaMode::Canvas));
    // Spoiled again by hand, so the next check proves that UpdateViews writes the size anew.
    area->SetSizeDelta({10, 10});
    Screen::SetResolution(1080, 2340);
    Responsive::UpdateViews();
    EXPECT_EQ(area->SizeDelta(), Responsive::GetAreaSizeByMode(Responsive::AreaMode::Canvas));
    EXPECT_EQ(area->AnchoredPosition(), Vector2());
    EXPECT_EQ(area->LocalScale(), Vector3::One());
    // The resolution belongs to the whole process, so later tests need it put back.
    Screen::Reset();
}

TEST_F(ScreenPiecesTest, AMoneyPatternPicksItsIconAndAHiddenOneIgnoresInit) {
    Show("<Node name='money' active='false'><PatternMoneyView/><Animator/>"
         "<Image name='image'><IndexedImage sprites='icons'/><SpritesComponent name='icons' sprites='item/cash, item/gold, "
         "item/ticket, item/star'/></Image><Text name='text'/></Node>");
    const auto view = Named("money")->GetComponent<PatternMoneyView>();
    Named("money")->SetActive(true);
    // The icon index counts from zero, so 3 is the fourth sprite, the star.
    view->SetView(3, "1,500");
    EXPECT_EQ(Named("image")->GetComponent<Image>()->GetSprite()->Name(), "star");
    EXPECT_EQ(Named("text")->GetComponent<Text>()->GetText(), "1,500");
    Named("money")->SetActive(false);
    // Nothing is expected afterwards: the call on an inactive node just has to return without
    // failing.
    view->Init();
}

}

namespace {

TEST_F(ScreenPiecesTest, TheKeyboardTakesTypingUntilReturnOrEscape) {
    Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
    const auto name = KeyboardHelper::Open("별", KeyboardType::Default, false, false, false, false);
    Step();
    Type("빛 누보");
    // Backspace removes the last syllable whole, though it takes three bytes in UTF-8.
    Press(Key::Backspace);
    EXPECT_TRUE(name->Active());
    Press(Key::Return);
    EXPECT_EQ(name->GetStatus(), TouchScreenKeyboard::Status::Done);
    EXPECT_EQ(name->Text(), "별빛 누");
    // The keyboard is done, so further typing must leave its text alone.
    Type("더");
    EXPECT_EQ(name->Text(), "별빛 누");

    const auto code = KeyboardHelper::Open("", KeyboardType::NumberPad, false, true, false, false);
    Step();
    Type("12a3");
    Press(Key::Return);
    Type("4");
    // The number pad drops the letter. With these options Return adds a line break and keeps the
    // keyboard open, so the 4 lands on a second line.
    EXPECT_EQ(code->Text(), "123\n4");
    Press(Key::Escape);
    EXPECT_EQ(code->GetStatus(), TouchScreenKeyboard::Status::Canceled);
}

}
