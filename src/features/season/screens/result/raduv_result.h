#pragma once

#include "core/events/global_event_manager.h"
#include "features/ranking/screens/popups/rank_change_pop.h"
#include "features/season/screens/result/raduv_result_view.h"
#include "features/stage/screens/result/base_result.h"

namespace Program::Model::Service::Content {
class RaduvUserRankItem;
}

namespace Program::Presents {

/// The end of a streaming play: the play reported, the score counted up with the points it earned and the coupons,
/// the rank change popup when the player climbed into the top fans, and back to the briefing.
class RaduvResult : public ContentsResult<View::Content::Result::RaduvResultView> {
public:
    enum class State { Init, CallComplete, CallTopEntry, Directing, GotoBriefing };
    using RankerData = View::Pop::Content::Common::RankChange::RankerView::Data;
    using Rows = List<Ref<Model::Service::Content::RaduvUserRankItem>>;

    void OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;

    /// The season's place before the play, as the rank change popup reads it: a share beyond the top list is no
    /// place, -1, as is no place at all.
    static int32_t OldRankOf(double seasonRank);
    /// [difficulty points, contribution, their sum] after a win; nothing after a loss.
    static List<uint32_t> PointValues(bool isWin, Model::Domain::Type::DifficultType difficult, int32_t score);
    bool IsWin() const { return isWin; }

private:
    void CallComplete();
    void SetView(int32_t obtainCoupon);
    void CallTopEntry();
    void OnTopEntry(const Ref<Rows>& rows);
    RankerData CreateRankerData(const Model::Service::Content::RaduvUserRankItem& row) const;
    void SetStateDirecting();
    void OnTouchNext();
    void SetStateGotoBriefing();
    void SetNeedUpdate(const Core::EventValues&) { needUpdate = true; }

    bool isWin = false;
    int32_t score = 0;
    int32_t oldRank = -1;
    bool needUpdate = false;
};

}
