#include <fstream>

#include <gtest/gtest.h>

#include "engine/ui/controls/recycling_list.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "runtime/format.h"
#include "runtime/system/program_folder.h"
#include "runtime/system/temporary_folder.h"
#include "tests/driver/journey.h"
#include "tests/driver/sight.h"

// What the long monkeys met on the stage page and in the dress room: the shop over them, closed in the frame before
// its list, still gliding to the gold on sale, brings on its next row. The shop lets its rows go as it closes and its
// view goes only at the frame's end, so that frame's step of the glide asked the list's source for a row that it no
// longer had. Virtual time runs the same for each glide, so the frame before each arrival is found on a first glide
// and the shop is closed there on the next ones.

namespace {

using Program::Presents::PopupController::ShopPop;

std::filesystem::path SourceFolder() { return std::filesystem::canonical(ProgramFolder() / "assets").parent_path(); }

class ListRowsLetGoTest : public testing::Test {
protected:
    /// The dress room, its shop opened on the fashion mall, then the bar's gold, which glides the list to the gold.
    void Glide() {
        game.Tap("normal/fashionMall");
        game.WaitWhile([] { return Driver::Sight::Find("ShopPopView").IsEmpty() ? "the shop is not open" : ""; });
        game.Wait(1.5f);
        list = game.Find("ShopPopView/list")->GetComponent<Engine::RecyclingList>();
        game.Tap("accountLabel/gold/plus");
        ASSERT_TRUE(list && list->IsTweening());
    }

    void Close() {
        ShopPop::Hide();
        game.WaitWhile([] { return Driver::Sight::Find("ShopPopView").IsEmpty() ? "" : "the shop is still open"; });
        game.Wait(1);
    }

    std::set<int> Shown() const {
        std::set<int> rows;
        for (const Handle<Engine::ListCell>& cell : list->ActiveCells()) rows.insert(cell->dataIndex);
        return rows;
    }

    TemporaryFolder folder;
    Driver::Session game{{.dataFolder = folder.Path() / "data"}};
    Handle<Engine::RecyclingList> list;
};

}

TEST_F(ListRowsLetGoTest, TheShopClosedJustBeforeItsGlideBringsOnARowAsksForNoneOfItsRows) {
    std::ofstream(folder.Path() / "dressroom.journey") << Format(
        "account settled\ninclude {0}/tests/journeys/steps/settled_lobby\ntap dressroomButton\nwait page Dressroom\n"
        "wait 1.5s\n",
        SourceFolder().string());
    ASSERT_EQ(Driver::Journey(folder.Path() / "dressroom.journey").Play(game, Driver::Journey::End::KeepRunning),
              std::nullopt);

    // The frames after the tap in which the glide brings on a row.
    Glide();
    List<int> arrivals;
    for (int frame = 1; list->IsTweening(); ++frame) {
        const std::set<int> before = Shown();
        game.Step();
        if (std::ranges::any_of(Shown(), [&](int row) { return !before.contains(row); })) arrivals.Add(frame);
    }
    ASSERT_FALSE(arrivals.IsEmpty());
    Close();

    for (const int arrival : arrivals) {
        Glide();
        game.Step(arrival - 1);
        Close();
        EXPECT_TRUE(game.Logged().Unexpected().IsEmpty())
            << "closed before frame " << arrival << ": " << game.Logged().Unexpected().First().message;
    }
    // The shop opens again on its rows.
    Glide();
    game.Wait(1);
    EXPECT_FALSE(list->ActiveCells().IsEmpty());
}
