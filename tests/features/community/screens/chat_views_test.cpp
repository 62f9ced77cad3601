#include <gtest/gtest.h>

#include "engine/animation/clip_player.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/chat/list_view_community_chat.h"
#include "features/community/screens/chat/list_view_emoji.h"
#include "features/community/screens/chat_list.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/app_test.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/touch/touch_sensors.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Community::Chat {
namespace {

using Extension::Lumo3D::CoroutineTaskManager;
using Extension::Lumo3D::UI::IndexedImage;

class ChatViewsTest : public AppTest {
protected:
    /// A chat row from its template, and the page's touch catcher that it closes its candidates with.
    Handle<ListViewCommunityChatItemView> LoadRow() {
        touch = Load<Program::View::Extensions::DetectTouch>(
            R"(<Node name="catcher" stretch="all" active="false"><Extensions.DetectTouch/></Node>)", PageRoot());
        return Load<ListViewCommunityChatItemView>(R"(<Use template="community/chat_row"/>)", PageRoot());
    }
    Ref<ChatRowData> Record(ChatType type, std::array<int32_t, 5> counts = {}) const {
        const auto data = MakeRef<ChatRowData>();
        data->messageId = 7;
        data->chatType = type;
        data->miniEmojiCount = counts;
        data->touch = touch;
        return data;
    }
    static Handle<Engine::Node> Part(const Handle<ListViewCommunityChatItemView>& row, ChatType type,
                                     const std::string& name) {
        static const char* const panels[] = {"hidden",
                                             "messageOther",
                                             "messageMine",
                                             "emojiOther",
                                             "emojiMine",
                                             "alert",
                                             "notice",
                                             "supportBoxLevelUp",
                                             "rankUpOther",
                                             "rankUpMine",
                                             "shareClothesSlot",
                                             "requestTicketOther",
                                             "requestTicketMine",
                                             "newMessageLine"};
        const Handle<Engine::Node> panel = row->GetNode()->FindDescendant(panels[static_cast<int>(type)]);
        return name.empty() ? panel : panel->FindDescendant(name);
    }

    Handle<Program::View::Extensions::DetectTouch> touch;
};

/// The picker as the member page lays it out, on its real cell.
constexpr const char* Picker = R"(
<Image name="picker" size="900 200" color="clear" raycastTarget="true">
  <ScrollView horizontal="true" vertical="false"/>
  <RecyclingList direction="Horizontal" spacing="16"/>
  <RectMask name="viewport" stretch="all"/>
  <Community.Chat.ListViewEmoji scroller="." cellViewPrefab="@community/emoji_cell" paddingCount="0"/>
</Image>)";

TEST_F(ChatViewsTest, ThePickerShowsEachEmojiInItsCellAndRaisesTheTouchedOneOnTheList) {
    Start();
    const Handle<ListViewEmoji> picker = Load<ListViewEmoji>(Picker, PageRoot());
    const auto cells = MakeRef<ListViewEmoji::Data>();
    for (int32_t emoji = 0; emoji < 5; ++emoji) {
        const auto cell = MakeRef<ListViewEmojiItemView::Data>();
        cell->dataIndex = emoji;
        cells->Add(cell);
    }
    picker->ToController<ListViewEmojiController>()->ResetByViewDataReference(cells);
    const auto raised = std::make_shared<List<int>>();
    picker->BindEvent(ListViewEmoji::Event::ClickButton, [raised](int emoji) { raised->Add(emoji); });
    Step();
    game.Shot("emoji_picker");
    const auto face = [&](const char* cell) {
        return game.Find(std::string("picker/") + cell)->FindDescendant("face")->GetComponent<IndexedImage>()->Index();
    };
    EXPECT_EQ(face("0"), 0);
    EXPECT_EQ(face("2"), 2);
    EXPECT_EQ(face("4"), 4);
    game.Tap("picker/3");
    Step();
    EXPECT_EQ(*raised, List<int>({3}));

    // A record without a picture, past the last or none at all, leaves the cell as it was.
    const Handle<ListViewEmojiItemView> third = game.Find("picker/3")->GetComponent<ListViewEmojiItemView>();
    for (const int32_t index : {5, -1}) {
        const auto record = MakeRef<ListViewEmojiItemView::Data>();
        record->dataIndex = index;
        third->Refresh(record);
    }
    EXPECT_EQ(face("3"), 3);
    game.Tap("picker/3");
    Step();
    EXPECT_EQ(*raised, List<int>({3, 3}));
}

TEST_F(ChatViewsTest, ARowsReactionCandidatesOpenOnTheirButtonAndCloseOnAChoiceOrATouchBesideThem) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    const Ref<ChatRowData> data = Record(ChatType::MessageOther);
    data->localeMessage = UILocale::Data(std::string("안녕"));
    row->Show(data);
    const auto opened = std::make_shared<int>(0);
    const auto chosen = std::make_shared<List<std::pair<int64_t, int>>>();
    row->BindEvent(ListViewCommunityChatItemView::Event::ClickButtonMiniEmojiList, [opened](int64_t) { ++*opened; });
    row->BindEvent(ListViewCommunityChatItemView::Event::ClickButtonMiniEmoji,
                   [chosen](std::pair<int64_t, int> choice) { chosen->Add(choice); });
    Step();
    const Handle<Engine::Node> candidates = row->GetNode()->FindDescendant("miniEmojiList");
    game.Tap("buttonMiniEmojiList");
    Step();
    ASSERT_TRUE(candidates->IsActiveSelf());
    // A touch beside them closes them, and the button opens them again.
    game.TapAt({40, 40});
    Step();
    EXPECT_FALSE(candidates->IsActiveSelf());
    game.Tap("buttonMiniEmojiList");
    Step();
    ASSERT_TRUE(candidates->IsActiveSelf());
    EXPECT_TRUE(touch->GetNode()->IsActiveSelf()) << "the page's catcher listens while they are open";
    game.Tap("miniEmojiList/tear");
    Step();
    EXPECT_FALSE(candidates->IsActiveSelf());
    EXPECT_FALSE(row->IsShowMiniEmojiCandidates());
    EXPECT_EQ(*opened, 2);
    EXPECT_EQ(*chosen, (List<std::pair<int64_t, int>>{{7, 3}}));

    // A touch on the add button is the button's own: a second press closes them, and each press is told.
    game.Tap("buttonMiniEmojiList");
    Step();
    ASSERT_TRUE(candidates->IsActiveSelf());
    game.Tap("buttonMiniEmojiList");
    Step();
    EXPECT_FALSE(candidates->IsActiveSelf());
    EXPECT_EQ(*opened, 4);
}

TEST_F(ChatViewsTest, AReactionStripShowsOneSlotAReactionUpToFiveAndOneAKindBeyondAndIsAsWideAsWhatShows) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    // Slots are 64 wide, 104 with a count; the add button is 56; the strip has 35 of room around them.
    struct Case {
        const char* what;
        ChatType type;
        std::array<int32_t, 5> counts;
        bool addButton;
        std::array<int, 5> icons;  // -1: the slot is off
        std::array<int, 5> badges; // 0: no badge
        bool shown;
        float width;
    };
    const Case cases[] = {
        {"three reactions",
         ChatType::MessageOther,
         {2, 0, 1, 0, 0},
         true,
         {0, 0, 2, -1, -1},
         {},
         true,
         35 + 3 * 64 + 56},
        {"six, a kind a slot",
         ChatType::EmojiOther,
         {3, 0, 3, 0, 0},
         false,
         {0, -1, 2, -1, -1},
         {3, 0, 3, 0, 0},
         true,
         35 + 2 * 104},
        {"own, six",
         ChatType::MessageMine,
         {1, 1, 1, 1, 2},
         true,
         {0, 1, 2, 3, 4},
         {1, 1, 1, 1, 2},
         true,
         35 + 5 * 104},
        {"one of each", ChatType::EmojiMine, {1, 1, 1, 1, 1}, true, {0, 1, 2, 3, 4}, {}, true, 35 + 5 * 64},
        {"five of one kind", ChatType::MessageMine, {0, 0, 0, 0, 5}, true, {4, 4, 4, 4, 4}, {}, true, 35 + 5 * 64},
        {"many of two kinds",
         ChatType::MessageMine,
         {0, 7, 0, 0, 1},
         true,
         {-1, 1, -1, -1, 4},
         {0, 7, 0, 0, 1},
         true,
         35 + 2 * 104},
        {"none on another's, the button alone",
         ChatType::MessageOther,
         {},
         true,
         {-1, -1, -1, -1, -1},
         {},
         true,
         35 + 56},
        {"none on another's already reacted", ChatType::EmojiOther, {}, false, {-1, -1, -1, -1, -1}, {}, false, 0},
        {"none on one's own", ChatType::EmojiMine, {}, true, {-1, -1, -1, -1, -1}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<ChatRowData> data = Record(c.type, c.counts);
        data->miniEmojiAddButton = c.addButton;
        row->Show(data);
        const Handle<Engine::Node> strip = Part(row, c.type, "reactions");
        ASSERT_EQ(strip->IsActiveSelf(), c.shown);
        if (!c.shown) continue;
        for (int slot = 0; slot < 5; ++slot) {
            const Handle<Engine::Node> node = strip->Find("s" + std::to_string(slot));
            EXPECT_EQ(node->IsActiveSelf(), c.icons[slot] >= 0) << "slot " << slot;
            if (c.icons[slot] < 0) continue;
            EXPECT_EQ(node->FindDescendant("face")->GetComponent<IndexedImage>()->Index(), c.icons[slot]);
            EXPECT_EQ(node->Find("count")->IsActiveSelf(), c.badges[slot] > 0) << "slot " << slot;
        }
        EXPECT_FLOAT_EQ(strip->Placement().Size().x, c.width);
        EXPECT_FLOAT_EQ(strip->Parent()->Placement().Size().x, c.width) << "the holder goes with the strip";
    }
}

TEST_F(ChatViewsTest, ANewReactionPlaysOnceOnItsSlotOnlyOnceTheRowIsOnScreen) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    const auto pop = [&](int slot) {
        return Part(row, ChatType::MessageOther, "reactions")
            ->Find("s" + std::to_string(slot))
            ->GetComponent<Engine::ClipPlayer>()
            ->IsPlaying("pop");
    };
    // Good, Exite and Tear: the tear is the third slot.
    const Ref<ChatRowData> data = Record(ChatType::MessageOther, {1, 1, 0, 1, 0});
    data->miniEmojiAnim = true;
    data->miniEmojiAnimType = Model::Domain::Type::EmojiType::Tear;
    row->GetNode()->SetActive(false);
    row->Show(data);
    EXPECT_FALSE(data->miniEmojiAnim);
    Step(3);
    EXPECT_FALSE(pop(2)) << "it waits while the row is off screen";
    row->GetNode()->SetActive(true);
    Step(2);
    EXPECT_TRUE(pop(2));
    EXPECT_FALSE(pop(0));
    Step(60);
    row->Show(data);
    Step(2);
    EXPECT_FALSE(pop(2)) << "a second refresh plays nothing";

    // A mark for an emoji that no slot shows stays for a later refresh.
    const Ref<ChatRowData> angry = Record(ChatType::MessageOther, {1, 0, 0, 0, 0});
    angry->miniEmojiAnim = true;
    angry->miniEmojiAnimType = Model::Domain::Type::EmojiType::Angry;
    row->Show(angry);
    EXPECT_TRUE(angry->miniEmojiAnim);
}

TEST_F(ChatViewsTest, ATicketRequestsGaugeAndHelpButtonFollowItsHelpersAndAnOutfitCardSitsBySender) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    struct Case {
        ChatType type;
        int32_t helpers;
        bool gauge;
        float fill;
        bool helpable;
    };
    const Case cases[] = {
        {ChatType::RequestTicketOther, 0, false, 0, true}, {ChatType::RequestTicketOther, 2, true, 0.4f, true},
        {ChatType::RequestTicketOther, 5, true, 1, false}, {ChatType::RequestTicketOther, 7, true, 1, false},
        {ChatType::RequestTicketMine, 7, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "helpers " << c.helpers);
        const Ref<ChatRowData> data = Record(c.type);
        data->extraNumber = c.helpers;
        row->Show(data);
        const Handle<Engine::Node> gauge = Part(row, c.type, "gauge");
        EXPECT_EQ(gauge->IsActiveSelf(), c.gauge);
        EXPECT_FLOAT_EQ(gauge->GetComponent<Engine::Image>()->FillAmount(), c.fill);
        if (c.type != ChatType::RequestTicketOther) continue;
        EXPECT_EQ(Part(row, c.type, "buttonHelp")->GetComponent<Engine::Button>()->Interactable(), c.helpable);
        // Five helpers cover the button whatever the clock says.
        if (!c.helpable) EXPECT_TRUE(Part(row, c.type, "helpCover")->IsActiveSelf());
    }

    for (const bool mine : {true, false}) {
        const Ref<ChatRowData> data = Record(ChatType::ShareClothesSlot);
        data->mine = mine;
        row->Show(data);
        EXPECT_FLOAT_EQ(Part(row, ChatType::ShareClothesSlot, "card")->Placement().AnchoredPosition().x,
                        mine ? 30 : -30);
    }
}

TEST_F(ChatViewsTest, FetchingTheRequestersWithoutAClubCallsBackAndHidesTheSpinnerThatItShowed) {
    Start();
    ASSERT_FALSE(Model::Service::Content::CommunityItem::MyData());
    const int32_t before = SimpleIndicatorView::ShowCount();
    // The spinner is there to count.
    SimpleIndicatorView::Show();
    ASSERT_EQ(SimpleIndicatorView::ShowCount(), before + 1);
    SimpleIndicatorView::Hide();

    const auto list = MakeRef<Presents::LobbyPage::CommunityChat::ChatList>();
    const auto calls = std::make_shared<int>(0);
    CoroutineTaskManager::AddTask(list->RefreshMembersClothes([calls] { ++*calls; }));
    Step(2);
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(SimpleIndicatorView::ShowCount(), before);
}

TEST_F(ChatViewsTest, AMemberPageMadeFromItsTemplateTakesThePlaceOfTheOneBefore) {
    Start();
    const Handle<CommunityRegisteredView> first = CommunityRegisteredView::CreatePage(PageRoot());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ListViewChat());
    EXPECT_TRUE(first->SupportTabView());
    EXPECT_EQ(first->GetNode()->Parent(), PageRoot());

    const Handle<CommunityRegisteredView> second = CommunityRegisteredView::CreatePage(PageRoot());
    ASSERT_TRUE(second);
    EXPECT_FALSE(first) << "the parent holds one member page at a time";
}

}
}
