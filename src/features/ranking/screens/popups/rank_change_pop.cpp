/*
 * Tells the player about a new rank, either as an entry into the top ranks or as a climb within
 * them, together with the neighbouring rankers and a notice. The caller fills the view data,
 * SetOnShowTask spreads it over the info panel, up to three ranker rows and the notice, and OK
 * closes the popup before running the caller's NextFunction.
 */
#include "features/ranking/screens/popups/rank_change_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"

namespace Program::View::Pop::Content::Common::RankChange {

// The sizer is the one optional part here, which is why Init tests it before use.
REGISTER_COMPONENT(InfoView, titleLocale, newlyEnter, newlyEnterRank, Optional(newlyEnterSizer), riseInRank,
                   riseOldRank, riseNewRank);
REGISTER_COMPONENT(RankerView, ranking, userName, userFamily, contentPointAnchor);

void InfoView::Init(const UILocale::Data& title, int oldRanking, int newRanking, int topCondition, bool isBottom) {
    titleLocale->SetDatas(title);
    // An old rank below 1 or beyond topCondition counts as outside the top. With a condition of
    // 1000, going from 1200 to 800 shows 800 alone, while 900 to 800 shows both ranks.
    const bool newcomer = oldRanking < 1 || oldRanking > topCondition;
    newlyEnter->GetNode()->SetActive(newcomer);
    riseInRank->SetActive(!newcomer);
    if (newcomer) {
        newlyEnterRank->SetText(Format("{0}", newRanking));
        // Runs after the text is set, so that the size is worked out for the new number.
        if (newlyEnterSizer) newlyEnterSizer->UpdateTextSize();
    } else {
        riseOldRank->SetText(Format("{0}", oldRanking));
        riseNewRank->SetText(Format("{0}", newRanking));
    }
    newlyEnter->SetAnchoredPosition({0, isBottom ? -84.0f : 0.0f});
}

void RankerView::SetView(const std::optional<Data>& data) {
    GetNode()->SetActive(static_cast<bool>(data));
    if (!data) return;
    ranking->SetText(Format("{0}", data->Rank));
    // An empty name leaves the label's present text in place.
    if (!data->UserName.empty()) userName->SetText(data->UserName);
    userFamily->SetDatas(data->UserFamilyName);
    // The row can be filled again, so the earlier points object goes first; otherwise the copies
    // would pile up under the anchor.
    if (point) point->Destroy();
    if (!data->PointGo) return;
    point = data->PointGo->Instantiate(contentPointAnchor->GetNode());
    if (!point) return;
    for (const Handle<Engine::Component>& component : point->GetComponents<Engine::Component>()) {
        // IContentPoint is found by casting each component in turn. The first match receives the
        // data and ends the search.
        if (auto* shows = dynamic_cast<IContentPoint*>(component.Get())) return shows->SetPoint(data->PointData);
    }
}

}

namespace Program::View::Pop::Content::Common {

REGISTER_COMPONENT(RankChangePopView, ifnoView, rankerViews, notice, okButton);

void RankChangePopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(okButton, Event::Touch_OK);
}

void RankChangePopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<RankChangePopViewData>& shown = ViewData();
    // Self is required: without it nothing below is drawn and no sound plays.
    if (!shown || !shown->Self) return;
    // The panel takes the new rank from Self->Rank but the notice takes it from Ranking, so a
    // caller has to fill both.
    ifnoView->Init(shown->TitleLocale, shown->OldRanking, shown->Self->Rank, shown->TopCondition, shown->IsBottom);
    // The order here fixes which row view shows whom: above, the player, below. The loop stops at
    // the shorter of the two lists.
    const std::optional<RankChange::RankerView::Data>* rows[] = {&shown->TopRanker, &shown->Self, &shown->SubRanker};
    for (int i = 0; i < rankerViews.Count() && i < 3; ++i) {
        if (rankerViews[i]) rankerViews[i]->SetView(*rows[i]);
    }
    // Built at each rendering, so that it follows the language.
    const int32_t ranking = shown->Ranking;
    // Captures the number and not the view data: the function is stored inside that data, so
    // holding its Ref would make the data keep itself alive.
    shown->NoticeLocale = UILocale::Data([ranking](UILocale::Data& self) {
        self.text = UILocale::Value(Presents::PopupController::Common::RankChangePopInstance::NoticeText(ranking));
    });
    notice->SetDatas(shown->NoticeLocale);
    Model::Service::Content::BuiltInAudio::Play(Model::Service::Content::BuiltInAudio::Change_Rank);
}

}

namespace Program::Presents::PopupController::Common {

using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::Locale;
using View::UILocale;
using Codes = Model::Domain::Code::LocaleCode::Codes;

std::string RankChangePopInstance::NoticeText(int32_t ranking) {
    const auto text = [](Codes code) {
        return Locale::IsOpened() ? Locale::Get(static_cast<Model::Domain::TextId>(code), "") : std::string();
    };
    const std::string phrase =
        Format("<color=#F8FF3FFF><size=62>{0}</size></color>", Format(text(Codes::RANKING_POP_TOP_MSG2), ranking));
    // First place returns the highlighted phrase as it is; rank 7, for instance, has the same kind
    // of phrase set into the longer message.
    return ranking == 1 ? phrase : Format(text(Codes::RANKING_POP_TOP_MSG1), phrase);
}

bool RankChangePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(View::Pop::Content::Common::RankChangePopView::Event::Touch_OK, {this, &RankChangePopInstance::OnOk});
    return true;
}

void RankChangePopInstance::OnOk() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Blocks a second press while the popup closes, which could run the next step twice.
    if (const Handle<View::Pop::Content::Common::RankChangePopView>& view = CastedView()) view->SetInteractable(false);
    // Copied out before Hide, because the view data's Close clears NextFunction. It is called
    // last, so the caller's next step starts after this popup has been told to hide.
    const Delegate<void()> next = CastedData() ? CastedData()->NextFunction : nullptr;
    RankChangePop::Hide();
    next.CallIfSet();
}

}
