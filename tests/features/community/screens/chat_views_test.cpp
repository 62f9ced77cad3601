/*
 * Loads the chat row, the emoji picker and the member page from their templates into a running
 * app, and checks what they show and which events their buttons raise. A row test makes a record
 * with Record, gives it to the row's Refresh, and then reads the row's parts by name or taps them.
 * Rows with text are measured with CellViewSize before Refresh, because the measure leaves the
 * bubble's height in the record and Refresh draws from it. Most tests pass several records through
 * one row, as a recycling list does, so anything left over from an earlier record can show up as a
 * failure.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/animation/clip_player.h"
#include "engine/assets/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/chat/list_view_community_chat.h"
#include "features/community/screens/chat/list_view_emoji.h"
#include "features/community/screens/chat_list.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/app_test.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/topbar/currency_effect.h"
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
        // The catcher starts switched off; a row turns it on while its candidates are open. Record
        // copies this handle into the records, so LoadRow has to come first.
        touch = Load<Program::View::Extensions::DetectTouch>(
            R"(<Node name="catcher" stretch="all" active="false"><Extensions.DetectTouch/></Node>)", PageRoot());
        return Load<ListViewCommunityChatItemView>(R"(<Use template="community/chat_row"/>)", PageRoot());
    }
    Ref<ChatRowData> Record(ChatType type, std::array<int32_t, 5> counts = {}) const {
        const auto data = MakeRef<ChatRowData>();
        // The id that the row's events are expected to report, unless a test gives the record
        // another one.
        data->messageId = 7;
        data->chatType = type;
        data->miniEmojiCount = counts;
        data->touch = touch;
        return data;
    }
    // Every kind of message has its own panel in the same row, so a part is looked up beneath the
    // panel of its kind. An empty name gives the panel itself.
    static Handle<Engine::Node> Part(const Handle<ListViewCommunityChatItemView>& row, ChatType type,
                                     const std::string& name) {
        const Handle<Engine::Node> panel = row->Panel(type)->GetNode();
        return name.empty() ? panel : panel->FindDescendant(name);
    }
    static std::string TextOf(const Handle<Engine::Node>& node) {
        return node->GetComponent<Engine::Text>()->GetText();
    }

    static std::string PrefixOf(ChatType type) {
        switch (type) {
            case ChatType::MessageOther: return "msgOther";
            case ChatType::MessageMine: return "msgMine";
            case ChatType::EmojiOther: return "emojiOther";
            // Stands for EmojiMine, but any kind not named above ends here too, so callers pass
            // just the four kinds that show reactions.
            default: return "emojiMine";
        }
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
    // The handler holds its own share of the list, so the list lives as long as the binding, even
    // if that outlasts the test body. The other tests collect their events in the same way.
    const auto raised = std::make_shared<List<int>>();
    picker->BindEvent(ListViewEmoji::Event::ClickButton, [raised](int emoji) { raised->Add(emoji); });
    Step();
    game.Shot("emoji_picker");
    // Cells are found by their index as a name, and the picture's index tells which emoji the cell
    // shows.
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
    // The picker has pictures 0 to 4, so 5 is the first index past the end and -1 stands for no
    // picture.
    for (const int32_t index : {5, -1}) {
        const auto record = MakeRef<ListViewEmojiItemView::Data>();
        record->dataIndex = index;
        third->Refresh(record);
    }
    EXPECT_EQ(face("3"), 3);
    // The tap still raises 3: the refused records changed neither the picture nor the number that
    // the cell reports.
    game.Tap("picker/3");
    Step();
    EXPECT_EQ(*raised, List<int>({3, 3}));
}

TEST_F(ChatViewsTest, ARowsReactionCandidatesOpenOnTheirButtonAndCloseOnAChoiceOrATouchBesideThem) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    const Ref<ChatRowData> data = Record(ChatType::MessageOther);
    data->localeMessage = UILocale::Data(std::string("안녕"));
    row->Refresh(data);
    const auto opened = std::make_shared<int>(0);
    const auto chosen = std::make_shared<List<std::pair<int64_t, int>>>();
    row->BindEvent(ListViewCommunityChatItemView::Event::ClickButtonMiniEmojiList, [opened](int64_t) { ++*opened; });
    row->BindEvent(ListViewCommunityChatItemView::Event::ClickButtonMiniEmoji,
                   [chosen](std::pair<int64_t, int> choice) { chosen->Add(choice); });
    Step();
    const Handle<Engine::Node> candidates = row->GetNode()->FindDescendant("msgOtherMiniEmojiCandidates");
    game.Tap("msgOtherMiniEmojiListButton");
    Step();
    ASSERT_TRUE(candidates->IsActiveSelf());
    // A touch beside them closes them, and the button opens them again.
    game.TapAt({40, 40});
    Step();
    EXPECT_FALSE(candidates->IsActiveSelf());
    game.Tap("msgOtherMiniEmojiListButton");
    Step();
    ASSERT_TRUE(candidates->IsActiveSelf());
    EXPECT_TRUE(touch->GetNode()->IsActiveSelf()) << "the page's catcher listens while they are open";
    game.Tap("msgOtherMiniEmojiCandidates/tear");
    Step();
    EXPECT_FALSE(candidates->IsActiveSelf());
    EXPECT_FALSE(row->IsShowMiniEmojiCandidates());
    // The two presses of the button are counted; the touch beside the candidates and the choice
    // are not.
    EXPECT_EQ(*opened, 2);
    // The pair holds the message's id and the emoji's place in miniEmojiCount, where the tear is
    // number 3.
    EXPECT_EQ(*chosen, (List<std::pair<int64_t, int>>{{7, 3}}));

    // A touch on the add button is the button's own: a second press closes them, and each press is told.
    game.Tap("msgOtherMiniEmojiListButton");
    Step();
    ASSERT_TRUE(candidates->IsActiveSelf());
    game.Tap("msgOtherMiniEmojiListButton");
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
        // What the record asks for, which the row does not always grant: a player's own message
        // shows no add button, so "own, six" is 35 + 5 * 104 wide with no 56 added.
        bool addButton;
        // Up to five reactions fill the slots from the left, in the order of their kinds: {2, 0,
        // 1, 0, 0} gives 0, 0, 2. From six on, slot k belongs to kind k and shows only if that
        // kind was used: {3, 0, 3, 0, 0} leaves slot 1 off between 0 and 2.
        std::array<int, 5> icons;  // -1: the slot is off
        // Counts appear only beyond five reactions. Below that a repeated kind shows as repeated
        // icons, so five of one kind fill all slots without a badge.
        std::array<int, 5> badges; // 0: no badge
        // The strip goes away when it would hold neither a reaction nor the add button.
        bool shown;
        // The first two cases come to 35 + 192 + 56 = 283 and 35 + 208 = 243. For a hidden strip
        // the 0 is a filler that is not compared.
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
    // All cases go through the same row, so slots and badges that one case turned on have to be
    // turned off again by the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<ChatRowData> data = Record(c.type, c.counts);
        data->miniEmojiAddButton = c.addButton;
        row->Refresh(data);
        const std::string prefix = PrefixOf(c.type);
        const Handle<Engine::Node> strip = Part(row, c.type, prefix + "MiniEmojiListRectBox");
        ASSERT_EQ(strip->IsActiveSelf(), c.shown);
        // A hidden strip's slots and width do not matter, so they are not read.
        if (!c.shown) continue;
        for (int slot = 0; slot < 5; ++slot) {
            const Handle<Engine::Node> node = strip->Find(prefix + "MiniEmoji" + std::to_string(slot));
            EXPECT_EQ(node->IsActiveSelf(), c.icons[slot] >= 0) << "slot " << slot;
            if (c.icons[slot] < 0) continue;
            EXPECT_EQ(node->Find(prefix + "MiniEmojiIcon")->GetComponent<IndexedImage>()->Index(), c.icons[slot]);
            EXPECT_EQ(node->Find(prefix + "MiniEmojiCountBg")->IsActiveSelf(), c.badges[slot] > 0) << "slot " << slot;
            if (c.badges[slot] > 0) {
                EXPECT_EQ(TextOf(node->FindDescendant(prefix + "MiniEmojiCount")), std::to_string(c.badges[slot]));
            }
        }
        // Read without a Step after Refresh, so the width has to be set by Refresh itself and
        // cannot wait for a layout pass in a later frame.
        EXPECT_FLOAT_EQ(strip->Placement().Size().x, c.width);
        EXPECT_FLOAT_EQ(strip->Parent()->Placement().Size().x, c.width) << "the holder goes with the strip";
    }
}

TEST_F(ChatViewsTest, ANewReactionPlaysOnceOnItsSlotOnlyOnceTheRowIsOnScreen) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    // Asks the slot's own clip player whether its "pop" clip is running at this moment.
    const auto pop = [&](int slot) {
        return Part(row, ChatType::MessageOther, "msgOtherMiniEmoji" + std::to_string(slot))
            ->GetComponent<Engine::ClipPlayer>()
            ->IsPlaying("pop");
    };
    // Good, Exite and Tear: the tear is the third slot.
    const Ref<ChatRowData> data = Record(ChatType::MessageOther, {1, 1, 0, 1, 0});
    data->miniEmojiAnim = true;
    data->miniEmojiAnimType = Model::Domain::Type::EmojiType::Tear;
    // Switched off before Refresh, so the clip cannot start in the same call that brings the mark.
    row->GetNode()->SetActive(false);
    row->Refresh(data);
    // The mark leaves the record as soon as a slot takes it over, although the clip has not played
    // yet. From then on the row has to remember it, and refreshing the same record cannot start it
    // again.
    EXPECT_FALSE(data->miniEmojiAnim);
    Step(3);
    EXPECT_FALSE(pop(2)) << "it waits while the row is off screen";
    row->GetNode()->SetActive(true);
    Step(2);
    EXPECT_TRUE(pop(2));
    EXPECT_FALSE(pop(0));
    // Long enough for the first clip to end; a clip running after the next Refresh would therefore
    // be a new one.
    Step(60);
    row->Refresh(data);
    Step(2);
    EXPECT_FALSE(pop(2)) << "a second refresh plays nothing";

    // A mark for an emoji that no slot shows stays for a later refresh.
    const Ref<ChatRowData> angry = Record(ChatType::MessageOther, {1, 0, 0, 0, 0});
    angry->miniEmojiAnim = true;
    angry->miniEmojiAnimType = Model::Domain::Type::EmojiType::Angry;
    row->Refresh(angry);
    EXPECT_TRUE(angry->miniEmojiAnim);
}

TEST_F(ChatViewsTest, ATicketRequestsGaugeAndHelpButtonFollowItsHelpersAndAnOutfitCardSitsBySender) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    // The gauge is a fifth of 273 a helper: others' requests stop at five, the player's own does not.
    struct Case {
        ChatType type;
        int32_t helpers;
        bool gauge;
        // One helper is worth 273 / 5 = 54.6, so three give 163.8. Seven would give 382.2, which
        // the player's own request shows in full while another's stays at 273.
        float width;
        // Whether another's request can still be helped. For the player's own requests the value
        // is not compared, as the loop leaves before the button checks.
        bool helpable;
    };
    const Case cases[] = {
        {ChatType::RequestTicketOther, 0, false, 0, true},    {ChatType::RequestTicketOther, 3, true, 163.8f, true},
        {ChatType::RequestTicketOther, 5, true, 273, false},  {ChatType::RequestTicketOther, 7, true, 273, false},
        {ChatType::RequestTicketMine, 3, true, 163.8f, true}, {ChatType::RequestTicketMine, 7, true, 382.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "helpers " << c.helpers);
        const Ref<ChatRowData> data = Record(c.type);
        data->extraNumber = c.helpers;
        // The text is shown as given and is not capped with the gauge: seven helpers read "7/5"
        // even where the gauge stops at five.
        data->localeExtra1 = UILocale::Data(std::to_string(c.helpers) + "/5");
        row->Refresh(data);
        const std::string prefix = c.type == ChatType::RequestTicketMine ? "ticketMine" : "ticketOther";
        const Handle<Engine::Node> gauge = Part(row, c.type, prefix + "Gauge");
        EXPECT_EQ(gauge->IsActiveSelf(), c.gauge);
        // A fifth of 273 has no exact float value, hence the small tolerance. Without helpers the
        // gauge is off and its width is not read.
        if (c.gauge) EXPECT_NEAR(gauge->Placement().Size().x, c.width, 0.01f);
        EXPECT_EQ(TextOf(Part(row, c.type, prefix + "Received")), std::to_string(c.helpers) + "/5");
        if (c.type != ChatType::RequestTicketOther) continue;
        EXPECT_EQ(Part(row, c.type, "ticketOtherButtonHelp")->GetComponent<Engine::Button>()->Interactable(),
                  c.helpable);
        // Five helpers cover the button whatever the clock says.
        EXPECT_EQ(Part(row, c.type, "ticketOtherButtonHelpCover")->IsActiveSelf(), !c.helpable);
    }

    for (const bool mine : {true, false}) {
        const Ref<ChatRowData> data = Record(ChatType::ShareClothesSlot);
        data->mine = mine;
        row->Refresh(data);
        // Both senders' outfits use one kind and one panel, so only the record's mine tells the
        // side. The same row is moved to 100 and then to -100, which shows that the offset is set
        // outright and not added to the last one.
        EXPECT_FLOAT_EQ(Part(row, ChatType::ShareClothesSlot, "clothesTransform")->Placement().AnchoredPosition().x,
                        mine ? 100 : -100);
    }
}

TEST_F(ChatViewsTest, TextRowsGrowWithTheirTextAndDrawTheirBubbleFromTheMeasureWhileCardsKeepTheirPanelsHeight) {
    Start();
    // The list measures on its row template, which is never shown: a row that has shown nothing measures here first.
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    row->GetNode()->SetActive(false);
    const std::string oneLine = "안녕하세요";
    const std::string fiveLines = "첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄\n다섯째 줄";
    // What the template's own label makes of a text: the height that the row adds to.
    const auto preferred = [&](const Handle<UILocale>& label, const std::string& text) {
        // This writes into the row's own label, so the loop calls it after CellViewSize. Called
        // earlier, it would leave the right text there and hide a measure that did not set the
        // text itself.
        label->SetDatas(UILocale::Data(text));
        return label->Target()->PreferredHeight();
    };
    struct Case {
        ChatType type;
        Handle<UILocale> label;
        const char* bg;
        // least is the smallest height before the row's 20 are taken off, and card is what the
        // bubble leaves of that same height.
        float least, card;
    };
    const Case cases[] = {
        {ChatType::MessageOther, row->MsgOtherMessage(), "msgOtherBg", 290, 93},
        {ChatType::MessageMine, row->MsgMineMessage(), "msgMineBg", 280, 93},
        {ChatType::Notice, row->NoticeMessage(), "noticeBg", 280, 83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.type));
        // One line of another member stays within the least height: that row is 270 high, its bubble 197.
        const Ref<ChatRowData> data = Record(c.type);
        data->localeMessage = UILocale::Data(oneLine);
        const float measuredLine = data->CellViewSize(row);
        const float line = preferred(c.label, oneLine);
        // Guards the sums below: up to a line height of 40, line + 250 does not pass the 290 that
        // is the least for another member's message.
        ASSERT_LE(line, 40.0f);
        const float size = std::max(c.least, line + 250);
        if (c.type == ChatType::MessageOther) ASSERT_FLOAT_EQ(size, 290);
        // The returned height is 20 less than the size, and the bubble is counted from the full
        // size: 290 gives a row of 270 and a bubble of 290 - 93 = 197.
        EXPECT_FLOAT_EQ(measuredLine, size - 20);
        EXPECT_FLOAT_EQ(data->messageBgSize, size - c.card);
        row->GetNode()->SetActive(true);
        row->Refresh(data);
        EXPECT_FLOAT_EQ(Part(row, c.type, c.bg)->Placement().Size().y, size - c.card) << "drawn from the measure";

        // Hidden again for the second measure, since measuring has to work on a row that is not
        // shown, also after it has shown a shorter text.
        row->GetNode()->SetActive(false);
        data->localeMessage = UILocale::Data(fiveLines);
        const float measured = data->CellViewSize(row);
        const float tall = preferred(c.label, fiveLines);
        // Makes sure that the label broke the text into lines; otherwise the comparison with tall
        // would prove nothing about growth.
        ASSERT_GT(tall, 4 * 32.0f);
        EXPECT_FLOAT_EQ(measured, tall + 250 - 20);
        row->GetNode()->SetActive(true);
        EXPECT_FLOAT_EQ(data->messageBgSize, tall + 250 - c.card);
        row->Refresh(data);
        EXPECT_FLOAT_EQ(Part(row, c.type, c.bg)->Placement().Size().y, tall + 250 - c.card);
    }
    if (const auto other = Record(ChatType::MessageOther); true) {
        EXPECT_FLOAT_EQ(other->messageBgSize, 290) << "a record never measured";
        // Without a row to measure on, a fixed height comes back instead of a failure.
        EXPECT_FLOAT_EQ(other->CellViewSize(nullptr), 370) << "no template";
    }

    // Every other kind is as high as its panel, and leaves the bubble's height alone.
    const std::pair<ChatType, float> panels[] = {
        {ChatType::EmojiOther, 290},        {ChatType::EmojiMine, 240},          {ChatType::Alert, 96},
        {ChatType::SupportBoxLevelUp, 300}, {ChatType::RankUpOther, 280},        {ChatType::RankUpMine, 280},
        {ChatType::ShareClothesSlot, 470},  {ChatType::RequestTicketOther, 320}, {ChatType::RequestTicketMine, 320},
        {ChatType::NewMessageLine, 80},
    };
    for (const auto& [type, height] : panels) {
        const Ref<ChatRowData> data = Record(type);
        // A marker, so that a measure writing to this field for a panel of fixed height is
        // noticed.
        data->messageBgSize = 123;
        EXPECT_FLOAT_EQ(data->CellViewSize(row), height) << static_cast<int>(type);
        EXPECT_FLOAT_EQ(data->messageBgSize, 123);
    }
}

// The line's place keeps the measured height, but what draws the bubble holds only the words (and, on her own line,
// the time): a one-line message reads as one line, and its reactions stand under the bubble.
TEST_F(ChatViewsTest, AOneLineMessagesBubbleIsOneLineHighWithItsReactionsUnderIt) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    // The bubble is what draws under the words: the first picture in the line's place, itself included.
    const auto bubble = [](const Handle<Engine::Node>& place) {
        // A lambda cannot call itself by name, so the search goes through a std::function that it
        // captures by reference. That is sound because find is used only while this call runs.
        std::function<Handle<Engine::Node>(const Handle<Engine::Node>&)> find = [&](const Handle<Engine::Node>& node) {
            const Handle<Engine::Image> image = node->GetComponent<Engine::Image>();
            // A node counts only if it really draws: it has an image, the image shows a sprite,
            // and the node and its parents are active. The line's place may be a mere holder
            // without a picture.
            if (image && image->ShownSprite() && node->IsActiveInHierarchy()) return node;
            for (const Ref<Engine::Node>& child : node->ChildSpan()) {
                // The reactions have pictures too. Without this skip, the search could take one of
                // their icons for the bubble.
                if (child->Name().find("MiniEmoji") != std::string::npos) continue;
                if (const Handle<Engine::Node> found = find(child)) return found;
            }
            return Handle<Engine::Node>();
        };
        return find(place);
    };
    for (const ChatType type : {ChatType::MessageOther, ChatType::MessageMine}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(type));
        const std::string prefix = PrefixOf(type);
        // Two reactions of the first kind, so that the strip is shown and has a place to compare.
        const Ref<ChatRowData> data = Record(type, {2});
        data->localeMessage = UILocale::Data(std::string("반가워요"));
        row->GetNode()->SetActive(false);
        data->CellViewSize(row);
        row->GetNode()->SetActive(true);
        row->Refresh(data);
        // Screen rectangles are read below, so the layout gets a frame to settle first.
        Step();
        const Handle<Engine::Node> drawn = bubble(Part(row, type, prefix + "Bg"));
        ASSERT_TRUE(drawn);
        const Engine::Rect card = Engine::HitTest::ScreenRect(*drawn->GetTransform());
        const Engine::Rect words = Engine::HitTest::ScreenRect(*Part(row, type, prefix + "Message")->GetTransform());
        const Engine::Rect strip =
            Engine::HitTest::ScreenRect(*Part(row, type, prefix + "MiniEmojiListRectBox")->GetTransform());
        // A line of words and a margin of under two lines' height, not room for three lines.
        EXPECT_LT(card.height, words.height * 3) << "the bubble is " << card.height << " high for one line";
        // Screen y grows upwards, so the top of the strip may not lie above the bottom of the
        // bubble. The 1 leaves room for rounding.
        EXPECT_LE(strip.YMax(), card.YMin() + 1) << "the reactions stand in the bubble";
    }
}

TEST_F(ChatViewsTest, EveryCardHasItsLikeAndTheNoticeItsSenderAndGrade) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    const auto liked = std::make_shared<List<int64_t>>();
    row->BindEvent(ListViewCommunityChatItemView::Event::ClickButtonLike, [liked](int64_t id) { liked->Add(id); });
    const std::pair<ChatType, const char*> cards[] = {
        {ChatType::Notice, "notice"},
        {ChatType::SupportBoxLevelUp, "boxup"},
        {ChatType::RankUpOther, "rankupOther"},
        {ChatType::RankUpMine, "rankupMine"},
        {ChatType::ShareClothesSlot, "clothes"},
    };
    for (const auto& [type, prefix] : cards) {
        SCOPED_TRACE(prefix);
        // The liked state comes first and the other after it on the same row, so the icon and its
        // background have to change back to index 1.
        for (const bool mine : {true, false}) {
            const Ref<ChatRowData> data = Record(type);
            data->likeCount = mine ? 3 : 2;
            data->myLike = mine;
            data->localeUserName = UILocale::Data(std::string("별빛"));
            data->localeMemberGrade = UILocale::Data(std::string("마스터"));
            data->localeMessage = UILocale::Data(std::string("한 줄"));
            // Measured for each card alike; for the notice this also sets the bubble's height that
            // Refresh draws from.
            data->CellViewSize(row);
            row->Refresh(data);
            Step();
            const std::string name(prefix);
            EXPECT_EQ(TextOf(Part(row, type, name + "LikeCount")), mine ? "3" : "2");
            EXPECT_EQ(Part(row, type, name + "LikeIcon")->GetComponent<IndexedImage>()->Index(), mine ? 0 : 1);
            EXPECT_EQ(Part(row, type, name + "LikeBg")->GetComponent<IndexedImage>()->Index(), mine ? 0 : 1);
        }
        // Events of the card before are dropped, so the comparison sees only this card's press.
        // The expected 7 is the id that Record gives.
        liked->Clear();
        game.Tap(std::string(prefix) + "ButtonLike");
        Step();
        EXPECT_EQ(*liked, List<int64_t>({7}));
    }
    // The row has gone on to other kinds by now, but the notice's panel still holds the words of
    // its own last Refresh.
    EXPECT_EQ(TextOf(Part(row, ChatType::Notice, "noticeUser")), "별빛");
    EXPECT_EQ(TextOf(Part(row, ChatType::Notice, "noticeGrade")), "마스터");
}

TEST_F(ChatViewsTest, BothMenuButtonsOfAnotherMembersEmojiOpenTheMenuAtItsAnchorAndOtherRowsAtTheButton) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    const auto opened = std::make_shared<List<std::pair<int64_t, Vector3>>>();
    row->BindEvent(ListViewCommunityChatItemView::Event::ClickButtonPopupChatMenu,
                   [opened](std::pair<int64_t, Vector3> at) { opened->Add(at); });
    // The same helper gives the expected points throughout, so a test compares the event's
    // position with the centre of a named node.
    const auto centre = [](const Handle<Engine::Node>& node) {
        return Common::CurrencyEffect::GetWorldPosOfCenter(node->GetTransform());
    };
    row->Refresh(Record(ChatType::EmojiOther));
    Step();
    // This node is neither of the two buttons. Both have to report its centre, so the menu opens
    // at one place whichever of them is pressed.
    const Vector3 anchor = centre(Part(row, ChatType::EmojiOther, "emojiOtherPopupChatMenu"));
    game.Tap("emojiOtherButtonPopupChatMenu");
    Step();
    game.Tap("emojiOtherButtonPopupChatMenu2");
    Step();
    ASSERT_EQ(opened->Count(), 2);
    for (const auto& [id, at] : *opened) {
        EXPECT_EQ(id, 7);
        EXPECT_FLOAT_EQ(at.x, anchor.x);
        EXPECT_FLOAT_EQ(at.y, anchor.y);
    }

    // The expected count of 1 below is for the next press alone.
    opened->Clear();
    row->Refresh(Record(ChatType::MessageOther));
    Step();
    const Handle<Engine::Node> button = Part(row, ChatType::MessageOther, "msgOtherButtonPopupChatMenu");
    game.Tap("msgOtherButtonPopupChatMenu");
    Step();
    ASSERT_EQ(opened->Count(), 1);
    EXPECT_FLOAT_EQ((*opened)[0].second.x, centre(button).x);
    EXPECT_FLOAT_EQ((*opened)[0].second.y, centre(button).y);

    // The other kinds with a menu, each on a recycled cell that showed another message before: the press tells the
    // message shown now. A season's start line still asks; ignoring it is the page's. The player's own outfit has one.
    struct Case {
        ChatType type;
        // Matters for the outfit card, which is tried with both senders because they share one
        // panel and one button.
        bool mine;
        const char* button;
    };
    const Case cases[] = {
        {ChatType::Alert, false, "systemButtonPopupChatMenu"},
        {ChatType::Notice, false, "noticeButtonPopupChatMenu"},
        {ChatType::RankUpOther, false, "rankupOtherButtonPopupChatMenu"},
        {ChatType::ShareClothesSlot, true, "clothesButtonPopupChatMenu"},
        {ChatType::ShareClothesSlot, false, "clothesButtonPopupChatMenu"},
        {ChatType::RequestTicketOther, false, "ticketOtherButtonPopupChatMenu"},
    };
    int64_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const Ref<ChatRowData> data = Record(c.type);
        // Ids run from 101, a new one for each record. A button that still reported the message of
        // an earlier record would give a smaller number and fail.
        data->messageId = ++id;
        data->mine = c.mine;
        data->alertType = AlertType::SeasonStart;
        data->localeMessage = UILocale::Data(std::string("한 줄"));
        // The notice draws its bubble from this measure; for the kinds with a fixed panel it
        // changes nothing.
        data->CellViewSize(row);
        row->Refresh(data);
        Step();
        // Emptied right before the tap, so the press has to be the single event.
        opened->Clear();
        game.Tap(c.button);
        Step();
        ASSERT_EQ(opened->Count(), 1);
        const Vector3 at = centre(Part(row, c.type, c.button));
        EXPECT_EQ((*opened)[0].first, id);
        EXPECT_FLOAT_EQ((*opened)[0].second.x, at.x);
        EXPECT_FLOAT_EQ((*opened)[0].second.y, at.y);
    }

    // A hidden record shows its empty panel alone, so nothing of an earlier row is left to press.
    row->Refresh(Record(ChatType::Hidden));
    Step();
    // Goes through every kind's panel. The only one left on is number 0, the panel of the hidden
    // record itself.
    for (int kind = 0; kind < ChatTypeCount; ++kind) {
        EXPECT_EQ(row->Panel(static_cast<ChatType>(kind))->GetNode()->IsActiveSelf(), kind == 0) << kind;
    }
}

TEST_F(ChatViewsTest, ARecycledCardWithoutPicturesShowsTheDefaultOnesAndNotThoseOfItsLastRecord) {
    Start();
    const Handle<ListViewCommunityChatItemView> row = LoadRow();
    const Ref<ChatRowData> box = Record(ChatType::SupportBoxLevelUp);
    // Wraps a sprite from the app's own resources, so the picture is at hand without a download.
    box->cdnSprite =
        MakeRef<Model::Service::Content::CdnHelper::CdnSprite>(Engine::Resources::Require<Engine::Sprite>("icon/user"));
    // One sprite serves both pictures of the card, the figure and the box.
    box->cdnSprite2 = box->cdnSprite;
    box->extraNumber = 4;
    row->Refresh(box);
    Step(3);
    const auto picture = [&](const char* name) {
        return Part(row, ChatType::SupportBoxLevelUp, name)
            ->GetComponent<Program::View::Extensions::CdnSpriteComponent>();
    };
    // An assertion, because the rest means something only if the row did show the record's own
    // picture first.
    ASSERT_EQ(picture("boxupNpcImage")->GetImage()->GetSprite(), box->cdnSprite->Sprite());
    EXPECT_EQ(TextOf(Part(row, ChatType::SupportBoxLevelUp, "boxupLevel")), "4");

    // The same kind again, so the same panel is filled anew, this time from a record with neither
    // picture.
    row->Refresh(Record(ChatType::SupportBoxLevelUp));
    Step(3);
    for (const char* name : {"boxupNpcImage", "boxupBoxImage"}) {
        SCOPED_TRACE(name);
        // The component has to let go of the old sprite as well as show the default; the node
        // stays on, so the default picture is visible and not an empty gap.
        EXPECT_FALSE(picture(name)->CurrentCdnSprite());
        EXPECT_EQ(picture(name)->GetImage()->GetSprite(), picture(name)->DefaultSprite());
        EXPECT_TRUE(picture(name)->GetNode()->IsActiveSelf());
    }
}

TEST_F(ChatViewsTest, FetchingTheRequestersWithoutAClubCallsBackAndHidesTheSpinnerThatItShowed) {
    Start();
    // The whole test depends on this: with a club, the fetch would take another path.
    ASSERT_FALSE(Model::Service::Content::CommunityItem::MyData());
    const int32_t before = SimpleIndicatorView::ShowCount();
    // The spinner is there to count.
    SimpleIndicatorView::Show();
    // Shows that the count does react to Show. Otherwise the equal counts at the end could come
    // from a spinner that counts nothing.
    ASSERT_EQ(SimpleIndicatorView::ShowCount(), before + 1);
    SimpleIndicatorView::Hide();

    const auto list = MakeRef<Presents::LobbyPage::CommunityChat::ChatList>();
    const auto calls = std::make_shared<int>(0);
    // The fetch is a coroutine that the task manager runs as frames go by, so its callback is
    // looked for after the Step and not right here.
    CoroutineTaskManager::AddTask(list->RefreshMembersClothes([calls] { ++*calls; }));
    Step(2);
    // Exactly one call even with nothing to fetch, so a caller that waits for it can go on.
    EXPECT_EQ(*calls, 1);
    // Back to the count from before the fetch: each Show on the way has had its Hide, also on this
    // early way out.
    EXPECT_EQ(SimpleIndicatorView::ShowCount(), before);
}

TEST_F(ChatViewsTest, AMemberPageMadeFromItsTemplateTakesThePlaceOfTheOneBefore) {
    Start();
    // The views under the page are read straight after this call, with no Step between, so the
    // template has to be built and bound when CreatePage returns.
    const Handle<CommunityRegisteredView> first = CommunityRegisteredView::CreatePage(PageRoot());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ListViewChat());
    EXPECT_TRUE(first->SupportTabView());
    EXPECT_EQ(first->GetNode()->Parent(), PageRoot());

    const Handle<CommunityRegisteredView> second = CommunityRegisteredView::CreatePage(PageRoot());
    ASSERT_TRUE(second);
    // A handle does not keep its node alive and turns false once the node is gone. Creating the
    // second page under the same parent is thus enough to end the first; no caller has to remove
    // it.
    EXPECT_FALSE(first) << "the parent holds one member page at a time";
}

}
}
