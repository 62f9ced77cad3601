/*
 * Checks a set of content views: difficulty buttons, a title marquee, a mode switch, pulsing
 * sparkles, a timer label, a reward frame and three buff displays. Each test loads a view from
 * markup or its own factory, hands it data, and reads the result back from node flags, positions,
 * colours and text. The views that move on their own are checked after stepping through time. The
 * base fixture holds the task manager and the helpers that the difficulty and buff fixtures share.
 */
#include "content/cdn/cdn_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/buff/buff_views.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/content/additional_starlight_view.h"
#include "widgets/common/content/difficult_button_view.h"
#include "widgets/common/content/multi_layerable_reward_frame_view.h"
#include "widgets/common/content/music_info_view.h"
#include "widgets/common/content/simple_mode_change_view.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content {
namespace {

using ::Extension::Lumo3D::UI::IndexedImage;
using ::Extension::Lumo3D::UI::WidgetTest;
using Common::DifficultButtonGroupView;
using Common::DifficultButtonView;
using Difficulty = DifficultButtonGroupView::DifficultType;

class ContentViewsTest : public WidgetTest {
protected:
    // A base constructor runs before those of derived fixtures, so the manager already exists when
    // they load their views.
    ContentViewsTest() { Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>(); }

    // Reads the node's own flag, so a slot can be active inside a layout that is hidden.
    static bool Active(const Handle<Engine::Node>& root, std::string_view path) {
        return root->Find(path)->IsActiveSelf();
    }
    // Resolves the data held by the label into its final string, so tests compare what the label
    // says and not its keys.
    static std::string Written(const Handle<UILocale>& label) { return UILocale::Data(label->Datas()).GetString(); }
};

class DifficultyButtons : public ContentViewsTest {
protected:
    DifficultyButtons() {
        std::string nodes;
        for (const char* name : {"easy", "normal", "hard"}) {
            // All three buttons have the same children, and tests read the state from them:
            // lockObject for the lock, on for the selection.
            nodes += std::string("<Node name=\"") + name +
                     "\"><Button/><DifficultButtonView button=\".\"/><Node name=\"lockObject\"/><Node name=\"on\"/>"
                     "<Node name=\"off\"/></Node>";
        }
        group = Load<DifficultButtonGroupView>("<Node name=\"levels\"><DifficultButtonGroupView buttons=\"easy, "
                                               "normal, hard\"/>" + nodes + "</Node>");
        // The handler captures this and writes into touched, so every reported touch of a test is
        // kept in order.
        group->BindEvent(DifficultButtonGroupView::Event::Touch, [this](int index) { touched.Add(index); });
    }

    // Invokes the click listeners directly, without a pointer.
    void Touch(int index) { group->Buttons()[index]->GetNode()->GetComponent<Engine::Button>()->OnClick()(); }
    List<bool> Selected() const {
        List<bool> on;
        for (const auto& button : group->Buttons()) on.Add(Active(button->GetNode(), "on"));
        return on;
    }
    List<bool> Locked() const {
        List<bool> locks;
        for (const auto& button : group->Buttons()) locks.Add(Active(button->GetNode(), "lockObject"));
        return locks;
    }

    Handle<DifficultButtonGroupView> group;
    List<int> touched;
};

TEST_F(DifficultyButtons, LocksFollowTheHighestAccessibleDifficulty) {
    const struct {
        int accessible;
        // The number is the highest index left open: 1 locks only index 2, -1 locks all three, and
        // 2 locks none.
        List<bool> locked;
    } cases[] = {{1, {false, false, true}}, {-1, {true, true, true}}, {2, {false, false, false}}};
    for (const auto& c : cases) {
        group->SetLocks(c.accessible);
        EXPECT_EQ(Locked(), c.locked) << c.accessible;
    }
    group->SetLock(7, false); // outside the row
    // The last case above left every button open, so exactly the first is locked now; a single
    // lock leaves its neighbours alone.
    group->SetLock(0, true);
    EXPECT_EQ(Locked(), (List<bool>{true, false, false}));
}

TEST_F(DifficultyButtons, ALockedButtonReportsItsTouchButStaysUnselected) {
    group->SetLocks(static_cast<int>(Difficulty::Normal));
    // Selecting by code is not a touch, so the list below starts with the locked button's 2.
    group->SelectButton(Difficulty::Easy);
    Touch(2);
    EXPECT_EQ(touched, (List<int>{2}));
    EXPECT_EQ(Selected(), (List<bool>{true, false, false}));
    Touch(1);
    EXPECT_EQ(Selected(), (List<bool>{false, true, false}));

    // One value below and one above the three difficulties. Neither may clear the present choice.
    for (const Difficulty outside : {Difficulty::None, static_cast<Difficulty>(3)}) {
        group->SelectButton(outside);
        EXPECT_EQ(Selected(), (List<bool>{false, true, false}));
    }
    // A button that is not interactable says nothing at all.
    group->Buttons()[0]->SetInteractable(false);
    Touch(0);
    // Holds the locked touch and the normal one; the touch on the disabled button is missing.
    EXPECT_EQ(touched, (List<int>{2, 1}));
    EXPECT_EQ(Selected(), (List<bool>{false, true, false}));
}

TEST_F(ContentViewsTest, TheMarqueeCarriesTheSecondCopyInAsTheFirstLeaves) {
    const auto view = Load<Common::MusicInfoView>(R"(
        <Node name="title" size="600 80">
          <MusicInfoView locale1="first" trans1="first" locale2="second" trans2="second"/>
          <Text name="first" size="600 80"><UILocale/></Text>
          <Text name="second" size="600 80"><UILocale/></Text>
        </Node>)");
    const auto first = view->GetNode()->Find("first")->GetTransform();
    const auto second = view->GetNode()->Find("second")->GetTransform();
    view->SetView(UILocale::Data("별빛 편지"));
    EXPECT_EQ(first->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(second->AnchoredPosition(), Vector2(600, 0)); // a title as wide as the view starts right beside it

    // The title moves at 120 units a second, so after 2.5 seconds it has gone 300 to the left. The
    // tolerance of 6 allows for frames that do not end exactly on time.
    StepSeconds(2.5f);
    EXPECT_NEAR(first->AnchoredPosition().x, -300, 6);
    EXPECT_EQ(second->AnchoredPosition().x, 600); // it waits for four seconds
    StepSeconds(2.0f);
    EXPECT_LT(second->AnchoredPosition().x, 600);
    // At 4.5 seconds the second copy has moved for only half a second, which is 60 units, and
    // stands near 540.
    EXPECT_NEAR(second->AnchoredPosition().x, 600 - 120 * 0.5f, 8);

    // Setting the title again starts over.
    view->SetView(UILocale::Data("은하수 왈츠"));
    EXPECT_EQ(first->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(second->AnchoredPosition(), Vector2(600, 0));
    // After a whole cycle of nine seconds both are back where they began.
    StepSeconds(9.02f);
    // The second copy waits four seconds and needs 600 / 120 = 5 more to reach 0, hence the cycle
    // of nine. It then goes back to 600 and the first to 0. The extra 0.02 seconds add about 2.4
    // units, within the tolerances.
    EXPECT_NEAR(first->AnchoredPosition().x, 0, 6);
    EXPECT_NEAR(second->AnchoredPosition().x, 600, 8);
}

TEST_F(ContentViewsTest, AModeSwitchShowsOnlyItsIndex) {
    const auto view = Load<Common::SimpleModeChangeView>(R"(
        <Node name="modes"><SimpleModeChangeView modes="a, b, c"/><Node name="a"/><Node name="b"/><Node name="c"/></Node>)");
    const auto root = view->GetNode();
    EXPECT_EQ(view->Modes(), 3);
    view->SetView(1);
    EXPECT_EQ((List<bool>{Active(root, "a"), Active(root, "b"), Active(root, "c")}), (List<bool>{false, true, false}));
    // An index that matches no mode hides them all, including the one shown before.
    view->SetView(-1);
    EXPECT_EQ((List<bool>{Active(root, "a"), Active(root, "b"), Active(root, "c")}), (List<bool>{false, false, false}));
}

TEST_F(ContentViewsTest, SparklesPulseWithinTheirBoundsUntilOneIsGone) {
    const auto view = Load<Common::AdditionalStarlightView>(R"(
        <Node name="sparkles">
          <AdditionalStarlightView starlightes="a, b" minStartFadeRate="0.35" maxStartFadeRate="0.4"
                                   minEndFadeRate="0.9" maxEndFadeRate="1"/>
          <Image name="a"/><Image name="b"/>
        </Node>)");
    view->PlayStarlight();
    const auto a = view->GetNode()->Find("a")->GetComponent<Engine::Image>();
    // Both start at the opposite extreme, so the first frame already replaces them.
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        lowest = std::min(lowest, a->GetColor().a);
        highest = std::max(highest, a->GetColor().a);
    }
    EXPECT_GE(lowest, 0.35f);
    EXPECT_LE(highest, 1.0f);
    // The start range alone is 0.05 wide, from 0.35 to 0.4, so a larger spread means the alpha
    // really left it and is not just a different starting value.
    EXPECT_GT(highest - lowest, 0.05f); // it moves
    EXPECT_TRUE(view->IsPlaying());
    // Losing one image ends the pulsing of the whole view, within two frames here.
    view->GetNode()->Find("b")->DestroyNow();
    Step(2);
    EXPECT_FALSE(view->IsPlaying());
}

TEST_F(ContentViewsTest, ATimerWithoutADeadlineHidesAndADurationShowsItsText) {
    const auto view = Load<Common::SimpleTimerView>(R"(
        <Node name="timer"><SimpleTimerView locale="label"/><Text name="label" size="300 50"><UILocale/></Text></Node>)");
    const auto label = view->GetNode()->Find("label")->GetComponent<UILocale>();
    // The greatest date stands for no deadline: the view switches off its own node and starts no
    // count.
    view->SetView(DateTime::MaxValue, Common::SimpleTimerView::Type::Shop, true);
    EXPECT_FALSE(view->GetNode()->IsActiveSelf());
    EXPECT_FALSE(view->IsCounting());

    const std::string before = Written(label);
    // Type None writes nothing, so the text from before the call must still be there.
    view->SetView(90, Common::SimpleTimerView::Type::None);
    EXPECT_EQ(Written(label), before);
    // A plain duration is written once and not counted down, unlike a deadline. The expected text
    // comes from the shared utility, so the test does not depend on its wording.
    view->SetView(90, Common::SimpleTimerView::Type::Shop);
    EXPECT_EQ(Written(label),
              UILocale::Data(Extensions::ParcelBoxViewUtility::LocaleTimeRemainParcelBox(90).ToData()).GetString());
    // Guards the comparison above, which two empty strings would pass as well.
    EXPECT_NE(Written(label), "");
    EXPECT_FALSE(view->IsCounting());
}

TEST_F(ContentViewsTest, ARewardFrameShowsTheSmallestLayoutThatHoldsTheRewards) {
    std::string nodes, layers;
    // Three layouts, with one, three and six slots. Each has a root node and a list of paths such
    // as "layout3/slot0, layout3/slot1, layout3/slot2".
    for (const int slots : {1, 3, 6}) {
        const std::string name = "layout" + std::to_string(slots);
        nodes += "<Node name=\"" + name + "\">";
        std::string items;
        for (int i = 0; i < slots; ++i) {
            nodes += "<Node name=\"slot" + std::to_string(i) + "\"><Button/><RewardItemView button=\".\" quantity=\"count\"/>"
                     "<Text name=\"count\" size=\"100 40\"/></Node>";
            items += std::string(items.empty() ? "" : ", ") + name + "/slot" + std::to_string(i);
        }
        nodes += "</Node>";
        layers += "<layers RootGo=\"" + name + "\" ItemViews=\"" + items + "\"/>";
    }
    const auto frame = Load<Common::MultiLayerableRewardFrameView>(
        "<Node name=\"frame\"><MultiLayerableRewardFrameView>" + layers + "</MultiLayerableRewardFrameView>" + nodes + "</Node>");
    const auto root = frame->GetNode();
    using Data = Common::RewardItemView::ViewData;
    const auto rewards = [](int count) {
        List<std::optional<Data>> datas;
        // Codes run 100, 101, ... and quantities 5, 10, ..., so a slot that shows the wrong reward
        // gives itself away.
        for (int i = 0; i < count; ++i) datas.Add(Data{.Code = 100 + i, .Quantity = 5 * (i + 1)});
        return datas;
    };

    // Two rewards do not fit the single slot, so the layout of three is used and its third slot is
    // switched off. The second slot shows 5 * 2 = 10.
    frame->SetView(rewards(2));
    EXPECT_EQ((List<bool>{Active(root, "layout1"), Active(root, "layout3"), Active(root, "layout6")}),
              (List<bool>{false, true, false}));
    EXPECT_EQ((List<bool>{Active(root, "layout3/slot0"), Active(root, "layout3/slot1"), Active(root, "layout3/slot2")}),
              (List<bool>{true, true, false}));
    EXPECT_EQ(root->Find("layout3/slot1/count")->GetComponent<Engine::Text>()->GetText(), "x10");

    List<int64_t> touched;
    frame->BindEvent(Common::MultiLayerableRewardFrameView::Event::Touch_Slot,
                     [&touched](int64_t code) { touched.Add(code); });
    // The listener receives the reward's code, 101 for the second slot, and not the slot's index.
    root->Find("layout3/slot1")->GetComponent<Engine::Button>()->OnClick()();
    EXPECT_EQ(touched, (List<int64_t>{101}));

    // Seven rewards exceed the largest layout, so none is shown rather than a part of them.
    frame->SetView(rewards(7));
    EXPECT_EQ((List<bool>{Active(root, "layout1"), Active(root, "layout3"), Active(root, "layout6")}),
              (List<bool>{false, false, false}));
    frame->SetView(std::nullopt); // nothing to show changes nothing
    EXPECT_FALSE(Active(root, "layout3"));
}

class BuffViews : public ContentViewsTest {
protected:
    // Wraps a finished sprite, so there is no loading to wait for.
    Ref<Buff::CdnSprite> Picture() { return MakeRef<Buff::CdnSprite>(MakeSprite({1, 1})); }
    Handle<Engine::Node> parent = Engine::Node::Create("buffs");
};

TEST_F(BuffViews, ABadgeHidesWithoutDataAndShowsNoIconWithoutAPicture) {
    const auto badge = Buff::BuffViewSimple::CreateBuff(parent);
    ASSERT_TRUE(badge);
    const auto root = badge->GetNode();
    // Null is a valid argument and means there is no buff; the background is hidden along with all
    // it contains.
    badge->Refresh(nullptr);
    EXPECT_FALSE(Active(root, "bg"));

    // No picture is given, so the icon stays hidden. The special flag picks background 1, and
    // expired puts the cover on.
    Buff::BuffViewSimple::Data data{.bgSpecial = true, .expired = true, .value = UILocale::Data("10%")};
    badge->Refresh(&data);
    EXPECT_TRUE(Active(root, "bg"));
    EXPECT_FALSE(Active(root, "bg/icon"));
    EXPECT_TRUE(Active(root, "bg/cover"));
    EXPECT_EQ(root->Find("bg")->GetComponent<IndexedImage>()->Index(), 1);
    EXPECT_EQ(Written(root->Find("bg/text")->GetComponent<UILocale>()), "10%");

    // Assigning a whole new value resets the fields it does not name, so special and expired are
    // false again: background 0 and no cover.
    data = {.cdnSprite = Picture(), .value = UILocale::Data("5%")};
    badge->Refresh(&data);
    EXPECT_TRUE(Active(root, "bg/icon"));
    EXPECT_FALSE(Active(root, "bg/cover"));
    EXPECT_EQ(root->Find("bg")->GetComponent<IndexedImage>()->Index(), 0);
}

TEST_F(BuffViews, ARowCoversAnExpiredBuffOnlyWhenItsTimeIsRefreshed) {
    const auto row = Buff::BuffViewDetail::CreateBuff(parent);
    ASSERT_TRUE(row);
    const auto root = row->GetNode();
    const auto bg = root->GetComponent<IndexedImage>();
    // Without data the row keeps its plain background at index 0 and hides the panel, where the
    // badge hides its background.
    row->Refresh(nullptr);
    EXPECT_EQ(bg->Index(), 0);
    EXPECT_FALSE(Active(root, "panel"));

    Buff::BuffViewDetail::Data data{.cdnSprite = Picture(), .special = true, .value = UILocale::Data("+1"),
                                    .name = UILocale::Data("입장권 충전"), .time = UILocale::Data("1시간"),
                                    .expired = true};
    row->Refresh(&data);
    // A special buff takes background 2 and writes its value in value2; an ordinary one below
    // takes background 1 and value1.
    EXPECT_EQ(bg->Index(), 2);
    EXPECT_TRUE(Active(root, "panel"));
    EXPECT_FALSE(Active(root, "cover"));
    EXPECT_FALSE(Active(root, "panel/value1"));
    EXPECT_TRUE(Active(root, "panel/value2"));
    // Refresh left the cover off although the data says expired. Only this call applies it, so a
    // caller that shows an expired buff needs both.
    row->RefreshTimeText(data);
    EXPECT_TRUE(Active(root, "cover"));

    // Expired is reset by the assignment, so the lock is what calls for the cover here, with no
    // time refresh. The missing picture hides the icon again.
    data = {.value = UILocale::Data("+1"), .locked = true};
    row->Refresh(&data);
    EXPECT_EQ(bg->Index(), 1);
    EXPECT_TRUE(Active(root, "cover"));
    EXPECT_FALSE(Active(root, "panel/icon"));
    EXPECT_TRUE(Active(root, "panel/value1"));
}

TEST_F(BuffViews, ADiscountStripWritesItsNumbersAndGrowsToFitThem) {
    const auto strip = Load<Buff::BuffDiscountInfoView>(R"(
        <Node name="strip" size="100 80">
          <BuffDiscountInfoView group="group" groupRect="group" iconRect="group/icon" descLocale="group/desc"
                                sizer="group/desc" originCostText="group/origin" discountedCostText="group/now"/>
          <Node name="group" size="100 80">
            <HorizontalLayoutGroup spacing="12" padding="10 14 0 0"/>
            <Image name="icon" size="60 60"/>
            <Text name="desc" size="10 80" fontSize="32" horizontalOverflow="Overflow">
              <UILocale/><DynamicTextSizer fixedHeight="true" useElem="true"><pair text="." trans="."/></DynamicTextSizer>
            </Text>
            <Text name="origin" size="100 80" fontSize="32"/>
            <Text name="now" size="100 80" fontSize="32"/>
          </Node>
        </Node>)");
    const auto desc = strip->GetNode()->Find("group/desc")->GetComponent<UILocale>();
    // The label brings its own format with a 0 as placeholder; SetView replaces the value and
    // keeps the format, which turns into 30% below.
    desc->SetDatas(UILocale::Data::Formatted(std::string("{0}% 할인"), 0));
    strip->SetView(30, 1000, 700);
    EXPECT_EQ(strip->GetNode()->Find("group/origin")->GetComponent<Engine::Text>()->GetText(), "1000");
    EXPECT_EQ(strip->GetNode()->Find("group/now")->GetComponent<Engine::Text>()->GetText(), "700");
    EXPECT_EQ((*desc->Values())[0].Text(), "30");
    EXPECT_EQ(Written(desc), "30% 할인");
    const float texts = strip->GetNode()->Find("group/desc")->GetTransform()->LocalRect().width;
    EXPECT_GT(texts, 10); // the description was fitted to its text
    // Left and right padding, one gap, the description and the icon of 60 are counted; the two
    // price texts are not. A description 150 wide would give 10 + 14 + 12 + 150 + 60 = 246.
    EXPECT_FLOAT_EQ(strip->GetNode()->Find("group")->GetTransform()->SizeDelta().x, 10 + 14 + 12 + texts + 60);
    strip->PlayAnim(true); // no animator: nothing happens
}

}
}
