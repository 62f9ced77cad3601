/*
 * Opens the client's services on the sample content before a test and closes them in the reverse
 * order after it.
 */
#include "tests/server/sample_content_fixture.h"

#include "core/app/versions.h"
#include "core/events/global_event_manager.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/system/program_folder.h"
#include "tests/features/stage/stage_content.h"

namespace Program::Server {

SampleContentTest::SampleContentTest()
    : ClientTest([](const std::filesystem::path& content) {
          // Links the content folder rather than copying it, so the path handed in and the stage
          // content opened below lead to the same files.
          std::filesystem::create_directory_symlink(ProgramFolder() / "content", content);
      }) {
    Model::Service::Versions::Open();
    // The host is in place before the handler opens, and is taken away after it has closed.
    Core::ExceptHandler::SetHost(host);
    Core::ExceptHandler::Open();
    Core::GlobalEventManager::Open();
    Core::NetTime::Open();
    Model::Service::Content::OpenStageContent(ProgramFolder() / "content");
}

SampleContentTest::~SampleContentTest() {
    Model::Service::Content::CloseStageContent();
    Core::NetTime::Close();
    Core::GlobalEventManager::Close();
    Core::ExceptHandler::Close();
    Core::ExceptHandler::SetHost(nullptr);
    Model::Service::Versions::Close();
}

}
