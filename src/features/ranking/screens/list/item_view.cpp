/*
 * Fills the rows of the players' and the clubs' leaderboards from their row data and reports what
 * happens to them. SetView remembers the code and whether the row is the own one, picks the
 * background, then hands the place, profile and points to the sub-views. A click on the button
 * sends the remembered code, and the remembered own flag lets a later refill or OnDisable tell
 * that the own row has gone.
 */
#include "features/ranking/screens/list/item_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/ranking/screens/list/info_view.h"
#include "features/ranking/screens/list/item_list_view.h"
#include "features/ranking/screens/views/grade_view.h"

namespace Program::View::Content::Ranking::Board {

REGISTER_COMPONENT(ItemView, background, playerInfoButton, color_BG_Odd, color_BG_Even, color_BG_isMine,
                   rankingInfoView, profileInfoView, gradePointView);
REGISTER_COMPONENT(CommunityItemView, background, playerInfoButton, color_BG_Odd, color_BG_Even, color_BG_isMine,
                   rankingInfoView, profileInfoView, gradePointView);

namespace {

/// The row colour of others: the first row takes the odd colour.
Engine::Color RowColor(int dataIndex, Engine::Color odd, Engine::Color even) { return dataIndex % 2 == 1 ? even : odd; }

}

void ItemView::OnAwake() {
    playerInfoButton->OnClick().Add({this, [this] {
                                         // The code is read at the click, so a recycled row sends
                                         // the one it shows now; before the first fill it is -1
                                         // and nothing is sent.
                                         if (code >= 0) DoEvent(Event::Touch_PlayerInfo, code);
                                     }});
}

Ref<View::Common::CellController> ItemView::OnCreateController() {
    return MakeRef<Detail::RowRefill<ItemView>>(Handle<BaseCellView>(this));
}

void ItemView::OnDisable() {
    if (isMine) {
        // Cleared first, so a second disable without a refill in between sends nothing.
        isMine = false;
        DoEvent(Event::Disappear_MyItem);
    }
    Base::OnDisable();
}

void ItemView::SetView(const Ref<ViewData>& data) {
    if (!data) return;
    // A row can be refilled for someone else without being disabled. This must run before isMine
    // is overwritten below, or the departure would be lost.
    if (isMine && !data->IsMine()) DoEvent(Event::Disappear_MyItem);
    code = data->Code;
    isMine = data->IsMine();
    if (isMine) {
        background->SetColor(color_BG_isMine);
        // Sent at every fill with the own row, also when it was the own row before, so a listener
        // can get it several times running.
        DoEvent(Event::Appear_MyItem);
    } else {
        background->SetColor(RowColor(dataIndex, color_BG_Odd, color_BG_Even));
    }
    if (data->IsTopRank) rankingInfoView->SetView(data->Rank(), data->IsMine(), data->State);
    else rankingInfoView->SetView(data->LocaleText, data->Rank(), data->State);
    ProfileInfoView::Data profile;
    profile.CdnSprite = data->CdnSprite;
    profile.IsMine = data->IsMine();
    profile.NickName = data->NickName;
    profile.CommunityName = data->CommunityName;
    profileInfoView->SetView(profile);
    gradePointView->SetPoint(data->Grade, data->Point);
}

void CommunityItemView::OnAwake() {
    playerInfoButton->OnClick().Add({this, [this] {
                                         if (code >= 0) DoEvent(Event::Touch_CommunityInfo, code);
                                     }});
}

Ref<View::Common::CellController> CommunityItemView::OnCreateController() {
    return MakeRef<Detail::RowRefill<CommunityItemView>>(Handle<BaseCellView>(this));
}

void CommunityItemView::OnDisable() {
    if (isOur) {
        isOur = false;
        DoEvent(Event::Disappear_MyItem);
    }
    Base::OnDisable();
}

void CommunityItemView::SetView(const Ref<ViewData>& data) {
    if (!data) return;
    // As in ItemView, the old flag is needed here, before the new data replaces it.
    if (isOur && !data->IsMine()) DoEvent(Event::Disappear_MyItem);
    code = data->Code;
    isOur = data->IsMine();
    if (isOur) {
        background->SetColor(color_BG_isMine);
        DoEvent(Event::Appear_MyItem);
    } else {
        background->SetColor(RowColor(dataIndex, color_BG_Odd, color_BG_Even));
    }
    if (data->IsTopRank) rankingInfoView->SetView(data->Rank(), data->IsMine(), data->State);
    else rankingInfoView->SetView(data->TextData, data->Rank(), data->State);
    // The rank goes along because the club's outline is chosen by it.
    profileInfoView->SetView(data->CdnSprite, data->IsMine(), data->Rank(), data->Name);
    gradePointView->SetView(data->Point);
}

}
