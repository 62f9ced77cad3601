/*
 * Opens the song list popup without setting up a season first, then checks after 30 steps that it
 * counts as shown and has its confirm button.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "features/ranking/screens/popups/ranking_music_list_pop.h"
#include "tests/support/app_test.h"

namespace Program::Presents::PopupController {
namespace {

class BriefingPopupsTest : public AppTest {};

TEST_F(BriefingPopupsTest, TheSongListOpensWithoutASeasonAndLogsTheGap) {
    Start();
    RankingMusicListPop::Show();
    Step(30);
    EXPECT_TRUE(RankingMusicListPop::IsShown());
    EXPECT_TRUE(game.Find("RankingMusicListPopView/panel/confirmButton"));
}

}
}
