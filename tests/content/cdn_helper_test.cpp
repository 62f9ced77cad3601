/*
 * Checks that reports of a damaged file, sent as global events, are gathered into one delayed
 * notice, and that the service reports again only after it was closed and reopened.
 */
#include <gmock/gmock.h>

#include "content/services/cdn_helper.h"
#include "tests/support/app_test.h"

namespace {

using namespace Program::Core;

class DamagedFiles : public AppTest {
protected:
    DamagedFiles() { Start(); }

    static void Report() {
        GlobalEventManager::Notify(GlobalEvents::Category::System, GlobalEvents::SystemType::FoundDamagedFile);
    }
};

TEST_F(DamagedFiles, ReportsAtOnceBringOneNoticeAfterAShortPause) {
    Report();
    Report();
    EXPECT_TRUE(CdnHelper::IsShowingDamaged());
    StepSeconds(0.5f);
    // After 0.5 s the notice is still pending; by 1.0 s it has been logged, once for both reports.
    EXPECT_EQ(TakeLog("CDN_HELPER:DAMAGED_FILE"), 0);
    StepSeconds(0.5f);
    // Without a file to name, the title stands alone.
    EXPECT_EQ(TakeLog("CDN_HELPER:DAMAGED_FILE:손상된 리소스가 있어요.:재구동하여 다시 받아올게요.:확인"), 1);

    Report();
    StepSeconds(1);
    EXPECT_EQ(TakeLog("CDN_HELPER:DAMAGED_FILE"), 0);

    // Closing ends the notice; the reopened service answers again.
    CdnHelper::Close();
    EXPECT_FALSE(CdnHelper::IsShowingDamaged());
    CdnHelper::Open();
    Report();
    StepSeconds(1);
    EXPECT_EQ(TakeLog("CDN_HELPER:DAMAGED_FILE"), 1);
}

}
