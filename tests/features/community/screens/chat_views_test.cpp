#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "features/community/model/community_item.h"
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

}
}
