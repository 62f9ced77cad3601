/*
 * Wires the shared widgets of the page to small demonstrations, all set up once at creation.
 * Packaged sprites are wrapped as content objects on a shelf, and a turn counter decides which of
 * them each picture shows. The other widgets keep their state in a counter or hand an index to a
 * listener, which turns it into a line of text. The shelf has to be filled before the pictures are
 * first shown.
 */
#include "content/cdn/cdn_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/gallery/gallery.h"
#include "widgets/common/buttons/common_button.h"
#include "widgets/common/buttons/extended_buttons.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/effects/particle_helper.h"

namespace Tools {

using namespace Engine;
using Program::Model::Service::Content::CdnHelper::CdnSprite;
using Program::View::Common::PlayCategoryButton;
using Program::View::Common::PlayCategoryHolder;
using Program::View::Extensions::BubbleButton;
using Program::View::Extensions::CdnSpriteComponent;
using Program::View::Extensions::DoubleLayeredButton;
using Program::View::Extensions::ParticleHelper;
using Program::View::Extensions::PhaseButton;

/// The game's shared widgets: pictures shown through the content objects, buttons with faces and phases, a button
/// that gives under the finger, a row of categories, a range, things to drag, a cut title and a burst of sparkles.
class GalleryCommonPage : public GalleryPage {
    COMPONENT(GalleryCommonPage, GalleryPage);

    void OnCreate() override {
        // Pictures the game already has, as the content objects of downloaded rows would hand them over.
        for (const char* name : {"item/gift", "item/star", "item/heart", "item/gold", "item/ticket", "item/cash"})
            shelf.Add(MakeRef<CdnSprite>(Resources::Require<Sprite>(name)));
        // Has to follow the loop above, because ShowPictures takes a remainder by the shelf's size
        // and an empty shelf would divide by zero.
        ShowPictures();
        changeButton->OnClick().Add({this, [this] {
                                         ++turn;
                                         ShowPictures();
                                     }});
        // Matches price 0, the field's starting value, so the first press moves on to step 1 and
        // shows "1,200".
        priceButton->Set(Program::View::UILocale::Data("무료"));
        priceButton->AddListener({this, &GalleryCommonPage::NextPrice});
        sortButton->BindEvent(PhaseButton::Event::Touch, {this, [this](int phase) {
                                                              static constexpr const char* names[] = {"이름순", "레벨순",
                                                                                                      "최신순"};
                                                              // The phase is used directly as an index, so it has
                                                              // to stay within 0 to 2. A further phase needs a
                                                              // further name here, in the same order.
                                                              sortLabel->SetText(names[phase]);
                                                          }});
        bubbleButton->OnClick().Add({this, [this] { bubbleLabel->SetText(Format("{0}번 눌렀어요", ++bubbles)); }});
        // Everything is unlocked first and the third category locked after it; the other way
        // round, the lock would be undone. The row needs at least three categories for index 2 to
        // exist.
        categories->SetAllState(PlayCategoryButton::State::Unlocked);
        categories->Categories()[2]->SetState(PlayCategoryButton::State::Locked);
        categories->SetSelectedCategory(0);
        // Set after the initial selection, so selecting category 0 above has no listener of this
        // page to call and the label keeps its first text.
        categories->SetOnClickCategoryListener({this, [this](int index) {
                                                    static constexpr const char* picked[] = {
                                                        "이야기를 골랐어요", "랭킹을 골랐어요", "콘서트를 골랐어요"};
                                                    categoryLabel->SetText(picked[index]);
                                                }});
        sparkleButton->OnClick().Add({this, [this] { sparkles->Play(); }});
    }

    void ShowPictures() {
        // Picture i shows the shelf entry turn + i, wrapped round. With six entries and turn 5,
        // picture 0 shows entry 5 and picture 1 shows entry 0, so each press shifts the whole row
        // by one.
        for (int i = 0; i < pictures.Count(); ++i) pictures[i]->Set(shelf[(turn + i) % shelf.Count()]);
    }

    void NextPrice() {
        // Runs through 0, 1, 2 and back to 0. Steps 0 and 1 set a text, while step 2 passes the
        // bare number 0.
        price = (price + 1) % 3;
        if (price == 0) priceButton->Set(Program::View::UILocale::Data("무료"));
        if (price == 1) priceButton->Set("1,200");
        if (price == 2) priceButton->Set(0);
    }

    // Nothing in this class assigns the handles from here to sparkles, yet OnCreate uses them
    // without a check, so they have to be filled in before it runs.
    List<Handle<CdnSpriteComponent>> pictures;
    Handle<Button> changeButton;
    Handle<DoubleLayeredButton> priceButton;
    Handle<PhaseButton> sortButton;
    Handle<Text> sortLabel;
    Handle<BubbleButton> bubbleButton;
    Handle<Text> bubbleLabel;
    Handle<PlayCategoryHolder> categories;
    Handle<Text> categoryLabel;
    Handle<Button> sparkleButton;
    Handle<ParticleHelper> sparkles;

    List<Ref<CdnSprite>> shelf;
    int turn = 0;
    int price = 0;
    int bubbles = 0;
};

REGISTER_COMPONENT(GalleryCommonPage, pictures, changeButton, priceButton, sortButton, sortLabel, bubbleButton,
                   bubbleLabel, categories, categoryLabel, sparkleButton, sparkles);

}
