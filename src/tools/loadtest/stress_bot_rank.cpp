#include <cmath>

#include "features/cells/model/cell_item.h"
#include "features/player/model/account.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_mode.h"
#include "features/ranking/model/rank_session.h"
#include "features/ranking/model/rank_statistics.h"
#include "features/shop/model/store.h"
#include "features/stage/model/music.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/page_walk.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"
#include "widgets/common/topbar/account_label.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Test {

using namespace Model::Service::Content;
using View::Common::TopView;

namespace {

/// The shop's rank ticket, which a match costs.
constexpr int64_t RankTicketShopId = 200200;

}

Task StressBot::RankOff() {
    SetStatus("Rank.Off");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    SetStatus("Rank.GetPastRankStatus Start");
    Rank::HttpGetPastRankStatus([marks, bot = Handle(this)](Rank::HttpResult result) {
        if (result == Rank::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Rank.GetPastRankStatus Except", EnumName(result));
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Rank.GetPastRankStatus Complete");
    while (Rank::HasPastSeasons()) {
        marks->done = false;
        SetStatus("Rank.SeasonOff Start");
        Rank::HttpSeasonOff([marks, bot = Handle(this)](Rank::HttpResult result, Ref<Rank> closed) {
            if (!bot) return;
            if (result == Rank::HttpResult::OK) {
                bot->SetStatus("Rank.SeasonOff Complete", {Format("SeasonID : {0}", closed ? closed->ModeId() : -1)});
                marks->done = true;
            } else {
                bot->SetError("Rank.SeasonOff Except", EnumName(result));
            }
        });
        while (!marks->done) co_await NextFrame();
    }
    SetStatus("Rank.Off Complete");
    Complete();
}

Task StressBot::RankRoutine() {
    if (!Rank::IsSeason()) {
        Complete();
        co_return;
    }
    if (const Handle<View::Common::AccountLabel> label = TopView::GetAccountLabel()) label->SetIsRankTicket(true);
    SetStatus("Rank.Routine");
    const int32_t planned = stageTimeValidationCheck ? Random(1, 5) : Random(3, 7);
    const Ref<Rank> season = Rank::OnGoingData();
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        if (Account::RankTicket() <= 0) {
            marks->done = false;
            SetWarning("Rank.Routine", "Need More RankTicket");
            SetStatus("Store.Purchase RankTicket Start");
            Store::HttpPurchase(RankTicketShopId, Store::ShopType::Item, [marks, bot = Handle(this)](Store::HttpResult result) {
                if (!bot) return;
                if (result == Store::HttpResult::OK) {
                    bot->SetStatus("Store.Purchase RankTicket Complete");
                    marks->done = true;
                } else {
                    bot->SetError("Store.Purchase RankTicket Except", static_cast<int>(result), {RankTicketShopId});
                }
            });
            while (!marks->done) co_await NextFrame();
            TopView::UpdateAllCurrency(nullptr);
        }

        const Ref<RankModeBalance> balance = season->GetBalance();
        if (!balance) {
            SetError("Rank.Routine", "Currnet Balance is Null !", {Format("SeasonId : {0}", season->ModeId())});
            co_return;
        }
        marks->done = false;
        SetStatus(Format("Rank.Start {0} Start", k));
        Rank::HttpStart([marks, bot = Handle(this)](Rank::HttpResult result) {
            if (result == Rank::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Rank.Routine", "Music is Invalid!");
            }
        });
        while (!marks->done) co_await NextFrame();
        const Ref<Music> music = RankSession::Music();
        const int64_t musicCode = music ? music->Code() : -1;
        SetStatus(Format("Rank.Start {0} Complete", k));

        if (stageTimeValidationCheck && music) co_await Seconds(static_cast<float>(music->PlayBackTime() * 0.001));

        SetStatus(Format("Rank.Complete {0} Start", k));
        const int64_t opponent = RankSession::OpponentScore();
        const auto score = static_cast<int32_t>(std::ceil(Random(opponent * 0.5, opponent * 2.0)));
        marks->done = false;
        Rank::HttpComplete(score, 0, [marks, bot = Handle(this), k, musicCode](Rank::HttpResult result) {
            if (result == Rank::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError(Format("Rank.Complete {0} Except", k), EnumName(result), {musicCode});
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Rank.Complete {0} Complete", k), {EnumName(RankSession::Result()), musicCode});
        RankSession::Clear();
    }
    SetStatus("Rank.Routine Complete");
    Complete();
}

Task StressBot::RankGetRanking() {
    if (!Rank::IsSeason()) {
        Complete();
        co_return;
    }
    const int64_t bound = std::min<int64_t>(Rank::TopRankCondition(), Rank::CurrentEntryUserCount());
    co_await WalkPages<RankStatistics>(this, "Rank.GetRanking", bound);
    Complete();
}

Task StressBot::RankGetCellTrend() {
    if (!Rank::IsSeason()) {
        Complete();
        co_return;
    }
    co_await WalkPages<RankCellTrend>(this, "Rank.GetCellTrend", CellItem::DataCount());
    Complete();
}

}
