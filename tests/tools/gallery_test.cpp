#include "engine/scene/scene.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

using namespace Engine;

using GalleryTest = EngineTest;

TEST_F(GalleryTest, EveryPageKeepsItsTextsInsideAndItsDrawCallsWithinBudget) {
    Scenes::Load("Gallery");
    Step(2);
    const auto tabs = Scenes::Find("Gallery")->FindRoot("Gallery")->FindDescendant("tabs")->Children();
    ASSERT_EQ(tabs.Count(), Resources::ListFiles("gallery/pages", ".xml").Count());
    for (const Handle<Node>& tab : tabs) {
        tab->GetComponent<Toggle>()->SetOn(true);
        Step(3);
        EXPECT_LE(Painter::Paint().Batches().size(), 60) << tab->Name();
        for (const Handle<Graphic>& graphic : HitTest::Visible()) {
            const Handle<Text> text = graphic.As<Text>();
            if (!text) continue;
            const Vector2 spare = text->Placement().Size() - text->CurrentLayout().Size();
            EXPECT_GT(std::min(spare.x, spare.y), -0.1f) << text->GetNode()->Path();
        }
    }
}
