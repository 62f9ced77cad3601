/*
 * Checks when settings reach the disk, what a damaged file turns into, and how the push settings
 * decide whether a reminder is posted. The fixture keeps AppSettings open around each test, and
 * the tests change its shared state directly.
 */
#include "core/settings/app_settings.h"

#include "core/files/app_storage.h"
#include "net/push/push_notification.h"
#include "runtime/system/file.h"
#include "runtime/time/clock.h"
#include "tests/support/engine_test.h"

namespace Program::Core {
namespace {

class Settings : public EngineTest {
protected:
    Settings() { AppSettings::Open(); }
    ~Settings() override { AppSettings::Close(); }

    const std::string path = AppStorage::FolderDocument().GetFilename("data/sts.spd");
};

TEST_F(Settings, AreWrittenAfterAChangeAndAgainAfterAFailedWrite) {
    // On is already the default, so nothing has changed and Save must not create the file.
    AppSettings::SetVfxOn(true);
    AppSettings::Save();
    EXPECT_FALSE(File::Exists(path));

    AppSettings::SetSyncBgm(0.25f);
    // A directory at the file's path makes the write fail. The change has to stay pending, so that
    // Close can write it once the directory is gone.
    std::filesystem::create_directories(path);
    AppSettings::Save();
    EXPECT_EQ(TakeLog("SAVE_FAILED"), 1);
    std::filesystem::remove(path);
    AppSettings::Close();

    // Resets the values in memory, so 0.25 can only come from the file.
    AppSettings::SetDefaultSettings();
    AppSettings::Open();
    EXPECT_EQ(AppSettings::SyncBgm(), 0.25f);
}

TEST_F(Settings, ADamagedFileGivesTheDefaults) {
    for (const char* damaged : {"", "[", "null", R"({"sync2":"soon"})"}) {
        // Starts from the opposite of the default, so a Load that changes nothing is caught.
        AppSettings::SetVfxOn(false);
        File::WriteAtomic(path, damaged);
        AppSettings::Load();
        EXPECT_TRUE(AppSettings::VfxOn()) << damaged;
    }
}

TEST_F(Settings, ARemindersHourAndThePlayersConsentDecideWhetherItIsPosted) {
    const auto& client = static_cast<Platform::PushClientDesktop&>(Platform::PushClient::Shared());
    const auto remindAt = [&](int hour) {
        PushNotification::PostNotification(PushNotification::LanguageCode::Korean, "", std::to_string(hour),
                                           DateTime(2024, 3, 15, hour));
        // The hour is also the message text, so a post left over from another hour does not count.
        return client.lastPost["contents"].Get<std::string>("ko") == std::to_string(hour);
    };
    VirtualClock::Install();
    PushNotification::Open();
    PushNotification::UserDidProvideConsent(false);
    EXPECT_FALSE(remindAt(12));

    PushNotification::UserDidProvideConsent(true);
    AppSettings::SetNightAdsPushOn(false);
    EXPECT_EQ((List{7, 8, 20, 21}.Map(remindAt)), (List<bool>{false, true, true, false}));
    // The 21 o'clock reminder was held back, so the last post is still the one for 20:00, sent as
    // 11:00, nine hours earlier.
    EXPECT_EQ(client.lastPost["send_after"], Json("Friday, 15 March 2024 11:00:00"));
    EXPECT_EQ(client.tags["ADS"], "true");

    AppSettings::SetPushOn(false);
    EXPECT_FALSE(remindAt(12) || client.isSubscribed);
    PushNotification::Close();
    Clock::SetSource(nullptr);
}

}
}
