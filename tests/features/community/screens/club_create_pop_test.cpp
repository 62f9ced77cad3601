#include <gtest/gtest.h>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "engine/input/input.h"
#include "features/community/model/bad_word.h"
#include "features/community/screens/popups/community_create_pop.h"
#include "tests/support/app_test.h"
#include "tests/support/sheet_rows.h"
#include "view/overlays/toast.h"

namespace Program::Presents::PopupController::Community {
namespace {

namespace ConfigCode = Model::Domain::Code::ConfigCode;
using Model::Domain::Asset::EmojiData;
using Model::Service::Content::Emoji;

class ClubCreatePopTest : public AppTest {
protected:
    ~ClubCreatePopTest() override {
        CommunityCreatePop::Close();
        Emoji::Close();
        MVC::Model<int64_t, EmojiData>::Close();
    }

    void SetUp() override {
        Start();
        Testing::SheetRows::SetConfigRows({{ConfigCode::MIN_COMMUNITY_NAME_LENGTH, 2},
                                           {ConfigCode::MAX_COMMUNITY_NAME_LENGTH, 8},
                                           {ConfigCode::COMMUNITY_CREATE_GOLD_PRICE, 1000}});
        if (!Model::Service::Content::Config::IsOpened()) Model::Service::Content::Config::Open();
        // One of the picker's emoji, which names may not hold; other emoji are plain characters to the filter.
        Testing::SheetRows::OpenStore<EmojiData>(
            {Testing::SheetRows::Coded<EmojiData>(1, [](auto& row) { row.emoji = "🎵"; })});
        Emoji::Open();
    }

    /// The text of the toast on screen, or empty when none shows.
    std::string ToastText() {
        return View::Toast::IsShowing() ? game.TextOf("Toast/contents/banner/locale") : std::string();
    }
};

// What the name field drops as the player types or pastes, and what it tells her: a space or an emoji never vanishes
// without a word, and a name that holds neither brings no toast.
TEST_F(ClubCreatePopTest, TheNameFieldTellsThePlayerWhatItDrops) {
    constexpr std::string_view Space = "소모임 이름에는 띄어쓰기를 쓸 수 없어요.";
    const struct {
        const char* entered;
        bool pasted;
        const char* kept;
        std::string_view told;
    } cases[] = {
        {"HanaClub", false, "HanaClub", ""},
        {"Hana Club", false, "HanaClub", Space},
        {"Hana Club", true, "HanaClub", Space},
        {"하나 클럽", false, "하나클럽", Space},
        {"하나🎵", false, "하나", "소모임 이름에는 이모티콘을 쓸 수 없어요."},
        {"하나😀", false, "하나😀", ""},
        {"하 나🎵", true, "하나", "소모임 이름에는 띄어쓰기와 이모티콘을 쓸 수 없어요."},
        // Past the longest name the rest is cut, which the create button's toast names; the space is still told.
        {"가나다라 마바사아자", true, "가나다라마바사아", Space},
    };
    ASSERT_TRUE(CommunityCreatePop::Show(false, false, false));
    StepSeconds(1);
    const Handle<View::Pop::Content::Community::CommunityCreatePopView> view =
        CommunityCreatePop::Current()->CastedView();
    ASSERT_TRUE(view);
    for (const auto& c : cases) {
        view->SetName("");
        View::Toast::Clear(true);
        Step();
        game.Tap("CommunityCreatePopView/panel/name");
        if (c.pasted) {
            Engine::Input::Post({.kind = Engine::InputEvent::Kind::Text, .text = c.entered});
            Step(2);
        } else {
            game.Type(c.entered);
        }
        EXPECT_EQ(view->Name(), c.kept) << c.entered;
        EXPECT_EQ(ToastText(), c.told) << c.entered << (c.pasted ? " pasted" : " typed");
    }
    game.Shot("club_create_name_told");
}

}
}
