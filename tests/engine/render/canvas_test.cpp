/*
 * Checks what a canvas shows and what a point on it hits: the order of hits, layout under a
 * camera, draw calls, mesh rebuilds, glyph textures and particles. Scenes are loaded from markup;
 * tests then change nodes and read the outcome from HitTest or from the list that Painter::Paint
 * returns. Several tests need a Step between a change and its check, since layout, fades and
 * particles move on with the frames.
 */
#include "engine/ui/canvas.h"

#include <set>

#include "engine/render/screen.h"
#include "engine/render/text/glyph_cache.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

class CanvasTest : public EngineTest {
protected:
    static Handle<Node> Show(const std::string& content) {
        return Load("<Canvas name='canvas' size='1080 1920'>" + content + "</Canvas>");
    }
    static std::string Target(const std::string& name, const std::string& more = "") {
        return "<Image name='" + name + "' size='100' raycastTarget='true' " + more + "/>";
    }
    /// The names under a point that is given from the screen's centre, foremost first.
    static std::string Hits(Vector2 point = {}) {
        // Joining the names lets one comparison check both which elements were hit and in what
        // order.
        std::string names;
        for (const Handle<Graphic>& hit : HitTest::All(Screen::Size() / 2 + point)) names += hit->NodeName();
        return names;
    }
};

class Ticker : public Graphic {
public:
    void OnPopulateMesh(Mesh& mesh) override {
        ++builds;
        // The base class still has to fill the mesh, as the test reads the colour of its vertices.
        Graphic::OnPopulateMesh(mesh);
    }
    int builds = 0;
};

}

TEST_F(CanvasTest, HitsGoByOverlayThenCameraThenSortingOrderThenTree) {
    Show(Target("a") + "<Canvas name='n' overrideSorting='true' sortingOrder='1'>" + Target("b") + "</Canvas>" +
         Target("c") + "<Image name='decoration' size='100'/>");
    // Depth 2 is loaded first, so tree order alone would put 1 in front of it. Their sorting order
    // of 9 does not lift them over the overlay canvas either.
    for (const std::string depth : {"2", "1"}) {
        Load("<Node name='view'><Camera name='eye' at='40 0' depth='" + depth + "'/>" +
             "<Canvas name='canvas' renderMode='Camera' worldCamera='eye' sortingOrder='9'>" + Target(depth) +
             "</Canvas></Node>");
    }
    Step();
    // b leads by its canvas's sorting order, c lies over a by tree order, and the camera canvases
    // follow by depth. The decoration takes no raycasts and is missing.
    EXPECT_EQ(Hits(), "bca21");
    EXPECT_EQ(HitTest::Foremost(Screen::Size() / 2)->NodeName(), "b");
    Camera::Main()->SetEnabled(false);
    EXPECT_EQ(Hits(), "bca1");
}

TEST_F(CanvasTest, HitsFollowShapeMasksAndGroups) {
    const auto canvas = Show(Target("turned", "rotation='45' at='300 0'") + Target("flat", "scale='1 1 0' at='0 300'") +
                             Target("wide", "hitMargin='20' at='0 -300'") + Target("none", "scale='0'") +
                             "<RectMask name='mask' size='50' at='-300 0'>" + Target("cut") + "</RectMask>" +
                             "<CanvasGroup name='group' alpha='0'>" + Target("clear") + "</CanvasGroup>");
    EXPECT_EQ(Hits({365, 0}), "turned");
    // This is 45 off the centre both ways: inside an unturned square of half size 50, but 45 + 45
    // = 90 is past the turned one's corner distance of about 71.
    EXPECT_EQ(Hits({345, 45}), "");
    EXPECT_EQ(Hits({0, 300}), "flat");
    // Half the size and the margin make 50 + 20 = 70, so 65 still hits.
    EXPECT_EQ(Hits({65, -300}), "wide");
    EXPECT_EQ(Hits({-320, 0}), "cut");
    // 40 from the centre is inside the image, which reaches 50, but outside the mask, which
    // reaches 25.
    EXPECT_EQ(Hits({-340, 0}), "");
    // An alpha of 0 does not stop hits; only the group's raycast setting below does. The image of
    // scale 0 at the same point is never hit.
    EXPECT_EQ(Hits(), "clear");
    canvas->GetComponentInChildren<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Hits(), "");
}

TEST_F(CanvasTest, ACameraCanvasIsTenUnitsHighAndKeepsItsLayoutAtAnyResolution) {
    const auto image = Load<Image>(R"(<Node name="view"><Camera name="eye" at="0 0 -10"/>
        <Canvas name="canvas" renderMode="Camera" worldCamera="eye"><Image name="i" dock="top-right" size="100"/></Canvas>
        </Node>)");
    for (int width : {1080, 540}) {
        // Multiplying before dividing keeps this exact in integers: 540 * 16 / 9 = 960, whereas 16
        // / 9 first would give 1.
        Screen::SetResolution(width, width * 16 / 9);
        Step();
        const Vector3 corner = image->Placement().Position();
        EXPECT_NEAR(corner.y, 5, 1e-4);
        EXPECT_NEAR(Camera::Main()->WorldToScreenPoint(corner).x, width, 0.01);
        EXPECT_NEAR(Camera::Main()->ScreenToWorldPoint(Screen::Size()).x, corner.x, 1e-4);
        // The image is 100 of 1080 design units wide: 100 pixels at full width, 50 at half. Its
        // local coordinates stay in design units at both.
        EXPECT_NEAR(HitTest::ScreenRect(image->Placement()).width, width / 10.8, 0.01);
        EXPECT_NEAR(HitTest::ScreenToLocal(image->Placement(), {}).x, -1080, 0.01);
    }
}

TEST_F(CanvasTest, RowsOfPicturesAndTextsTakeTwoDrawCallsAndHiddenOnesNone) {
    std::string rows;
    for (int i = 0; i < 12; ++i) {
        // Rows are 130 apart and 120 high, so none overlaps the next, and they run from -700 to
        // 730, all within the canvas.
        rows += "<Image name='row' sprite='kit/card' size='900 120' at='0 " + std::to_string(i * 130 - 700) + "'>" +
                "<Text name='t' text='노래'/><Image name='i' sprite='icon/note' size='64' at='300 0'/></Image>";
    }
    const auto canvas = Show("<Node name='rows'>" + rows + "</Node>");
    // One for the texts and one a page of pictures. The atlas lives as long as the process, and a picture that an
    // earlier test drew may lie on an older page than one drawn now.
    std::set<const Texture*> pages;
    for (const Handle<Image>& image : canvas->GetComponentsInChildren<Image>()) {
        pages.insert(image->GetSprite()->GetTexture().Get());
    }
    EXPECT_EQ(Painter::Paint().Batches().size(), 1 + pages.size());
    // Moving the parent far off the screen must leave nothing to draw or to hit, though every row
    // is still active.
    canvas->Child(0)->Placement().SetAnchoredPosition({1100000, 0});
    EXPECT_TRUE(Painter::Paint().Vertices().empty());
    EXPECT_EQ(HitTest::Visible().Count(), 0);
}

TEST_F(CanvasTest, OnlyAChangeOfShapeOrColourRebuildsAMesh) {
    const auto canvas = Show("<CanvasGroup name='group' size='100'/>");
    const auto ticker = canvas->Child(0)->AddComponent<Ticker>();
    Step();
    ticker->Placement().SetLocalPosition({5, 5});
    ticker->Placement().SetLocalScale({2, 2, 1});
    ticker->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    ticker->CrossFadeColor(Color::Red(), 0.1f);
    // The fade of 0.1 s is over by now. Red at half alpha gives 127.5, rounded to 128, without a
    // second build.
    StepSeconds(0.2f);
    EXPECT_EQ(Painter::Paint().Vertices()[0].color, Color32(255, 0, 0, 128));
    EXPECT_EQ(ticker->builds, 1);
    ticker->Placement().SetSize({10, 10});
    ticker->SetColor(Color::Blue());
    Step();
    // A new size and a new colour in the same frame share one rebuild.
    EXPECT_EQ(ticker->builds, 2);
}

TEST_F(CanvasTest, TextIsRebuiltWhenTheGlyphCacheStartsAfresh) {
    const auto text = Show("<Text name='t' text='가'/>")->GetComponentInChildren<Text>();
    Painter::Paint();
    const Ref<Texture> first = GlyphCache::GetTexture();
    // Fills the cache with the syllables after the one shown until it starts a new texture. The
    // text's stored glyph position is then stale, and the next paint must look it up again.
    for (char32_t code = U'각'; GlyphCache::GetTexture() == first; ++code)
        GlyphCache::Find(Font::Default(), code, true);
    const DrawList& list = Painter::Paint();
    EXPECT_EQ(list.Batches()[0].texture, GlyphCache::GetTexture());
    EXPECT_EQ(list.Vertices()[0].uv0, GlyphCache::Find(Font::Default(), U'가', true).uv.Min());
}

TEST_F(CanvasTest, ParticlesRunOutAfterTheirLastCycle) {
    const auto system = Load<ParticleSystem>(R"(<ParticleSystem name="p" rate="0" burst="5" lifetimeRange="1.5">
        <ParticleSystem name="inner"/></ParticleSystem>)");
    StepSeconds(1.2f);
    // Two bursts of 5 are alive: the first lives 1.5 s, and a second cycle has begun by 1.2 s.
    EXPECT_EQ(system->ParticleCount(), 10);
    system->SetLoop(false);
    StepSeconds(1.1f);
    // At 2.3 s the second burst is still alive though looping is off; by 2.7 s it has run out and
    // the system stops by itself.
    EXPECT_TRUE(system->IsPlaying());
    StepSeconds(0.4f);
    EXPECT_FALSE(system->IsPlaying());
    system->Play();
    // Playing again fires the burst at once, before any frame passes.
    EXPECT_EQ(system->ParticleCount(), 5);
    system->Stop(true);
    for (const auto& each : system->GetComponentsInChildren<ParticleSystem>()) EXPECT_FALSE(each->IsPlaying());
}
