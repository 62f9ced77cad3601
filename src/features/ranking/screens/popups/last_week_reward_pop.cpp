/*
 * Shows the results and rewards of finished ranking seasons, personal or club, page after page in
 * one popup. HasShow reads Type in the view data: None asks for the next past season to be closed,
 * and the answer fills the view data and sets Type; other values show their page. Hiding a page
 * runs CheckHas, which moves Type on and calls HasShow again, until no past season is left. The
 * view draws the shared data and raises events, while the popup instance decides the order. That
 * data is reused between seasons, so a refresh has to overwrite or reset what the last one left.
 */
#include "features/ranking/screens/popups/last_week_reward_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "features/community/screens/popups/community_act_rewards_pops.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "features/community/model/community_item.h"
#include "features/community/model/community_statistics.h"
#include "features/player/model/badges/badge.h"
#include "features/player/model/item.h"
#include "features/player/screens/item_helper.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_reward.h"
#include "features/ranking/screens/list/profile_info_view.h"
#include "features/ranking/screens/views/grade_view.h"
#include "runtime/json/json.h"
#include "widgets/common/content/multi_layerable_reward_frame_view.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::View::Content::Ranking {

using Extensions::RankViewUtility;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(RankGradeInfoView, panelTopRanker, localeTop, panelNormalPlayer, locale, gradeInfoView);
REGISTER_COMPONENT(RankCommunityInfoView, profileView, locale, gradePointView);
REGISTER_COMPONENT(LastWeekRewardPopView, cell, gradeInfoView, communityInfoView, localeTitle, rewardFrameView,
                   localeNotice, buttonConfirm);

// A rank of 1 or more picks the top panel, while a lower value, such as the default -1 or a
// fraction like 0.25, picks the normal one. Only the label of the chosen panel gets text; the
// grade view is filled either way.
void RankGradeInfoView::SetView(const ViewData& data) {
    const bool top = data.Rank >= 1;
    panelTopRanker->SetActive(top);
    panelNormalPlayer->SetActive(!top);
    (top ? localeTop : locale)->SetDatas(RankViewUtility::GetLocaleRank(data.Rank).ToData());
    gradeInfoView->SetView({.LocaleGrade = data.LocaleGrade, .Grade = data.Grade, .Point = data.Point});
    // SetOnShowTask switches this node off before it draws a page, so the panel has to switch
    // itself back on.
    GetNode()->SetActive(true);
}

void RankCommunityInfoView::SetView(const ViewData& data) {
    profileView->SetView(data.Badge, false, data.Rank, data.Name);
    locale->SetDatas(RankViewUtility::GetLocaleRank(data.Rank).ToData());
    gradePointView->SetView(data.RankPoint);
    GetNode()->SetActive(true);
}

// Turns the confirm button and the reward slots into events and leaves acting on them to
// LastWeekRewardPopInstance, which binds both in CreatePop.
void LastWeekRewardPopView::OnCreate() {
    Base::OnCreate();
    buttonConfirm->OnClick().Add({this, [this] {
                                      BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                      DoEvent(Event::Touch_Confirm);
                                  }});
    rewardFrameView->BindEvent(Common::MultiLayerableRewardFrameView::Event::Touch_Slot,
                               {this, [this](int64_t code) { DoEvent(Event::Touch_Detail, code); }});
}

// Draws the page that Type names. The argument is moved into the base first, so the data is read
// back through ViewData() and not from the parameter. Support has no branch here, because
// Show_Support opens another popup for it.
void LastWeekRewardPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<LastWeekRewardPopViewData>& shown = ViewData();
    if (!shown) return;
    using Type = LastWeekRewardPopViewData::CurrentType;
    // One view serves several pages, and the panels' SetView methods only switch their nodes on.
    // Without this reset, the cell lit for a Rank page would still be lit on the Grade page of the
    // next season.
    cell->SetActive(false);
    gradeInfoView->GetNode()->SetActive(false);
    communityInfoView->GetNode()->SetActive(false);
    localeTitle->SetDatas(shown->LocaleTitle);
    localeNotice->SetDatas(shown->LocaleNotice);
    if (shown->Type == Type::Community) {
        communityInfoView->SetView({.Badge = shown->CommunityBadge,
                                    .RankPoint = shown->CommunityRankPoint,
                                    .Name = shown->CommunityName,
                                    .Rank = shown->CommunityRank});
    } else if (shown->Type == Type::Grade || shown->Type == Type::Rank) {
        // Grade and Rank share one panel and differ only in this node and in the reward list
        // chosen below.
        if (shown->Type == Type::Rank) cell->SetActive(true);
        gradeInfoView->SetView(
            {.LocaleGrade = shown->LocaleGrade, .Grade = shown->Grade, .Point = shown->Point, .Rank = shown->Rank});
    }
    // A page without rewards leaves the frame empty rather than showing the page before's.
    switch (shown->Type) {
        case Type::Grade: rewardFrameView->SetView(shown->GradeRewardDatas.value_or(LastWeekRewardPopViewData::Rewards{})); break;
        case Type::Rank: rewardFrameView->SetView(shown->RankRewardDatas.value_or(LastWeekRewardPopViewData::Rewards{})); break;
        case Type::Community:
            rewardFrameView->SetView(shown->CommunityRankRewardDatas.value_or(LastWeekRewardPopViewData::Rewards{}));
            break;
        default: break;
    }
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Code::LocaleCode::Codes;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using Type = LastWeekRewardPopInstance::Data::CurrentType;

bool LastWeekRewardPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // Confirm only hides. The step to the next page hangs on the hide event bound below, so
    // calling CheckHas here as well would advance twice and skip a page.
    BindEvent(View::Content::Ranking::LastWeekRewardPopView::Event::Touch_Confirm, {this, [this] { Hide(); }});
    BindEvent(View::Content::Ranking::LastWeekRewardPopView::Event::Touch_Detail,
              {this, [](int64_t code) { View::Extensions::ItemHelper::ShowDetail(code); }});
    // The popup's own event only observes it: holding itself would keep it alive after its holder closed it.
    OnHideEvent()->Add([self = Handle<LastWeekRewardPopInstance>(this)] {
        if (self) self->CheckHas();
    });
    return true;
}

void LastWeekRewardPop::HasShow(bool isCommunity) {
    if (!IsOpened()) Open(false, false);
    // The instance is tested after Open, so an open that yields none ends here quietly.
    if (const Ref<LastWeekRewardPopInstance>& instance = Current()) instance->HasShow(isCommunity);
}

// Shows the page for the current Type, or fetches a season when Type is None. IsCommunity is
// stored first because CheckHas passes it back here to stay with the same kind of season. Personal
// seasons use Grade and Rank, club seasons Community and Support.
void LastWeekRewardPopInstance::HasShow(bool isCommunity) {
    const Ref<Data>& data = CastedData();
    if (!data) return;
    data->IsCommunity = isCommunity;
    if (!isCommunity) {
        if (data->Type == Type::Grade) return Show_Grade();
        if (data->Type == Type::Rank) return Show_Rank();
        if (data->Type == Type::None) return RankSeasonOff();
        return;
    }
    if (data->Type == Type::Community) return Show_Community();
    if (data->Type == Type::Support) return Show_Support();
    if (data->Type == Type::None) CommunitySeasonOff();
}

void LastWeekRewardPopInstance::Show_Grade() {
    ShowPage(Codes::RANKING_REWARD_POP_TITLE_GRADE, Codes::RANKING_REWARD_POP_COMMENT_GRADE);
}

void LastWeekRewardPopInstance::Show_Rank() { ShowPage(Codes::RANKING_REWARD_POP_TITLE_TOP, Codes::RANKING_REWARD_POP_COMMENT_TOP); }

void LastWeekRewardPopInstance::Show_Community() {
    ShowPage(Codes::RANKING_REWARD_POP_TITLE_FAMILY, Codes::RANKING_REWARD_POP_COMMENT_FAMILY);
}

// The support box is the club's own popup; when it completes, the walk goes on.
void LastWeekRewardPopInstance::Show_Support() {
    // No page of this popup is shown for the box, so the callback takes the place of the hide
    // event that leads to CheckHas after the other pages.
    PopupController::Community::CommunityActRewardsReceivedPop::Show(CastedData()->CommunitySupportBoxLv,
                                                                     {this, &LastWeekRewardPopInstance::CheckHas});
}

// The texts must be in the view data before Show, because the view hands them to its labels in
// SetOnShowTask.
void LastWeekRewardPopInstance::ShowPage(Model::Domain::TextId title, Model::Domain::TextId notice) {
    CastedData()->LocaleTitle = View::UILocale::Data(title);
    CastedData()->LocaleNotice = View::UILocale::Data(notice);
    Show();
}

// Moves Type to the next page of the same season, then lets HasShow act on it. A personal season
// with rank rewards goes Grade, Rank, None, and one without them Grade, None. A club season with
// box level 2 goes Community, Support, None, while level -1 skips Support. Reaching None makes
// HasShow look for another past season, which closes the loop.
void LastWeekRewardPopInstance::CheckHas() {
    const Ref<Data>& data = CastedData();
    if (!data) return;
    switch (data->Type) {
        // The test is whether the optional holds a list, not whether that list has slots, so an
        // empty list still gets its Rank page.
        case Type::Grade: data->Type = data->RankRewardDatas ? Type::Rank : Type::None; break;
        case Type::Community: data->Type = data->CommunitySupportBoxLv != -1 ? Type::Support : Type::None; break;
        case Type::Rank:
        case Type::Support: data->Type = Type::None; break;
        case Type::None: break;
    }
    HasShow(data->IsCommunity);
}

void LastWeekRewardPopInstance::RankSeasonOff() {
    // This is where the walk over personal seasons ends.
    if (!Rank::HasPastSeasons()) return;
    Rank::HttpSeasonOff({this, [this](Rank::HttpResult result, Ref<Rank> pastData) {
                             if (result != Rank::HttpResult::OK) {
                                 ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LastWeekRewardPop_RankSeasonOff_Invalid_Result);
                                 return Hide();
                             }
                             if (!pastData) {
                                 ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LastWeekRewardPop_RankSeasonOff_Null_PastData);
                                 return Hide();
                             }
                             // Without participation there is no page to show: the view data is
                             // not refreshed and Type stays as it was.
                             if (!pastData->IsParticipated()) return Hide();
                             // The refresh sets Type to Grade, so the HasShow that follows shows a
                             // page instead of asking for a season again.
                             RefreshRankViewData(*CastedData(), *pastData);
                             HasShow(false);
                         }});
}

LastWeekRewardPopInstance::Data::Rewards LastWeekRewardPopInstance::CreateRewardDatas(
    const Ref<List<Ref<Item>>>& rewards, const Ref<List<int32_t>>& quantities, AnalystClientErrorCode missing) {
    Data::Rewards slots;
    // A missing list gives an empty result, not an absent one; callers that store it end up with
    // an optional that holds a value.
    if (!rewards || !quantities) return slots;
    for (int index = 0; index < rewards->Count(); ++index) {
        const Ref<Item>& item = (*rewards)[index];
        if (!item) {
            ClientErrorLogHandler::OnErrorLog(missing, index);
            // A missing item takes no slot, but the quantity is still read by the original index,
            // so the pairs stay right. Items A, null, C with quantities 1, 2, 3 give A with 1 and
            // C with 3.
            continue;
        }
        slots.Add(View::Content::Common::RewardItemView::ViewData{.Code = item->Code(),
                                                                  .Icon = item->GetCdnSprite(),
                                                                  .Quantity = quantities->GetOrDefault(index),
                                                                  .Locale = View::UILocale::Data(item->GetLocaleName())});
    }
    return slots;
}

// Refills the personal fields from one finished season and starts it at the Grade page. Rewards
// are looked up by grade and again by final rank; a final rank below 1 is a normal case and is not
// logged.
void LastWeekRewardPopInstance::RefreshRankViewData(Data& data, const Rank& pastData) {
    data.Type = Type::Grade;
    data.LocaleGrade = View::UILocale::Data(Rank::GetGradeLocaleCodes(pastData.Grade()));
    data.Grade = pastData.Grade();
    data.Point = pastData.Point();
    data.Rank = pastData.FinalRank();
    if (const Ref<RankModeGradeReward> reward = RankModeGradeReward::GetDataAtIndex(data.Grade)) {
        data.GradeRewardDatas = CreateRewardDatas(reward->Rewards(), reward->Quantities(),
                                                  AnalystClientErrorCode::LastWeekRewardPop_CreateGradeRewardDatas_Null_Item);
    } else {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LastWeekRewardPop_CreateGradeRewardDatas_Null_GradeReward);
        // The Grade page still shows without its reward row; the view turns the cleared optional
        // into an empty frame.
        data.GradeRewardDatas.reset();
    }
    // Has to be cleared before the early return, since CheckHas takes a list here as the sign that
    // a Rank page follows. A list left from an earlier season would give a Rank page to a player
    // without a place.
    data.RankRewardDatas.reset();
    if (data.Rank < 1) return;
    if (const Ref<RankModeReward> reward = RankModeReward::GetDataAtRank(static_cast<int32_t>(data.Rank))) {
        data.RankRewardDatas = CreateRewardDatas(reward->Rewards(), reward->Quantities(),
                                                 AnalystClientErrorCode::LastWeekRewardPop_CreateRankRewardDatas_Null_Item);
    } else {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LastWeekRewardPop_CreateRankRewardDatas_Null_RankReward);
    }
}

// The club counterpart of RankSeasonOff. The answer is a plain list read by position: place,
// support box level, points.
void LastWeekRewardPopInstance::CommunitySeasonOff() {
    if (!CommunityItem::HasPastSeasons()) return;
    CommunityItem::SeasonOff({this, [this](CommunityItem::Result result, Ref<List<Json>> values) {
                                  if (result != CommunityItem::Result::OK) {
                                      ClientErrorLogHandler::OnErrorLog(
                                          AnalystClientErrorCode::LastWeekRewardPop_CommunitySeasonOff_Invalid_Result);
                                      return Hide();
                                  }
                                  // Three values are needed by the loop below; further ones are
                                  // ignored.
                                  if (!values || values->Count() < 3) {
                                      ClientErrorLogHandler::OnErrorLog(
                                          AnalystClientErrorCode::LastWeekRewardPop_CommunitySeasonOff_Invalid_Values);
                                      return Hide();
                                  }
                                  List<double> numbers;
                                  for (int index = 0; index < 3; ++index) {
                                      const Json& value = (*values)[index];
                                      // A value that is not a number becomes -1, which in the
                                      // second position reads as no support box.
                                      numbers.Add(value.IsNumber() ? value.As<double>() : -1);
                                  }
                                  RefreshCommunityViewData(numbers);
                                  HasShow(true);
                              }});
}

// Joins two sources: badge and name come from the player's current club, the rest from the
// season's answer. Values 5, 2, 1200 mean place 5, box level 2 and 1200 points.
void LastWeekRewardPopInstance::RefreshCommunityViewData(const List<double>& values) {
    const Ref<CommunityItem> club = CommunityItem::MyData();
    if (!club) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LastWeekRewardPop_RefreshCommunityViewData_Null_Community);
        return Hide();
    }
    const Ref<Data>& data = CastedData();
    data->CommunityBadge = club->Badge() ? club->Badge()->CdnSprite() : nullptr;
    data->CommunityRankPoint = values[2];
    data->CommunityName = club->Name();
    data->CommunityRank = values[0];
    data->CommunitySupportBoxLv = static_cast<int64_t>(values[1]);
    // An absent row leaves no rewards behind from the season before.
    data->CommunityRankRewardDatas.reset();
    if (const Ref<CommunityRankReward> reward = CommunityRankReward::GetDataAtRank(static_cast<int32_t>(values[0]))) {
        // Missing lists leave the optional empty here, which drops the Community page. In a
        // personal season they pass through CreateRewardDatas and still give a page, with an empty
        // frame.
        if (!reward->Rewards() || !reward->Quantities()) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::LastWeekRewardPop_CreateCommunityRewardDatas_Invalid_Rewards);
        } else {
            data->CommunityRankRewardDatas =
                CreateRewardDatas(reward->Rewards(), reward->Quantities(),
                                  AnalystClientErrorCode::LastWeekRewardPop_CreateCommunityRewardDatas_Null_Item);
        }
    }
    // Starts at the first page that has something to show. With rewards that is Community, and
    // CheckHas brings the box afterwards. Without rewards, box level 2 starts at Support, while -1
    // gives None, so the next HasShow(true) turns straight to another past season.
    data->Type = data->CommunityRankRewardDatas ? Type::Community
                 : data->CommunitySupportBoxLv != -1 ? Type::Support
                                                      : Type::None;
}

}
