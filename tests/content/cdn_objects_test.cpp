/*
 * Tests the content download stack from single files up to whole bundles, against an HTTP server
 * in the same process that can be told by file name to misbehave. A CdnObject loads or downloads
 * one file, a content groups the files of a row, a bundle spreads its contents over lanes, and
 * CdnDownloadController collects the bundles and reports one progress and one result. Further
 * tests cover the shared resource sets, loads managed per target, the waiter and the runtime
 * atlas. The services are static, so the fixture opens and closes them around each test, and
 * waiting tests step the engine and WWWFile::Update together.
 */
#include <httplib.h>

#include "content/cdn/cdn_download_controller.h"
#include "content/files/cdn_resources.h"
#include "content/files/www_managed.h"
#include "content/files/www_multiplexer.h"
#include "content/images/folder.h"
#include "content/images/sprite_packer_rt.h"
#include "core/events/global_event_manager.h"
#include "core/files/app_storage.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "native/downloader/cdown.h"
#include "runtime/system/file.h"
#include "storage/files/storage.h"
#include "tests/support/engine_test.h"
#include "tests/support/failing_allocation.h"

namespace {

using namespace Program::Model::Service::Content;
using namespace Program::Model::Service::Content::CdnHelper;
using namespace Extension::Lumo3D::Cdn;
using Program::Core::AppStorage;
using Program::Core::GlobalEventManager;
using STORAGE::Storage;
namespace Events = Program::Core::GlobalEvents;

// The server and the tests build the same picture through this function, so a cached file can be
// compared byte for byte with what was served.
std::string Png(int width, int height) { return Engine::Texture(width, height).EncodeToPng(); }

/// A row with the files of one content, as the content services make them.
class Row : public Object, public ICdnDownloadContent {
public:
    // A size given here replaces the bundle's estimate for the whole content, however many files
    // it has. Init comes before the first Add.
    explicit Row(List<Ref<CdnObject>> files, std::optional<double> size = std::nullopt) {
        content->Init();
        for (const Ref<CdnObject>& file : files) content->Add(file);
        if (size) content->SetSize(*size);
    }
    Ref<CdnDownloadContent> DownloadContent() const override { return content; }

private:
    Ref<CdnDownloadContent> content = MakeRef<CdnDownloadContent>();
};

using RowBundle = CdnDownloadContentsBundle<int64_t, Row>;

/// A content network on loopback that counts its requests, with a few ways to misbehave: "missing" answers 404, "cut"
/// sends a tenth of the body it announces, "drop" hangs up before the body, and "flaky" fails until `healed`.
class CdnObjectsTest : public EngineTest {
protected:
    CdnObjectsTest() {
        Storage::Open();
        GlobalEventManager::Open();
        cdown_open(4, nullptr, nullptr);
        WWWMultiplexer::Open();
        WWWMultiplexer::CDOWN::CheckSize = true;
        CdnDownloadController::Open();
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
        // Closes the connection after one request, so a broken transfer cannot disturb the request
        // that follows it.
        server.set_keep_alive_max_count(1);
        // The name without its ending decides how the server behaves, and at least one word
        // character is required.
        server.Get(R"(/files/(\w+)\.?\w*)", [this](const httplib::Request& request, httplib::Response& response) {
            // Counted before the name is looked at, so failed requests count too.
            ++hits;
            const std::string name = request.matches[1];
            if (name == "missing" || (name == "flaky" && !healed)) {
                response.status = 404;
            } else if (name == "cut") {
                // Announces 1000 bytes, sends 10 that begin like a PNG, and returns false, which
                // makes the server break off the transfer.
                response.set_content_provider(1000, "image/png", [](size_t, size_t, httplib::DataSink& sink) {
                    sink.write("\x89PNG\r\n\x1a\n01", 10);
                    return false;
                });
            } else if (name == "drop") {
                response.set_content_provider(1000, "image/png", [](size_t, size_t, httplib::DataSink&) { return false; });
            } else {
                response.set_content(Png(8, 4), "image/png");
            }
        });
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        GlobalEventManager::Regist(Events::Category::System, Events::SystemType::FoundDamagedFile,
                                   [this](const Program::Core::EventValues&) { ++damaged; });
    }

    // The users of the network close before the server, and the server stops before the join,
    // because the thread returns from listening only then. The handlers refer to this fixture's
    // members, so the thread has to be gone before those are destroyed.
    ~CdnObjectsTest() override {
        CdnDownloadController::Close();
        CdnResources<Ref<Engine::Sprite>>::Reset();
        CdnResources<std::string>::Reset();
        CdnResources<Ref<Engine::Texture>>::Reset();
        WWWManaged::Clear();
        cdown_close();
        WWWMultiplexer::Close();
        WWWFile::Terminate();
        GlobalEventManager::Close();
        server.stop();
        thread.join();
        Storage::Close();
    }

    std::string Uri(const std::string& name, const std::string& version = "3") const {
        return address + "/files/" + name + ".png?" + version;
    }

    // The key also names the cache file, while the name picks the address and with it the server's
    // behaviour. Two keys with one name therefore have separate cache files for the same address.
    Ref<CdnSprite> Picture(const std::string& key, const std::string& name) const {
        return MakeRef<CdnSprite>(
            CdnObject::CreateParam(key, "R.2:12.0.1", Uri(name), "image/", key, CdnObject::FileType::Image));
    }

    /// Loads and steps until every caller has heard.
    static bool LoadNow(const Ref<CdnObject>& object) {
        std::optional<bool> result;
        object->Load(nullptr, [&result](bool loaded) { result = loaded; });
        EXPECT_TRUE(StepUntil([&] {
            // Completions come out of this update, so a wait that only stepped the engine would
            // run until it gave up.
            WWWFile::Update();
            return result.has_value();
        }));
        // A load that gave no answer in time counts as failed.
        return result.value_or(false);
    }

    // Keeps every call and not just the last, so comparing done with a list of one element also
    // proves that the answer came once.
    struct Outcome {
        std::vector<float> progress;
        std::vector<bool> done;
    };

    /// Downloads what the controller collects, until it answers or `frames` have passed.
    static Outcome DownloadAll() {
        // Shared with the callbacks, so that a late call finds the outcome alive after this
        // function has returned.
        auto outcome = std::make_shared<Outcome>();
        CdnDownloadController::Download([outcome](float value) { outcome->progress.push_back(value); },
                                        [outcome](bool result) { outcome->done.push_back(result); });
        EXPECT_TRUE(StepUntil([&] {
            WWWFile::Update();
            return !outcome->done.empty();
        }));
        // Leaves time for a second answer or a late progress call to show up in the outcome.
        Step(30);
        return *outcome;
    }

    httplib::Server server;
    std::thread thread;
    std::string address;
    std::atomic<int> hits = 0;
    // Switches "flaky" from 404 to a picture. It is atomic because the server's threads read it.
    std::atomic<bool> healed = false;
    int damaged = 0;
};

TEST_F(CdnObjectsTest, ABundleOfSeveralObjectsDownloadsWithOneRisingProgressAndCompletesOnce) {
    List<Ref<Row>> rows;
    for (int index = 0; index < 5; ++index)
        rows.Add(MakeRef<Row>(List<Ref<CdnObject>>{Picture("p" + std::to_string(index), "p" + std::to_string(index))}));
    // Two files in one row, fetched one after another.
    rows.Add(MakeRef<Row>(List<Ref<CdnObject>>{Picture("q0", "q0"), Picture("q1", "q1")}, 250.0));
    auto bundle = MakeRef<RowBundle>("Test");
    // Init also registers the bundle with the controller, which is why Collect finds it without
    // another call. The 10 is the estimate for each content that brings no size of its own.
    bundle->Init(10, RowBundle::ListSource([rows] { return rows; }));

    CdnDownloadController::Collect();
    EXPECT_EQ(CdnDownloadController::DownloadcontentsCount(), 6);
    // The row with two files weighs 250 once, so the total is 300. Size belongs to the content,
    // not to the file.
    EXPECT_DOUBLE_EQ(CdnDownloadController::TotalDownloadSize(), 5 * 10 + 250);

    const Outcome outcome = DownloadAll();
    EXPECT_EQ(outcome.done, std::vector<bool>{true});
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_FLOAT_EQ(outcome.progress.back(), 1.0f);
    // Progress may stand still but not fall; the small margin allows for float rounding when the
    // lanes are summed.
    for (size_t index = 1; index < outcome.progress.size(); ++index)
        EXPECT_LE(outcome.progress[index - 1], outcome.progress[index] + 1e-6f);
    for (const Ref<Row>& row : rows) {
        for (const Ref<CdnObject>& file : row->DownloadContent()->Objects()) {
            EXPECT_TRUE(file->IsDownloaded());
            EXPECT_TRUE(WWWFile::ExistsFile(file->WWWPath()->Filename(), "3", {})) << file->UniqueKey();
        }
    }
    // Five rows with one file and one row with two make seven requests, so no file was fetched
    // twice.
    EXPECT_EQ(hits, 7);

    // What is downloaded is not collected again, and a download of nothing succeeds at once.
    CdnDownloadController::Collect();
    EXPECT_EQ(CdnDownloadController::DownloadcontentsCount(), 0);
    bool done = false;
    // The callback refers to a local and is checked without a step, because the answer comes
    // inside the call.
    CdnDownloadController::Download(nullptr, [&done](bool result) { done = result; });
    EXPECT_TRUE(done);
    EXPECT_EQ(hits, 7);
    bundle->Release();
}

TEST_F(CdnObjectsTest, FilesWithoutAnyEstimatedSizeAreStillDownloaded) {
    const List<Ref<Row>> rows = {MakeRef<Row>(List<Ref<CdnObject>>{Picture("a", "a")}),
                                 MakeRef<Row>(List<Ref<CdnObject>>{Picture("b", "b")})};
    auto bundle = MakeRef<RowBundle>("NoSize");
    bundle->Init(0, RowBundle::ListSource([rows] { return rows; }));
    CdnDownloadController::Collect();
    ASSERT_EQ(CdnDownloadController::DownloadcontentsCount(), 2);
    // With a total of 0, sizes cannot serve as weights for the progress. It must still end at 1,
    // and the files must still be fetched.
    ASSERT_EQ(CdnDownloadController::TotalDownloadSize(), 0);

    const Outcome outcome = DownloadAll();
    EXPECT_EQ(outcome.done, std::vector<bool>{true});
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_FLOAT_EQ(outcome.progress.back(), 1.0f);
    EXPECT_TRUE(rows[0]->DownloadContent()->IsDownloaded());
    EXPECT_TRUE(rows[1]->DownloadContent()->IsDownloaded());
    bundle->Release();
}

TEST_F(CdnObjectsTest, FilesThatTheirRowsNameNoAddressForAreNotCountedAndTheRestDownloads) {
    const auto none = MakeRef<CdnSprite>(CdnObject::CreateParam("none", "R.2:12.0.1", "", "image/", "none",
                                                                CdnObject::FileType::Image));
    // This address ends at the folder, so it names no file, though it does name a host.
    const auto folderOnly = MakeRef<CdnSprite>(CdnObject::CreateParam(
        "folder", "R.2:12.0.1", address + "/files/", "image/", "folder", CdnObject::FileType::Image));
    const List<Ref<Row>> rows = {MakeRef<Row>(List<Ref<CdnObject>>{none, folderOnly, Picture("kept", "kept")})};
    auto bundle = MakeRef<RowBundle>("Empty");
    bundle->Init(10, RowBundle::ListSource([rows] { return rows; }));
    CdnDownloadController::Collect();
    EXPECT_EQ(CdnDownloadController::DownloadcontentsCount(), 1);
    EXPECT_EQ(DownloadAll().done, std::vector<bool>{true});
    // The content counts as complete although two of its three files have no address: such files
    // cannot hold it back, neither in this download nor in a later Collect.
    EXPECT_TRUE(rows[0]->DownloadContent()->IsDownloaded());
    EXPECT_EQ(hits, 1);
    bundle->Release();
}

TEST_F(CdnObjectsTest, BrokenTransfersFailTheDownloadOnceAndLeaveNoFileThatPassesAsCurrent) {
    for (const std::string name : {"missing", "cut", "drop"}) {
        // Two broken rows, so that two lanes see the failure.
        const List<Ref<Row>> rows = {MakeRef<Row>(List<Ref<CdnObject>>{Picture(name + "1", name)}),
                                     MakeRef<Row>(List<Ref<CdnObject>>{Picture(name + "2", name)}),
                                     MakeRef<Row>(List<Ref<CdnObject>>{Picture(name + "ok", "fine")})};
        auto bundle = MakeRef<RowBundle>(name);
        bundle->Init(10, RowBundle::ListSource([rows] { return rows; }));
        // Nothing was collected beforehand; Download does that itself.
        const Outcome outcome = DownloadAll();
        EXPECT_EQ(outcome.done, std::vector<bool>{false}) << name;
        // Just the two broken rows are checked. Whether the healthy third one was finished before
        // the failure is left open.
        for (int index = 0; index < 2; ++index) {
            const Ref<CdnObject>& file = rows[index]->DownloadContent()->Objects()[0];
            EXPECT_FALSE(file->IsDownloaded()) << name;
            // The cut transfer did deliver some bytes, so this also shows that a partial file is
            // not stored under version 3.
            EXPECT_FALSE(WWWFile::ExistsFile(file->WWWPath()->Filename(), "3", {})) << name;
            // No leftover of the transfer may stay beside the target either.
            EXPECT_FALSE(Storage::ExistsFile(file->WWWPath()->Filename() + ".bak")) << name;
        }
        bundle->Release();
    }
}

TEST_F(CdnObjectsTest, AForceStoppedDownloadAnswersNothing) {
    const List<Ref<Row>> rows = {MakeRef<Row>(List<Ref<CdnObject>>{Picture("s", "s")})};
    auto bundle = MakeRef<RowBundle>("Stopped");
    bundle->Init(10, RowBundle::ListSource([rows] { return rows; }));
    int answers = 0;
    // Both callbacks raise the same counter, so one expectation of 0 covers progress and result.
    CdnDownloadController::Download([&answers](float) { ++answers; }, [&answers](bool) { ++answers; });
    // Stopped before a single step, so the request is under way but nothing has been delivered
    // yet.
    CdnDownloadController::ForceStop();
    EXPECT_FALSE(CdnDownloadController::IsDownloading());
    // The file already handed to the file cache still arrives.
    const Ref<CdnObject> file = rows[0]->DownloadContent()->Objects()[0];
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return file->IsDownloaded();
    }));
    // The file has arrived by now; these steps give a wrongly kept callback the chance to fire.
    Step(30);
    EXPECT_EQ(answers, 0);
    bundle->Release();
}

TEST_F(CdnObjectsTest, ContentsAreDealtOverTwentyLanesAndWeighedByTheirOwnSize) {
    List<Ref<Row>> rows;
    for (int index = 0; index < 41; ++index)
        rows.Add(MakeRef<Row>(List<Ref<CdnObject>>{Picture("l" + std::to_string(index), "l")},
                              index == 0 ? std::optional<double>(250) : std::nullopt));
    auto bundle = MakeRef<RowBundle>("Lanes");
    bundle->Init(2, RowBundle::ListSource([rows] { return rows; }));
    // Registered once, however often it is added.
    CdnDownloadController::AddBundle(bundle);
    CdnDownloadController::Collect();
    EXPECT_EQ(CdnDownloadController::Bundles().Count(), 1);
    EXPECT_EQ(bundle->Count(), 41);
    // The index of the lane that comes next: 41 contents dealt in turn over 20 lanes end at 41 mod
    // 20 = 1.
    EXPECT_EQ(bundle->PackIndex(), 1);
    // Two full rounds use 40 contents and the last one goes to lane 0, so that lane has 3 and the
    // other 19 have 2.
    EXPECT_EQ(bundle->ContentPacks()[0].contents.Count(), 3);
    for (int lane = 1; lane < 20; ++lane) EXPECT_EQ(bundle->ContentPacks()[lane].contents.Count(), 2);
    // The first content counts with its own 250 and the other 40 with the estimate of 2, which
    // gives 330.
    EXPECT_DOUBLE_EQ(bundle->TotalDownloadSize(), 250 + 40 * 2);
    bundle->Release();
    // Releasing the bundle also voids what was collected, so the next download has to collect
    // again.
    EXPECT_FALSE(CdnDownloadController::IsCollected());
}

TEST_F(CdnObjectsTest, ContentProgressCountsTheFilesFinishedBeforeTheLast) {
    const auto content = MakeRef<CdnDownloadContent>();
    content->Init();
    for (const std::string name : {"c1", "c2", "c3"}) content->Add(Picture(name, name));
    std::vector<float> progress;
    std::optional<bool> done;
    content->Download([&progress](float value) { progress.push_back(value); }, [&done](bool result) { done = result; },
                      nullptr);
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return done.has_value();
    }));
    EXPECT_TRUE(*done);
    // With k of 3 files finished the progress is k / 3. The whole list is compared, so a repeated
    // value or one that starts again at 0 for the next file would fail.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1 / 3.0f, 2 / 3.0f, 1.0f}));
}

TEST_F(CdnObjectsTest, AFailedLoadHoldsNothingIsReportedAsDamagedAndIsFetchedAfreshLater) {
    const auto picture = Picture("flaky", "flaky");
    // Planted without a .ver file, so it does not pass as version 3 and the load goes to the
    // network. The failure must then remove it.
    File::WriteAtomic(picture->WWWPath()->Filename(), "stale");
    std::vector<bool> heard;
    for (int caller = 0; caller < 2; ++caller) picture->Load(nullptr, [&heard](bool loaded) { heard.push_back(loaded); });
    // Both callers hold the picture from the moment they ask, before anything has arrived. The
    // failure gives both holds back, so unlike with CdnLoader nobody has to unload afterwards.
    EXPECT_EQ(picture->ReferenceCount(), 2);
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return heard.size() == 2;
    }));
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_EQ(picture->ReferenceCount(), 0);
    EXPECT_FALSE(picture->IsDownloaded());
    EXPECT_FALSE(Storage::ExistsFile(picture->WWWPath()->Filename()));
    // One report for the failed load, not one for each caller.
    EXPECT_EQ(damaged, 1);
    // Every one of the three tries asked the network; none replayed an earlier failure.
    EXPECT_GE(hits, 3);
    TakeLog("");

    healed = true;
    // The number of failed requests is not fixed, so the retry is measured against the count at
    // this point.
    const int before = hits;
    EXPECT_TRUE(LoadNow(picture));
    EXPECT_GT(hits, before);
    EXPECT_EQ(picture->ReferenceCount(), 1);
    picture->Unload();
    EXPECT_FALSE(picture->IsLoaded());
}

TEST_F(CdnObjectsTest, APictureIsSharedPerTextureAndGoesWithItsLastReference) {
    const auto first = Picture("ir.1", "shared");
    const auto second = Picture("ir.2", "shared");
    ASSERT_TRUE(LoadNow(first));
    ASSERT_TRUE(LoadNow(second));
    ASSERT_TRUE(LoadNow(first));
    // Two loads of one object make two references on the object, but the texture counts 2 for two
    // objects, not 3 for three loads.
    EXPECT_EQ(first->ReferenceCount(), 2);
    const Ref<Engine::Sprite> sprite = first->Sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(second->Sprite(), sprite);
    EXPECT_EQ(sprite->TextureRect(), Engine::Rect(0, 0, 8, 4));
    // Held here so that its count can still be asked for after the sprite is gone.
    const Ref<Engine::Texture> texture = sprite->GetTexture();
    EXPECT_EQ(ParseRule::SpriteReferenceCount(texture), 2);

    first->Unload();
    // One of the two holds remains, so the first unload changes nothing for the users of the
    // picture.
    EXPECT_TRUE(first->IsLoaded());
    first->Unload();
    second->Unload();
    // The variable still refers to the sprite; it tests false because the last unload destroyed
    // the sprite itself.
    EXPECT_FALSE(bool(sprite));
    EXPECT_EQ(ParseRule::SpriteReferenceCount(texture), 0);
    EXPECT_FALSE(CdnResources<Ref<Engine::Sprite>>::Contains("ir.1"));
    // The cache file stays, so the next load needs no network.
    const int before = hits;
    EXPECT_TRUE(LoadNow(first));
    EXPECT_EQ(hits, before);
    first->Unload();
}

TEST_F(CdnObjectsTest, AnUnloadDuringTheLoadGivesItsHoldBack) {
    const auto picture = Picture("early", "early");
    bool heard = false;
    picture->Load(nullptr, [&heard](bool) { heard = true; });
    // No step lies between the two calls, so the picture cannot have arrived yet. The caller still
    // hears the result, but the finished load must find that nobody holds it and let the sprite
    // go.
    picture->Unload();
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return heard;
    }));
    EXPECT_FALSE(picture->IsLoaded());
    EXPECT_EQ(picture->ReferenceCount(), 0);
    EXPECT_FALSE(CdnResources<Ref<Engine::Sprite>>::Contains("early"));
    // The file was stored all the same, so a later load can use it.
    EXPECT_TRUE(picture->IsDownloaded());
}

TEST_F(CdnObjectsTest, ADamagedCacheFileIsReplacedByANewDownload) {
    const auto picture = Picture("repaired", "repaired");
    File::WriteAtomic(picture->WWWPath()->Filename(), "not a picture");
    // With the matching version beside it, the damaged file passes as current. It is found out
    // when its content fails to decode.
    File::WriteAtomic(picture->WWWPath()->Filename() + ".ver", "3");
    ASSERT_TRUE(WWWFile::ExistsFile(picture->WWWPath()->Filename(), "3", {}));
    EXPECT_TRUE(LoadNow(picture));
    // One request repairs the file, and because that succeeds no damage is reported.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(File::ReadAll(picture->WWWPath()->Filename()), Png(8, 4));
    EXPECT_EQ(damaged, 0);
    picture->Unload();
    TakeLog("");
}

// A picture that decoded but that memory or GL could not hold on its way to GL draws nothing: its file is set aside, so
// that the next request fetches it again, once. Fetched again and still not held, it is left as it is.
TEST_F(CdnObjectsTest, APictureThatCannotBeHeldIsFetchedAgainOnceAndThenLeftAlone) {
    // The hook is static and would outlive this test, so it is taken out again at the end.
    Engine::TextureCache::SetOnUnheld([](const Engine::Texture& picture) { CdnObject::SetAsideUnheld(picture); });
    // A drawing makes the context that a cache of our own binds in.
    Engine::Painter::Capture(8, 8);
    const auto bindUnheld = [](const Ref<Engine::Texture>& texture) {
        Engine::TextureCache textures;
        // Observed already, so that the bind's third allocation, past the two of the cache's entry, is the band of rows
        // that takes the texture to GL. Any other might be one that the GL driver makes for itself.
        const ::Handle<Engine::Texture> observed(texture);
        // Makes the third allocation on this thread fail; 0 switches the failing off again.
        FailingAllocation::FailOnThisThread(3);
        EXPECT_FALSE(textures.Bind(texture, 0));
        // Bind could return false for another reason, so this makes sure that the planned failure
        // was the cause.
        EXPECT_TRUE(FailingAllocation::HasFailed());
        FailingAllocation::FailOnThisThread(0);
    };
    const auto picture = Picture("unheld", "unheld");
    const std::string file = picture->WWWPath()->Filename();
    ASSERT_TRUE(LoadNow(picture));
    ASSERT_EQ(hits, 1);
    const Ref<Engine::Texture> first = picture->Sprite()->GetTexture();
    bindUnheld(first);
    EXPECT_EQ(TakeLog("CDN_OBJECT:UNHELD:R.2:12.0.1"), 1);
    EXPECT_FALSE(picture->IsDownloaded());
    EXPECT_FALSE(Storage::ExistsFile(file));
    // The version file has to go with the picture, or a later check might take a new file for
    // current.
    EXPECT_FALSE(Storage::ExistsFile(file + ".ver"));

    // Neither the cache file nor the memory cache answers the next request.
    picture->Unload();
    ASSERT_TRUE(LoadNow(picture));
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(WWWFile::ExistsFile(file, "3", {}));
    const Ref<Engine::Texture> second = picture->Sprite()->GetTexture();
    // The first texture is still held here, so the new one cannot happen to sit at its address and
    // the comparison is sound.
    EXPECT_NE(second, first);

    // The second failure of the same picture changes nothing: no log entry, and the file stays.
    // Without this limit, a device that cannot hold the picture would fetch it again on each
    // request.
    bindUnheld(second);
    EXPECT_EQ(TakeLog("CDN_OBJECT:UNHELD"), 0);
    EXPECT_TRUE(picture->IsDownloaded());
    EXPECT_TRUE(WWWFile::ExistsFile(file, "3", {}));
    picture->Unload();
    ASSERT_TRUE(LoadNow(picture));
    // Still 2, so this load was served by the file that was left in place.
    EXPECT_EQ(hits, 2);
    picture->Unload();
    // A picture with no file of its own, such as an atlas page, is left alone.
    bindUnheld(MakeRef<Engine::Texture>(8, 4));
    EXPECT_EQ(TakeLog("CDN_OBJECT:"), 0);
    Engine::TextureCache::SetOnUnheld(nullptr);
}

TEST_F(CdnObjectsTest, ARowNamingALocalFileNeverReadsIt) {
    const std::string secret = TempFolder() + "/secret.png";
    File::WriteAtomic(secret, Png(2, 2));
    const auto picture = MakeRef<CdnSprite>(
        CdnObject::CreateParam("local", "R.2:12.0.9", "file://" + secret, "image/", "local", CdnObject::FileType::Image));
    // The path object exists, but an address without a network is refused by Load and by Download
    // alike, even though the file is there and holds a valid picture.
    EXPECT_FALSE(picture->WWWPath()->HasNetwork());
    EXPECT_FALSE(LoadNow(picture));
    EXPECT_FALSE(bool(picture->Sprite()));
    std::optional<bool> downloaded;
    picture->Download([&downloaded](bool result) { downloaded = result; });
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return downloaded.has_value();
    }));
    EXPECT_FALSE(*downloaded);
    TakeLog("");

    // Nor may a name leave the document folder.
    const auto escaping = MakeRef<CdnSprite>(
        CdnObject::CreateParam("x", "R.2:12.0.9", Uri("x"), "../../", "x", CdnObject::FileType::Image));
    // The root climbs out of the document folder, so no path is made at all and the refusal is
    // logged once.
    EXPECT_FALSE(bool(escaping->WWWPath()));
    EXPECT_EQ(TakeLog("CDN_OBJECT:BAD_PATH"), 1);
}

TEST_F(CdnObjectsTest, AResourceSetWithAFailedFileSaysSoAndFetchesItAgainForTheNextLoad) {
    using Set = CdnResources<Ref<Engine::Texture>>;
    const List<Ref<WWWFile::Path>> paths = {AppStorage::ToImagePath(Uri("good"), "set/", "good", false),
                                            AppStorage::ToImagePath(Uri("flaky"), "set/", "flaky", false)};
    // The same request is made twice, before and after the server heals. The result is written by
    // reference, so the optional passed in must outlive the load.
    const auto load = [&](std::optional<bool>& result) {
        return Set::Load("pair", paths, LoadRule::Of(LoadRule::Type::Texture), &ParseRule::ToTexture,
                         &UnloadRule::FromTexture, [&result](bool loaded) { result = loaded; });
    };
    std::optional<bool> first;
    const Ref<Set> set = load(first);
    // Read before any step, so the set is still loading; it has two files and one load.
    EXPECT_EQ(set->ToString(), R"({"name":"pair", "state":"Loading", "count":2, "loadCount":1})");
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return first.has_value();
    }));
    EXPECT_FALSE(*first);
    // The set fails as a whole but keeps the file that did load, at its own index.
    EXPECT_TRUE(bool((*set)[0]->data));
    EXPECT_FALSE(bool((*set)[1]->data));
    // The failed set stays registered under its name, which is why the next load gets the same
    // object and can fill the gap.
    EXPECT_EQ(Set::GetResources("pair", true), set);

    healed = true;
    std::optional<bool> second;
    EXPECT_EQ(load(second), set);
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return second.has_value();
    }));
    EXPECT_TRUE(*second);
    EXPECT_TRUE(bool((*set)[1]->data));
    // The failed load counted as well, so two unloads are due.
    EXPECT_EQ(set->GetLoadCount(), 2);

    EXPECT_TRUE(Set::Unload("pair", false));
    EXPECT_EQ(set->GetState(), Set::State::Loaded);
    // The first unload left one hold and the set loaded. This one ends it: the set is marked as
    // deleted and leaves the table, so a further unload finds nothing and says false.
    EXPECT_TRUE(Set::Unload("pair", true));
    EXPECT_EQ(set->GetState(), Set::State::Deleted);
    EXPECT_FALSE(Set::Contains("pair"));
    EXPECT_FALSE(Set::Unload("pair", false));

    bool empty = false;
    float progress = 0;
    // An empty list is a success with full progress, answered before the call returns.
    EXPECT_TRUE(Set::LoadMultiple({}, [&empty](bool result) { empty = result; }, [&progress](float value) {
                    progress = value;
                }).IsEmpty());
    EXPECT_TRUE(empty);
    EXPECT_EQ(progress, 1);
}

TEST_F(CdnObjectsTest, AManagedTargetKeepsOneLoadOfOneAddress) {
    const auto target = MakeRef<Object>();
    const Ref<WWWFile::Path> path = AppStorage::ToImagePath(Uri("m1"), "managed/", "m1", false);
    const Ref<WWWFile::Path> other = AppStorage::ToImagePath(Uri("m2"), "managed/", "m2", false);
    List<std::string> heard;
    const auto note = [&heard](const std::string& who) {
        return WWWFile::OnResultCallback([&heard, who](Ref<WWWFile::Handle> handle) {
            heard.Add(who + (handle->Valid() ? ":valid" : ":invalid"));
        });
    };
    // The target is the key: loading the same address again returns the running handle and puts
    // the new callback in place of the old one, so "first" is not heard at all.
    const auto one = WWWManaged::Load(target, WWWFile::ResourceType::Texture, path, note("first"));
    const auto same = WWWManaged::Load(target, WWWFile::ResourceType::Texture, path, note("second"));
    EXPECT_EQ(one, same);
    const auto changed = WWWManaged::Load(target, WWWFile::ResourceType::Texture, other, note("third"));
    EXPECT_NE(changed, one);
    // A new address cancels the running load. Its current callback hears of it at once, with an
    // invalid handle, before a single step was made.
    EXPECT_EQ(heard, List<std::string>{"second:invalid"});
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return heard.Count() == 2;
    }));
    EXPECT_EQ(heard[1], "third:valid");
    // The finished load is no longer listed for the target, so there is nothing left to cancel.
    EXPECT_FALSE(bool(WWWManaged::GetHandle(target)));
    EXPECT_FALSE(WWWManaged::Cancel(target));
}

TEST_F(CdnObjectsTest, AManagedSpriteIsCutInsideThePixelEdges) {
    const auto image = Load<Engine::Image>(R"(<Node name="picture"><Image/></Node>)");
    const Ref<WWWFile::Path> path = AppStorage::ToImagePath(Uri("wide"), "managed/", "wide", false);
    bool heard = false;
    WWWManagedUI::SetCdnSprite(image, path, {}, [&heard](Ref<WWWFile::Handle>) { heard = true; }, false, true);
    // The image is switched off while it waits, so that no empty or outdated picture is drawn.
    EXPECT_FALSE(image->IsEnabled());
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return heard;
    }));
    EXPECT_TRUE(image->IsEnabled());
    ASSERT_TRUE(image->GetSprite());
    // The picture is 8 by 4. Half a pixel is taken off each side, which leaves 0.5 to 7.5 across
    // and 0.5 to 3.5 down.
    EXPECT_EQ(image->GetSprite()->TextureRect(), Engine::Rect::FromMinMax({0.5f, 0.5f}, {7.5f, 3.5f}));
}

TEST_F(CdnObjectsTest, AWaiterWithNothingToWaitForEndsBeforeStartReturns) {
    auto waiter = MakeRef<WWWFileWaiter>();
    List<std::string> heard;
    waiter->SetOnProgress([&heard](float value) { heard.Add(std::to_string(value)); });
    waiter->SetOnComplete([&heard](Ref<WWWFileWaiter>) { heard.Add("done"); });
    // A null handle is logged and not waited for; otherwise the waiter would stay open for good.
    waiter->Add(nullptr);
    EXPECT_EQ(TakeLog("WWWFILE:WAIT_ERROR:RET_IS_NULL"), 1);
    // Returns null because there is nothing to run. Progress 1 and the completion have already
    // been delivered, in that order.
    EXPECT_FALSE(bool(waiter->Start()));
    EXPECT_EQ(heard, (List<std::string>{std::to_string(1.0f), "done"}));
}

TEST_F(CdnObjectsTest, ARuntimeAtlasCutsItsPicturesAndGoesWithItsLastReference) {
    Program::Model::Service::Content::SpritePackerRT::Open();
    auto red = MakeRef<Engine::Texture>(16, 8);
    auto blue = MakeRef<Engine::Texture>(4, 4);
    SpritePackerRT::SpriteInfoMap infos;
    // The number is the index in the list of textures passed to Create: 1001 is the first, 16 by
    // 8, and 1002 the second, 4 by 4. The text is stored as the picture's version in the layout
    // file.
    infos.Add(1001, {0, "?v=1"});
    infos.Add(1002, {1, "?v=2"});
    std::optional<bool> created;
    SpritePackerRT::Create("ct.7", {red, blue}, infos, false, 2, 256, false, [&created](bool ok) { created = ok; });
    ASSERT_EQ(created, true);
    const Json layout = Json::Parse(File::ReadAll(SpritePackerRT::LayoutFilename("ct.7")));
    EXPECT_EQ(layout["InfoMap"].Count(), 2);
    EXPECT_EQ(layout["InfoMap"]["1002"]["Version"].As<std::string>(), "?v=2");

    const auto atlas = SpritePackerRT::Load("ct.7");
    ASSERT_TRUE(atlas);
    const Ref<Engine::Sprite> sprite = atlas->GetSprite(1001);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->TextureRect().Size(), Engine::Vector2(16, 8));
    EXPECT_EQ(atlas->GetSprite(1002)->TextureRect().Size(), Engine::Vector2(4, 4));
    EXPECT_FALSE(bool(atlas->GetSprite(1003)));
    // A second load returns the same atlas and raises its count, so two releases are due.
    EXPECT_EQ(SpritePackerRT::Load("ct.7"), atlas);
    EXPECT_EQ(SpritePackerRT::RefCount("ct.7"), 2);

    // A picture that sits in the atlas takes its sprite from there, and fetches nothing.
    const auto packed = MakeRef<CdnSpriteInAtlas>(
        CdnObject::CreateParam("ir.1001", "R.2:12.0.1001", Uri("none"), "image/", "ir.1001", CdnObject::FileType::Image),
        "ct.7", 1001);
    EXPECT_TRUE(LoadNow(packed));
    EXPECT_EQ(packed->Sprite(), sprite);
    // The address was not asked, since the atlas already had the sprite for 1001.
    EXPECT_EQ(hits, 0);
    packed->Unload();

    // One of the two loads is still open after this release, so the answer is false. Unload then
    // takes the atlas out of the cache.
    EXPECT_FALSE(SpritePackerRT::Release("ct.7"));
    SpritePackerRT::Unload("ct.7");
    using Cache = Program::Core::LimitDictionary<std::string, SpritePackerRT::Atlas>;
    EXPECT_EQ(SpritePackerRT::RefCount("ct.7"), Cache::NotCached);
    // The atlas object is still held here, but its content was cleared when it left the cache.
    EXPECT_TRUE(atlas->InfoMap.IsEmpty());

    EXPECT_FALSE(bool(SpritePackerRT::Load("nothing")));
    // The layout stays while its texture goes. Loading then gives an atlas without sprites, and
    // not null as for an unknown name.
    Storage::DeleteFile(SpritePackerRT::TextureFilename("ct.7"));
    const auto blind = SpritePackerRT::Load("ct.7");
    ASSERT_TRUE(blind);
    EXPECT_FALSE(bool(blind->GetSprite(1001)));
    SpritePackerRT::Close();
}

TEST_F(CdnObjectsTest, ARuntimeAtlasIsOnDiskBeforeItsAnswerAndLoadsWhatItsFileHolds) {
    SpritePackerRT::Open();
    auto picture = MakeRef<Engine::Texture>(30, 20);
    // One marked pixel, found again below at the sprite's corner plus (3, 4), shows that the
    // picture was placed unshifted and not flipped.
    picture->SetPixel(3, 4, Engine::Color32(200, 100, 50));
    SpritePackerRT::SpriteInfoMap infos;
    infos.Add(1001, {0, "?v=1"});
    std::string heardFile;
    bool heardLayout = false;
    std::optional<bool> created;
    const auto create = [&](const std::string& key) {
        created.reset();
        // The files are read inside the callback, at the moment of the answer. Reading them after
        // Create would also accept files that were written too late.
        SpritePackerRT::Create(key, {picture}, infos, false, 2, 256, false, [&, key](bool ok) {
            created = ok;
            heardFile = std::filesystem::exists(SpritePackerRT::TextureFilename(key))
                            ? File::ReadAll(SpritePackerRT::TextureFilename(key))
                            : "";
            heardLayout = std::filesystem::exists(SpritePackerRT::LayoutFilename(key));
        });
    };
    // Compares the whole texture page, not just the part that the sprite shows.
    const auto pixelsOf = [](const Ref<SpritePackerRT::Atlas>& atlas) {
        const Ref<Engine::Texture> texture = atlas->GetSprite(1001)->GetTexture();
        return texture->GetPixels({0, 0, texture->Width(), texture->Height()});
    };

    create("ct.3");
    ASSERT_EQ(created, true);
    EXPECT_TRUE(heardLayout);
    const Ref<Engine::Texture> written = Engine::Texture::Decode(heardFile);
    ASSERT_TRUE(written);
    const Ref<SpritePackerRT::Atlas> atlas = SpritePackerRT::Load("ct.3");
    ASSERT_TRUE(atlas && atlas->GetSprite(1001));
    // What Load returns has to match the file as it was when Create answered, pixel for pixel.
    EXPECT_EQ(pixelsOf(atlas), written->GetPixels({0, 0, written->Width(), written->Height()}));
    const Engine::Rect rect = atlas->GetSprite(1001)->TextureRect();
    EXPECT_EQ(written->GetPixel(static_cast<int>(rect.x) + 3, static_cast<int>(rect.y) + 4),
              Engine::Color32(200, 100, 50));

    // A file replaced after the atlas was made is the one that is read.
    create("ct.4");
    ASSERT_EQ(created, true);
    // Of the same size as the page it replaces, so the rectangles in the layout still fit.
    Engine::Texture other(written->Width(), written->Height());
    other.SetPixel(0, 0, Engine::Color32(1, 2, 3));
    Storage::WriteBinaryFile(SpritePackerRT::TextureFilename("ct.4"), other.EncodeToPng());
    const Ref<SpritePackerRT::Atlas> replaced = SpritePackerRT::Load("ct.4");
    ASSERT_TRUE(replaced && replaced->GetSprite(1001));
    EXPECT_EQ(pixelsOf(replaced), other.GetPixels({0, 0, other.Width(), other.Height()}));

    // A layout that cannot take the place of what is there is a failure, told as one.
    std::filesystem::create_directories(SpritePackerRT::LayoutFilename("ct.5") + "/in_the_way");
    create("ct.5");
    EXPECT_EQ(created, false);
    EXPECT_FALSE(bool(SpritePackerRT::Load("ct.5")));
    SpritePackerRT::Close();
}

TEST(FolderTest, MakesAddressesOnTheCurrentContentBase) {
    // Closed, the service has no base; these cases need none.
    struct Case {
        std::string path, expected;
    };
    for (const Case& test : {
             // The first case keeps its path from /Resource on, lowered, with the current base in
             // front, which is empty here. A full https address without that folder stays as it
             // is, while a relative path and an http address are lowered as a whole, host
             // included.
             Case{"https://old.example/Resource/Img/A.png", "/resource/img/a.png"},
             Case{"https://other.example/Pics/A.png", "https://other.example/Pics/A.png"},
             Case{"Cell/S.1001.png", "cell/s.1001.png"},
             Case{"http://Plain.example/A.png", "http://plain.example/a.png"},
         }) {
        Folder::Open();
        EXPECT_EQ(Folder::MakeCdnUri(test.path), test.expected) << test.path;
        // A folder code without a row has an empty location.
        EXPECT_EQ(Folder::GetLocation(5), "");
        Folder::Close();
    }
}

}
