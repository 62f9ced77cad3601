#include <gtest/gtest.h>

#include "content/files/www_file.h"
#include "content/files/www_multiplexer.h"
#include "core/app/build_settings.h"
#include "core/events/global_event_manager.h"
#include "engine/preferences.h"
#include "runtime/time/clock.h"
#include "tests/driver/session.h"

namespace {

using Extension::Lumo3D::Cdn::WWWFile;
using Mux = Extension::Lumo3D::Cdn::WWWMultiplexer::CDOWN;
using Program::Model::Service::BuildSettings;

/// The downloads' settings, which the game sets as it starts and keeps for the life of its process.
struct DownloadSettings {
    int64_t timeoutConnMs = Mux::TimeoutConnMs;
    int64_t timeoutCheckTime = Mux::TimeoutCheckTime;
    int64_t timeoutBytePerSec = Mux::TimeoutBytePerSec;
    int32_t timeoutRetry = Mux::TimeoutRetry;
    int32_t failureRetry = Mux::FailureRetry;
    int32_t totalRetry = Mux::TotalRetry;
    bool checkSize = Mux::CheckSize;
    int32_t sslLevel = Mux::SslLevel;
    bool sslVerifyPeer = Mux::SslVerifyPeer;
    bool sslVerifyHost = Mux::SslVerifyHost;
    int32_t maxConnection = Mux::MaxConnection;
    int32_t bufferCount = Mux::BufferCount;
    bool useProgress = Mux::UseProgress;
    std::string certificateFilename = Mux::CertificateFilename;
    std::function<bool(const std::string&, const std::string&)> onCheckHeader = Mux::OnCheckHeader;
    int builtInVersion = WWWFile::BuiltInVersion();
    int capacity = WWWFile::Capacity();
    int memoryCapacity = WWWFile::MemoryCapacity();
    WWWFile::ValidChecker onValidChecker = WWWFile::OnValidChecker();

    void Apply() const {
        Mux::TimeoutConnMs = timeoutConnMs;
        Mux::TimeoutCheckTime = timeoutCheckTime;
        Mux::TimeoutBytePerSec = timeoutBytePerSec;
        Mux::TimeoutRetry = timeoutRetry;
        Mux::FailureRetry = failureRetry;
        Mux::TotalRetry = totalRetry;
        Mux::CheckSize = checkSize;
        Mux::SslLevel = sslLevel;
        Mux::SslVerifyPeer = sslVerifyPeer;
        Mux::SslVerifyHost = sslVerifyHost;
        Mux::MaxConnection = maxConnection;
        Mux::BufferCount = bufferCount;
        Mux::UseProgress = useProgress;
        Mux::CertificateFilename = certificateFilename;
        Mux::OnCheckHeader = onCheckHeader;
        WWWFile::SetBuiltInVersion(builtInVersion);
        WWWFile::SetCapacity(capacity);
        WWWFile::SetMemoryCapacity(memoryCapacity);
        WWWFile::SetOnValidChecker(onValidChecker);
    }
};

/// Each test begins in the process as the first one did. This puts back, after every test, what lives as long as the
/// process and keeps whatever a test, or the game that a test starts, leaves in it: the game sets these alike each time
/// it starts, so its soft restart rightly keeps them, but a test of the parts below it reads them as a new process has
/// them. What the soft restart forgets is forgotten where a test's game quits, below.
class FreshProcess : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override {
        downloads.emplace();
        build = BuildSettings::Current();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        Clock::SetSource(nullptr);
        downloads->Apply();
        // A game takes the build it is handed, a QA one say, for the rest of the process; a test that opens the
        // services without a game reads the build a new process has.
        BuildSettings::SetCurrent(*build);
        // The store belongs to the data folder of whoever asked first. A test without a world of its own, whose end
        // would drop it, leaves it for the next test, whose data folder is another.
        Engine::Preferences::SetStore(nullptr);
    }

    std::optional<DownloadSettings> downloads;
    std::optional<BuildSettings> build;
};

/// The tests' process goes on after a game that a test started has quit, as a phone's would not: what the game keeps
/// for the process's life and forgets on a soft restart (open popups, the shown list, the inventories' records) is
/// forgotten as the reset forgets it.
void ForgetAsTheResetDoes(Driver::Session&) {
    Program::Core::GlobalEventManager::Notify(Program::Core::GlobalEvents::Category::System,
                                              Program::Core::GlobalEvents::SystemType::Reset);
}

const Driver::SessionHook forget(Driver::SessionHook::Moment::BeforeQuit, &ForgetAsTheResetDoes);

[[maybe_unused]] const bool appended = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    return true;
}();

}
