/*
 * Drives the community support board through its real templates and checks what a player would see
 * and what listeners would hear. The fixture builds records of the five row kinds, a test binds
 * them with UpdateView or SetView and steps some frames, and the result is read back from the node
 * tree by path. One cell is often bound several times in a row, because leftovers of the previous
 * record are what a reused cell gets wrong. Row events travel through a postman with static
 * functions, so a listener has to be taken off again before its test ends. The gauge width and the
 * day text are also checked as plain functions, without a scene.
 */
#include <gtest/gtest.h>

#include "content/cdn/cdn_object.h"
#include "engine/assets/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/screens/chat/community_support_tab_view.h"
#include "features/community/screens/community_text.h"
#include "features/community/screens/lists/support_simple_views.h"
#include "runtime/format.h"
#include "runtime/time/clock.h"
#include "tests/support/app_test.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Content::Community::SupportList {
namespace {

using Character::CharacterNuvoView;
using Model::Service::Content::CdnHelper::CdnSprite;
using ViewType = ItemViewData::ViewType;

/// What the postman delivered to one listener.
class Heard : public Object {
public:
    void Take(const Any& value) { values.Add(value); }
    List<Any> values;
};

/// Listens to every row event while it lives, writing down each as "event:argument".
class Recorder {
public:
    Recorder() {
        for (const ItemViewEvent event : Events) {
            // The log serves both as the handler's target and as the captured sink, so the closure
            // keeps it alive for as long as the postman holds the handler.
            const ItemViewEventPostman::Handler handler = {
                log, [log = log, event](const Any& value) {
                    // An event that carries no text leaves nothing after the colon, so a plain
                    // click reads "3:" while a touch on king 13 reads "0:13".
                    log->Take(Format("{0}:{1}", static_cast<int>(event), value.ToString()));
                }};
            ItemViewEventPostman::AddListener(event, handler);
            // Kept because removal has to present the same handler that was added.
            handlers.Add(handler);
        }
    }
    ~Recorder() {
        // The handlers were added in the order of Events, so one index finds the matching pair.
        // Changing the order on one side only would leave listeners behind for later tests.
        for (int index = 0; index < handlers.Count(); ++index)
            ItemViewEventPostman::RemoveListener(Events[index], handlers[index]);
    }
    // A copy would share the handlers, and the first of the two to die would silence the other.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// What came since the last call.
    List<std::string> Take() {
        List<std::string> taken;
        for (const Any& value : log->values) taken.Add(value.As<std::string>());
        // Clearing here lets a test check one touch at a time, without the earlier ones in the
        // list.
        log->values.Clear();
        return taken;
    }

private:
    static constexpr ItemViewEvent Events[] = {ItemViewEvent::onClick_Self, ItemViewEvent::onClick_MemberActMenu,
                                               ItemViewEvent::onClick_MyHistoryMenu, ItemViewEvent::onClick_Button};
    Ref<Heard> log = MakeRef<Heard>();
    List<ItemViewEventPostman::Handler> handlers;
};

// Follows the handler count of one event through its life: 0 before anyone listens, 2 after the
// first listener, and 1 after that listener has left. The count does not return to 0, because the
// do-nothing handler that came with the first listener remains.
TEST(SupportBoardPostman, AnEntryNeverBecomesEmptyAndUnknownHandlersAndEventsChangeNothing) {
    // An event value that no row raises, so that no other test has made its entry.
    const auto event = static_cast<ItemViewEvent>(17);
    const auto heard = MakeRef<Heard>();
    const ItemViewEventPostman::Handler handler = {heard, &Heard::Take};

    ItemViewEventPostman::DoEvent(event, int64_t{5});
    ItemViewEventPostman::RemoveListener(event, handler);
    EXPECT_EQ(ItemViewEventPostman::HandlerCount(event), 0) << "neither a call nor a removal makes an entry";

    ItemViewEventPostman::AddListener(event, handler);
    EXPECT_EQ(ItemViewEventPostman::HandlerCount(event), 2) << "the do-nothing handler and ours";
    ItemViewEventPostman::DoEvent(event, int64_t{5});
    ASSERT_EQ(heard->values.Count(), 1);
    EXPECT_EQ(heard->values[0].As<int64_t>(), 5);

    const auto stranger = MakeRef<Heard>();
    // This handler differs from ours only in its target, so the target must take part in the
    // match. Matching on the method alone would remove our listener here.
    ItemViewEventPostman::RemoveListener(event, {stranger, &Heard::Take});
    EXPECT_EQ(ItemViewEventPostman::HandlerCount(event), 2);

    ItemViewEventPostman::RemoveListener(event, handler);
    // The second removal finds no match and must not take the do-nothing handler in its place.
    ItemViewEventPostman::RemoveListener(event, handler);
    EXPECT_EQ(ItemViewEventPostman::HandlerCount(event), 1) << "the do-nothing handler stays";
    ItemViewEventPostman::DoEvent(event, int64_t{6});
    EXPECT_EQ(heard->values.Count(), 1);
}

// Builds records with just the fields a test cares about and reads the drawn row back by node
// path. Row ties a record to its kind, which is what the cell uses to choose the contents to show.
class SupportBoardTest : public AppTest {
protected:
    // An id of -1 with an empty name stands for a box without a king. Leaving out the look stands
    // for a king whose profile has not arrived, which the view treats differently from a box
    // without a king.
    static Ref<ItemViewContentsKingBoxView::Data> King(int64_t id, const std::string& name, int32_t point,
                                                       std::optional<CharacterNuvoView::LookData> look = std::nullopt) {
        const auto king = MakeRef<ItemViewContentsKingBoxView::Data>();
        king->userId = id;
        king->nickname = name;
        king->point = point;
        king->nuvoLookData = std::move(look);
        return king;
    }
    /// A look that wears one top, the picture given.
    static CharacterNuvoView::LookData Top(const Ref<Engine::Sprite>& picture) {
        CharacterNuvoView::LookData look;
        const auto type = CharacterNuvoView::PartsType::Top;
        // The parts are indexed by their type, so the slot and the type field inside it have to
        // agree.
        look.parts[static_cast<size_t>(type)] =
            CharacterNuvoView::LookParts{.type = type, .front = MakeRef<CdnSprite>(picture)};
        return look;
    }
    static Ref<ItemViewContentsActBox::Data> Box(int32_t point, bool max = false) {
        const auto box = MakeRef<ItemViewContentsActBox::Data>();
        box->point = point;
        box->isMaxPoint = max;
        return box;
    }
    static Ref<ItemViewData> Row(ViewType type, Ref<ItemViewContentsBaseData> raw) {
        const auto row = MakeRef<ItemViewData>();
        row->viewType = type;
        row->rawData = std::move(raw);
        return row;
    }
    /// One row of each kind, in the board's order.
    static List<Ref<ItemViewData>> OneOfEach() {
        // The position of a row in this list equals the number of its ViewType. The height test
        // relies on that when it picks a record by the value of the kind, so a new kind has to be
        // added at its own number.
        const auto kings = MakeRef<ItemViewContentsActKing::Data>();
        // The middle box has no king, so the list covers filled and empty boxes in one row.
        kings->kingDatas = {King(11, "별빛소나타", 127), King(-1, "", 0), King(12, "하모니", 90)};
        const auto member = MakeRef<ItemViewContentsMemberAct::Data>();
        member->userId = 11;
        member->nickname = "별빛소나타";
        member->gamingBoxData = Box(127);
        member->sharingBoxData = Box(0);
        member->societyBoxData = Box(300, true);
        const auto title = MakeRef<ItemViewContentsMyHistoryTitle::Data>();
        title->point = 42;
        title->gamingData = Box(10);
        title->sharingData = Box(12);
        title->societyData = Box(20);
        const auto entry = MakeRef<ItemViewContentsMyHistory::Data>();
        entry->date = "오늘";
        entry->desc = "좋아요 눌러주기";
        entry->addPoint = 3;
        return {Row(ViewType::actKing, kings), Row(ViewType::menu, MakeRef<ItemViewContentsMenu::Data>()),
                Row(ViewType::memberAct, member), Row(ViewType::myHistoryTitle, title),
                Row(ViewType::myHistory, entry)};
    }

    Handle<ItemView> LoadRow() {
        // The cell is loaded at 615, the height of the tallest kind, and the same cell then serves
        // the lower kinds too.
        return Load<ItemView>(R"(<Use template="community/support_row" size="1008 615"/>)", PageRoot());
    }
    static std::string TextOf(const Handle<Engine::Node>& root, const std::string& path) {
        // Neither the node nor its component is checked, so the path must exist in the template.
        return root->Find(path)->GetComponent<Engine::Text>()->GetText();
    }
    static bool Shown(const Handle<Engine::Node>& root, const std::string& path) {
        // Asks about the whole hierarchy, so a node under a hidden parent counts as hidden even if
        // its own flag is on.
        return root->Find(path)->IsActiveInHierarchy();
    }
};

// Binds one cell to the five known kinds and then to an unknown one, and afterwards checks that
// the list controller gives its cells the same heights.
TEST_F(SupportBoardTest, ARowShowsOnlyTheContentsOfItsKindAndIsAsTallAsItsKind) {
    Start();
    const Handle<ItemView> row = LoadRow();
    const char* contents[] = {"actKing", "menu", "memberAct", "myHistoryTitle", "myHistory"};
    // The first five stand in the order of the rows, so the same index serves both lists further
    // down. The last, 7, is no known kind and must have height 0.
    const struct {
        ViewType type;
        float height;
    } kinds[] = {{ViewType::actKing, 615},        {ViewType::menu, 90},      {ViewType::memberAct, 140},
                 {ViewType::myHistoryTitle, 155}, {ViewType::myHistory, 90}, {static_cast<ViewType>(7), 0}};
    const List<Ref<ItemViewData>> rows = OneOfEach();
    // The same cell, reused for every kind and last for one that the board does not know.
    for (const auto& kind : kinds) {
        const int index = static_cast<int>(kind.type);
        // Kind 7 lies beyond the five records, so it gets a menu record under an unknown kind. The
        // record must not bring up the menu, since the kind alone decides.
        row->UpdateView(index < rows.Count() ? rows[index] : Row(kind.type, MakeRef<ItemViewContentsMenu::Data>()));
        Step();
        for (int each = 0; each < 5; ++each) {
            // For kind 7 no position equals the index, so the check demands that the five contents
            // are hidden together.
            EXPECT_EQ(Shown(row->GetNode(), contents[each]), each == index) << index << " shows " << contents[each];
        }
        EXPECT_EQ(ItemViewData::Height(kind.type), kind.height) << index;
    }

    // On the board, each cell is as tall as its row.
    const Handle<CommunitySupportTabView> tab =
        Load<CommunitySupportTabView>(R"(<Use template="community/support_tab" size="1008 1400"/>)", PageRoot());
    Step();
    const auto param = MakeRef<CommunitySupportTabView::Params>();
    param->conditionPoint = 100;
    param->listViewData = MakeRef<ListViewData>(rows);
    tab->SetView(param);
    Step();
    const Ref<ListViewController> controller = tab->ListView()->ToController<ListViewController>();
    ASSERT_TRUE(controller);
    for (int index = 0; index < rows.Count(); ++index) {
        EXPECT_EQ(controller->GetCellViewSize(*tab->ListView()->Scroller(), index), kinds[index].height);
    }
    // One past the last row: the controller must answer 0 and not read beyond the list.
    EXPECT_EQ(controller->GetCellViewSize(*tab->ListView()->Scroller(), rows.Count()), 0);
    param->Close();
}

// Draws the three king boxes several times in one cell, in the order gaming, sharing, society.
// Each draw leaves outfits and marks behind that the next one has to keep or replace.
TEST_F(SupportBoardTest, EachKingIsDrawnInTheKingsOutfitOrKeepsTheLastOneAndAnEmptyBoxShowsItsMarks) {
    Start();
    const Handle<ItemView> row = LoadRow();
    const Handle<Engine::Node> root = row->GetNode();
    const Ref<Engine::Sprite> jacket = Engine::Resources::Load<Engine::Sprite>("icon/star");
    const Ref<Engine::Sprite> dress = Engine::Resources::Load<Engine::Sprite>("icon/heart");
    const auto topOf = [&](const char* box) {
        const auto heroine =
            root->Find(std::string("actKing/") + box + "/stage/heroine")->GetComponent<CharacterNuvoView>();
        // Reads the sprite from the layer that the front picture of a top goes to, so comparing it
        // with the loaded icon tells which look the box wears.
        return heroine->GetLayer(CharacterNuvoView::Layer::FrontTop)->GetImage()->GetSprite();
    };
    const auto draw = [&](List<Ref<ItemViewContentsKingBoxView::Data>> kings) {
        const auto data = MakeRef<ItemViewContentsActKing::Data>();
        data->kingDatas = std::move(kings);
        row->UpdateView(Row(ViewType::actKing, data));
        // Several frames are stepped, so that the pictures are in place before a test reads them.
        Step(4);
    };

    draw({King(11, "별빛소나타", 127, Top(jacket)), King(12, "하모니", 90, Top(dress)), King(-1, "", 0)});
    EXPECT_EQ(topOf("gaming"), jacket);
    EXPECT_EQ(topOf("sharing"), dress);
    EXPECT_EQ(TextOf(root, "actKing/gaming/nickname"), "별빛소나타");
    // Only the number part is searched for, as a filled box may carry more text around it. An
    // empty box is compared with its whole text further down.
    EXPECT_NE(TextOf(root, "actKing/gaming/point").find("<size=70>127</size>"), std::string::npos);
    EXPECT_TRUE(Shown(root, "actKing/gaming/stage/heroine"));
    EXPECT_FALSE(Shown(root, "actKing/gaming/stage/nullNuvo"));
    EXPECT_FALSE(Shown(root, "actKing/gaming/nullBg"));
    // No king: the empty stand and dashes, and no heroine.
    EXPECT_EQ(TextOf(root, "actKing/society/nickname"), "-");
    EXPECT_EQ(TextOf(root, "actKing/society/point"), "<size=70>-</size>");
    EXPECT_TRUE(Shown(root, "actKing/society/stage/nullNuvo"));
    EXPECT_TRUE(Shown(root, "actKing/society/nullBg"));
    EXPECT_FALSE(Shown(root, "actKing/society/stage/heroine"));
    game.Shot("support_kings");

    // A king whose profile has not come yet keeps the outfit that the box wore; another look dresses the box anew.
    draw({King(11, "별빛소나타", 130), King(13, "말랑여우", 151, Top(jacket)), King(12, "하모니", 90, Top(dress))});
    EXPECT_EQ(topOf("gaming"), jacket);
    EXPECT_EQ(topOf("sharing"), jacket);
    EXPECT_EQ(topOf("society"), dress);
    EXPECT_TRUE(Shown(root, "actKing/society/stage/heroine"));
    EXPECT_FALSE(Shown(root, "actKing/society/nullBg"));
    EXPECT_EQ(TextOf(root, "actKing/society/nickname"), "하모니");

    // Touches name the king, after the click; an empty box names nobody.
    Recorder heard;
    game.Tap("actKing/sharing");
    Step();
    draw({King(11, "별빛소나타", 130), King(-1, "", 0), King(12, "하모니", 90)});
    game.Tap("actKing/sharing");
    Step();
    // Two taps give four events. Both hit the same box, first while it held king 13 and then after
    // it was emptied, so the id must come from the latest record and not from the first one bound.
    EXPECT_EQ(heard.Take(), (List<std::string>{"3:", "0:13", "3:", "0:-1"}));

    // A record with fewer kings than boxes draws nothing and says so.
    draw({King(14, "새벽", 1)});
    EXPECT_EQ(TakeLog("[ItemViewcontentsActKing : _SetView] Invalid data."), 1);
    EXPECT_EQ(TextOf(root, "actKing/gaming/nickname"), "별빛소나타");
}

// Binds the player's own row first and another member's row second in the same cell, so a frame, a
// shade or a colour that is not reset shows up.
TEST_F(SupportBoardTest, TheOwnMemberRowIsFramedInItsOwnColoursAndTheNextMembersRowIsNot) {
    Start();
    const Handle<ItemView> row = LoadRow();
    const Handle<Engine::Node> root = row->GetNode();
    // Self and shaded are separate switches: the first governs selfBg, the second bg.
    const auto member = [](int64_t id, bool self, bool shaded) {
        const auto data = MakeRef<ItemViewContentsMemberAct::Data>();
        data->userId = id;
        data->isSelf = self;
        data->shownBg = shaded;
        data->nickname = self ? "나" : "하모니";
        data->gamingBoxData = Box(1);
        data->sharingBoxData = Box(2);
        data->societyBoxData = Box(3);
        return Row(ViewType::memberAct, data);
    };
    const auto colour = [&](const char* text) {
        return root->Find(std::string("memberAct/") + text)->GetComponent<Engine::Text>()->GetColor();
    };
    row->UpdateView(member(7, true, true));
    Step();
    EXPECT_TRUE(Shown(root, "memberAct/selfBg"));
    EXPECT_TRUE(Shown(root, "memberAct/bg"));
    // Copied before the cell is bound again, because the same text nodes are recoloured. The test
    // asks only that the colours differ, so a new palette does not break it.
    const Engine::Color ownName = colour("nicknameText"), ownGrade = colour("memberGradeText");
    row->UpdateView(member(8, false, false));
    Step();
    EXPECT_FALSE(Shown(root, "memberAct/selfBg"));
    EXPECT_FALSE(Shown(root, "memberAct/bg"));
    EXPECT_NE(colour("nicknameText"), ownName);
    EXPECT_NE(colour("memberGradeText"), ownGrade);
}

// Setting the choice from a record must stay silent, while a tap must be told. If binding raised
// the event too, a listener that rebinds the menu could be called again by its own update.
TEST_F(SupportBoardTest, TheMenuFollowsItsRecordSilentlyAndTellsAPlayersChoice) {
    Start();
    const Handle<ItemView> row = LoadRow();
    Recorder heard;
    const auto menu = MakeRef<ItemViewContentsMenu::Data>();
    // Starting on the history button, index 1, makes the first tap below a real change of choice.
    menu->isSelectedMemberAct = false;
    row->UpdateView(Row(ViewType::menu, menu));
    Step();
    const auto group = row->GetNode()->Find("menu")->GetComponent<::Extension::Lumo3D::UI::CheckButtonGroup>();
    EXPECT_EQ(group->SelectedButtonIndex(), 1);
    EXPECT_TRUE(heard.Take().IsEmpty());
    game.Tap("menu/buttonMemberAct");
    Step();
    // The general click comes first and the choice second, and neither carries an argument.
    EXPECT_EQ(heard.Take(), (List<std::string>{"3:", "1:"}));
    game.Tap("menu/buttonMyHistory");
    Step();
    EXPECT_EQ(heard.Take(), (List<std::string>{"3:", "2:"}));
}

// Binds the header twice, from level 0 with 5 points to level 2 with 555, and checks that the
// keeper appears and that the counter's three parts move along as the number widens.
TEST_F(SupportBoardTest, TheHeaderHidesTheKeeperWithoutABoxAndKeepsTheCounterInOrderAsItGrows) {
    Start();
    const Handle<CommunitySupportTabView> tab =
        Load<CommunitySupportTabView>(R"(<Use template="community/support_tab" size="1008 1400"/>)", PageRoot());
    Step();
    const Handle<Engine::Node> header = tab->GetNode()->Find("header");
    const auto param = MakeRef<CommunitySupportTabView::Params>();
    param->listViewData = MakeRef<ListViewData>();
    // At level 0 there is no box yet, so the keeper's picture gives way to its placeholder and the
    // box is hidden.
    param->currentLevel = 0;
    param->nextLevel = 1;
    param->currentPoint = 5;
    param->conditionPoint = 100;
    tab->SetView(param);
    Step();
    EXPECT_TRUE(Shown(header, "keeper/nullNpcIcon"));
    EXPECT_FALSE(Shown(header, "keeper/picture"));
    EXPECT_FALSE(Shown(header, "box"));
    EXPECT_EQ(TextOf(header, "keeper/level/currentLevelText"), "0");
    EXPECT_EQ(TextOf(header, "gauge/next/nextLevelText"), "Lv.1");
    const auto rect = [&](const char* path) { return header->Find(path)->GetTransform(); };
    // Position and width are stored as plain numbers before the second record, since the nodes
    // themselves will have changed by the time they are compared.
    const float slashBefore = rect("counter/slash")->AnchoredPosition().x;
    const float widthBefore = rect("counter/currentPoint")->Width();

    param->currentLevel = 2;
    param->nextLevel = 3;
    param->currentPoint = 555;
    tab->SetView(param);
    Step();
    EXPECT_FALSE(Shown(header, "keeper/nullNpcIcon"));
    EXPECT_TRUE(Shown(header, "keeper/picture"));
    const auto current = rect("counter/currentPoint");
    const auto slash = rect("counter/slash");
    EXPECT_GT(current->Width(), widthBefore);
    // The slash must move by exactly what the points grew, which shows that it is placed from the
    // new width and not from the one of the last layout.
    EXPECT_FLOAT_EQ(slash->AnchoredPosition().x - slashBefore, current->Width() - widthBefore);
    // The parts run from left to right with a gap of 2 before the slash and 5 after it.
    EXPECT_FLOAT_EQ(slash->AnchoredPosition().x, current->AnchoredPosition().x + current->Width() + 2);
    EXPECT_FLOAT_EQ(rect("counter/conditionPoint")->AnchoredPosition().x,
                    slash->AnchoredPosition().x + slash->Width() + 5);
    // 555 points against a condition of 100 would overshoot, so the fill stops at its full width.
    EXPECT_FLOAT_EQ(rect("gauge/track/fill")->Width(), CommunitySupportTabView::GaugeMaxWidth);

    // A counter drawn smaller: both widths are taken at the scale of the points gathered, whatever the slash's own.
    current->SetLocalScale({0.5f, 0.5f, 1});
    slash->SetLocalScale({2, 2, 1});
    tab->SetView(param);
    Step();
    EXPECT_FLOAT_EQ(slash->AnchoredPosition().x, current->AnchoredPosition().x + 0.5f * current->Width() + 2);
    EXPECT_FLOAT_EQ(rect("counter/conditionPoint")->AnchoredPosition().x,
                    slash->AnchoredPosition().x + 0.5f * slash->Width() + 5);
    param->Close();
}

// The two plain views fill themselves from one record and switch off their own node when given
// none.
TEST_F(SupportBoardTest, ThePlainViewsHideWithoutARecordOrAKingAndReadTheDayAgainstTheDevicesClock) {
    Start();
    const Handle<MyActHistoryView> history =
        Load<MyActHistoryView>(R"(<Use template="community/support/my_act_history_view" at="0 400"/>)", PageRoot());
    const Handle<ActKingView> kings =
        Load<ActKingView>(R"(<Use template="community/support/act_king_view" at="0 -300"/>)", PageRoot());
    const struct {
        double hoursAgo;
        const char* day;
    } cases[] = {{48, "2일 전"}, {26, "어제"}};
    for (const auto& c : cases) {
        const auto entry = MakeRef<MyActHistoryView::Data>();
        // The view reads the clock a little later than this line, so the entry is at least 48
        // hours old when judged and cannot slip back to one day.
        entry->day = Clock::LocalNow() - TimeSpan::FromHours(c.hoursAgo);
        entry->actionMsg = "좋아요 눌러주기";
        entry->addPoint = 3;
        history->SetView(entry);
        EXPECT_EQ(TextOf(history->GetNode(), "day"), c.day) << c.hoursAgo;
    }
    EXPECT_EQ(TextOf(history->GetNode(), "points"), "+3");

    // The sharing king is left unset, so that box alone has to hide while its neighbours stay.
    const auto data = MakeRef<ActKingView::Data>();
    data->gamingKing = MakeRef<ActKingView::NuvoData>();
    data->gamingKing->name = "별빛소나타";
    data->gamingKing->point = 127;
    data->societyKing = MakeRef<ActKingView::NuvoData>();
    data->societyKing->name = "하모니";
    kings->SetView(data);
    Step(3);
    EXPECT_TRUE(Shown(kings->GetNode(), "gaming"));
    EXPECT_FALSE(Shown(kings->GetNode(), "sharing"));
    EXPECT_EQ(TextOf(kings->GetNode(), "gaming/point"), "127");
    game.Shot("support_plain_views");
    kings->SetView(nullptr);
    history->SetView(nullptr);
    // Looks at the node's own flag, so the view must have hidden itself and not merely sit under
    // something hidden.
    EXPECT_FALSE(kings->GetNode()->IsActiveSelf());
    EXPECT_FALSE(history->GetNode()->IsActiveSelf());
    data->Close();
}

// The width grows evenly from 22 to 601. Half the points give 22 + 0.5 * 579 = 311.5, and anything
// past the condition stays at 601.
TEST(SupportGauge, RunsFromItsLeastWidthToItsFullWidthAtTheCondition) {
    const struct {
        int32_t current, condition;
        float width;
    } cases[] = {{0, 300, 22}, {150, 300, 311.5f}, {300, 300, 601}, {900, 300, 601}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CommunitySupportTabView::GaugeWidth(c.current, c.condition), c.width) << c.current;
    }
}

// Counts whole spans of 24 hours and not calendar days. From noon, 23.9 hours back is already the
// day before, yet it reads as today, and 47.9 hours is still one span. Passing the present moment
// in keeps the result independent of the device's clock.
TEST(SupportDates, TodayYesterdayOrTheWholeDaysAgo) {
    const DateTime now = DateTime(2026, 1, 8, 12, 0, 0);
    const struct {
        double hoursAgo;
        const char* text;
    } cases[] = {{0, "오늘"}, {23.9, "오늘"}, {26, "어제"}, {47.9, "어제"}, {5 * 24 + 3, "5일 전"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DaysAgoText(now - TimeSpan::FromHours(c.hoursAgo), now), c.text) << c.hoursAgo;
    }
}

}
}
