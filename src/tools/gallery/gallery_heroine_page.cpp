/*
 * Dresses several figures of one character and shows sample buffs beside them. Outfit builds a
 * complete look from an index, and both the large figures and the portraits are dressed from it.
 * The large figures are kept in a list so that the two buttons can change them later through the
 * turn counters, while the portraits are set once and then left alone. Figures or badges that
 * cannot be created are skipped, and the rest of the page still works.
 */
#include "content/cdn/cdn_object.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "tools/gallery/gallery.h"
#include "widgets/common/buff/buff_views.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Tools {

using namespace Engine;
using Program::Model::Service::Content::CdnHelper::CdnSprite;
using Program::View::UILocale;
using Program::View::Content::Buff::BuffViewDetail;
using Program::View::Content::Buff::BuffViewSimple;
using Program::View::Content::Character::CharacterNuvoView;

/// The heroine in three outfits made of her packaged pictures: her default one-piece, a tee with shorts, and the tee
/// with her hair down and a smile. One button swaps the outfits round, another gives each a face for two seconds.
/// Below, four portraits keep a face each, and the buffs she may wear show as badges and as a row.
class GalleryHeroinePage : public GalleryPage {
    COMPONENT(GalleryHeroinePage, GalleryPage);

    using Face = CharacterNuvoView::FaceType;
    using Parts = CharacterNuvoView::PartsType;

    void OnCreate() override {
        // Only figures that were created enter the list, so after a failure an index in figures no
        // longer equals the index of its stage.
        for (const Handle<Node>& stage : stages) {
            const Handle<CharacterNuvoView> figure = CharacterNuvoView::CreateNuvo(stage);
            if (!figure) continue;
            figure->GetNode()->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
            figure->SetDefaultBody(true);
            figures.Add(figure);
        }
        static constexpr Face portraitFaces[] = {Face::Laugh, Face::Sad, Face::Angry, Face::Sparkle};
        // Outfits repeat every three portraits and faces every four. Portrait 3 therefore wears
        // outfit 0 again, but with the Sparkle face.
        for (int i = 0; i < portraits.Count(); ++i) {
            const Handle<CharacterNuvoView> figure = CharacterNuvoView::CreateNuvo(portraits[i], false, false, false);
            if (!figure) continue;
            figure->GetNode()->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
            figure->SetDefaultBody(false);
            CharacterNuvoView::LookData look = Outfit(i % 3);
            // Has to come after Outfit, which sets a smile for outfit 2. Portrait 2 thus ends up
            // with the Angry face in place of the smile.
            look.face = portraitFaces[i % std::size(portraitFaces)];
            figure->ChangeClothes(look);
        }
        ShowBuffs();
        // Dress walks the figures list, so it can run only after the loop over the stages has
        // filled it.
        Dress();
        outfitButton->OnClick().Add({this, [this] {
                                         ++turn;
                                         Dress();
                                     }});
        faceButton->OnClick().Add({this, [this] {
                                       static constexpr Face faces[] = {Face::Laugh, Face::Sparkle, Face::Shock,
                                                                        Face::Sad, Face::Angry, Face::Think};
                                       for (int i = 0; i < figures.Count(); ++i) {
                                           // Neighbouring figures get neighbouring faces, and each
                                           // press moves all of them on by one. With faceTurn 5,
                                           // figure 0 gets Think, the last of the six, and figure
                                           // 1 wraps round to Laugh.
                                           const Face face = faces[(faceTurn + i) % std::size(faces)];
                                           // The handle is tested again although only valid ones
                                           // were added, because a figure may have gone since the
                                           // page was created.
                                           if (figures[i]) figures[i]->PlayChangeFace(face, 2, true);
                                       }
                                       ++faceTurn;
                                   }});
    }

    static Ref<CdnSprite> Packaged(const char* name) { return MakeRef<CdnSprite>(Resources::Require<Sprite>(name)); }

    // Index 0 is the one-piece, and any other index is the top with bottoms; index 2 adds the back
    // hair and the smile. Callers reduce the index to 0 to 2 first. Each call starts from a fresh
    // look, so nothing of an earlier outfit carries over.
    CharacterNuvoView::LookData Outfit(int which) const {
        CharacterNuvoView::LookData look;
        look.startSetActiveFalse = false;
        // Stores a part in the slot numbered by its own type, so wearing the same part twice would
        // replace the first. The back picture is optional and stays null for parts that have only
        // a front.
        const auto wear = [&look](Parts part, Ref<CdnSprite> front, Ref<CdnSprite> back = nullptr) {
            look.parts[static_cast<size_t>(part)] = CharacterNuvoView::LookParts{.type = part, .front = std::move(front),
                                                                                 .back = std::move(back)};
        };
        wear(Parts::Hair, Packaged("heroine/hair_front"), which == 2 ? Packaged("heroine/hair_back") : nullptr);
        if (which == 0) {
            wear(Parts::Onepiece, Packaged("heroine/onepiece_front"));
        } else {
            wear(Parts::Top, Packaged("heroine/top_front"));
            wear(Parts::Bottoms, Packaged("heroine/bottoms_front"));
        }
        if (which == 2) look.face = Face::Smile;
        return look;
    }

    void ShowBuffs() {
        const struct {
            const char* icon;
            // One row for each state of a badge: plain, special and expired.
            const char* value;
            bool special, expired;
        } badgeRows[] = {{"item/gold", "10%", false, false}, {"item/ticket", "-5분", true, false},
                         {"item/heart", "2배", false, true}};
        for (const auto& row : badgeRows) {
            // Each badge takes a node of its own: the template replaces its own kind among the parent's children.
            const Handle<Node> slot = Node::Create("badge", badges);
            slot->GetTransform()->SetSizeDelta({120, 150});
            const Handle<BuffViewSimple> badge = BuffViewSimple::CreateBuff(slot);
            if (!badge) continue;
            BuffViewSimple::Data data{.cdnSprite = Packaged(row.icon), .bgSpecial = row.special, .expired = row.expired,
                                      .value = UILocale::Data(std::string(row.value))};
            // The data is a local of this pass, so the pointer is good only for the length of the
            // call.
            badge->Refresh(&data);
        }
        // The larger view goes straight into buffRow without a slot node, since only one of its
        // kind is created there.
        if (const Handle<BuffViewDetail> detail = BuffViewDetail::CreateBuff(buffRow)) {
            BuffViewDetail::Data data{.cdnSprite = Packaged("item/gold"), .value = UILocale::Data(std::string("+10%")),
                                      .name = UILocale::Data(std::string("골드 보너스")),
                                      .time = UILocale::Data(std::string("2일 남음"))};
            detail->Refresh(&data);
        }
    }

    void Dress() {
        for (int i = 0; i < figures.Count(); ++i) {
            // With turn 0, figures 0, 1 and 2 wear outfits 0, 1 and 2. After one press they wear
            // 1, 2 and 0, so three figures always show three different outfits.
            if (figures[i]) figures[i]->ChangeClothes(Outfit((turn + i) % 3));
        }
    }

    List<Handle<Node>> stages;
    List<Handle<Node>> portraits;
    Handle<Node> badges;
    Handle<Node> buffRow;
    Handle<Button> outfitButton;
    Handle<Button> faceButton;

    // Filled in OnCreate and read by both button handlers; portraits are not added, so the buttons
    // leave them as they are.
    List<Handle<CharacterNuvoView>> figures;
    int turn = 0;
    int faceTurn = 0;
};

REGISTER_COMPONENT(GalleryHeroinePage, stages, portraits, badges, buffRow, outfitButton, faceButton);

}
