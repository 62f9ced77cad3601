/*
 * Draws ranks and switches the symbol of the running mode. RankView and RankNumberView choose
 * between text and a medal from the numbers passed to SetView. ModeChangeView keeps state between
 * calls: the symbols it has made so far and the handle of one scale task, which PlayAnim replaces,
 * Direct empties when it ends and OnDestroy removes.
 */
#include "features/ranking/screens/widgets/rank_view.h"

#include "foundation/tasks/coroutine_task_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/ui/text.h"
#include "foundation/animation/animation_control.h"
#include "runtime/format.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking {

using Extensions::RankViewUtility;

REGISTER_COMPONENT(RankView, rankTrans, rankText, top3Icon, rankDefaultPosX, rankTop3PosX);
REGISTER_COMPONENT(RankNumberView, overallPanel, overallLabel, overallText, topConditionPanel, topConditionText,
                   top3Icon);
REGISTER_COMPONENT(ModeChangeView, anim, contents);

void RankView::SetView(int rankMin, int rankMax, const std::string& specificRankStr) {
    if (!specificRankStr.empty()) rankText->SetDatas(UILocale::Data(specificRankStr));
    // A band with no end reads from its first place on.
    else if (rankMax < 0) rankText->SetDatas(UILocale::Data(Format("{0}위~", rankMin)));
    else rankText->SetDatas(RankViewUtility::GetLocaleRank(rankMin, rankMax).ToData());
    // Places 2 to 2 give medal index 1, while 1 to 3 is a range and gets no medal. Only the
    // numbers decide, so a medal can also stand beside a specificRankStr.
    const bool top3 = rankMin > 0 && rankMin == rankMax && rankMax < 4;
    if (top3) top3Icon->SetIndex(rankMax - 1);
    top3Icon->GetNode()->SetActive(top3);
    Vector2 position = rankTrans->AnchoredPosition();
    position.x = top3 ? rankTop3PosX : rankDefaultPosX;
    rankTrans->SetAnchoredPosition(position);
}

void RankNumberView::SetView(const ViewData& data) {
    // The share itself is not printed here: the caller supplies the finished label and text.
    if (data.Rank > 0 && data.Rank < 1) {
        overallLabel->SetDatas(data.OverallLabelData);
        overallText->SetDatas(data.OverallTextData);
        overallPanel->SetActive(true);
        topConditionPanel->SetActive(false);
        return;
    }
    if (data.Rank >= 1) {
        const int place = static_cast<int>(data.Rank);
        // The cast drops any fraction, so 2.5 counts as place 2 and gets medal index 1.
        const bool medal = place >= 1 && place <= 3;
        if (medal) top3Icon->SetIndex(place - 1);
        else topConditionText->SetText(Format("{0}", data.Rank));
        top3Icon->GetNode()->SetActive(medal);
        topConditionText->GetNode()->SetActive(!medal);
    } else {
        topConditionText->SetText("X");
        topConditionText->GetNode()->SetActive(true);
        top3Icon->GetNode()->SetActive(false);
    }
    overallPanel->SetActive(false);
    topConditionPanel->SetActive(true);
}

void ModeChangeView::SetView(int index) {
    for (int slot = 0; slot < static_cast<int>(symbols.size()); ++slot) {
        if (symbols[slot]) {
            symbols[slot]->SetActive(slot == index);
        } else if (slot == index) {
            // Only the requested symbol is loaded. If that fails the slot stays empty, and the
            // next SetView with this index tries again.
            const Ref<Engine::Template> symbol = Engine::Resources::Load<Engine::Template>(Paths[slot]);
            if (!symbol) continue;
            symbols[slot] = symbol->Instantiate(contents->GetNode());
            symbols[slot]->SetActive(true);
        }
    }
}

void ModeChangeView::PlayAnim(bool scaleUp) {
    if (anim) {
        anim->SetEnabled(true);
        anim->Rewind(scaleUp ? "ScaleUp" : "ScaleDown");
        anim->Play(scaleUp ? "ScaleUp" : "ScaleDown");
    }
    // Removing the earlier task lets the latest call win. The clip is started before the new task,
    // because Direct waits on IsPlaying and would find nothing to wait for otherwise.
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Direct(scaleUp));
}

Task ModeChangeView::Direct(bool scaleUp) {
    // Comes before the wait, since a finished scale-down leaves the view at scale 0.
    if (scaleUp) SetScale({1, 1, 1});
    // A view that is inactive at this point skips the wait and goes straight to its final scale.
    if (GetNode()->IsActiveInHierarchy()) {
        while (anim && anim->IsPlaying()) co_await NextFrame();
    }
    // A scale-down that a later scale-up replaced never reaches this line.
    if (!scaleUp) SetScale({0, 0, 0});
    direct = {};
}

void ModeChangeView::SetScale(Vector3 scale) { GetTransform()->SetLocalScale(scale); }

void ModeChangeView::OnDestroy() {
    // The coroutine works on this view's members, so it must not resume once the view is gone.
    CoroutineTaskManager::RemoveTask(direct);
    Base::OnDestroy();
}

}
