/*
 * Runs the content download from start to end against an HTTP server on the loopback address and
 * checks what was requested, what error came out and what stayed on the device. A fixture test
 * writes sheets, has Pack::Sheets::Build turn them into a content tree, runs Asset and steps the
 * game until the run is over. The server answers from that tree unless a test has set another
 * answer for the path; it does so on its own threads, so the answers and the list of requests sit
 * behind one mutex. The later tests swap in their own tables of services to open, and put the
 * game's tables back because these outlive a test.
 */
#include <mutex>
#include <numeric>

#include <gmock/gmock.h>
#include <httplib.h>

#include "app/content_open_table.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/locale_data.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/files/www_multiplexer.h"
#include "content/pipeline/asset.h"
#include "content/pipeline/built_in_sheets.h"
#include "content/pipeline/contents_manager.h"
#include "content/pipeline/sheet_file.h"
#include "content/pipeline/sheet_kind.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/app/build_settings.h"
#include "core/app/versions.h"
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "engine/scene/frame_time.h"
#include "pack/sheets/sheet_builder.h"
#include "runtime/format.h"
#include "runtime/json/json.h"
#include "runtime/system/busy.h"
#include "runtime/system/file.h"
#include "runtime/text/strings.h"
#include "tests/support/app_test.h"
#include "tests/support/required_config.h"

namespace {

using namespace Program::Model::Service;
using Content::Config;
using Content::Locale;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;
namespace LocaleCode = Program::Model::Domain::Code::LocaleCode;
namespace fs = std::filesystem;

// The tests read the first code back as COMMON_OK and the second as COMMON_CANCEL, so the two
// words here are what an honest run has to show.
constexpr const char* Texts = R"([{"code": 900000003, "text": "확인"}, {"code": 900000004, "text": "취소"}])";
// The codes of the rows written out by hand in Settings, in the same order. The list and those
// rows have to change together, since a code that comes twice in the configuration cuts its store
// short, as a test below shows.
const std::vector<int64_t> OwnKeys = {2000201, 19000001, 9000001, 9000002, 1014001, 1030000, 1030001};
// The literal ends without a comma or a bracket: the rows of RequiredConfigRows continue the array
// and the bracket closes it. The offset 3600000 differs on purpose from the 32400000 that ships
// with the game, which lets a test tell the two sources apart.
const std::string Settings = R"([
    {"code": 2000201, "integerValue": 3600000}, {"code": 19000001, "stringValue": "0.0.0"},
    {"code": 9000001, "integerValue": 20}, {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0},
    {"code": 1030000, "integerValue": 4}, {"code": 1030001, "integerValue": 5})" +
                             Program::Testing::RequiredConfigRows(OwnKeys) + "]";

/// The game against a content network on this machine, whose tree nuvo-pack builds from sheets that a test writes.
class PipelineTest : public AppTest {
protected:
    // The order matters: the answers are set up before the port is bound, the address is known
    // before the thread listens, and the content tree exists before the game is pointed at it.
    PipelineTest() {
        // The first match wins: a cut, then an override, then an emptied file, then a chunked one,
        // then the plain file of the tree. The lock covers the choice of the answer; the providers
        // send their bytes after the handler has returned, so they hold their own copy of the file
        // and touch no member.
        server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::scoped_lock lock(mutex);
            // Noted before the answer is chosen, so a request that ends in an error or a cut
            // counts as well. The path comes without the query, so "?v=1" does not appear in the
            // list.
            requests.push_back(request.path);
            if (const auto cut = cuts.find(request.path); cut != cuts.end()) {
                // Announces the whole file, sends the first `sent` bytes of it, and hangs up.
                const size_t sent = cut->second;
                // The leading slash has to go: joined to an absolute path, `content` would be
                // dropped and the file looked for from the root of the disk.
                const std::string whole = File::TryReadAll(content / request.path.substr(1)).value_or("");
                return response.set_content_provider(whole.size(), "application/octet-stream",
                                                     [whole, sent](size_t, size_t, httplib::DataSink& sink) {
                                                         if (sent > 0)
                                                             sink.write(whole.data(), std::min(sent, whole.size()));
                                                         // Returning false makes the server give up the
                                                         // transfer, so the client sees fewer bytes than the
                                                         // length announced above.
                                                         return false;
                                                     });
            }
            // An empty body stands for a file that is not there and gives 404. A success with no
            // bytes cannot be said this way, which is what `empties` is for.
            if (const auto override = overrides.find(request.path); override != overrides.end()) {
                if (override->second.empty()) response.status = 404;
                return response.set_content(override->second, "text/plain");
            }
            if (empties.contains(request.path)) return response.set_content("", "application/octet-stream");
            if (chunked.contains(request.path)) {
                // No length announced: only what arrives tells how large it is.
                const std::string whole = File::TryReadAll(content / request.path.substr(1)).value_or("");
                return response.set_chunked_content_provider(
                    "application/octet-stream", [whole](size_t offset, httplib::DataSink& sink) {
                        // Each call sends at most 65536 bytes from the offset reached so far. A
                        // file of 100000 bytes goes as 65536 and then 34464.
                        if (offset < whole.size())
                            sink.write(whole.data() + offset, std::min<size_t>(whole.size() - offset, 1 << 16));
                        // Ends the answer in the same call that sent the last piece: at offset
                        // 65536 of 100000 bytes, 131072 is past the end. An empty file sends
                        // nothing and ends at once.
                        if (offset + (1 << 16) >= whole.size()) sink.done();
                        return true;
                    });
            }
            if (const auto bytes = File::TryReadAll(content / request.path.substr(1))) {
                return response.set_content(*bytes, "application/octet-stream");
            }
            response.status = 404;
        });
        // The system picks a free port, so no fixed one has to be free on the machine. Binding
        // here, before the thread starts, makes the port known to the address.
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        // listen_after_bind blocks until the server is stopped, hence the thread of its own. The
        // loop below holds the constructor back until the server runs, so that no request of the
        // game comes too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        WriteSheets(Texts, Settings);
        // The content holds two of the game's sheets, and the game needs neither from the lists.
        SheetKind::SetRequired(std::vector<std::string>());
        Start();
        Asset::SetContentBase(address);
    }

    // The required sheets and the content base are static and would reach into the next test, so
    // both are reset. Stopping the server lets the thread's call return, and the join has to come
    // before the members go, because the handler uses the mutex and the maps.
    ~PipelineTest() override {
        SheetKind::SetRequired(std::nullopt);
        Asset::SetContentBase({});
        server.stop();
        thread.join();
    }

    /// The texts go to the channel's list with `textsInChannel`, and to the common one otherwise.
    void WriteSheets(const std::string& texts, const std::string& settings, bool textsInChannel = false) {
        // Both places are cleared first: texts left in the other folder by an earlier call would
        // put the sheet into both lists.
        fs::remove(sample / "sheets/LocaleData.json");
        fs::remove(sample / "sheets/channel/LocaleData.json");
        File::WriteAtomic(sample / (textsInChannel ? "sheets/channel/LocaleData.json" : "sheets/LocaleData.json"),
                          texts);
        File::WriteAtomic(sample / "sheets/GameConfigData.json", settings);
        // The tree is built from nothing, so files of earlier editions answer 404 from here on.
        // This also removes whatever a test has put under content/files, so a test writes its
        // pictures after its last call of WriteSheets.
        fs::remove_all(content);
        Pack::StepOutput output(content);
        Pack::Sheets::Build(sample / "sheets", sample / "files", {}, output);
    }

    /// The paths that the run asked for.
    std::vector<std::string> Run() {
        {
            // The lock is held just for the clearing. Held while the game steps, it would block
            // the handler, and the run would wait for answers that cannot come.
            std::scoped_lock lock(mutex);
            requests.clear();
        }
        Asset::Start(true);
        // Done covers failure too: the tests that expect an error come through here as well and
        // look at the state afterwards.
        EXPECT_TRUE(StepUntil([] { return Asset::IsDone(); }));
        // The version marks of the downloads are written on workers.
        EXPECT_TRUE(Busy::WaitUntilIdle(std::chrono::seconds(5)));
        std::scoped_lock lock(mutex);
        // The copy for the caller is made before the lock is released, so a late request cannot
        // change it underneath.
        return requests;
    }

    // Sets the answer for one path until ServeHonestly takes it back; other paths keep theirs. An
    // empty body makes the server answer 404. It takes the mutex itself, so a caller must not hold
    // it.
    void Serve(const std::string& path, std::string body) {
        std::scoped_lock lock(mutex);
        overrides[path] = std::move(body);
    }

    /// Takes back every answer set by Serve and every emptied file: the content network answers honestly again.
    void ServeHonestly() {
        // Cuts and chunked files are not touched here; a cut is lifted with another call of Cut.
        std::scoped_lock lock(mutex);
        overrides.clear();
        empties.clear();
    }

    /// Where the content network holds the current version of a common sheet.
    std::string SheetFolder(const std::string& sheet) const {
        // Reads the list in the server's tree, not the device's copy, so after WriteSheets it
        // already names the new edition. A version 12 of the sheet gives "/data/client/common/12".
        // The sheet has to be in the common list.
        const Json list = Json::Parse(File::ReadAll(content / "bundle/common.json"));
        return "/data/client/common/" + ToText(list[sheet].As<int32_t>());
    }

    // Replaces the whole map, so one cut is in force at a time. An empty path lifts it, because
    // the path of a request begins with a slash and matches nothing then.
    void Cut(const std::string& path, size_t sent) {
        std::scoped_lock lock(mutex);
        cuts = {{path, sent}};
    }

    // Where the device keeps its copy of a list or a sheet. A sheet's version mark lies beside it
    // under the same name with ".ver" added.
    static std::string Copy(const std::string& name) {
        return Program::Core::AppStorage::FolderDocument().GetFilename("data/", name);
    }

    // The sources that the tests write: sheets, and the sheets of the channel in a folder of their
    // own.
    fs::path sample = fs::path(TempFolder()) / "sample";
    // The tree built from `sample`, and the root that the server answers from.
    fs::path content = fs::path(TempFolder()) / "content";
    httplib::Server server;
    std::thread thread;
    std::string address;
    // Guards the request list and the four sets of special answers below, which the test's thread
    // writes and the server's threads read. It is not recursive.
    std::mutex mutex;
    // The paths in the order of arrival since Run last cleared them, repeated ones included.
    std::vector<std::string> requests;
    // The body to send by request path, with an empty one for 404.
    std::map<std::string, std::string> overrides;
    // By request path, how many bytes go out before the server hangs up.
    std::map<std::string, size_t> cuts;
    /// Answered with no bytes at all, and success.
    std::set<std::string> empties;
    // Paths whose files go out without a length, so the client cannot refuse them by the header.
    std::set<std::string> chunked;
};

// The set drops repeats and sorts, so the tests can compare in a fixed order: "/bundle/common.ver"
// and "/bundle/0.ver" together give one ".ver". A path without a dot would throw, as substr would
// start past its end.
std::vector<std::string> Extensions(const std::vector<std::string>& paths) {
    std::set<std::string> kinds;
    for (const std::string& path : paths) kinds.insert(path.substr(path.rfind('.')));
    return {kinds.begin(), kinds.end()};
}

// The kinds of files requested tell the two runs apart: lists and sheets end in ".json", and the
// second run has to do without these, using the copies that the first one left.
TEST_F(PipelineTest, AFirstRunFetchesEverythingAndASecondOnlyTheVersionsAndHashes) {
    EXPECT_THAT(Extensions(Run()), testing::ElementsAre(".hash", ".json", ".ver")) << Asset::GetDetailErrorLog();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    EXPECT_EQ(Asset::Progress(), 1);
    EXPECT_EQ(Config::GetInteger(ConfigCode::TIME_UTC_OFFSET_MS, 0), 3600000);
    EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), "확인");
    EXPECT_NE(Asset::GetAssetVersion("common"), 0);

    // Nothing was changed in between, so the versions and hashes match the device's copies and no
    // body travels again.
    const std::vector<std::string> again = Run();
    EXPECT_TRUE(Asset::IsSucceed());
    EXPECT_THAT(Extensions(again), testing::ElementsAre(".hash", ".ver"));
    EXPECT_EQ(Locale::Get(LocaleCode::COMMON_CANCEL, "?"), "취소");
}

// The new edition changes one text and drops the other, so the test sees both that the new row
// came and that the old rows went.
TEST_F(PipelineTest, AnEditedSheetReachesADeviceThatHoldsTheOldOne) {
    Run();
    WriteSheets(R"([{"code": 900000003, "text": "좋아요"}])", Settings);
    const std::vector<std::string> paths = Run();
    ASSERT_TRUE(Asset::IsSucceed());
    EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), "좋아요");
    // The new sheet has no row for this code. Getting the fallback shows that the store was
    // replaced and not merged with the old rows.
    EXPECT_EQ(Locale::Get(LocaleCode::COMMON_CANCEL, "?"), "?");
    // Only the changed sheet, and the list that names its new version.
    EXPECT_EQ(std::ranges::count_if(paths, [](const std::string& path) { return path.ends_with("data.json"); }), 1);
}

// An honest run first gives the device a good edition; then a newer one is offered with one fault
// at a time. The letter before the colon in the error names the step that failed: V for the
// version marks, B for the lists, S for the sheets.
TEST_F(PipelineTest, ABrokenFileEndsInTheErrorOfItsStepAndIsNeverTakenAsGood) {
    Run();
    // The version and the folder of the old edition have to be taken now, since WriteSheets
    // removes the tree they are read from.
    const std::string version = ToText(Asset::GetAssetVersion("common"));
    const std::string list = File::ReadAll(content / "bundle/common.json");
    const std::string localeFolder = "/data/client/common/" + ToText(Json::Parse(list)["localedata"].As<int32_t>());
    WriteSheets(R"([{"code": 900000003, "text": "바뀜"}])", Settings);
    const std::string newFolder =
        "/data/client/common/" +
        ToText(Json::Parse(File::ReadAll(content / "bundle/common.json"))["localedata"].As<int32_t>());
    // The true sheet and hash of the new edition, from which the near misses below are made: a
    // hash in capitals, a hash with a line break after it, and a sheet with its first character
    // replaced.
    const std::string sheet = File::ReadAll(content / newFolder.substr(1) / "localedata.json");
    const std::string hash = File::ReadAll(content / newFolder.substr(1) / "localedata.hash");

    // The rows with an empty body are answered with 404; the others arrive with success and wrong
    // content, so the check of the content itself has to catch them. The hash in capitals shows
    // that hashes are compared letter for letter.
    const struct {
        std::string path, body, error;
    } cases[] = {
        {"/bundle/common.ver", "", "V:WWWF:404 Not Found"},
        {"/bundle/common.ver", "twelve", "V:FormatException"},
        {"/bundle/common.json", "{\"localedata\": \"new\"}", "B:JsonException"},
        {"/bundle/common.json", "[1, 2]", "B:JsonException"},
        {newFolder + "/localedata.hash", ToUpper(hash), "S:SheetNotFoundException"},
        {newFolder + "/localedata.hash", hash + "\n", "S:SheetNotFoundException"},
        {newFolder + "/localedata.json", "A" + sheet.substr(1), "S:SheetNotFoundException"},
        {newFolder + "/localedata.json", "", "S:SheetNotFoundException"},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.path + " " + fault.body);
        {
            // Assigning the whole map takes back the fault of the row before, so that only one is
            // in force.
            std::scoped_lock lock(mutex);
            overrides = {{fault.path, fault.body}};
        }
        Run();
        EXPECT_EQ(Asset::GetState(), Asset::State::Except);
        EXPECT_THAT(Asset::GetErrorLog(), testing::StartsWith(fault.error));
        // A failed run must not move the version, or the device would claim an edition that it
        // does not hold.
        EXPECT_EQ(ToText(Asset::GetAssetVersion("common")), version);
        // The old text stays; the bad download is neither read nor kept.
        EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), "확인");
        // Either there is no copy, or its mark still names the old version. The mark holds the
        // bare number: for a folder ending in "/12" it has to read "12".
        EXPECT_TRUE(!File::Exists(Copy("loc.ko-KR.json")) ||
                    File::ReadAll(Copy("loc.ko-KR.json.ver")) + "/" ==
                        localeFolder.substr(localeFolder.rfind('/') + 1) + "/");
        // After a failed version mark or list, no kept list may remain for the next start to build
        // on. The rows that fail at the sheets are not checked for it here.
        if (fault.error.starts_with("B") || fault.error.starts_with("V")) {
            EXPECT_FALSE(File::Exists(Copy("b.comm.json")));
        }
    }
    // The same edition, now answered without a fault, has to come through on the device that has
    // been through all the failures.
    ServeHonestly();
    Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), "바뀜");
}

// Here the connection breaks instead of the content being wrong. The second part damages a copy on
// the device itself, where no transfer was at fault.
TEST_F(PipelineTest, ACutTransferFailsItsStepAndADamagedCopyIsFetchedAnew) {
    Run();
    // Taken before the sheets are rewritten; afterwards SheetFolder names the new edition.
    const std::string oldFolder = SheetFolder("localedata");
    WriteSheets(R"([{"code": 900000003, "text": "바뀜"}])", Settings);
    const std::string folder = SheetFolder("localedata");
    const struct {
        std::string path;
        size_t sent;
        std::string error;
    } cases[] = {
        {"/bundle/common.ver", 0, "V:"},
        {"/bundle/common.json", 5, "B:"},
        {folder + "/localedata.hash", 0, "S:SheetNotFoundException"},
        {folder + "/localedata.json", 0, "S:SheetNotFoundException"},
        // Shorter than announced: the body is cut off after its first bytes.
        {folder + "/localedata.json", 40, "S:SheetNotFoundException"},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.path + " after " + ToText(static_cast<int64_t>(fault.sent)));
        // Replaces the cut of the row before. The cut stays in force through the whole run, so a
        // repeated request for the file is cut as well.
        Cut(fault.path, fault.sent);
        Run();
        EXPECT_EQ(Asset::GetState(), Asset::State::Except);
        EXPECT_THAT(Asset::GetErrorLog(), testing::StartsWith(fault.error));
        EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), "확인");
        // Whatever arrived is not on the device as the new version.
        EXPECT_TRUE(!File::Exists(Copy("loc.ko-KR.json")) ||
                    "/" + File::ReadAll(Copy("loc.ko-KR.json.ver")) == oldFolder.substr(oldFolder.rfind('/')));
    }
    // Lifts the last cut, so the new edition comes whole.
    Cut("", 0);
    Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();

    // A copy that was damaged on the device fails its hash, and the same run fetches it again.
    File::WriteAtomic(Copy("loc.ko-KR.json"), "damaged");
    // The mark beside the damaged copy still names the current version, so only the hash can show
    // that the bytes are wrong. No sheets were written since, so `folder` is still the current
    // one.
    const std::vector<std::string> paths = Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), "바뀜");
    EXPECT_THAT(paths, testing::Contains(folder + "/localedata.json"));
    EXPECT_NE(File::ReadAll(Copy("loc.ko-KR.json")), "damaged");
}

// Each bad answer is followed by an honest run, to show that nothing of it stays behind to spoil
// the next start.
TEST_F(PipelineTest, AnAnswerThatIsNoGoodIsNeverKeptAndTheNextHonestOneHeals) {
    Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    // The faults are functions because each is made from the list and the folder of the edition
    // just written. The doubled name is put in before the last brace: {"localedata": 7} becomes
    // {"localedata": 7, "localedata": 12345}.
    const struct {
        std::string what;
        std::function<void(const std::string& list, const std::string& folder)> serve;
        std::string error;
    } cases[] = {
        {"a sheet with no bytes",
         [this](const std::string&, const std::string& folder) {
             // `empties` is set by hand, so the lock is taken here. The other rows go through
             // Serve, which locks by itself and would hang under a second lock.
             std::scoped_lock lock(mutex);
             empties = {folder + "/localedata.json"};
         },
         "S:SheetNotFoundException"},
        {"a list that names a sheet twice",
         [this](const std::string& list, const std::string&) {
             // The later one would win, and name a version that nobody has.
             Serve("/bundle/common.json", list.substr(0, list.rfind('}')) + ", \"localedata\": 12345}");
         },
         "B:JsonException"},
        {"a list with a negative version",
         [this](const std::string& list, const std::string&) {
             // The list stays well-formed JSON, so it gets past the parser, and the number is what
             // is refused: a FormatException, where the row above gives a JsonException.
             Json changed = Json::Parse(list);
             changed.Set("localedata", -1);
             Serve("/bundle/common.json", changed.ToString());
         },
         "B:FormatException"},
    };
    // Each pass writes another text, "판 1", then "판 2", and so on. The sheet therefore differs
    // from the device's copy and has to be fetched, and the text read at the end tells which
    // edition arrived.
    int edition = 0;
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.what);
        const std::string text = "판 " + ToText(++edition);
        WriteSheets(R"([{"code": 900000003, "text": ")" + text + R"("}])", Settings);
        // Has to follow WriteSheets, as it reads the new list and the new folder from the tree.
        fault.serve(File::ReadAll(content / "bundle/common.json"), SheetFolder("localedata"));
        Run();
        EXPECT_THAT(Asset::GetErrorLog(), testing::StartsWith(fault.error));
        // Neither the bad answer nor the list that led to it is there for the next start.
        EXPECT_FALSE(File::Exists(Copy("b.comm.json")));
        // The mark may be gone or name an older edition, but not the one whose sheet or list was
        // bad. With such a mark the next start would take the sheet for current.
        EXPECT_TRUE(!File::Exists(Copy("loc.ko-KR.json.ver")) ||
                    "/" + File::ReadAll(Copy("loc.ko-KR.json.ver")) !=
                        SheetFolder("localedata").substr(SheetFolder("localedata").rfind('/')));
        ServeHonestly();
        Run();
        ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
        EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), text);
    }

    // A copy kept at no bytes beside the mark of its version is removed, and the same run fetches it again.
    File::WriteAtomic(Copy("loc.ko-KR.json"), "");
    // The mark was left beside the emptied copy, so the version alone would say that nothing has
    // to be fetched.
    const std::vector<std::string> paths = Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    EXPECT_THAT(paths, testing::Contains(SheetFolder("localedata") + "/localedata.json"));
    EXPECT_NE(File::ReadAll(Copy("loc.ko-KR.json")), "");
}

// The requirement is held against both lists together: a sheet may be in either, and only one that
// is in neither makes the run fail.
TEST_F(PipelineTest, ListsThatTogetherLeaveOutASheetTheGameNeedsAreRefusedAndTheNextHonestOnesHeal) {
    // Replaces the empty requirement of the constructor; the destructor takes it back.
    SheetKind::SetRequired(std::vector<std::string>{"localedata", "gameconfigdata"});
    Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    const std::string channelList = "/bundle/" + Versions::ChannelString() + ".json";
    // The names in `missing` are in alphabetical order, unlike in the call above, because the
    // message is compared word for word. For the row whose texts move to the channel's list,
    // nothing is served falsely.
    const struct {
        std::string what;
        bool textsInChannel;
        std::function<void(const std::string& common)> serve;
        /// Empty when the lists are good.
        std::string missing;
    } cases[] = {
        {"both lists empty", false,
         [&](const std::string&) {
             Serve("/bundle/common.json", "{}");
             Serve(channelList, "{}");
         },
         "gameconfigdata, localedata"},
        {"the texts in neither list", false,
         [&](const std::string& common) {
             // Removes the texts alone. The configuration stays in the list, so the error has to
             // name one sheet and not both.
             Json list = Json::Parse(common);
             list.Remove("localedata");
             Serve("/bundle/common.json", list.ToString());
         },
         "localedata"},
        {"the texts in the channel's list alone", true, [](const std::string&) {}, ""},
    };
    int edition = 0;
    for (const auto& lists : cases) {
        SCOPED_TRACE(lists.what);
        const std::string text = "판 " + ToText(++edition);
        // What the game shows and which version it holds before the bad lists come; a refusal has
        // to leave both as they are.
        const std::string before = Locale::Get(LocaleCode::COMMON_OK, "?");
        const std::string version = ToText(Asset::GetAssetVersion("common"));
        WriteSheets(R"([{"code": 900000003, "text": ")" + text + R"("}])", Settings, lists.textsInChannel);
        lists.serve(File::ReadAll(content / "bundle/common.json"));
        Run();
        // The good lists just have to bring the new text; the checks below are for a refusal.
        if (lists.missing.empty()) {
            ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
            EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), text);
            continue;
        }
        EXPECT_EQ(Asset::GetErrorLog(), "B:FormatException");
        EXPECT_THAT(Asset::GetDetailErrorLog(), testing::HasSubstr("leave out " + lists.missing));
        // The log names the sheets too, and the refusal is to be noted once for the run.
        EXPECT_EQ(TakeLog("ASSET:MISSING_SHEETS:" + lists.missing), 1);
        EXPECT_EQ(ToText(Asset::GetAssetVersion("common")), version);
        EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), before);
        // Neither list is there for the next start.
        EXPECT_FALSE(File::Exists(Copy("b.comm.json")));
        EXPECT_FALSE(File::Exists(Copy("b.ch.json")));
        ServeHonestly();
        Run();
        ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
        EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), text);
    }

    // Kept lists that together leave out a sheet that the game needs are set aside, and the same run fetches them anew.
    File::WriteAtomic(Copy("b.ch.json"), "{}");
    // The last row above left the texts in the channel's list alone. Emptying the kept copy of
    // that list therefore leaves localedata in neither, though the kept common list is still
    // whole.
    const std::vector<std::string> paths = Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    EXPECT_EQ(TakeLog("ASSET:DAMAGED_COPY:"), 1);
    // Both lists are asked for again, even though only one of them was spoiled.
    EXPECT_THAT(paths, testing::IsSupersetOf({std::string("/bundle/common.json"), channelList}));
    EXPECT_NE(File::ReadAll(Copy("b.ch.json")), "{}");
}

// Goes through four ways of loading: with and without an announced length, each batched and alone.
// A length can be refused by the header; without one, the limit has to hold while the bytes
// arrive.
TEST_F(PipelineTest, APicturePastItsBoundFailsAloneAndTheOthersCome) {
    using Extension::Lumo3D::Cdn::WWWFile;
    File::WriteAtomic(content / "files/small", "a small picture");
    // One byte over the limit, the smallest size that has to fail.
    File::WriteAtomic(content / "files/large", std::string(WWWFile::MaxBytes::Picture + 1, 'x'));
    for (const bool announced : {true, false}) {
        for (const bool single : {false, true}) {
            SCOPED_TRACE(std::string(announced ? "announced" : "not announced") + (single ? ", alone" : ", batched"));
            {
                std::scoped_lock lock(mutex);
                // Both files go without a length in the second half, so the small one shows that a
                // missing length alone is no reason to fail.
                chunked = announced ? std::set<std::string>{} : std::set<std::string>{"/files/large", "/files/small"};
            }
            std::map<std::string, Ref<WWWFile::Handle>> answers;
            // Gives each of the four passes its own number: 2 and 3 when announced, 0 and 1 when
            // not. With a repeated version, the small picture could be taken from the device and
            // the server not asked at all.
            const std::string version = ToText(announced * 2 + single);
            for (const char* name : {"large", "small"}) {
                const auto path = Program::Core::AppStorage::ToImagePath(address + "/files/" + name + "?v=" + version,
                                                                         "test/", name, false);
                Asset::Load(
                    path, WWWFile::ResourceType::Bytes,
                    [&answers, name](Ref<WWWFile::Handle> handle) { answers[name] = handle; }, false, single);
            }
            // The callbacks write into `answers`, which belongs to this pass, so both have to have
            // come before it ends.
            EXPECT_TRUE(StepUntil([&] { return answers.size() == 2; }));
            ASSERT_EQ(answers.size(), 2u);
            EXPECT_TRUE(answers["small"]->GetData()->Succeed());
            EXPECT_EQ(answers["small"]->GetData()->Bytes(), "a small picture");
            EXPECT_FALSE(answers["large"]->GetData()->Succeed());
            // Nothing of the refused picture may lie under its name, where a later load could take
            // it for a stored file.
            EXPECT_FALSE(File::Exists(answers["large"]->GetData()->Filename()));
        }
    }
}

// The damage is found at two moments: the sheets when the game reads its copies before the content
// check, the list during the check itself.
TEST_F(PipelineTest, AKeptCopyThatIsCutShortCountsAsNeverFetched) {
    Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    // Whole files cut in the middle of a row, still well encrypted, as a full disk or a lost power leaves them.
    const std::string& key = BuildSettings::Current().SheetKey();
    // Encrypted with the right key, so decryption succeeds and only the JSON inside breaks off.
    // The marks stay and still name the current version.
    File::WriteAtomic(Copy("loc.ko-KR.json"), SheetFile::Encrypt(R"([{"code": 900000003, "te)", key));
    File::WriteAtomic(Copy("cfg.comm.json"), SheetFile::Encrypt(R"([{"code": 2000201, "integerVal)", key));
    // Kept to compare with the list that is fetched again at the end.
    const std::string list = File::ReadAll(Copy("b.comm.json"));
    File::WriteAtomic(Copy("b.comm.json"), list.substr(0, list.size() / 2));

    // Read before the content check: what ships with the game stands in, and the copies are gone with their marks.
    BuiltInSheets::LoadTexts();
    BuiltInSheets::LoadConfig();
    // One for each sheet. The cut list is not read at this point and is found later.
    EXPECT_EQ(TakeLog("BUILTIN:DAMAGED_COPY:"), 2);
    EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), "확인");
    // The text above is the same in the shipped sheet and in the network's, so this value is what
    // tells them apart: 32400000, nine hours, is the shipped one, and the network's is 3600000,
    // one hour.
    EXPECT_EQ(Config::GetInteger(ConfigCode::TIME_UTC_OFFSET_MS, 0), 32400000);
    for (const char* name : {"loc.ko-KR.json", "cfg.comm.json"}) {
        EXPECT_FALSE(File::Exists(Copy(name))) << name;
        EXPECT_FALSE(File::Exists(Copy(std::string(name) + ".ver"))) << name;
    }

    // The content check fetches the list and both sheets anew, and gets through.
    const std::vector<std::string> paths = Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    // Only the list is still damaged on the device; both sheets were removed above and now simply
    // count as absent.
    EXPECT_EQ(TakeLog("ASSET:DAMAGED_COPY:"), 1);
    EXPECT_THAT(paths, testing::Contains("/bundle/common.json"));
    EXPECT_THAT(paths, testing::Contains(SheetFolder("localedata") + "/localedata.json"));
    EXPECT_THAT(paths, testing::Contains(SheetFolder("gameconfigdata") + "/gameconfigdata.json"));
    EXPECT_EQ(Config::GetInteger(ConfigCode::TIME_UTC_OFFSET_MS, 0), 3600000);
    EXPECT_EQ(File::ReadAll(Copy("b.comm.json")), list);
}

// The fixture requires no sheet, so content that passes its hash but does not read is logged and
// the run still succeeds. The next test shows the same kind of fault in required sheets.
TEST_F(PipelineTest, RowsThatDoNotReadLeaveTheirStoreEmptyOrCutAndTheRunGoesOn) {
    using Program::Model::Domain::Asset::GameConfigData;
    using Program::Model::Domain::Asset::LocaleTableData;
    Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    // These count the rows held in memory after the run, which is where a fault of reading shows;
    // the files on the device look the same either way.
    const auto texts = [] { return MVC::Model<std::string, LocaleTableData>::Get("ko-KR")->values.Count(); };
    const auto settings = [] { return MVC::Model<int64_t, GameConfigData>::Count(); };
    // The rows of the configuration as the network gives them, and the first of them once more.
    const std::string& key = BuildSettings::Current().SheetKey();
    Json settingsRows = Json::Parse(SheetFile::Decrypt(File::ReadAll(Copy("cfg.comm.json")), key));
    // Counted before the repeated row is added, since that row is the one that must not get in.
    const int settingsCount = settingsRows.Count();
    settingsRows.Add(Json(settingsRows[0]));
    // The rows show how far a fault reaches. An object in place of the array, or one row with a
    // bad code, empties the whole store; a null row is passed over and the other one stays. An
    // empty warning means that none is looked for.
    const struct {
        std::string sheet, copy, rows, warning;
        std::function<int()> count;
        int expected;
    } cases[] = {
        {"localedata", "loc.ko-KR.json", R"({"code": 900000003, "text": "바뀜"})", "JARRAY_PARSE_EXCEPT:LocaleData",
         texts, 0},
        {"localedata", "loc.ko-KR.json", R"([{"code": 900000003, "text": "바뀜"}, {"code": "twelve"}])",
         "JARRAY_TO_OBJ_EXCEPT:LocaleData", texts, 0},
        {"localedata", "loc.ko-KR.json", R"([{"code": 900000003, "text": "바뀜"}, null])", "", texts, 1},
        // The rows up to the repeated code stay.
        {"gameconfigdata", "cfg.comm.json", settingsRows.ToString(), "MVC_MODEL_OPEN_EXCEPT:GameConfigData", settings,
         settingsCount},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.rows);
        // The device's copy of the current version, with the hash that the network gives for it.
        const std::string folder = SheetFolder(test.sheet);
        const std::string body = SheetFile::Encrypt(test.rows, key);
        // The mark from the first run stays and names the current version, so with a matching hash
        // the run reads this copy and does not fetch the network's sheet.
        File::WriteAtomic(Copy(test.copy), body);
        // The hash is made from the version number and the body; the number is the last part of
        // the folder, 12 for "/data/client/common/12". The answer stays for the rows that follow
        // and goes on matching the copy until that is written again.
        Serve(folder + "/" + test.sheet + ".hash",
              SheetFile::Hash(std::stoi(folder.substr(folder.rfind('/') + 1)), body));
        Run();
        ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
        if (!test.warning.empty()) EXPECT_EQ(TakeLog("CONTENTS:DO_PARSE:" + test.warning), 1);
        EXPECT_EQ(test.count(), test.expected);
    }
}

// With both sheets required, content that yields no rows has to fail the run, even though its hash
// is right.
TEST_F(PipelineTest, ARequiredSheetThatGivesNoRowsIsNotKeptAndTheNextHonestOneIsFetched) {
    SheetKind::SetRequired(std::vector<std::string>{"localedata", "gameconfigdata"});
    Run();
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    const std::string& key = BuildSettings::Current().SheetKey();
    // Each body passes the hash that the network gives for it.
    const struct {
        // Names the row in the test's output, since the bodies are encrypted and tell a reader
        // nothing.
        const char* what;
        std::string body;
    } lies[] = {
        {"no text", SheetFile::Encrypt("", key)},
        {"no rows", SheetFile::Encrypt("[]", key)},
        {"no array", SheetFile::Encrypt(R"({"code": 900000003})", key)},
        {"rows that do not read", SheetFile::Encrypt(R"([{"code": "twelve"}])", key)},
        {"no cipher", "bm90IGEgY2lwaGVy"},
    };
    int edition = 0;
    for (const auto& lie : lies) {
        SCOPED_TRACE(lie.what);
        const std::string text = "판 " + ToText(++edition);
        WriteSheets(R"([{"code": 900000003, "text": ")" + text + R"("}])", Settings);
        const std::string folder = SheetFolder("localedata");
        // The false sheet and the hash that fits it are served together. The download therefore
        // passes its check, and the fault can only be found when the rows are read.
        Serve(folder + "/localedata.json", lie.body);
        Serve(folder + "/localedata.hash", SheetFile::Hash(std::stoi(folder.substr(folder.rfind('/') + 1)), lie.body));
        Run();
        EXPECT_FALSE(Asset::IsSucceed());
        // The mark and the false body must not lie there together, as the pair would look like a
        // good copy at the next start. Either of them alone is allowed.
        EXPECT_FALSE(File::Exists(Copy("loc.ko-KR.json.ver")) &&
                     File::ReadAll(Copy("loc.ko-KR.json")) == lie.body);

        // Honest again, the network's sheet comes and is read.
        ServeHonestly();
        Run();
        ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
        EXPECT_EQ(Locale::Get(LocaleCode::COMMON_OK, "?"), text);
    }
}

// Follows files through the queue of a run and then through single loads, to show when the stored
// file is used and when the network is asked.
TEST_F(PipelineTest, QueuedFilesAreStoredInBatchesAndAMissingOneFailsTheRun) {
    using Extension::Lumo3D::Cdn::WWWFile;
    using Extension::Lumo3D::Cdn::WWWMultiplexer;
    // Makes the batches two files large, so that three files need more than one. The value is
    // static, so the old one is kept and put back at the end.
    const int bufferCount = std::exchange(WWWMultiplexer::CDOWN::BufferCount, 2);
    for (const char* name : {"a", "b", "c"})
        File::WriteAtomic(content / "files" / name, std::string("picture ") + name);
    // The version goes into the query of the address. The device's file is named after the picture
    // alone, and its mark holds the query.
    const auto picture = [&](const std::string& name, const std::string& version) {
        return Program::Core::AppStorage::ToImagePath(address + "/files/" + name + "?v=" + version, "test/", name,
                                                      false);
    };
    // A multiplexed download that fails is tried once more alone, so files are counted by name.
    const auto fetched = [](const std::vector<std::string>& paths) {
        // The set counts a file once however often it was tried. The paths of the lists and sheets
        // in the same run are left out.
        std::set<std::string> names;
        for (const std::string& path : paths) {
            if (path.starts_with("/files/")) names.insert(path);
        }
        return names.size();
    };
    // The first picture is queued twice and must neither fail the run nor add a fourth file.
    for (const char* name : {"a", "b", "c", "a"}) Asset::AddDownloadPath(picture(name, "1"));
    EXPECT_EQ(fetched(Run()), 3u);
    ASSERT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
    EXPECT_EQ(File::ReadAll(picture("c", "1")->Filename()), "picture c");
    EXPECT_EQ(File::ReadAll(picture("c", "1")->VFilename()), "v=1");

    // Stored files are not fetched again; a missing one fails the step.
    Asset::AddDownloadPath(picture("a", "1"));
    Asset::AddDownloadPath(picture("missing", "1"));
    // One and not two: the stored picture is not requested, and the absent one counts once even
    // when it is tried again.
    EXPECT_EQ(fetched(Run()), 1u);
    EXPECT_THAT(Asset::GetErrorLog(), testing::StartsWith("D:"));
    EXPECT_FALSE(File::Exists(picture("missing", "1")->Filename()));

    // A single load takes the stored file, and fetches a newer version.
    std::vector<std::string> loaded;
    // The file on the server is rewritten before each load. For version 1 the answer is still
    // "picture b", without the number, so it came from the device; version 2 is not stored yet, so
    // the answer is "picture b 2".
    for (const char* version : {"1", "2"}) {
        File::WriteAtomic(content / "files/b", std::string("picture b ") + version);
        bool called = false;
        Asset::Load(picture("b", version), WWWFile::ResourceType::Bytes, [&](Ref<WWWFile::Handle> handle) {
            called = true;
            loaded.push_back(handle->GetData()->Bytes());
        });
        // The callback writes to variables of this pass, so it has to have run before they go.
        EXPECT_TRUE(StepUntil([&] { return called; }));
    }
    EXPECT_THAT(loaded, testing::ElementsAre("picture b", "picture b 2"));
    WWWMultiplexer::CDOWN::BufferCount = bufferCount;
}

// The three answers are gathered in one list, so their order and their number are both checked:
// one for each check, and none after the service was closed.
TEST_F(PipelineTest, AnUpdateCheckAnswersWhetherTheContentHasChangedOrThatItFailed) {
    Run();
    std::vector<Asset::UpdateCheck> answers;
    // Starts a check and, before any frame has passed, tries a second one, which has to throw
    // without costing the first its answer. The loop gives up after 600 frames, so an answer that
    // does not come fails the comparison below instead of hanging the test.
    const auto check = [&] {
        Asset::CheckAssetUpdate([&answers](Asset::UpdateCheck answer) { answers.push_back(answer); });
        EXPECT_THROW(Asset::CheckAssetUpdate(nullptr), InvalidOperationException);
        for (int frame = 0; frame < 600 && answers.size() < 3; ++frame) Step();
    };
    // The network still holds what the run fetched, so this check has to find no update.
    Asset::CheckAssetUpdate([&answers](Asset::UpdateCheck answer) { answers.push_back(answer); });
    EXPECT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    // Only the first value differs from Settings, 1 in place of 3600000; that is enough to make
    // the content a new edition.
    WriteSheets(Texts, R"([{"code": 2000201, "integerValue": 1}, {"code": 19000001, "stringValue": "0.0.0"},
        {"code": 9000001, "integerValue": 20}, {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0},
        {"code": 1030000, "integerValue": 4}, {"code": 1030001, "integerValue": 5})" +
                           Program::Testing::RequiredConfigRows(OwnKeys) + "]");
    Asset::CheckAssetUpdate([&answers](Asset::UpdateCheck answer) { answers.push_back(answer); });
    EXPECT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    // A 404 for this mark makes the check itself fail, which is told apart from finding no change.
    Serve("/bundle/0.ver", "");
    check();
    EXPECT_THAT(answers, testing::ElementsAre(Asset::UpdateCheck::NoUpdate, Asset::UpdateCheck::Updating,
                                              Asset::UpdateCheck::Failed));
    EXPECT_THAT(Asset::GetErrorLog(), testing::StartsWith("V:"));
    // After the failed check, a further call is refused as well, though none is waiting for an
    // answer any more.
    EXPECT_THROW(Asset::CheckAssetUpdate(nullptr), InvalidOperationException);

    // A service that closes during a check leaves its caller unanswered.
    Serve("/bundle/0.ver", "1");
    Run();
    Asset::CheckAssetUpdate([&answers](Asset::UpdateCheck answer) { answers.push_back(answer); });
    // No frame passes between the check and the closing, so the answer cannot have been given yet.
    Asset::Close();
    Asset::Open();
    // Gives a late answer time to come. The count has to stay at the three from before.
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_EQ(answers.size(), 3u);
}

// The row 19000001 asks for client version 99.0 here, where Settings has "0.0.0". The sheets come
// without fault, and the run ends at a later step, marked C.
TEST_F(PipelineTest, AClientOlderThanTheChannelAllowsIsToldSo) {
    WriteSheets(Texts, R"([{"code": 2000201, "integerValue": 1}, {"code": 19000001, "stringValue": "99.0"},
        {"code": 9000001, "integerValue": 20}, {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0},
        {"code": 1030000, "integerValue": 4}, {"code": 1030001, "integerValue": 5})" +
                           Program::Testing::RequiredConfigRows(OwnKeys) + "]");
    Run();
    EXPECT_EQ(Asset::GetErrorLog(), "C:ClientUpdatedException");
    // The exception is kept after the run, so the caller can read from it which version is asked
    // for.
    ASSERT_TRUE(Asset::GetUpdatedException());
    EXPECT_EQ(Asset::GetUpdatedException()->MinimumVersion(), "99.0");
}

/// Services that open in place of the game's. Each notes the frame in which it opened; a long one spends the frame's
/// slice, a failing one throws and a cancelling one stops the run inside its open.
enum class Kind { Quick, Long, Failing, Cancelling };

// The table of services holds plain functions that can capture nothing, so what they share with
// the test is static. The test sets the clock once, and fills the kinds and clears both records
// before each case.
struct FakeServices {
    // What each service does, by its index in the table. A list shorter than the table makes `at`
    // throw inside an open.
    static inline std::vector<Kind> kinds;
    // The indexes in the order in which the services opened.
    static inline std::vector<int> opened;
    // The frame number of each open, in step with `opened`.
    static inline std::vector<int64_t> frames;
    // Has to be set before a long service opens. It points to the clock of the running test's
    // game.
    static inline VirtualClock* clock = nullptr;

    template <int Index>
    static void Open() {
        // Noted before the service acts, so one that throws or stops the run is in the records
        // too.
        opened.push_back(Index);
        frames.push_back(Engine::FrameTime::FrameCount());
        switch (kinds.at(Index)) {
            case Kind::Quick: break;
            // Spends exactly one slice on the virtual clock, so the test needs no real waiting and
            // does not depend on the machine's speed.
            case Kind::Long: clock->Advance(Implement::ContentsManager::ServiceSlice); break;
            case Kind::Failing: throw Exception("the fake service broke");
            case Kind::Cancelling: Asset::Stop(); break;
        }
    }
};

// Each entry is the same template with another index, which is how an open knows which service it
// stands for. The names are those that the log reports.
constexpr Implement::ServiceOpening FakeTable[] = {
    {"Fake0", &FakeServices::Open<0>}, {"Fake1", &FakeServices::Open<1>}, {"Fake2", &FakeServices::Open<2>},
    {"Fake3", &FakeServices::Open<3>}, {"Fake4", &FakeServices::Open<4>}, {"Fake5", &FakeServices::Open<5>}};

// Checks three things for each case: which services opened, in which frames, and how the run
// ended.
TEST_F(PipelineTest, ServicesOpenInOrderSeveralInAFrameUntilItsSliceIsSpent) {
    using Implement::ContentsManager;
    FakeServices::clock = &game.Time();
    ContentsManager::SetServiceOpenings(FakeTable);
    // Without the services that open afterwards, the fake ones are the only ones in the records.
    ContentsManager::SetPostServiceOpenings({});
    struct Case {
        // One entry for each of the six services in the table.
        std::vector<Kind> kinds;
        /// The frame of each service that opened, counted from the first one's.
        std::vector<int64_t> frames;
        // What the error log has to say, or empty when no error is expected; the cancelled case is
        // empty too.
        std::string error;
    };
    constexpr Kind Q = Kind::Quick, L = Kind::Long;
    // In the second case services 0 and 1 open in frame 0, where the long 1 spends the slice; 2
    // and the long 3 open in frame 1, the long 4 in frame 2, and 5 in frame 3.
    const Case cases[] = {
        {{Q, Q, Q, Q, Q, Q}, {0, 0, 0, 0, 0, 0}, ""},
        // The long one completes a frame later, and a fresh slice begins with the service after it.
        {{Q, L, Q, L, L, Q}, {0, 0, 1, 1, 2, 3}, ""},
        {{Q, Q, Kind::Failing, Q, Q, Q}, {0, 0, 0}, "C:Exception"},
        // Stopped inside an open: that service is not completed, and nothing after it opens.
        {{Q, Kind::Cancelling, Q, Q, Q, Q}, {0, 0}, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.frames));
        FakeServices::kinds = test.kinds;
        FakeServices::opened.clear();
        FakeServices::frames.clear();
        Asset::Start(true);
        // A cancelled run does not become done, so waiting for that alone would not end. It is
        // over once it is no longer started and at least one service has opened.
        EXPECT_TRUE(
            StepUntil([] { return Asset::IsDone() || (!Asset::IsStarted() && !FakeServices::opened.empty()); }));
        std::vector<int64_t> frames;
        // Counted from the first open, because the frame number goes on from case to case. With no
        // open recorded, the loop does not run and `at` is not reached.
        for (const int64_t frame : FakeServices::frames) frames.push_back(frame - FakeServices::frames.at(0));
        EXPECT_EQ(frames, test.frames);
        // The expected order is 0, 1, 2 and so on, for as many services as the case expects to
        // open. For the failing case that is three, so an open after the failure would show as a
        // fourth.
        std::vector<int> inOrder(test.frames.size());
        std::iota(inOrder.begin(), inOrder.end(), 0);
        EXPECT_EQ(FakeServices::opened, inOrder);
        if (!test.error.empty()) {
            EXPECT_EQ(Asset::GetErrorLog(), test.error);
            // The failing service is the third in its case, hence Fake2.
            EXPECT_EQ(TakeLog("CONTENTS:WARN:OPEN_SERVICE_EXCEPT:Fake2 - "), 1);
        } else if (test.kinds[1] == Kind::Cancelling) {
            // Cancelled is neither success nor error: the run is simply not done.
            EXPECT_FALSE(Asset::IsDone());
        } else {
            EXPECT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
        }
    }
    // The tables are static, so the game's own go back for the tests that follow.
    ContentsManager::SetServiceOpenings(Program::ContentOpenTable());
    ContentsManager::SetPostServiceOpenings(Program::PostContentOpenTable());
}

// Steps the task of one service by hand, without a game or a server, so that the cancel falls
// between the open and its completion.
TEST(ServiceTaskTest, ACancelBeforeItsCompletionCompletesNothing) {
    using Implement::ContentsManager;
    // Static, so that the function in the table can reach it without a capture. It is made anew
    // below for each run of the test.
    static Ref<Extension::CancellableSignal> signal;
    signal = MakeRef<Extension::CancellableSignal>();
    static const Implement::ServiceOpening cancelling[] = {
        {"Cancelling", [] { Extension::CancellableSignal::Cancel(signal); }}};
    ContentsManager::SetServiceOpenings(cancelling);
    // The task reports to this handle, which holds the same signal that the service cancels while
    // it opens.
    const auto handle = MakeRef<SubTaskHandle>(signal);
    List<Task> tasks = ContentsManager::OpenServiceTasks(handle);
    ASSERT_EQ(tasks.Count(), 1);
    // Runs the task to its end; the open, and the cancel within it, happen in one of these steps.
    while (tasks[0].Step()) {
    }
    // The service itself opened without an error, yet the handle must not be told that it is done,
    // nor that it failed.
    EXPECT_FALSE(handle->IsDone());
    EXPECT_FALSE(handle->IsError());
    ContentsManager::SetServiceOpenings(Program::ContentOpenTable());
    // The variable outlives the test, so the signal is let go here.
    signal = nullptr;
}

}
