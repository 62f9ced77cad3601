/*
 * Checks what a player sees when logging in to an account fails, and what the caller hears. Each
 * test opens the system popup, hands in a delegate that records its answers in a shared list, and
 * lets game time pass so that a dialog can appear or close.
 */
#include "net/sign_in/social_auth_controller.h"
#include "popup/system/system_pop.h"
#include "tests/support/app_test.h"

namespace {

using namespace Program;
using namespace Presents::PopupController;
using Model::Service::SocialAuthController;
using Reason = SocialAuthController::FaileReason;
using Type = Model::Domain::Type::AuthProviderType;

class SignInFailureTest : public AppTest {
protected:
    Delegate<void(bool)> Note() {
        // The capture copies the reference, so a delegate that outlives this call still adds to
        // the list the test reads.
        return [answers = answers](bool answer) { answers->Add(answer); };
    }

    Ref<List<bool>> answers = MakeRef<List<bool>>();
};

TEST_F(SignInFailureTest, ADialogSaysWhyAndTheLoginAnswersFalseOnceItCloses) {
    Start();
    SystemPop::OpenForGame();
    const std::pair<Reason, const char*> cases[] = {
        {Reason::LOGIN_FAILED, "로그인하지 못했어요.다시 시도해주세요!"},
        {Reason::ALREADY_AUTHENTICATION_CREDENTIAL, "이미 연동된 계정입니다. 다른 계정으로 시도해주세요."},
        // A service that the platform lacks: trying again would not help.
        {Reason::OPEN_FAILED, "이 기기에서는 연결할 수 없는 계정이에요"}};
    for (const auto& [reason, message] : cases) {
        SocialAuthController::ShowLoginFailMessage(reason, Type::Portal, Note());
        game.Wait(0.4f);
        EXPECT_EQ(game.TextOf("messageText"), message);
        // The caller must hear nothing while the dialog is still open.
        EXPECT_TRUE(answers->Count() == 0);
        game.Tap("okBtnView/yesBtn");
        game.Wait(0.4f);
        EXPECT_EQ(*answers, List<bool>{false});
        answers->Clear();
    }
    SystemPop::Close();
}

TEST_F(SignInFailureTest, TheTitlesOwnTryWithTheGamesServiceFailsQuietly) {
    Start();
    SystemPop::OpenForGame();
    // This hook is not tied to the fixture, so it is cleared again at the end.
    SocialAuthController::SetIsTitlePage([] { return true; });
    SocialAuthController::ShowLoginFailMessage(Reason::LOGIN_FAILED, Type::GPGS, Note());
    EXPECT_EQ(*answers, List<bool>{false});
    game.Wait(0.4f);
    game.SetPatience(0.1f);
    EXPECT_ANY_THROW(game.Find("messageText"));
    SocialAuthController::SetIsTitlePage({});
    SystemPop::Close();
}

}
