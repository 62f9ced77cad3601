/*
 * Drives the lobby's menu, speech bubble and mode choice as built scenes, through taps and stepped
 * time. Each fixture shows markup, keeps a handle to the view under test and reads the outcome
 * from what the view displays: icon scales, the marker's position, the frame's size or the
 * laid-out lines of text. The menu tests also record what the view reports, which tells a player's
 * tap from a selection made by code.
 */
#include "features/lobby/screens/views/bubble_view.h"
#include "features/lobby/screens/views/menu_view.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/touch_test.h"

namespace {

using namespace Program::View::Content::Lobby;

// Three buttons, a, b and c, stand at x -200, 0 and 200, so a tap's x picks the index and the
// marker's x shows which button it rests on. The two lists fill in the order of the reports.
class LobbyMenuTest : public TouchTest {
protected:
    // A test can replace the last button, the one that counts as selected after waking, without
    // repeating the rest of the scene.
    void ShowMenu(const std::string& lastItem = "<Use template='lobby/menu_item' name='c' at='200 0'/>") {
        Show("<Node name='menu' size='600 200'><Lobby.MenuView elements='a, b, c' navigator='nav' tweenTime='0.2'/>"
             "<Image name='nav' size='100 100'/>"
             "<Use template='lobby/menu_item' name='a' at='-200 0'/><Use template='lobby/menu_item' name='b'/>" +
             lastItem + "</Node>");
        menu = On<MenuView>("menu");
        menu->AddOnSelectMenuListener([this](int index, int direction) { selected.Add({index, direction}); });
        menu->BindEvent(MenuView::Event::OnClickMenu, [this](int index) { clicked.Add(index); });
    }

    float Scale(int index) const { return menu->Element(index)->IconScale(); }
    float NavigatorX() const { return Named("nav")->Placement().AnchoredPosition().x; }

    Handle<MenuView> menu;
    List<std::pair<int, int>> selected;
    List<int> clicked;
};

}

TEST_F(LobbyMenuTest, SelectionIgnoresTheSelectedButtonAndIndicesOutsideAndMovesTheMarker) {
    ShowMenu();
    // Once it has woken, the last button counts as selected: selecting it changes nothing.
    EXPECT_EQ(menu->SelectedIndex(), 2);
    for (const int ignored : {2, 3, -1}) {
        menu->SelectMenu(ignored, false);
        EXPECT_EQ(menu->SelectedIndex(), 2) << ignored;
        // Waking sets only the index, not the look: the last button still has the small scale of
        // 0.83, where a selected one has 1. An ignored call must leave that as it is.
        EXPECT_FLOAT_EQ(Scale(2), 0.83f) << ignored;
    }
    menu->SelectMenu(0, false);
    EXPECT_EQ(menu->SelectedIndex(), 0);
    EXPECT_FLOAT_EQ(Scale(0), 1);
    EXPECT_FLOAT_EQ(NavigatorX(), -200);
}

// The opening SelectMenu reaches neither list, so the first entries come from the tap alone. The
// direction reported for a tap is 0.
TEST_F(LobbyMenuTest, ATapReportsNoDirectionAndASecondTweenSnapsTheFirstToItsEnd) {
    ShowMenu();
    menu->SelectMenu(0, false);
    Tap({0, 0});
    EXPECT_EQ(clicked, (List<int>{1}));
    EXPECT_EQ(selected, (List<std::pair<int, int>>{{1, 0}}));
    EXPECT_TRUE(menu->IsTweening());
    // The second tap comes before the first tween has ended.
    Tap({200, 0});
    // 0.3 seconds outlast the 0.2 of the tween. Button b, still growing when c was tapped, must
    // end at 0.83 and not stay at a size in between.
    StepSeconds(0.3f);
    EXPECT_FALSE(menu->IsTweening());
    EXPECT_EQ((List<float>{Scale(0), Scale(1), Scale(2)}), (List<float>{0.83f, 0.83f, 1}));
    EXPECT_FLOAT_EQ(NavigatorX(), 200);

    // The selected button again: the same report, no change of look.
    Tap({200, 0});
    EXPECT_EQ(selected.Last(), (std::pair{2, 0}));
    EXPECT_EQ(clicked, (List<int>{1, 2, 2}));
    EXPECT_FALSE(menu->IsTweening());
}

// Button c keeps scale 1 through being selected and left again, and a tap on it reaches neither
// listener. The three selections by code report nothing either, so both lists stay empty.
TEST_F(LobbyMenuTest, AButtonThatIsNotInteractableKeepsTheSelectedLookAndTakesNoTap) {
    ShowMenu("<Use template='lobby/menu_item' name='c' at='200 0'><MenuItemView interactable='false'/></Use>");
    EXPECT_FLOAT_EQ(Scale(2), 1);
    menu->SelectMenu(0, false);
    menu->SelectMenu(2, false);
    menu->SelectMenu(1, false);
    EXPECT_FLOAT_EQ(Scale(2), 1);
    Tap({200, 0});
    EXPECT_TRUE(selected.IsEmpty());
    EXPECT_TRUE(clicked.IsEmpty());
}

namespace {

class LobbyBubbleTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        // The bubble's show-and-hide runs on the task host, so that it ends also while the bubble is disabled.
        Show("<CoroutineTaskManager name='tasks'/><Use template='lobby/bubble' name='bubble'/>");
        bubble = On<BubbleView>("bubble");
    }

    Handle<BubbleView> bubble;
};

}

// FrameLayout gives the height in x and the vertical offset in y. The offset shrinks in proportion
// to the tallest frame, 318 with -11: a height of 164 gives about -5.67, and 268 with an icon
// about -9.27. Five lines get no more than 318.
TEST_F(LobbyBubbleTest, TheFrameGrowsWithItsTextFromOneLineToFour) {
    using ContentType = BubbleView::ContentType;
    struct Case {
        const char* text;
        ContentType icon;
        float height;
        float y;
    };
    for (const Case& each : {Case{"안녕!", ContentType::None, 164, -11 * 164 / 318.0f},
                             Case{"안녕!", ContentType::Shop, 268, -11 * 268 / 318.0f},
                             Case{"하나\n둘\n셋\n넷\n다섯", ContentType::None, 318, -11}}) {
        bubble->SetView({.locale = Program::View::UILocale::Data(std::string(each.text)), .contentType = each.icon});
        const Engine::Vector2 layout = bubble->FrameLayout();
        EXPECT_NEAR(layout.x, each.height, 0.01) << each.text;
        EXPECT_NEAR(layout.y, each.y, 0.01) << each.text;
    }
    EXPECT_EQ(BubbleView::FrameIndexOf({.contentType = ContentType::Ranking}), 2);
    EXPECT_EQ(BubbleView::FrameIndexOf({}), 0);
}

// The second bubble comes at 3 seconds. On the first one's timing all would be gone 2.5 seconds
// later; counted afresh it takes 5 + 0.5, so it still shows after 5.4 and is gone after 5.7.
TEST_F(LobbyBubbleTest, ABubbleGoesAfterFiveSecondsAndANewOneStartsAgain) {
    bubble->SetView({.locale = Program::View::UILocale::Data(std::string("안녕!"))});
    StepSeconds(3);
    bubble->SetView({.locale = Program::View::UILocale::Data(std::string("또 만났네!"))});
    // Five seconds from the second one, and the half second of its going out.
    StepSeconds(5.4f);
    EXPECT_TRUE(bubble->IsShowing());
    StepSeconds(0.3f);
    EXPECT_FALSE(bubble->IsShowing());
}

namespace {

class ModeChoiceTest : public TouchTest {};

}

TEST_F(ModeChoiceTest, TheStoryCardsLineStaysInsideItsCard) {
    Show("<Use template='popup/lobby/ingame_mode_select_pop_view' name='choice'/>");
    const Handle<Engine::Text> line = Named("story")->FindDescendant("desc")->GetComponent<Engine::Text>();
    ASSERT_TRUE(line);
    // The sample's line, and longer ones that a content team may well write.
    for (const char* text : {"챕터 1부터 차례로 열려요", "누보와 함께 별빛 가득한 무대에 올라 첫 노래를 불러요",
                             "Step onto the starlit stage with Nuvo and sing your very first song together"}) {
        line->SetText(text);
        // Both the area and the line boxes are in the text node's own space, so they compare
        // directly. Half a unit of overhang is allowed on each side.
        const Engine::Rect area = line->GetNode()->Placement().LocalRect();
        for (const Engine::TextLayout::Line& each : line->CurrentLayout().Lines()) {
            EXPECT_GE(each.box.x, area.x - 0.5f) << text;
            EXPECT_LE(each.box.x + each.box.width, area.x + area.width + 0.5f) << text;
            EXPECT_GE(each.box.y, area.y - 0.5f) << text;
            EXPECT_LE(each.box.y + each.box.height, area.y + area.height + 0.5f) << text;
        }
    }
}
