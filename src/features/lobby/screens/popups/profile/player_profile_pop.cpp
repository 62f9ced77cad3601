/*
 * Fetches a player's details by id, turns them into display data and fills the profile card.
 * PlayerProfilePop::Show opens the popup and waits for the user; the instance then updates the
 * club's rank when it has a club item, and RefreshData writes the view data before the base Show
 * runs. SetOnShowTask passes that data to the sub-views and sizes the card. Touches travel the
 * other way: the view raises its sub-views' events again as its own, and they end in OnRemessage
 * or OnCellInfo, the latter looking up the cell in the userItem kept from the last Show.
 */
#include "features/lobby/screens/popups/profile/player_profile_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/scene/rect_transform.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/community/model/community_item.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/lobby/screens/popups/profile/player_profile_remessage_pop.h"
#include "features/player/model/badges/badge.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "runtime/format.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::View::Pop::Content::PlayerProfile {

using Model::Service::Content::CharacterNuvoHelper;
using Model::Service::Content::ClothesSlot;

REGISTER_COMPONENT(PlayerProfilePopView, frame, contents, currentInfoView, bestInfoView, cellInfoView,
                   communityInfoView);

// Lets go of the last player's sprites, outfit and strings. The fields left alone here, such as
// the counts and best values, are overwritten by the next RefreshData.
void PlayerProfilePopViewData::Close() {
    cells.reset();
    badge = nullptr;
    rankViewData = {};
    nickname.clear();
    comment.clear();
    gradeViewData = {};
    clothesSlot = nullptr;
}

void PlayerProfilePopView::OnCreate() {
    Base::OnCreate();
    currentInfoView->BindEvent(CurrentInfoView::Event::Touch_Remessage, {this, [this] { DoEvent(Event::Touch_Remessage); }});
    // The index is the cell's place in the row and has to be passed on unchanged, because
    // OnCellInfo uses it to look into the user's own cell list.
    cellInfoView->BindEvent(CellInfoView::Event::Touch_Cell, {this, [this](int index) { DoEvent(Event::Touch_CellInfo, index); }});
}

void PlayerProfilePopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<PlayerProfilePopViewData>& shown = ViewData();
    if (!shown) return;
    // Without an outfit the heroine gets a default-constructed parts set. That temporary lives
    // until the end of this statement, long enough for the call itself.
    CharacterNuvoHelper::ChangeClothes(true, true, true, NuvoView(),
                                       shown->clothesSlot ? shown->clothesSlot->PartsItem()
                                                          : *MakeRef<ClothesSlot::PartsItems>());
    currentInfoView->SetView({.Nickname = shown->nickname,
                              .FamilyMark = shown->badge,
                              .FamilyData = shown->communityData,
                              .FamilyPositionData = shown->communityPositionData,
                              .FamilyFrameIndex = shown->communityFrameIndex,
                              .IsMine = shown->isMine,
                              .MessageText = shown->commentData,
                              .GradeViewData = shown->gradeViewData});
    bestInfoView->SetView(shown->bestGrade, shown->bestPoint, shown->rankViewData, shown->bestStreakWin);
    // No value and an empty list are treated alike: the cell section is hidden and the card
    // shrinks, the frame from 1787 to 1600 and the contents from 1948 to 1530. Both sizes are set
    // on every showing because the same view may have shown the other kind of card before.
    const bool hasCells = shown->cells && !shown->cells->IsEmpty();
    cellInfoView->GetNode()->SetActive(hasCells);
    frame->SetSizeDelta({frame->Width(), hasCells ? FrameHeightCells : FrameHeightPlain});
    contents->SetSizeDelta({contents->Width(), hasCells ? ContentsHeightCells : ContentsHeightPlain});
    if (hasCells) cellInfoView->SetView(shown->cellFormatData, *shown->cells);
    communityInfoView->SetView(shown->activityKingCount, shown->likeCount, shown->gamePlayTextData,
                               shown->shareTextData, shown->socialTextData);
    // Puts the contents back at their origin, so an offset left from an earlier showing does not
    // carry over to this player.
    contents->SetAnchoredPosition({0, 0});
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Service::Implement::ClientErrorLogHandler;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using View::UILocale;
using View::Pop::Content::PlayerProfile::PlayerProfilePopView;
using View::Pop::Content::PlayerProfile::PlayerProfilePopViewData;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

TextId Text(Codes code) { return static_cast<TextId>(code); }

}

// Ids of zero or below are logged and nothing opens. Otherwise the popup opens first and is filled
// when the user data arrives.
void PlayerProfilePop::Show(int64_t userId) {
    if (userId <= 0) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::PlayerProfilePop_Show_Invalid_UserId,
                                                                 userId);
    }
    if (!Current() || !Current()->IsOpened()) Open();
    View::SimpleIndicatorView::Show(1.5f);
    UserItem::GetData(userId, UserItem::State::ReceiveUserDetail, [](Ref<UserItem> user) {
        // Hidden before the null check, so that a failed request does not leave the indicator on
        // screen.
        View::SimpleIndicatorView::Hide();
        if (!user) {
            return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::PlayerProfilePop_Show_Null_User);
        }
        // The popup is looked up again because it may have gone while the request was running.
        if (Current()) Current()->Show(user);
    });
}

bool PlayerProfilePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(PlayerProfilePopView::Event::Touch_Remessage, {this, &PlayerProfilePopInstance::OnRemessage});
    BindEvent(PlayerProfilePopView::Event::Touch_CellInfo, {this, &PlayerProfilePopInstance::OnCellInfo});
    return true;
}

// Shows the card for an already loaded user. The club item exists only for a member and while
// CommunityItem is open; without it the card is shown at once, with it the club's rank is updated
// first.
void PlayerProfilePopInstance::Show(const Ref<Model::Service::Content::UserItem>& user) {
    userItem = user;
    communityItem = user && user->Community().IsJoined() && CommunityItem::IsOpened()
                        ? CommunityItem::GetData(user->Community().Id())
                        : nullptr;
    if (!communityItem) {
        RefreshData();
        GenericBasePop::Show();
        return;
    }
    // Only the rank is asked for, since RefreshData needs it to choose the club's frame.
    CommunityItem::UpdateStatus status{.Rank = true};
    communityItem->Update(status, {this, [this](CommunityItem::Result result, Ref<CommunityItem>) {
                                       // A failed update is logged but does not stop the card: it
                                       // is still shown, with whatever rank the club item holds.
                                       if (result != CommunityItem::Result::OK) {
                                           ClientErrorLogHandler::OnErrorLog(
                                               AnalystClientErrorCode::PlayerProfilePop_Show_Invalid_Result,
                                               EnumName(result));
                                       }
                                       RefreshData();
                                       GenericBasePop::Show();
                                   }});
}

// Rewrites the view data from userItem and communityItem without showing anything, so it has to
// run before the base Show. It does nothing until a user has been set.
void PlayerProfilePopInstance::RefreshData() {
    const Ref<PlayerProfilePopViewData>& data = CastedData();
    if (!data || !userItem) return;
    // The type is fully qualified because the class has a method named UserItem, which hides the
    // type's plain name in here. UserItem:: still works, as lookup before the colons skips
    // functions.
    const Model::Service::Content::UserItem& user = *userItem;
    const UserRankingData& ranking = user.Ranking();
    const UserCommunityData& club = user.Community();
    data->isMine = user.UserID() == UserItem::MyUserIdIfOpen();
    data->nickname = user.NickName();
    data->comment = user.Comment();
    // A grade that the season has not seen yet has no name to show.
    const TextId gradeName = Rank::GetGradeLocaleCodes(ranking.Grade());
    data->gradeViewData = {.LocaleGrade = gradeName < 0 ? UILocale::Data(std::string()) : UILocale::Data(gradeName),
                           .Grade = ranking.Grade(),
                           .Point = ranking.Point()};
    // The own card wears the slot selected in the dressroom, or nothing if ClothesSlot is not
    // open; another player's card wears the outfit that came with the user data.
    data->clothesSlot = !data->isMine ? user.Coordi() : ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(true) : nullptr;
    data->bestGrade = ranking.BestGrade();
    data->bestPoint = ranking.BestPoint();
    data->bestStreakWin = ranking.BestStreakWin();
    data->bestRank = ranking.BestRank();
    // The own card carries no cells, which makes SetOnShowTask hide the section and use the
    // smaller heights.
    if (data->isMine) data->cells.reset();
    else data->cells = CreateCellViewData(user.Cells());
    data->activityKingCount = club.ActKingCount();
    data->likeCount = club.HasLikeCount();
    data->gamePlayCount = club.GamingPoint();
    data->shareCount = club.SharingPoint();
    data->socialCount = club.SocietyPoint();
    // The badge stays null for a player without a club or while Badge is not open, and
    // CurrentInfoView then shows its empty mark.
    const Ref<Badge> badge = club.IsJoined() && Badge::IsOpened() ? Badge::GetContent(club.Badge()) : nullptr;
    data->badge = badge ? badge->CdnSprite() : nullptr;
    data->communityData = club.IsJoined() ? UILocale::Data(club.Name()) : UILocale::Data(Text(Codes::USERINFO_PROFILE_FAMILY_NONE));
    data->communityPositionData = club.IsJoined() ? UILocale::Data(CommunityItem::MemberGradeToString(club.Grade()))
                                                  : UILocale::Data(std::string("-"));
    // Index 7, also the field's default, is used when there is no club item, which includes a club
    // member seen while CommunityItem is not open.
    data->communityFrameIndex =
        communityItem ? View::Extensions::RankViewUtility::GetCommunityTierByRank(communityItem->Rank()) : 7;
    // An empty message is replaced by the idle text, so the message line is not blank.
    data->commentData = user.Comment().empty() ? UILocale::Data(Text(Codes::USERINFO_PROFILE_MSG_IDLE))
                                               : UILocale::Data(user.Comment());
    data->cellFormatData = UILocale::Data::Formatted(Text(Codes::USERINFO_PROFILE_CELLS), user.NickName());
    data->gamePlayTextData = UILocale::Data::Formatted(Text(Codes::USERINFO_PROFILE_FAMILY_WEEKLY_GAME), data->gamePlayCount);
    data->shareTextData = UILocale::Data::Formatted(Text(Codes::USERINFO_PROFILE_FAMILY_WEEKLY_SHARE), data->shareCount);
    data->socialTextData = UILocale::Data::Formatted(Text(Codes::USERINFO_PROFILE_FAMILY_WEEKLY_SOCIAL), data->socialCount);
    // Assigning a whole new value also drops the overall texts of the player shown before, which
    // the branch below sets only in some cases.
    data->rankViewData = {.Rank = data->bestRank};
    // A best rank between 0 and 1 is a share of the ranking, not a place, and is shown as a
    // percentage: 0.05 gives "5" in the grade text. A rank of 1 or more, or the default -1, gets
    // no overall texts.
    if (data->bestRank > 0 && data->bestRank < 1) {
        data->rankViewData.OverallLabelData = UILocale::Data(Text(Codes::RANKING_TXT_GRADE_TOP));
        data->rankViewData.OverallTextData =
            UILocale::Data::Formatted(Text(Codes::RANKING_TXT_GRADE_N), Format("{0:0}", data->bestRank * 100));
    }
}

// Builds one entry for each cell in the same order, so a touched place can be used as an index
// into the user's cells.
List<PlayerProfilePopInstance::SimpleCellInfoView::ViewData> PlayerProfilePopInstance::CreateCellViewData(
    const List<Ref<CellItem>>& cells) {
    List<SimpleCellInfoView::ViewData> datas;
    for (const Ref<CellItem>& cell : cells) {
        if (!cell) {
            // An empty place still gets a default entry. Skipping it would shift the later cells,
            // and the shorter list would no longer match the number of places that
            // CellInfoView::SetView insists on. For A, null, B, C the result has four entries, the
            // second one default.
            datas.Add({});
            continue;
        }
        datas.Add({.Icon = cell->CdnSpriteLarge(),
                   .GradeType = cell->GradeType(),
                   .FamilyType = cell->FamilyType(),
                   .NameData = UILocale::Data(cell->NameCode()),
                   .Level = cell->Level()});
    }
    return datas;
}

void PlayerProfilePopInstance::OnRemessage() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    PlayerProfileRemessagePop::Show({this, [this](const std::string& message) {
                                         // Only the text on screen changes here; the view data and
                                         // userItem are not touched. If the view is gone by the
                                         // time of the save, nothing happens.
                                         if (const Handle<PlayerProfilePopView>& view = CastedView()) view->SetMessage(message);
                                     }});
}

void PlayerProfilePopInstance::OnCellInfo(int index) {
    if (!userItem) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::PlayerProfilePop_InitEvents_Null_Obj);
    }
    const List<Ref<CellItem>>& cells = userItem->Cells();
    // The range is checked before the element is read. A null cell is possible even with a valid
    // index, because CreateCellViewData keeps empty places, so it has its own check and error code
    // below.
    if (index < 0 || index >= cells.Count()) {
        return ClientErrorLogHandler::OnErrorLog(
            AnalystClientErrorCode::PlayerProfilePop_InitEvents_Invalid_Cells, index);
    }
    if (!cells[index]) {
        return ClientErrorLogHandler::OnErrorLog(
            AnalystClientErrorCode::PlayerProfilePop_InitEvents_Null_CellItem, index);
    }
    CellInfoPop::Show({.CellItem = cells[index], .IsOnlyInfo = true});
}

}
