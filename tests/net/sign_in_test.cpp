/*
 * Tests how logins are kept on disk and how a provider's sign-in runs. AuthProviderFile writes one
 * encrypted file, and the tests reload it through a new object to see what was really saved. The
 * controller is shared by the whole process: Open hands it the platform's clients, Login or SignIn
 * starts a provider, and the answer comes back through a callback that the fixture collects.
 * SlowPortal keeps a login pending, so that a test can act in between.
 */
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/sign_in/auth_provider_file.h"
#include "net/sign_in/encryptor.h"
#include "net/sign_in/social_auth_controller.h"
#include "runtime/system/file.h"
#include "tests/support/engine_test.h"

namespace Program::Model::Service {
namespace {

using Domain::Type::AuthProviderType;
using SavedLogins = EngineTest;

AuthProviderFile Reloaded() {
    AuthProviderFile file;
    file.LoadAuthFromFile();
    return file;
}

// Pins the format to a fixed text. A round trip would still pass if encrypting and decrypting
// changed together, though files saved earlier could no longer be read.
TEST_F(SavedLogins, DecryptsAKnownText) {
    EXPECT_EQ(Core::Encryptor::Decrypt(
                  "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P2pq"
                  "EyfT5UFvsMeNJwmM9W8g9ZSRphqBEGgpphLjT0/p",
                  "open sesame"),
              R"({"auths":[]})");
}

TEST_F(SavedLogins, SurviveInAPrivateFile) {
    AuthProviderFile file;
    file.SaveAuth(AuthProviderType::Portal, "old", "token", std::nullopt);
    file.SaveAuth(AuthProviderType::Guest, "me", "hush", "");
    // Replaces the first portal login in its place, so the portal stays ahead of the guest in the
    // saved list.
    file.SaveAuth(AuthProviderType::Portal, "new", "token", std::nullopt);

    const std::string text = File::ReadAll(AuthProviderFile::Path());
    // The file starts with its 44-character password, and the rest is the encrypted text. A
    // missing last value is saved as null and an empty one as "", so the two stay distinct.
    EXPECT_EQ(Core::Encryptor::Decrypt(text.substr(44), text.substr(0, 44)),
              R"({"auths":[{"a":2,"b":"new","c":"token","d":null},{"a":0,"b":"me","c":"hush","d":""}]})");
    EXPECT_EQ(std::filesystem::status(AuthProviderFile::Path()).permissions(), std::filesystem::perms{0600});
    EXPECT_EQ(Reloaded().Auths()[AuthProviderType::Guest]->userKey, "hush");

    file.ClearAuth();
    EXPECT_TRUE(Reloaded().Auths().IsEmpty());
}

TEST_F(SavedLogins, ADamagedFileIsSetAsideAndCountsAsEmpty) {
    AuthProviderFile().SaveAuth(AuthProviderType::Guest, "me", "hush", "");
    const std::string good = File::ReadAll(AuthProviderFile::Path());
    // Cut short by 8 characters, cut down to the password and 16 characters more (44 + 16 = 60),
    // and no valid text at all.
    for (const std::string& damaged : {good.substr(0, good.size() - 8), good.substr(0, 60), std::string(200, '#')}) {
        File::WriteAtomic(AuthProviderFile::Path(), damaged);
        EXPECT_TRUE(Reloaded().Auths().IsEmpty());
        EXPECT_EQ(TakeLog("damaged file"), 1);
    }
    // Three damaged files were met, and the copy is still the first: later ones do not overwrite
    // it.
    EXPECT_EQ(File::ReadAll(AuthProviderFile::Path() + ".damaged"), good.substr(0, good.size() - 8));
}

TEST_F(SavedLogins, LoginsThatTheServerNoLongerKnowsAreKeptAsideNotDeleted) {
    AuthProviderFile file;
    file.SaveAuth(AuthProviderType::Guest, "lost", "hush", std::nullopt);
    const std::string first = File::ReadAll(AuthProviderFile::Path());
    file.SetAsideUnknown();
    EXPECT_TRUE(file.Auths().IsEmpty());
    EXPECT_FALSE(File::Exists(AuthProviderFile::Path()));
    EXPECT_TRUE(Reloaded().Auths().IsEmpty());
    EXPECT_EQ(File::ReadAll(AuthProviderFile::Path() + ".unknown"), first);

    // A second lost login finds the first one's place taken and keeps both.
    file.SaveAuth(AuthProviderType::Guest, "lost again", "hush", std::nullopt);
    file.SetAsideUnknown();
    EXPECT_TRUE(File::Exists(AuthProviderFile::Path() + ".unknown2"));
    EXPECT_EQ(File::ReadAll(AuthProviderFile::Path() + ".unknown"), first);
    file.SaveAuth(AuthProviderType::Guest, "new", "key", std::nullopt);
    EXPECT_EQ(Reloaded().Auths()[AuthProviderType::Guest]->userId, "new");
}

/// A portal whose login stays open until the test ends it.
struct SlowPortal : Platform::PortalClient {
    void Init(const std::string&, const std::string&) override {}
    // Only stores the callback; the login stays pending until a test runs finish.
    void Login(Delegate<void()> done) override { finish = done; }
    bool IsLoggedIn() const override { return true; }
    std::string AccessToken() const override { return "token"; }
    // Answers at once with whatever profile holds, so a test has to set profile before it runs
    // finish.
    void RequestProfile(Delegate<void(const std::string&)> done) override { done(profile); }
    void Logout() override {}

    Delegate<void()> finish;
    std::string profile;
};

class SignIn : public EngineTest {
protected:
    SignIn() { Load("<Node name='host'><CoroutineTaskManager/></Node>"); }
    ~SignIn() override { SocialAuthController::Close(); }

    // The callback shares ownership of the list. Answers stand in the order in which they arrive,
    // not in which the logins were started.
    Delegate<void(bool)> Note() const {
        return [answers = answers](bool answer) { answers->Add(answer); };
    }

    Ref<List<bool>> answers = MakeRef<List<bool>>();
};

TEST_F(SignIn, TheDesktopHasAStableIdentityForEachServiceButGames) {
    List<std::string> ids;
    for (int run = 0; run < 2; ++run) {
        SocialAuthController::Open(Platform::SignInClients::ForDesktop("device"));
        for (auto type : {AuthProviderType::Facebook, AuthProviderType::Portal}) {
            SocialAuthController::Login(type, Note());
            ids.Add(SocialAuthController::GetSocialAuth(type)->UserId());
        }
        SocialAuthController::GetSocialAuth(AuthProviderType::GPGS)->Login(Note());
        SocialAuthController::Close();
    }
    EXPECT_EQ(*answers, (List<bool>{true, true, false, true, true, false}));
    // Compares the second run with the first: the same device name gives the same identity for a
    // service after the controller was closed and opened again.
    EXPECT_EQ(ids, (List<std::string>{ids[0], ids[1], ids[0], ids[1]}));
    EXPECT_NE(ids[0], ids[1]);
}

// A desktop's identities only bring back links made before: a sign-in that the player asks for is refused, and no
// provider is left signed in to be linked. A portal with a sign-in page of its own goes on to its login.
TEST_F(SignIn, ADesktopWithoutASignInPageRefusesANewSignIn) {
    SocialAuthController::Open(Platform::SignInClients::ForDesktop("device"));
    for (auto type : {AuthProviderType::Facebook, AuthProviderType::Portal}) {
        SocialAuthController::SignIn(type, Note());
        Step();
        EXPECT_FALSE(SocialAuthController::GetSocialAuth(type)->IsLoggedIn()) << static_cast<int>(type);
    }
    EXPECT_EQ(*answers, (List<bool>{false, false}));
    SocialAuthController::Close();

    const auto portal = MakeRef<SlowPortal>();
    auto clients = Platform::SignInClients::ForDesktop("device");
    clients.portal = portal;
    SocialAuthController::Open(clients);
    SocialAuthController::SignIn(AuthProviderType::Portal, Note());
    Step();
    ASSERT_TRUE(portal->finish) << "the portal's own sign-in was asked";
    portal->profile = R"({"response":{"id":"7"}})";
    // Empties finish before running it, so that a callback found there later belongs to a new
    // login.
    std::exchange(portal->finish, nullptr)();
    Step();
    EXPECT_EQ(*answers, (List<bool>{false, false, true}));
}

// While the portal's login is pending, a login for another service and a second one on the
// provider itself are refused. Their two false answers therefore come before the portal's true;
// the last false is for the profile without an id.
TEST_F(SignIn, ASecondLoginAndAProfileWithoutAnIdAreRefused) {
    const auto portal = MakeRef<SlowPortal>();
    auto clients = Platform::SignInClients::ForDesktop("device");
    clients.portal = portal;
    SocialAuthController::Open(clients);
    const auto provider = SocialAuthController::GetSocialAuth(AuthProviderType::Portal);

    SocialAuthController::Login(AuthProviderType::Portal, Note());
    SocialAuthController::Login(AuthProviderType::Facebook, Note());
    provider->Login(Note());
    portal->profile = R"({"response":{"id":"7"}})";
    std::exchange(portal->finish, nullptr)();
    Step();

    provider->Login(Note());
    portal->profile = R"({"response":{}})";
    std::exchange(portal->finish, nullptr)();
    EXPECT_EQ(*answers, (List<bool>{false, false, true, false}));
}

}
}
