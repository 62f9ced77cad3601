/*
 * Starts a small game on a page that counts its back calls and checks how the overlays behave
 * around it: what holds the back key, when the lock and the black fade are up, and which tip and
 * picture the fade carries. The fixture registers and opens the page, and the tests then act
 * through the static calls of the overlays. Because those overlays are shared, a test that opens
 * the configuration or sets a picture source undoes it at its end.
 */
#include "core/app/app.h"
#include "core/pages/contents_present.h"
#include "tests/support/app_test.h"
#include "view/base/present_view.h"
#include <set>

#include "content/cdn/cdn_object.h"
#include "content/services/config.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "widgets/toolkit/graphics/managed_canvas.h"

#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/loading_indicator.h"
#include "view/overlays/wait.h"
#include "view/text/ui_locale.h"

namespace {

using namespace Program;
using namespace Core;
using Model::Service::App;
using View::Wait;

// Outlives a single test, so the fixture's constructor sets it back to zero.
int backs = 0;

class Backed : public ContentsPresent<View::PresentView> {
    void OnBack() override { ++backs; }
};

REGISTER_PRESENT(Backed);

class OverlaysInGameTest : public AppTest {
protected:
    OverlaysInGameTest() {
        backs = 0;
        AddPageScene("Backed");
        Start("Backed");
        Present::SetIsEnableBackButton(true);
    }

    // Works with the difference, so a test can press repeatedly without resetting the counter: 1
    // means the press reached the page, 0 that an overlay held it.
    int BacksAfterEscape() {
        const int before = backs;
        game.Press(Engine::Key::Escape);
        return backs - before;
    }
};

TEST_F(OverlaysInGameTest, TheBackKeyWaitsForTheWaitLockAndTheLoadingIndicator) {
    EXPECT_EQ(BacksAfterEscape(), 1);
    const auto timer = Wait::Active(60, false, nullptr);
    EXPECT_EQ(BacksAfterEscape(), 0);
    Wait::Stop(timer, false, true);
    EXPECT_EQ(BacksAfterEscape(), 1);

    View::LoadingIndicator::On([] { return false; });
    EXPECT_EQ(BacksAfterEscape(), 0);
    View::LoadingIndicator::Close(true);
    EXPECT_EQ(BacksAfterEscape(), 1);
}

TEST_F(OverlaysInGameTest, AFadingPageChangeHoldsTheLockUntilTheNextPageIsThere) {
    CurrentPage<Backed>()->SetStateGotoNextPresentWithFO("Blank", 0.3f);
    Step();
    EXPECT_TRUE(Wait::IsActive());
    // The lock has to be up one frame after the request, while the old page is still leaving.
    EXPECT_TRUE(game.Find("lockObject")->IsActiveSelf());
    game.WaitForPage("Blank");
    Step();
    EXPECT_FALSE(Wait::IsActive());
}

TEST_F(OverlaysInGameTest, AResetGoesBlackAtOnce) {
    App::Reset();
    // No step comes between the reset and this check, so the fade must be up before Reset returns.
    EXPECT_TRUE(View::Fade::IsActive());
    EXPECT_EQ(View::Fade::GetColor(), Engine::Color::Black());
    SoftRestart();
    EXPECT_FALSE(View::Fade::IsActive());
}

}

namespace {

TEST_F(OverlaysInGameTest, LabelsAndTipsComeFromTheGamesTextsAndConfiguration) {
    using Model::Domain::Code::LocaleCode::COMMON_OK;
    EXPECT_EQ(View::UILocale::Data(COMMON_OK).GetString(), "확인");
    EXPECT_EQ(View::UILocale::Data::Formatted(std::string("[{0}]"), COMMON_OK).GetString(), "[확인]");

    // The configuration opens with the content after sign-in; before it the tips are empty.
    View::FadeHelper::ChangeRandomTip(nullptr);
    EXPECT_EQ(View::Fade::GetTipFade()->TipText(), "");
    Model::Service::Content::Config::Open();
    std::set<std::string> tips;
    // Tips are drawn at random and the set drops repeats. With five tips drawn evenly, a given one
    // stays out of sixty draws with a chance of 0.8 to the 60th, about one in 650,000.
    for (int i = 0; i < 60; ++i) {
        View::FadeHelper::ChangeRandomTip(nullptr);
        tips.insert(View::Fade::GetTipFade()->TipText());
    }
    EXPECT_EQ(tips.size(), 5u);
    EXPECT_FALSE(tips.contains(""));
    Model::Service::Content::Config::Close();
}

}

namespace {

TEST_F(OverlaysInGameTest, APageIsDrawnWithTheCanvasManagersMainCamera) {
    const auto manager = Extension::Lumo3D::UI::ManagedCanvasManager::Instance();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->MainCamera());
    const Handle<Engine::Canvas> canvas = CurrentPage<Backed>()->View()->BaseCanvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->GetRenderMode(), Engine::RenderMode::Camera);
    EXPECT_EQ(canvas->WorldCamera(), manager->MainCamera());
}

TEST_F(OverlaysInGameTest, TheTipShowsACellsPictureOnceItHasComeAndTheBuiltInCellWithoutOne) {
    using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;
    const Handle<Engine::Image> image = View::Fade::GetTipFade()->CellImage()->GetImage();
    // Kept before any change, to compare with after a source that has no picture.
    const Ref<Engine::Sprite> builtIn = image->GetSprite();
    int done = 0;
    View::FadeHelper::SetCellPictureSource([] { return Ref<CdnSprite>(); });
    View::FadeHelper::ChangeRandomTip([&done] { ++done; });
    // An empty picture has nothing to wait for, so the callback must have run without a step.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(image->GetSprite(), builtIn);

    const Ref<Engine::Sprite> cell = Engine::Resources::Load<Engine::Sprite>("kit/sparkle");
    ASSERT_TRUE(cell);
    View::FadeHelper::SetCellPictureSource([cell] { return MakeRef<CdnSprite>(cell); });
    View::FadeHelper::ChangeRandomTip([&done] { ++done; });
    // A picture may need some frames to arrive. The loop ends at the second callback, and after
    // ten frames at the latest, so a missing callback fails the test instead of hanging it.
    for (int frame = 0; frame < 10 && done < 2; ++frame) Step();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(image->GetSprite(), cell);
    EXPECT_TRUE(image->GetNode()->IsActiveSelf());
    // The source is set through a static call and holds the sprite, so it is taken out before the
    // test ends.
    View::FadeHelper::SetCellPictureSource(nullptr);
}

}
