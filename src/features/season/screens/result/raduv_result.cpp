/*
 * Runs the result screen of a play from the server report to the way back. OnOpen reads the last
 * game result and CallComplete reports it; the reply fills the view, and after a win the rows near
 * the player's rank are fetched, which may prepare a rank change popup before the directing
 * starts. Server callbacks first ask whether the presenter still runs, as they can come late. The
 * values isWin, score and oldRank are set before the report goes out and read by the later stages.
 * Losses and pending updates take shorter paths to the same exit.
 */
#include "features/season/screens/result/raduv_result.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "engine/ui/canvas_group.h"
#include "features/community/model/community_act_history.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_base.h"
#include "features/ranking/screens/views/content_point.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "features/season/screens/page/raduv.h"
#include "features/season/screens/raduv_view_utility.h"
#include "features/stage/model/music.h"
#include "features/stage/screens/result/play_report.h"
#include "net/except_handler.h"
#include "play/session/in_game.h"
#include "runtime/random.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::DifficultType;
using Model::Domain::Type::NuvoFaceType;
using Model::Service::Content::Community::CommunityActHistoryController;
using Model::Service::Implement::Analyst;
using Program::InGame::GameResult;
using View::UILocale;
using View::Common::TopView;
using RaduvModel = Model::Service::Content::Raduv;
using ResultType = Program::InGame::ResultType;
using Event = View::Content::Result::RaduvResultView::Event;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

const Ref<GameResult>& Played() { return Program::InGame::InGame::LastGameResult(); }

void SystemExcept(AnalystClientErrorCode code) {
    Raduv::SystemExcept(code, std::string(), std::string(), std::string());
}

NuvoFaceType ResultFace(bool isWin) {
    static constexpr NuvoFaceType Win[] = {NuvoFaceType::Smile, NuvoFaceType::Laugh, NuvoFaceType::Evilsmile,
                                           NuvoFaceType::Giveup};
    static constexpr NuvoFaceType Lose[] = {NuvoFaceType::Sad, NuvoFaceType::Angry, NuvoFaceType::Shock, NuvoFaceType::Blur};
    // One draw indexes either table, so both must keep the same length of four.
    return (isWin ? Win : Lose)[Random::Shared().Range(0, 4)];
}

}

// A place of 12 gives 12, while a share such as 0.35 gives -1, as does the -1 that CallComplete
// passes when there is no season. The cast drops a fraction, so 57.9 would become 57.
int32_t RaduvResult::OldRankOf(double seasonRank) { return seasonRank < 1 ? -1 : static_cast<int32_t>(seasonRank); }

List<uint32_t> RaduvResult::PointValues(bool win, DifficultType difficult, int32_t playScore) {
    if (!win) return {};
    // Both parts are floored at zero before they turn unsigned, since a negative number would wrap
    // to a huge one. A difficulty score of 30 and a contribution of 120 give 30, 120 and 150.
    const auto difficulty = static_cast<uint32_t>(std::max(View::Extensions::RaduvViewUtility::GetDifficultScore(difficult), 0));
    const auto contribution = static_cast<uint32_t>(std::max(View::Extensions::RaduvViewUtility::ComputeContributionScore(playScore), 0));
    return {difficulty, contribution, difficulty + contribution};
}

void RaduvResult::OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) {
    ContentsResult::OnOpen(baseView, openArg);
    TopView::Show(false, false);
    TopView::SetLockLabel(true);
    // The event only raises needUpdate; the flag is read after the server's reply and again on the
    // way out, so an update does not cut into the screen.
    GlobalEventManager::Regist(Category::System, Core::GlobalEvents::SystemType::NeedUpdate, {this, &RaduvResult::SetNeedUpdate});
    if (view) view->BindEvent(Event::Touch_Next, {this, &RaduvResult::OnTouchNext});
    SetState(State::Init);
    const Ref<GameResult>& played = Played();
    // A missing game result counts as a loss with score 0, and the report goes out all the same.
    isWin = played && played->ResultStatus() == ResultType::Success;
    score = played ? static_cast<int32_t>(played->GetNormalValue(GameResult::NormalValueType::Score)) : 0;
    CallComplete();
}

void RaduvResult::CallComplete() {
    SetState(State::CallComplete);
    // The old place is read before the report, because completing the play may change it;
    // OnTopEntry compares it with the new one.
    const Ref<RaduvSeason> season = RaduvModel::OnGoingSeason();
    oldRank = OldRankOf(season ? season->Rank() : -1);
    RaduvModel::HttpComplete(isWin ? score : 0, {this, [this](RaduvModel::HttpResult result,
                                                              Ref<ObtainingItem::ObtainTransaction> transaction) {
                                 // A reply that comes after the screen has gone is dropped.
                                 if (!IsRunning()) return;
                                 // A refused report ends the flow here: neither the view is filled
                                 // nor the rank asked for.
                                 if (result != RaduvModel::HttpResult::OK) {
                                     return SystemExcept(AnalystClientErrorCode::RaduvResult_CallComplete_Invalid_Result);
                                 }
                                 int32_t coupons = 0;
                                 if (isWin) {
                                     if (CommunityActHistoryController::Open()) {
                                         CommunityActHistoryController::AppendData(
                                             Model::Domain::Type::CommunityTendencyType::Gaming,
                                             Model::Domain::Type::CommunityActDetailType::GamingRaduvClear);
                                     }
                                     if (transaction) {
                                         // A transaction can carry several coupon entries, and
                                         // null ones are passed over, so the quantities are
                                         // summed: entries of 2 and 3 give 5.
                                         for (const Ref<ObtainingItem::ObtainItem>& entry :
                                              transaction->Get(ObtainingItem::ObtainItemType::FashionCoupon)) {
                                             if (entry) coupons += entry->quantity;
                                         }
                                     }
                                 }
                                 // Outside the win block on purpose: the mission is marked for a
                                 // lost try too.
                                 AchieveMission::SetUpdateDirty(Model::Domain::Type::AchieveType::RaduvModeTry);
                                 SetView(coupons);
                                 // With an update pending the rank request is left out; the flow
                                 // heads for the exit, where SetStateGotoBriefing raises the
                                 // update instead of opening the briefing.
                                 if (needUpdate) return SetStateDirecting();
                                 CallTopEntry();
                             }});
}

void RaduvResult::SetView(int32_t obtainCoupon) {
    std::optional<View::Content::Raduv::Result::LookData> look;
    const Ref<ClothesSlot> slot = ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(false) : nullptr;
    // Each missing piece has its own error code and returns before anything is sent to analytics
    // or to the view.
    if (!slot) return SystemExcept(AnalystClientErrorCode::RaduvResult_CreateMyNuvoLookData_Null_Slot);
    look = CharacterNuvoHelper::CreateLookData(true, *slot);
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    if (!mine) return SystemExcept(AnalystClientErrorCode::RaduvResult_SetView_Null_MyUser);
    const Ref<RaduvSeason> season = RaduvModel::OnGoingSeason();
    if (!season) return SystemExcept(AnalystClientErrorCode::RaduvResult_SetView_Null_OnGoingSeason);
    const Ref<Music>& music = season->GetMusic();
    if (!music) return SystemExcept(AnalystClientErrorCode::RaduvResult_SetView_Null_Music);

    const DifficultType difficult = RaduvModel::Cache().SelectedDifficult();
    const List<uint32_t> values = PointValues(isWin, difficult, score);
    // An empty list means a loss, so the total is zero and index 2, the sum, is read only when it
    // exists.
    const int32_t total = values.IsEmpty() ? 0 : static_cast<int32_t>(values[2]);
    if (const Ref<GameResult>& played = Played()) {
        Analyst::IngameRaduv(PlayReportOf(*played, Program::InGame::InGame::StartData(), isWin), music->Code(),
                             std::max(total, 0));
    }
    if (obtainCoupon > 0) Analyst::GetFashionCoupon(Model::Domain::Type::AnalystGainReason::RaduvClear, obtainCoupon);
    look->face = ResultFace(isWin);
    // The view is tested only here, so the analytics above go out even when no view is attached.
    if (!view) return;
    view->SetView({.IsWin = isWin,
                   .Score = score,
                   .SelectedDifficult = difficult,
                   .LookData = look,
                   .MusicLocale = UILocale::Data(music->TitleLocale()),
                   .ArtistLocale = UILocale::Data(music->ArtistLocale()),
                   .NickName = mine->NickName(),
                   .Values = values,
                   .ObtainFashionCoupon = isWin ? obtainCoupon : 0});
}

// The top fans.

void RaduvResult::CallTopEntry() {
    // A loss is reported with score 0 and without a season there is no ranking to ask, so both go
    // on to the directing.
    if (!isWin || !RaduvModel::OnGoingSeason()) return SetStateDirecting();
    SetState(State::CallTopEntry);
    // Asked also without a screen: the answer brings the player's new place among the fans.
    RaduvUserRankItem::GetNearListByMyRank({this, [this](int result, Ref<Rows> rows) {
                                                if (!IsRunning()) return;
                                                // A failed answer costs only the popup: the
                                                // directing follows whatever the result.
                                                if (result == 0 && !IsUnseen()) OnTopEntry(rows);
                                                SetStateDirecting();
                                            }});
}

// Sorts the rows around the player into the popup's three places: the own row wherever it stands,
// another fan in the first row as top, and other rows as sub, the last one winning. With places 4,
// 5 and 6 and the player at 5, top is 4 and sub is 6. If the player is first, top stays empty.
void RaduvResult::OnTopEntry(const Ref<Rows>& rows) {
    if (!rows || rows->IsEmpty()) return;
    std::optional<RankerData> top, sub, self;
    int counted = 0;
    int32_t newRank = -1;
    for (int i = 0; i < rows->Count(); ++i) {
        const Ref<RaduvUserRankItem>& row = (*rows)[i];
        if (!row) continue;
        // Null rows are left out of the count, because IsBottom is derived from it.
        ++counted;
        if (row->IsMine()) {
            self = CreateRankerData(*row);
            newRank = self->Rank;
            // Returning before Open means that no popup is prepared, so the next touch leaves the
            // screen directly.
            if (!Core::Rank::EntersTopRanks(oldRank, newRank, RaduvUserRankItem::TopRankCondition())) return;
        } else if (i == 0) {
            top = CreateRankerData(*row);
        } else {
            sub = CreateRankerData(*row);
        }
    }
    if (!self) return;
    // The popup is opened here but not yet shown; OnTouchNext shows it once the player moves on.
    PopupController::Common::RankChangePop::Open();
    const auto data = PopupController::Common::RankChangePop::GetData();
    if (!data) return;
    // The fan board numbers every fan up to its top condition, so a place on it is no top place: the title tells of
    // the player's first place among the song's fans, or of a climb among them.
    data->TitleLocale =
        UILocale::Data(oldRank < 1 ? Codes::RADUV_RESULT_FAN_RANK_ENTER_TITLE : Codes::RADUV_RESULT_FAN_RANK_UP_TITLE);
    data->TopCondition = RaduvUserRankItem::TopRankCondition();
    data->OldRanking = oldRank;
    data->Ranking = newRank;
    data->TopRanker = top;
    data->Self = self;
    data->SubRanker = sub;
    // Two counted rows make this true, three make it false.
    data->IsBottom = counted < 3;
    // Hands the popup the same exit that OnTouchNext takes when there is no popup.
    data->NextFunction = {this, &RaduvResult::SetStateGotoBriefing};
}

RaduvResult::RankerData RaduvResult::CreateRankerData(const RaduvUserRankItem& row) const {
    auto point = MakeRef<View::Content::Ranking::ContentPointBaseData>();
    point->Point = row.Point();
    const std::string club = row.CommunityName();
    return {.Rank = static_cast<int32_t>(row.Rank()),
            .UserName = row.NickName(),
            .UserFamilyName = club.empty() ? UILocale::Data(Codes::RANKING_TXT_FAMILY_NONE) : UILocale::Data(club),
            .PointGo = view ? view->PointGo() : nullptr,
            .PointData = point};
}

// The directing and the way out.

void RaduvResult::SetStateDirecting() {
    // An unseen run has no use for the fade and the animation, so it goes straight to the exit.
    if (IsUnseen()) return SetStateGotoBriefing();
    // A repeated call must not restart the fade and the animation.
    if (IsCurrentState(State::Directing)) return;
    SetState(State::Directing);
    View::Fade::In(View::Fade::DEFAULT_IN_TIME, {this, [this] {
                       // The fade finishes later, when the view may be gone, so it is tested
                       // again.
                       if (view) view->PlayDirect();
                   }});
}

void RaduvResult::OnTouchNext() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // The first touch with a prepared popup shows it and stays on this screen; from then on the
    // popup's NextFunction leads out. Without such a popup the touch leaves at once.
    if (PopupController::Common::RankChangePop::IsOpened() && !PopupController::Common::RankChangePop::IsShown()) {
        if (view) view->PlayStarlight();
        PopupController::Common::RankChangePop::Show();
        return;
    }
    SetStateGotoBriefing();
}

void RaduvResult::SetStateGotoBriefing() {
    // The exit is reached by touch, from the popup and from an unseen run; only the first call
    // counts, otherwise the next presenter would be opened twice.
    if (IsCurrentState(State::GotoBriefing)) return;
    SetState(State::GotoBriefing);
    // Stops further touches while the fade runs.
    if (view && view->Group()) view->Group()->SetInteractable(false);
    if (needUpdate) return Core::ExceptHandler::AssetUpdatedExcept();
    // The callback takes copies and not this, since it runs after the fade, when the presenter may
    // no longer be there. After a loss the flag tells the page that the music rank needs no
    // refresh.
    const bool won = isWin;
    View::FadeHelper::ShowTipFade(View::Fade::DEFAULT_OUT_TIME, [won, told = TellUnseen()] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Raduv>(), Core::Present::LoadRuleData::FlushGarbage,
                                       Raduv::OpenArg{.NeedRefreshMyMusicRank = won, .ToBrefingPage = true}, told);
    });
}

void RaduvResult::OnClose(const Core::PresentType& nextPresent) {
    GlobalEventManager::Unregist(Category::System, Core::GlobalEvents::SystemType::NeedUpdate, {this, &RaduvResult::SetNeedUpdate});
    // The top bar hidden and locked in OnOpen is given back only when another presenter follows.
    if (nextPresent) {
        TopView::Show(true, false);
        TopView::SetLockLabel(false);
    }
    if (view) view->Clear();
    // A popup that was opened but never shown must not outlast this screen.
    PopupController::Common::RankChangePop::Close();
    ContentsResult::OnClose(nextPresent);
}

}
