/*
 * Drives the popup that asks whether to fetch missing content files, shows a gauge while they come
 * and tells each caller how it ended. Most of these tests plug in a fake whose callbacks they fire
 * by hand; the last one runs the game's own downloads against a small local HTTP server. The usual
 * path is to start the game, open the dialog pool, ask, let time step until the question stands,
 * tap an answer and then report progress and the end. What the callers hear is gathered as short
 * words in one list, so a test can compare both the order and the number of answers.
 */
#include "popup/content/resource_download_pop.h"

#include <httplib.h>

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/cdn/cdn_object.h"
#include "engine/render/texture.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "popup/system/system_pop.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

namespace CdnHelper = Program::Model::Service::Content::CdnHelper;

/// Missing files whose download ends when the test says.
class FakeDownloads : public IContentDownloads {
public:
    void Collect() override { ++collects; }
    int DownloadContentsCount() override { return missing; }
    double TotalDownloadSize() override { return kilobytes; }
    // Returns at once and keeps both callbacks, so the popup waits until a test calls them. Before
    // this has run they are empty, which is how a test can tell that the download has begun.
    void Download(Delegate<void(float)> onProgress, Delegate<void(bool)> onDone) override {
        progress = std::move(onProgress);
        done = std::move(onDone);
    }
    void ForceStop() override { ++stops; }

    int missing = 2;
    // The popup divides by 1024, so 1536 reads as 1.50mb.
    double kilobytes = 1536;
    int collects = 0;
    int stops = 0;
    Delegate<void(float)> progress;
    Delegate<void(bool)> done;
};

class ResourceDownloadPopTest : public PopupTest {
protected:
    // The fake goes in last: by then the game has plugged in downloads of its own, and the fake
    // must replace them. The dialog pool has to be open before anything is asked, as the question
    // is a dialog from it.
    void StartWithDownloads() {
        Start();
        SystemPop::OpenForGame();
        ResourceDownloadPop::SetDownloads(downloads);
    }

    // The popup, its downloads and the dialogs are reached through static calls, so whatever
    // stayed set here would reach the next test.
    void TearDown() override {
        ResourceDownloadPop::Close();
        ResourceDownloadPop::SetDownloads(nullptr);
        SystemPop::Close();
    }

    // Each call brings its own pair of callbacks, so two calls that end well leave "done" twice.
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

// The second request arrives while the first one's question is still open. It must join that one:
// the files are collected once, one tap answers for both, and both callers hear the end.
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
    // The next line calls this delegate, so the test stops here if the download has not begun.
    ASSERT_TRUE(downloads->progress);
    // A share above 1 is held at the full size: 1.4 still reads 1.50mb and 100%, not 2.10mb and
    // 140%.
    for (const float progress : {0.5f, 1.4f}) downloads->progress(progress);
    EXPECT_EQ(Text("gaugeText"), "1.50mb / 1.50mb");
    EXPECT_EQ(Text("percentText"), "100%");
    downloads->done(true);
    StepSeconds(1.5f);
    EXPECT_EQ(outcomes, (List<std::string>{"done", "done"}));
    EXPECT_FALSE(ResourceDownloadPop::Current());
}

TEST_F(ResourceDownloadPopTest, TheGaugeGrowsWithTheShareDone) {
    // 3072 / 1024 gives 3.00mb, so a share of 0.5 must read 1.50mb, and the gauge is measured at
    // that same half.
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

// The question before the download and the one that confirms a cancel use the same button group,
// so the same tap path answers either, depending on which stands at that moment.
TEST_F(ResourceDownloadPopTest, NoOrACancelConfirmedStopsTheRequestAndADeclinedCancelGoesOn) {
    StartWithDownloads();
    Ask();
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/noBtn");
    EXPECT_EQ(outcomes, List<std::string>{"stopped"});

    // A refused request leaves nothing behind: asking again opens a new question.
    Ask();
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/yesBtn");
    StepSeconds(1.5f);
    game.Tap("ResourceDownloadPopView/panel/closeButton");
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/noBtn");
    StepSeconds(0.4f);
    EXPECT_TRUE(ResourceDownloadPop::IsShown());
    // Still zero after both refusals: a No before the download has nothing to stop, and a declined
    // cancel leaves it running.
    EXPECT_EQ(downloads->stops, 0);
    game.Tap("ResourceDownloadPopView/panel/closeButton");
    StepSeconds(0.4f);
    game.Tap("yesNoBtnView/yesBtn");
    StepSeconds(0.4f);
    EXPECT_EQ(downloads->stops, 1);
    EXPECT_EQ(outcomes, (List<std::string>{"stopped", "stopped"}));
    EXPECT_FALSE(ResourceDownloadPop::Current());
}

/// A content table's row with one picture, as the content services make them.
class PictureRow : public Object, public CdnHelper::ICdnDownloadContent {
public:
    explicit PictureRow(Ref<CdnHelper::CdnObject> file) {
        content->Init();
        content->Add(file);
    }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return content; }

private:
    Ref<CdnHelper::CdnDownloadContent> content = MakeRef<CdnHelper::CdnDownloadContent>();
};

// Uses the real downloads, so the fake of the fixture stays unused and the file travels over HTTP
// on this machine.
TEST_F(ResourceDownloadPopTest, TheGameAsksTheContentTablesAndFetchesWhatTheyLack) {
    httplib::Server server;
    // Atomic because the handler counts on a thread of the server while the test reads here.
    std::atomic<int> hits = 0;
    server.Get("/files/cell.png", [&hits](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content(Engine::Texture(8, 8).EncodeToPng(), "image/png");
    });
    // Binding comes before the thread starts, as the system picks the port and the address needs
    // it.
    const std::string address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    std::thread thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    Start();
    SystemPop::OpenForGame();
    ASSERT_TRUE(ResourceDownloadPop::Downloads()) << "the game plugs its content files in";
    using CdnHelper::CdnObject;
    const auto picture = MakeRef<CdnHelper::CdnSprite>(CdnObject::CreateParam(
        "t.1", "R.2:7.0.1", address + "/files/cell.png?v=1", "test/", "t.1", CdnObject::FileType::Image));
    const auto row = MakeRef<PictureRow>(picture);
    using Bundle = CdnHelper::CdnDownloadContentsBundle<int64_t, PictureRow>;
    // The bundle is never handed to the popup. That one file is counted below shows that the
    // game's downloads find it by themselves.
    const auto bundle = MakeRef<Bundle>("Test");
    bundle->Init(512, Bundle::ListSource([row] { return List<Ref<PictureRow>>{row}; }));

    Ask();
    StepSeconds(0.4f);
    EXPECT_EQ(ResourceDownloadPop::Downloads()->DownloadContentsCount(), 1);
    game.Tap("yesNoBtnView/yesBtn");
    // The transfer takes real time, so the steps go on until an answer comes, 20 at most; without
    // one the next check fails instead of the test hanging.
    for (int second = 0; second < 20 && outcomes.IsEmpty(); ++second) StepSeconds(1);
    EXPECT_EQ(outcomes, List<std::string>{"done"});
    EXPECT_EQ(hits, 1);
    // Collecting again must find nothing, since the file fetched a moment ago is now there.
    ResourceDownloadPop::Downloads()->Collect();
    EXPECT_EQ(ResourceDownloadPop::Downloads()->DownloadContentsCount(), 0);

    bundle->Release();
    // Stopping comes before the join, because the thread returns only when the server stops
    // listening.
    server.stop();
    thread.join();
}

}
}
