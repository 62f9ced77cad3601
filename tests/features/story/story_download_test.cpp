/*
 * Downloads story bundles from a local HTTP server and opens them through StageStoryHelper,
 * checking the answer, the log and whether the bundle is let go afterwards. A test packs a
 * compiled story into files, Bundle wraps its address in a CdnAssetBundle, and OpenFrom starts the
 * opening and keeps the download and the scene moving until a callback answers. The fixture opens
 * the storage, event and download services these steps rely on and closes them in its destructor.
 * A reference count of 0 is the sign that nothing holds the bundle any more.
 */
#include <httplib.h>

#include <thread>

#include "content/cdn/cdn_object.h"
#include "content/files/cdn_resources.h"
#include "content/files/www_managed.h"
#include "content/files/www_multiplexer.h"
#include "core/events/global_event_manager.h"
#include "engine/assets/bundle.h"
#include "engine/ui/image.h"
#include "features/story/model/stage_story_helper.h"
#include "native/downloader/cdown.h"
#include "storage/files/storage.h"
#include "tests/features/story/story_fixture.h"
#include "view/base/base_view.h"

namespace {

using namespace Program::Model::Service::Content;
using namespace Program::Model::Service::Content::CdnHelper;
using namespace Extension::Lumo3D::Cdn;
using Program::Core::GlobalEventManager;
using Program::Presents::Helper::StageStoryHelper;
using STORAGE::Storage;

/// A story's bundle as it comes from the content network, served on loopback from `files`.
class StoryDownload : public StoryTest {
protected:
    StoryDownload() {
        Storage::Open();
        GlobalEventManager::Open();
        cdown_open(2, nullptr, nullptr);
        WWWMultiplexer::Open();
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
        server.Get(R"(/files/(\w+)\.bundle)", [this](const httplib::Request& request, httplib::Response& response) {
            // Runs on the server's thread while the tests fill the map on their own, with no lock
            // between them. An entry must therefore be in place before its download starts.
            const auto found = files.find(request.matches[1]);
            if (found == files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        // The system picks a free port, so the address is known only after binding and has to be
        // built before any bundle is made.
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        // The port is already bound, and the loop that follows holds the constructor until the
        // server is running, so no test can ask too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        parent = Load<Program::View::BaseView>(R"(<Node name="page" stretch="all"><BaseView/></Node>)");
    }

    ~StoryDownload() override {
        // Goes first, since an open story may still hold a bundle whose services are closed
        // further down.
        StageStoryHelper::Close();
        CdnResources<std::string>::Reset();
        WWWManaged::Clear();
        cdown_close();
        WWWMultiplexer::Close();
        WWWFile::Terminate();
        GlobalEventManager::Close();
        // Stopping makes listen_after_bind return. Joining before that would wait forever.
        server.stop();
        thread.join();
        Storage::Close();
    }

    // The address ends in a query, which the server splits off before it matches the route, so the
    // handler still finds the plain name.
    Ref<CdnAssetBundle> Bundle(const std::string& name) const {
        return MakeRef<CdnAssetBundle>(CdnObject::CreateParam(name, "R.2:13.0.1", address + "/files/" + name + ".bundle?1",
                                                              "story/", name, CdnObject::FileType::Binary));
    }

    /// Opens the story from its bundle and steps until the host has answered.
    std::string OpenFrom(const Ref<CdnAssetBundle>& bundle, const std::string& story) {
        // Stays empty until one of the callbacks has run. The true from OpenStory says no more
        // than that the opening has begun.
        std::string outcome;
        EXPECT_TRUE(StageStoryHelper::OpenStory(story, bundle, parent, [&outcome] { outcome = "opened"; },
                                                [&outcome] { outcome = "failed"; }));
        EXPECT_TRUE(StepUntil([&] {
            // The download's results are handed on by this update, so it is called in every round
            // of the wait.
            WWWFile::Update();
            return !outcome.empty();
        }));
        return outcome;
    }

    httplib::Server server;
    std::thread thread;
    std::string address;
    std::map<std::string, std::string> files;
    Handle<Program::View::BaseView> parent;
};

TEST_F(StoryDownload, ASoundBundleOpensAndDamagedOnesFailWithTheirReasonAndHoldNothing) {
    const auto compiled = CompileText("story st9\ncode 9\n누보: 하나\n누보: 둘\n");
    const std::string sound = Engine::Bundle::Pack({{compiled.name + ".xml", compiled.xml}});
    files["sound"] = sound;
    // Half the bytes stand for a transfer that broke off.
    files["cut"] = sound.substr(0, sound.size() / 2);
    std::string xml = compiled.xml;
    const size_t state = xml.find(R"({&quot;idx&quot;:0)");
    ASSERT_NE(state, std::string::npos);
    xml.replace(state, 1, "[");
    // Packed after the edit, so this bundle itself is whole: it downloads and loads, and fails
    // when the story is rebuilt from its records.
    files["records"] = Engine::Bundle::Pack({{compiled.name + ".xml", xml}});

    const auto good = Bundle("sound");
    EXPECT_EQ(OpenFrom(good, compiled.name), "opened");
    EXPECT_TRUE(StageStoryHelper::StoryController());
    StageStoryHelper::Close();

    // Records that no longer parse: the story cannot be rebuilt, and the bundle is given back.
    const auto records = Bundle("records");
    EXPECT_EQ(OpenFrom(records, compiled.name), "failed");
    EXPECT_EQ(TakeLog("[StoryInitFail] FaildToRecover"), 1);
    // Takes the parser's own message out of the log too; how often it came is not checked here.
    TakeLog("SS.STATE.RECOVERY.ERR");
    StageStoryHelper::Close();
    EXPECT_EQ(records->ReferenceCount(), 0);

    // A bundle cut short in transfer never loads, and one without the story is refused as well.
    for (const auto& [name, story] : {std::pair{"cut", compiled.name}, std::pair{"sound", std::string("st404")}}) {
        // The cut bundle is asked for its own story, the whole one for a name it does not contain.
        // The two fail at different points and must end alike.
        const auto bundle = Bundle(name);
        EXPECT_EQ(OpenFrom(bundle, story), "failed") << name;
        // There has been no Close since the failure, so the failing path itself must have given
        // the bundle back.
        EXPECT_EQ(bundle->ReferenceCount(), 0) << name;
        EXPECT_FALSE(StageStoryHelper::StoryController()) << name;
    }
    TakeLog("");
}

TEST_F(StoryDownload, TheBundlesPicturesStayDrawnWhileItsStoryIsOpen) {
    const auto compiled = CompileText("story st8\ncode 8\nbg park\n누보: 공원이다\n누보: 끝\n");
    // The picture travels beside the story's XML, under the story folder, and the line "bg park"
    // brings it up as node bg_park.
    files["park"] = Engine::Bundle::Pack(
        {{compiled.name + ".xml", compiled.xml},
         {"story/park.svg", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#2EC4B6"/></svg>)"}});
    const auto bundle = Bundle("park");
    ASSERT_EQ(OpenFrom(bundle, compiled.name), "opened");
    const Handle<Engine::Node> picture = parent->GetNode()->FindDescendant("bg_park");
    ASSERT_TRUE(picture);
    // A few frames pass first, so that a bundle given back too early would have taken its sprite
    // along by the time of the check.
    for (int frame = 0; frame < 3; ++frame) Step();
    // The picture came with the bundle: giving the bundle back while the story shows it leaves a blank page.
    EXPECT_TRUE(picture->GetComponent<Engine::Image>()->GetSprite());
    // A story opened over it takes the hold over, and the close gives everything back.
    ASSERT_EQ(OpenFrom(bundle, compiled.name), "opened");
    StageStoryHelper::Close();
    // One Close follows two openings. A count of 0 means the second opening replaced the first
    // one's hold and did not add to it.
    EXPECT_EQ(bundle->ReferenceCount(), 0);
}

}
