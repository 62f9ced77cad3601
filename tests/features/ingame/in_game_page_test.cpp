#include <gtest/gtest.h>

#include "features/ingame/screens/in_game.h"
#include "play/session/in_game.h"
#include "tests/support/app_test.h"

namespace Program::Presents {
namespace {

using Records = Program::InGame::InGame;
using Program::InGame::TutorialCode;

class InGamePage : public AppTest {
protected:
    /// A play of a song whose files are not installed, to go back to the blank page.
    void PrepareMissingSong(TutorialCode tutorial) {
        Start();
        const Ref<Program::InGame::GameStartData>& start = Records::StartData();
        Ref<Program::InGame::PlayGameInfo> info = MakeRef<Program::InGame::PlayGameInfo>();
        info->noteDrop = 1.6;
        info->familyProbs = {0.25, 0.25, 0.25, 0.25};
        start->SetGameMode(*info);
        start->myPlayer->Init(info, {{}, {}, {}, {}}, 424242, 0, 0);
        Ref<Program::InGame::PlaySong> song = MakeRef<Program::InGame::PlaySong>();
        song->code = 424242;
        song->audioUri = "file://" + TempFolder() + "/missing.a";
        song->chartUris = {"file://" + TempFolder() + "/missing.json"};
        start->myPlayer->song = song;
        start->myPlayer->tutorialCode = tutorial;
        start->SetReturnScene("Blank", {});
    }
};

TEST_F(InGamePage, AChartThatCannotBeOpenedGoesBackWithItsErrorAndClosesCleanly) {
    PrepareMissingSong(TutorialCode::IN_GAME_1);
    Core::Present::OpenNextPresent("InGame");
    StepSeconds(2);
    EXPECT_FALSE(InGame::Current());
    EXPECT_EQ(Core::Present::CurrentPresentType().Name(), "Blank");
    EXPECT_EQ(TakeLog("A chart did not open"), 1);
    // A production build reports the error to the client error log and keeps its own log quiet.
    EXPECT_EQ(TakeLog("[InGame] error"), 0);
    // The closed play leaves no lesson behind.
    EXPECT_EQ(Records::StartData()->myPlayer->tutorialCode, TutorialCode::CREATE_ACCOUNT);
}

}
}
