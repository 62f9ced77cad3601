/*
 * Drives a dressed figure built from stacked image layers and checks which layers are active and
 * which sprite each holds. The fixture loads the figure from markup, fills its default outfit with
 * nine packaged sprites and its face with two pictures, and destroys one layer. Tests hand over
 * looks whose pictures arrive when the test answers for them, then step frames so the view can act
 * on the answer. The contents node has its own active flag, so a layer can count as shown while
 * the figure is hidden. One test loads the shipped figure instead.
 */
#include "widgets/common/character/character_nuvo_view.h"

#include "content/cdn/cdn_object.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/widgets/manual_sprite.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::Character {
namespace {

using Extensions::ManualSprite;
using ::Extension::Lumo3D::SpriteCache;
using ::Extension::Lumo3D::UI::IndexedImage;
using ::Extension::Lumo3D::UI::SpritesComponent;
using ::Extension::Lumo3D::UI::WidgetTest;
using Layer = CharacterNuvoView::Layer;
using Parts = CharacterNuvoView::PartsType;
using Face = CharacterNuvoView::FaceType;

// One names array feeds both the layer nodes and the imageLayer list, so a layer added here lands
// in both, in the same order.
std::string Fixture() {
    static constexpr const char* names[] = {
        "shadow",    "backHair", "backAccessoryBody", "backAccessoryHand", "backAccessoryFace", "backTop",
        "backBottoms", "body",   "head",              "faceBlink",         "face",              "frontBottoms",
        "frontTop", "frontAccessoryBody", "frontAccessoryHand", "frontHair", "frontAccessoryFace"};
    std::string layers, list;
    for (const char* name : names) {
        // name is a char pointer, so it is wrapped in a string_view to compare characters instead
        // of addresses. The face alone gets the two extra components, because faceIndexedImage
        // points at it and the constructor fills its sprites.
        const std::string face = std::string_view(name) == "face" ? "<IndexedImage image=\".\" sprites=\".\"/><SpritesComponent/>" : "";
        layers += std::string("<Image name=\"") + name + "\" size=\"10 10\"><CdnSpriteComponent image=\".\"/>" + face +
                  "</Image>";
    }
    // The first path gets no separator, which gives "contents/shadow, contents/backHair, ...".
    for (const char* name : names) list += std::string(list.empty() ? "" : ", ") + "contents/" + name;
    return R"(<Node name="figure" size="600 1000">
                <CharacterNuvoView contents="contents" defaultImages="defaults" faceIndexedImage="contents/face"
                                   imageLayer=")" + list + R"("/>
                <SpritesComponent name="defaults"/>
                <Node name="contents" stretch="all">)" + layers + R"(</Node>
              </Node>)";
}

class CharacterNuvoViewTest : public WidgetTest {
protected:
    CharacterNuvoViewTest() {
        Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>();
        // The reader is set on the class, not on one view, so it is cleared before the figure
        // loads to keep a value from elsewhere out of the test.
        CharacterNuvoView::SetDefaultPartsReader(nullptr);
        view = Load<CharacterNuvoView>(Fixture());
        SpritesComponent::Entries entries;
        // The entries keep the order of packaged, so packaged[5] in a test means the default entry
        // at index 5.
        for (const Ref<Engine::Sprite>& sprite : packaged) entries.Add(MakeRef<SpriteCache>(sprite));
        view->GetNode()->Find("defaults")->GetComponent<SpritesComponent>()->Rebuild(entries);
        faces = view->GetNode()->Find("contents/face")->GetComponent<SpritesComponent>();
        // Two pictures make 0 and 1 the valid face indices; the fallback test depends on there
        // being no more.
        faces->Rebuild({MakeRef<SpriteCache>(MakeSprite({1, 1})), MakeRef<SpriteCache>(MakeSprite({1, 1}))});
        // This figure lacks the face accessory's back.
        view->GetNode()->Find("contents/backAccessoryFace")->DestroyNow();
    }

    // A destroyed layer yields an empty handle and counts as not shown. Only the node's own flag
    // is read, so the answer does not depend on whether contents is active.
    bool Shown(Layer layer) const {
        const auto component = view->GetLayer(layer);
        return component && component->GetNode()->IsActiveSelf();
    }
    // Unlike Shown, this has no check for a missing layer, so ask it only about layers the figure
    // has.
    Ref<Engine::Sprite> Picture(Layer layer) const { return view->GetLayer(layer)->GetImage()->GetSprite(); }
    bool ContentsShown() const { return view->GetNode()->Find("contents")->IsActiveSelf(); }

    // Each part is stored at the index of its own type, so the order of the list does not matter,
    // and a second part of the same type would replace the first. Types not listed keep their
    // default value.
    static CharacterNuvoView::LookData Look(std::initializer_list<CharacterNuvoView::LookParts> worn) {
        CharacterNuvoView::LookData look;
        for (const auto& part : worn) look.parts[static_cast<size_t>(part.type)] = part;
        return look;
    }
    // The picture stays pending until the test calls Answer; unloads then tells how often the view
    // has given it back.
    Ref<ManualSprite> Slow(const std::string& key) { return MakeRef<ManualSprite>(key, MakeSprite({2, 3})); }

    // Initialized before the constructor body runs, which already reads it to fill the defaults.
    // Every entry comes from its own MakeSprite call, so comparing sprites tells which default a
    // layer took.
    List<Ref<Engine::Sprite>> packaged = [] {
        List<Ref<Engine::Sprite>> sprites;
        for (int i = 0; i < 9; ++i) sprites.Add(MakeSprite({1, 1}));
        return sprites;
    }();
    Handle<CharacterNuvoView> view;
    Handle<SpritesComponent> faces;
};

// Nothing has to be waited for, so ChangeClothes returns false and no change is in progress. The
// outfit is still put on the layers, beneath a contents node that stays inactive.
TEST_F(CharacterNuvoViewTest, ALookThatWearsNothingPutsTheDefaultOutfitOnAndStaysHidden) {
    EXPECT_FALSE(view->ChangeClothes(Look({})));
    EXPECT_FALSE(ContentsShown());
    EXPECT_FALSE(view->IsChangingClothes());
    Step();
    EXPECT_EQ(Picture(Layer::FrontHair), packaged[5]);
    EXPECT_EQ(Picture(Layer::BackHair), packaged[4]);
    EXPECT_EQ(Picture(Layer::FrontTop), packaged[8]); // the one-piece
    EXPECT_FALSE(Shown(Layer::FrontBottoms));
    EXPECT_TRUE(Shown(Layer::Body));
}

TEST_F(CharacterNuvoViewTest, ClothesChangeAllAtOnceWhenEveryPictureHasCome) {
    const auto suit = Slow("suit"), cape = Slow("cape");
    // A full set with a front and a back picture, so two loads must finish before the change may
    // show.
    auto look = Look({{.type = Parts::Fullset, .front = suit, .frontPos = {4, 5}, .back = cape}});
    look.face = Face::Smile;
    EXPECT_TRUE(view->ChangeClothes(look));
    Step(3);
    EXPECT_FALSE(ContentsShown());
    EXPECT_TRUE(Shown(Layer::Body)); // still the default outfit, out of sight

    suit->Answer(true);
    Step(2);
    EXPECT_FALSE(ContentsShown()); // the cape has not come
    cape->Answer(true);
    Step(2);
    EXPECT_TRUE(ContentsShown());
    EXPECT_FALSE(view->IsChangingClothes());
    EXPECT_EQ(Picture(Layer::FrontTop), suit->Sprite());
    EXPECT_EQ(Picture(Layer::BackTop), cape->Sprite());
    EXPECT_EQ(view->GetLayer(Layer::FrontTop)->GetImage()->GetTransform()->AnchoredPosition(), Vector2(4, 5));
    // The full set takes the place of the body. The look names no hair either, and the front hair
    // ends up hidden: defaults do not fill the gaps of a look that wears something.
    EXPECT_FALSE(Shown(Layer::Body));
    EXPECT_FALSE(Shown(Layer::FrontHair));
    EXPECT_TRUE(Shown(Layer::Face)); // the look's face, not the blinking one
    EXPECT_EQ(view->GetNode()->Find("contents/face")->GetComponent<IndexedImage>()->Index(), 1);

    // Without a full set the body is back.
    const auto skirt = Slow("skirt");
    // Answered before the change is asked for, so two frames are enough to put it on.
    skirt->Answer(true);
    view->ChangeClothes(Look({{.type = Parts::Bottoms, .front = skirt}}));
    Step(2);
    EXPECT_TRUE(Shown(Layer::Body));
    EXPECT_FALSE(Shown(Layer::FrontTop));
    EXPECT_EQ(Picture(Layer::FrontBottoms), skirt->Sprite());
    // The layers that the skirt leaves bare give the suit and the cape back at once, and only once; the figure's
    // close gives the rest.
    EXPECT_EQ(suit->unloads, 1);
    EXPECT_EQ(cape->unloads, 1);
    EXPECT_FALSE(view->GetLayer(Layer::FrontTop)->CurrentCdnSprite());
    // The skirt is still worn here and must not be given back before the close.
    EXPECT_EQ(skirt->unloads, 0);
    view->Close();
    EXPECT_EQ(suit->unloads, 1);
    EXPECT_EQ(cape->unloads, 1);
    EXPECT_EQ(skirt->unloads, 1);
}

// The second picture is ready while the first is still pending. When the first arrives late it
// must not replace the newer one, yet it has to be unloaded exactly once, or the abandoned load
// would leak.
TEST_F(CharacterNuvoViewTest, ASecondLookBeforeTheFirstHasComeIsTheOnlyOneShown) {
    const auto first = Slow("first"), second = Slow("second");
    view->ChangeClothes(Look({{.type = Parts::Top, .front = first}}));
    Step();
    second->Answer(true);
    view->ChangeClothes(Look({{.type = Parts::Top, .front = second}}));
    Step(2);
    EXPECT_EQ(Picture(Layer::FrontTop), second->Sprite());
    first->Answer(true);
    Step(2);
    EXPECT_EQ(Picture(Layer::FrontTop), second->Sprite());
    EXPECT_EQ(first->unloads, 1);
}

TEST_F(CharacterNuvoViewTest, FacesFallBackToTheFirstAndATimedFaceReturnsToBlinking) {
    const auto face = view->GetNode()->Find("contents/face")->GetComponent<IndexedImage>();
    view->SetVisibleBlinkFace(true);
    view->ChangeFace(Face::Angry); // past the two pictures of this figure
    // Angry has no picture among the two, so index 0 is used. Choosing a face also turns off the
    // blinking layer that was made visible just before.
    EXPECT_EQ(face->Index(), 0);
    EXPECT_FALSE(Shown(Layer::FaceBlink));
    EXPECT_TRUE(Shown(Layer::Face));

    // Shown for two seconds: at 1.9 it is still there, and at 1.9 + 0.2 = 2.1 it has gone back to
    // blinking because the last argument is true.
    view->PlayChangeFace(Face::Smile, 2, true);
    EXPECT_EQ(face->Index(), 1);
    StepSeconds(1.9f);
    EXPECT_TRUE(Shown(Layer::Face));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(Layer::FaceBlink));
    EXPECT_FALSE(Shown(Layer::Face));

    // Without the blink the look's own face comes back.
    view->PlayChangeFace(Face::Smile, 1, false);
    StepSeconds(1.1f);
    EXPECT_EQ(face->Index(), 0);
    EXPECT_TRUE(Shown(Layer::Face));
}

TEST_F(CharacterNuvoViewTest, TheTintReachesEveryPresentLayerAndShadowAndBodyFollowTheirCalls) {
    const Color dusk(0.5f, 0.4f, 0.8f);
    view->SetColor(dusk);
    EXPECT_EQ(view->GetColor(), dusk);
    // Going through every layer value also covers the destroyed one, for which GetLayer must give
    // an empty handle and SetColor must not fail.
    for (int layer = 0; layer < CharacterNuvoView::LayerCount; ++layer) {
        const auto component = view->GetLayer(static_cast<Layer>(layer));
        if (static_cast<Layer>(layer) == Layer::BackAccessoryFace) {
            EXPECT_FALSE(component);
            continue;
        }
        EXPECT_EQ(component->GetImage()->GetColor(), dusk) << layer;
    }
    view->SetShadow(false);
    EXPECT_FALSE(Shown(Layer::Shadow));
    // Without the default body the head takes packaged[1] and moves to height 1280, the blinking
    // face to 1300, and the still face replaces the blinking one.
    view->SetDefaultBody(false);
    EXPECT_EQ(Picture(Layer::Head), packaged[1]);
    EXPECT_EQ(view->GetLayer(Layer::Head)->GetImage()->GetTransform()->AnchoredPosition(), Vector2(0, 1280));
    EXPECT_EQ(view->GetLayer(Layer::FaceBlink)->GetImage()->GetTransform()->AnchoredPosition(), Vector2(0, 1300));
    EXPECT_TRUE(Shown(Layer::Face));
    EXPECT_FALSE(Shown(Layer::FaceBlink));
}

TEST_F(CharacterNuvoViewTest, TheShippedFigureComesWithItsFlagsAndWearsItsOwnDefaultOutfit) {
    const auto figure = CharacterNuvoView::CreateNuvo(Engine::Node::Create("stage"), false, false, false);
    // An assertion rather than an expectation, since everything below dereferences the figure.
    ASSERT_TRUE(figure);
    const auto shown = [&figure](Layer layer) { return figure->GetLayer(layer)->GetNode()->IsActiveSelf(); };
    EXPECT_FALSE(shown(Layer::Shadow));
    EXPECT_FALSE(shown(Layer::FaceBlink));
    EXPECT_TRUE(shown(Layer::Face));

    // Turning the default body on brings the blinking face back, the reverse of the state it was
    // created in.
    figure->SetDefaultBody(true);
    EXPECT_TRUE(shown(Layer::FaceBlink));
    EXPECT_FALSE(figure->ChangeClothes(Look({})));
    Step();
    EXPECT_EQ(figure->GetLayer(Layer::FrontHair)->GetImage()->GetSprite(),
              Engine::Resources::Require<Engine::Sprite>("heroine/hair_front"));
    EXPECT_EQ(figure->GetLayer(Layer::FrontTop)->GetImage()->GetSprite(),
              Engine::Resources::Require<Engine::Sprite>("heroine/onepiece_front"));
    // Every expression has its picture.
    const auto faces = figure->GetNode()->Find("contents/headRoot/face")->GetComponent<IndexedImage>();
    // As many pictures as there are face values, so no face of the shipped figure has to fall back
    // to the first.
    EXPECT_EQ(faces->Count(), static_cast<int>(Face::EumSize));
}

}
}
