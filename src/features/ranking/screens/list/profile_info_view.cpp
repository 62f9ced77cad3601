#include "features/ranking/screens/list/profile_info_view.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking::Board {

using Extensions::RankViewUtility;

REGISTER_COMPONENT(ProfileInfoViewA);
// The parts marked Optional are tested before use in SetThumbnail; the others are used untested
// and must be bound.
REGISTER_COMPONENT(ProfileInfoView, color_Nick_Default, color_Nick_isMine, color_Family_Default, color_Family_isMine,
                   Optional(thumbnail), Optional(emptyThumbnail), Optional(thumbnailOutLine), nickNameText,
                   communityText, communityLocale);
REGISTER_COMPONENT(ProfileCommunityInfoView, color_Name_Default, color_Name_isOur, color_Name_Empty,
                   color_Thumbnail_Default, color_Thumbnail_Empty, Optional(mask), thumbnail, Optional(emptyThumbnail),
                   thumbnailOutLine, nameText);

void ProfileInfoView::SetView(const ViewData& viewData) {
    const auto* data = dynamic_cast<const Data*>(&viewData);
    // Data of another kind leaves the view as it was.
    if (!data) return;
    nickNameText->SetColor(data->IsMine ? color_Nick_isMine : color_Nick_Default);
    communityText->SetColor(data->IsMine ? color_Family_isMine : color_Family_Default);
    nickNameText->SetText(data->NickName);
    communityLocale->SetDatas(data->CommunityName);
    SetThumbnail(data->CdnSprite, data->IsMine);
}

void ProfileInfoView::SetView() {
    nickNameText->SetText("-");
    nickNameText->SetColor(Engine::Color(141 / 255.0f, 88 / 255.0f, 75 / 255.0f));
    communityLocale->SetDatas(UILocale::Data(std::string()));
    SetThumbnail(nullptr, false);
}

void ProfileInfoView::SetThumbnail(const Ref<CdnSprite>& cdnSprite, bool isMine) {
    if (thumbnail) {
        if (cdnSprite) {
            thumbnail->Set(cdnSprite);
            // The outline is only switched together with a picture; without one its index stays as
            // it was.
            if (thumbnailOutLine) thumbnailOutLine->SetIndex(isMine ? 1 : 0);
        }
        thumbnail->GetNode()->SetActive(static_cast<bool>(cdnSprite));
    }
    if (emptyThumbnail) emptyThumbnail->SetActive(!cdnSprite);
}

void ProfileCommunityInfoView::SetView(const Ref<CdnSprite>& cdnSprite, bool isOur, double rank,
                                       const std::string& nickName) {
    nameText->SetColor(isOur ? color_Name_isOur : color_Name_Default);
    thumbnail->Set(cdnSprite);
    // The outline index comes from the rank alone, not from isOur.
    thumbnailOutLine->SetIndex(RankViewUtility::GetCommunityTierByRank(rank));
    nameText->SetText(nickName);
    // Undoes the no-club form below, which hides the badge and recolours the mask.
    thumbnail->GetNode()->SetActive(true);
    if (emptyThumbnail) emptyThumbnail->SetActive(false);
    if (mask) mask->SetColor(color_Thumbnail_Default);
}

void ProfileCommunityInfoView::SetView() {
    thumbnailOutLine->SetIndex(7);
    nameText->SetText("-");
    nameText->SetColor(color_Name_Empty);
    thumbnail->GetNode()->SetActive(false);
    if (emptyThumbnail) emptyThumbnail->SetActive(true);
    if (mask) mask->SetColor(color_Thumbnail_Empty);
}

}
