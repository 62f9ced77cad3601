/*
 * Loads the agreement popup's markup on a 1080 by 1920 canvas, shows a toast in the place that the
 * popup provides and compares screen rectangles to see that the banner leaves the check boxes,
 * detail rows and apply button uncovered.
 */
#include "features/title_lobby/screens/popups/pp_agreement_pop.h"

#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"
#include "tests/view/overlay_test.h"
#include "view/overlays/toast.h"

namespace Program::Presents::PopupController {
namespace {

class PPAgreementToastTest : public OverlayTest {};

/// The message that an agreement's full text has opened stays up for a while; the rows stay readable meanwhile.
TEST_F(PPAgreementToastTest, TheMessageOfAnOpenedTextCoversNoneOfTheRows) {
    const Handle<Engine::Node> pages =
        Load("<Canvas name='pages' size='1080 1920'><Use template='popup/title/pp_agreement_pop_view'/></Canvas>");
    const Handle<PPAgreementPopView> view = pages->GetComponentInChildren<PPAgreementPopView>(true);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->ToastPlace());
    View::Toast::Show(View::UILocale::Data(std::string("브라우저에서 이용약관을 열었어요")), view->ToastPlace(), 1.5f,
                      true);
    StepSeconds(0.5f);
    const Handle<Engine::Node> shadow = Named("shadow");
    ASSERT_TRUE(shadow->IsActiveInHierarchy());
    const Engine::Rect banner = Engine::HitTest::ScreenRect(shadow->Placement());
    // A banner that lay off the screen would overlap no row either, so without this check the loop
    // could pass for the wrong reason.
    EXPECT_TRUE(banner.Overlaps({{}, Engine::Screen::Size()})) << "the message is on the screen";
    for (const char* row : {"allCheckButton", "ppCheck", "ppDetail", "tosCheck", "tosDetail", "pushCheck",
                            "nightPushCheck", "applyButton"}) {
        const Handle<Engine::Node> covered = pages->FindDescendant(row);
        // Stops with the row's name when the popup has no such node, before the handle is
        // dereferenced.
        ASSERT_TRUE(covered) << row;
        EXPECT_FALSE(banner.Overlaps(Engine::HitTest::ScreenRect(covered->Placement()))) << row;
    }
}

}
}
