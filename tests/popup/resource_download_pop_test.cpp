#include "popup/content/resource_download_pop.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "popup/system/system_pop.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

/// Missing files whose download ends when the test says.
class FakeDownloads : public IContentDownloads {
public:
    void Collect() override { ++collects; }
    int DownloadContentsCount() override { return missing; }
    double TotalDownloadSize() override { return kilobytes; }
    void Download(Delegate<void(float)> onProgress, Delegate<void(bool)> onDone) override {
        progress = std::move(onProgress);
        done = std::move(onDone);
    }
    void ForceStop() override { ++stops; }

    int missing = 2;
    double kilobytes = 1536;
    int collects = 0;
    int stops = 0;
    Delegate<void(float)> progress;
    Delegate<void(bool)> done;
};

class ResourceDownloadPopTest : public PopupTest {
protected:
    void StartWithDownloads() {
        Start();
        SystemPop::OpenForGame();
        ResourceDownloadPop::SetDownloads(downloads);
    }

    void TearDown() override {
        ResourceDownloadPop::Close();
        ResourceDownloadPop::SetDownloads(nullptr);
        SystemPop::Close();
    }

    void Ask() {
        ResourceDownloadPop::Show([this](bool isSuccess) { outcomes.Add(isSuccess ? "done" : "failed"); },
                                  [this] { outcomes.Add("stopped"); });
    }

    std::string Text(const std::string& path) { return game.TextOf(path); }

    Ref<FakeDownloads> downloads = MakeRef<FakeDownloads>();
    List<std::string> outcomes;
};

TEST_F(ResourceDownloadPopTest, NothingMissingAnswersAtOnce) {
    downloads->missing = 0;
    StartWithDownloads();
    Ask();
    EXPECT_EQ(outcomes, List<std::string>{"done"});
    EXPECT_FALSE(ResourceDownloadPop::IsShown());
}

TEST_F(ResourceDownloadPopTest, RequestsThatComeMeanwhileShareTheOutcomeOfTheDownload) {
    StartWithDownloads();
    Ask();
    Ask();
    EXPECT_EQ(downloads->collects, 1);
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/yesBtn");
    StepSeconds(0.5f);
    EXPECT_EQ(Text("gaugeText"), "0.00mb / 1.50mb");
    EXPECT_EQ(Text("percentText"), "0%");
    StepSeconds(0.6f);
    ASSERT_TRUE(downloads->progress);
    for (const float progress : {0.5f, 1.4f}) downloads->progress(progress);
    EXPECT_EQ(Text("gaugeText"), "1.50mb / 1.50mb");
    EXPECT_EQ(Text("percentText"), "100%");
    downloads->done(true);
    StepSeconds(1.5f);
    EXPECT_EQ(outcomes, (List<std::string>{"done", "done"}));
    EXPECT_FALSE(ResourceDownloadPop::Current());
}

TEST_F(ResourceDownloadPopTest, TheGaugeGrowsWithTheShareDone) {
    downloads->kilobytes = 3072;
    StartWithDownloads();
    Ask();
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/yesBtn");
    StepSeconds(1.2f);
    downloads->progress(0.5f);
    EXPECT_EQ(Text("gaugeText"), "1.50mb / 3.00mb");
    const Handle<Engine::Node> gauge = ResourceDownloadPop::Current()->ViewObject()->FindDescendant("gaugeImage");
    EXPECT_FLOAT_EQ(gauge->Placement().Width(), 365);
}

TEST_F(ResourceDownloadPopTest, NoOrACancelConfirmedStopsTheRequestAndADeclinedCancelGoesOn) {
    StartWithDownloads();
    Ask();
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/noBtn");
    EXPECT_EQ(outcomes, List<std::string>{"stopped"});

    Ask();
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/yesBtn");
    StepSeconds(1.5f);
    game.Tap("ResourceDownloadPopView/panel/closeButton");
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/noBtn");
    StepSeconds(0.4f);
    EXPECT_TRUE(ResourceDownloadPop::IsShown());
    EXPECT_EQ(downloads->stops, 0);
    game.Tap("ResourceDownloadPopView/panel/closeButton");
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/yesBtn");
    StepSeconds(0.4f);
    EXPECT_EQ(downloads->stops, 1);
    EXPECT_EQ(outcomes, (List<std::string>{"stopped", "stopped"}));
    EXPECT_FALSE(ResourceDownloadPop::Current());
}

}
}
