#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/chat/list_view_community_chat.h"
#include "features/community/screens/chat/list_view_emoji.h"
#include "features/community/screens/chat_list.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/app_test.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Community::Chat {
namespace {

using Extension::Lumo3D::CoroutineTaskManager;
using Extension::Lumo3D::UI::IndexedImage;

class ChatViewsTest : public AppTest {};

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
    const Handle<ListViewCommunityChatItemView> row =
        Load<ListViewCommunityChatItemView>(R"(<Use template="community/chat_row"/>)", PageRoot());
    const auto data = MakeRef<ChatRowData>();
    data->messageId = 7;
    data->chatType = ChatType::MessageOther;
    data->localeMessage = UILocale::Data(std::string("안녕"));
    data->miniEmojiAddButton = true;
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
    game.Tap("miniEmojiList/tear");
    Step();
    EXPECT_FALSE(candidates->IsActiveSelf());
    EXPECT_EQ(*opened, 2);
    EXPECT_EQ(*chosen, (List<std::pair<int64_t, int>>{{7, 3}}));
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
