#pragma once

#include "core/pages/present.h"
#include "tests/driver/session.h"
#include "tests/support/engine_test.h"

/// The real application without a display, on virtual time, with all its services open.
///
///     Start("Gallery");
///     game.Tap("pressButton");
///     EXPECT_EQ(game.TextOf("pressLabel"), "1번 눌렀어요");
///
/// Before the start, change `game.Build()` or add resources. An unexpected warning fails the test, as in EngineTest.
class AppTest : public EngineTest {
protected:
    AppTest();

    /// Returns once the page has opened. "Blank" has an empty view, for tests of services, popups and widgets.
    void Start(const std::string& page = "Blank");
    /// Writes the scene of a test's page: "kit/page" around `content`, which includes its view.
    void AddPageScene(const std::string& page, const std::string& content = "<PresentView/>");
    /// App::Reset, and the frames until the restart has finished.
    void SoftRestart();

    /// These move the virtual clock too.
    void Step(int frames = 1) { game.Step(frames); }
    void StepSeconds(float seconds) { game.Wait(seconds); }

    /// Empty unless a page of this class is open.
    template <class Page>
    static Ref<Page> CurrentPage() {
        return Program::Core::Present::CurrentPresent().As<Page>();
    }
    /// The open page's root, under which to Load what a test shows.
    static Handle<Engine::Node> PageRoot();

    Driver::Session game;
};
