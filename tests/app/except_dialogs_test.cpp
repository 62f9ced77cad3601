/*
 * Checks that a policy dialog gives no key before the game's popup layer is opened, and that
 * afterwards it shows its own captions and passes on the player's answer.
 */
#include "app/except_dialogs.h"

#include "popup/system/system_pop.h"
#include "tests/support/app_test.h"

namespace {

using namespace Program;
using namespace Presents::PopupController;

using ExceptDialogsTest = AppTest;

TEST_F(ExceptDialogsTest, APolicyDialogShowsItsCaptionsAndAnswersOnce) {
    Start();
    Core::ExceptDialog dialog{.title = "점검 중",
                              .message = "잠시 후에 다시 만나요",
                              .style = SystemPopBtnStyle::YesNo,
                              .yesCaption = "다시 시도",
                              .noCaption = "나가기"};
    // SystemPop is not open yet, so the call returns -1 in place of a key.
    EXPECT_EQ(ShowExceptDialog(dialog), -1);

    SystemPop::OpenForGame();
    List<SystemPopResult> results;
    dialog.onResult = [&results](SystemPopResult result) { results.Add(result); };
    const int64_t key = ShowExceptDialog(dialog);
    game.Wait(0.4f);
    EXPECT_EQ(game.TextOf("yesNoBtnView/noBtn"), "나가기");
    game.Tap("yesNoBtnView/yesBtn");
    // Comparing the whole list makes a repeated answer fail here too.
    EXPECT_EQ(results, List<SystemPopResult>{SystemPopResult::Yes});
    game.Wait(0.4f);
    EXPECT_FALSE(SystemPop::GetInstance(key));
    SystemPop::Close();
}

}
