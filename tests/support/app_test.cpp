/*
 * Starts the application for a test and steers it through the driver session, which runs frames
 * until a page is open or a restart is over.
 */
#include "tests/support/app_test.h"

#include "core/app/app.h"
#include "core/app/restart.h"
#include "core/pages/contents_present.h"
#include "view/base/present_view.h"

using namespace Program;

namespace {

class Blank : public Core::ContentsPresent<View::PresentView> {};

REGISTER_PRESENT(Blank);

}

AppTest::AppTest() : game({.dataFolder = TempFolder() + "/data"}) {}

void AppTest::Start(const std::string& page) {
    // Added whichever page comes first, and before the launch, so a test can still move to the
    // blank page later.
    AddPageScene("Blank");
    game.SetFirstPage(page);
    game.Launch();
    game.WaitForPage(page);
}

void AppTest::AddPageScene(const std::string& page, const std::string& content) {
    AddResource("scenes/" + page + ".xml",
                "<Scene><Use template='kit/page' name='" + page + "'>" + content + "</Use></Scene>");
}

void AppTest::SoftRestart() {
    Model::Service::App::Reset();
    // The wait goes on while the text is not empty.
    game.WaitWhile([] { return Restart::IsRestarting() ? "the restart has not finished" : ""; });
}

Handle<Engine::Node> AppTest::PageRoot() { return Core::Present::CurrentPresent()->AbstractView()->GetNode(); }
