/*
 * Fills the sections of the profile card from ready-made data and passes touches upwards. Each
 * SetView writes its values straight into the widgets and keeps no copy, so a change needs another
 * call. A touched cell goes from its frame to SimpleCellInfoView and on to CellInfoView, which
 * adds the cell's place before raising its own event.
 */
#include "features/lobby/screens/popups/profile/player_profile_views.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_frame_view.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content::PlayerProfile {

// The two mask colours are optional here; their members start as white.
REGISTER_COMPONENT(CurrentInfoView, nicknameText, communityMask, Optional(maskColor_Has), Optional(maskColor_Empty),
                   communityMark_Has, communityMark_Empty, communityFrame, communityNameText, communityPositionText,
                   messageButton, messageText, remessageIcon, gradeInfoView, nuvoView);
REGISTER_COMPONENT(BestInfoView, gradeInfoView, rankNumberView, streakWinText);
REGISTER_COMPONENT(SimpleCellInfoView, cellFrameView, nameText);
REGISTER_COMPONENT(CellInfoView, textLocale, cellInfos);
REGISTER_COMPONENT(CommunityInfoView, activityKingCountText, totalLikeText, thisWeekActivityText_GamePlay,
                   thisWeekActivityText_Share, thisWeekActivityText_Social);

// CurrentInfoView

void CurrentInfoView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(messageButton, Event::Touch_Remessage);
}

void CurrentInfoView::SetView(const ViewData& data) {
    nicknameText->SetText(data.Nickname);
    const bool hasMark = static_cast<bool>(data.FamilyMark);
    // The sprite is set only when there is one; otherwise the mark's node is switched off and the
    // empty node takes its place. Both nodes are set each time, as the view may be reused for
    // another player.
    if (hasMark) communityMark_Has->Set(data.FamilyMark);
    communityMark_Has->GetNode()->SetActive(hasMark);
    communityMark_Empty->SetActive(!hasMark);
    communityFrame->SetIndex(data.FamilyFrameIndex);
    communityMask->SetColor(hasMark ? maskColor_Has : maskColor_Empty);
    communityNameText->SetDatas(data.FamilyData);
    communityPositionText->SetDatas(data.FamilyPositionData);
    messageText->SetDatas(data.MessageText);
    // On another player's card the button does not react and the edit icon is hidden, so
    // Touch_Remessage can come from the own card only.
    messageButton->SetInteractable(data.IsMine);
    remessageIcon->SetActive(data.IsMine);
    gradeInfoView->SetView(data.GradeViewData);
}

// The message is the player's own text, so it is wrapped as a plain string instead of a locale
// code.
void CurrentInfoView::SetMessage(const std::string& message) { messageText->SetDatas(UILocale::Data(message)); }

// BestInfoView

void BestInfoView::SetView(int32_t bestGrade, int32_t bestPoint, const RankData& rankViewData, int32_t streakWin) {
    gradeInfoView->SetPoint(bestGrade, bestPoint);
    rankNumberView->SetView(rankViewData);
    streakWinText->SetText(Format("{0}", streakWin));
}

// SimpleCellInfoView

void SimpleCellInfoView::OnCreate() {
    Base::OnCreate();
    cellFrameView->BindEvent(View::Content::Common::CellFrameButtonView::Event::Touch, {this, [this] { DoEvent(Event::Touch_Cell); }});
}

void SimpleCellInfoView::SetView(const ViewData& data) {
    // This value lives on the stack and is passed by pointer, so the pointer is valid only during
    // the SetView call.
    const View::Content::Common::CellFrameView::ViewData frame{
        .Icon = data.Icon, .GradeType = data.GradeType, .FamilyType = data.FamilyType, .Level = data.Level};
    cellFrameView->SetView(&frame);
    nameText->SetDatas(data.NameData);
}

// CellInfoView

void CellInfoView::OnCreate() {
    Base::OnCreate();
    for (int index = 0; index < cellInfos.Count(); ++index) {
        // A missing place is skipped but still counts, so the others keep their index.
        if (!cellInfos[index]) continue;
        cellInfos[index]->BindEvent(SimpleCellInfoView::Event::Touch_Cell,
                                    {this, [this, index] { DoEvent(Event::Touch_Cell, index); }});
    }
}

void CellInfoView::SetView(const UILocale::Data& cellFormatData, const List<SimpleCellInfoView::ViewData>& viewDataList) {
    textLocale->SetDatas(cellFormatData);
    // The caption is set in any case. If the counts differ, for example four places and three
    // entries, the cells keep what they showed before.
    if (cellInfos.IsEmpty() || cellInfos.Count() != viewDataList.Count()) return;
    for (int index = 0; index < cellInfos.Count(); ++index) {
        if (cellInfos[index]) cellInfos[index]->SetView(viewDataList[index]);
    }
}

// CommunityInfoView

void CommunityInfoView::SetView(int32_t activityKingCount, int32_t likeCount, const UILocale::Data& gamePlay,
                                const UILocale::Data& share, const UILocale::Data& social) {
    activityKingCountText->SetText(Format("{0}", activityKingCount));
    SetLikeText(likeCount);
    thisWeekActivityText_GamePlay->SetDatas(gamePlay);
    thisWeekActivityText_Share->SetDatas(share);
    thisWeekActivityText_Social->SetDatas(social);
}

void CommunityInfoView::SetLikeText(int32_t like) { totalLikeText->SetText(LikeText(like)); }

// Shortens large counts to fit the label. The units begin at a tenth of their size: 99 stays "99",
// 100 becomes "0.1K", 1500 "1.5K", 100000 "0.1M" and 2500000 "2.5M". A whole result has no
// decimal, so 2000 gives "2K". Zero and negative counts give "0".
std::string CommunityInfoView::LikeText(int32_t like) {
    if (like <= 0) return "0";
    if (like < 100) return Format("{0}", like);
    if (like < 100000) return Format("{0:0.#}K", static_cast<float>(like) * 0.001f);
    return Format("{0:0.#}M", static_cast<float>(like) * 0.000001f);
}

}
