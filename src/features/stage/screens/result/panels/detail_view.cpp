/*
 * Fills the detail panel from view data and plays its reveal. DetailView hands its data row by row
 * to SimpleRecordView and CellInfoView, which pass the values on to their bound widgets. Play
 * starts Direct as a task, and the handle `direct` doubles as the busy flag that IsPlaying reads.
 */
#include "features/stage/screens/result/panels/detail_view.h"

#include "engine/animation/clip_player.h"
#include "engine/ui/text.h"
#include "features/stage/screens/result/panels/panel_tween.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"

namespace Program::View::Content::StoryResult {

namespace Lumo = Extension::Lumo3D::LumoExtension;
using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(SimpleRecordView, locale);
REGISTER_COMPONENT(CellInfoView, frameView, textName, textSkill, boxScore, textHp);
REGISTER_COMPONENT(DetailView, anim, recordViews, cellInfoViews);

void SimpleRecordView::OnDestroy() {
    locale = {};
    Base::OnDestroy();
}

void SimpleRecordView::SetView(const UILocale::Data& text) { locale->SetDatas(text); }

void CellInfoView::OnDestroy() {
    frameView = {};
    textName = {};
    textSkill = {};
    boxScore = {};
    textHp = {};
    Base::OnDestroy();
}

void CellInfoView::SetView(const ViewData& data) {
    frameView->SetView(&data.FrameData);
    textName->SetDatas(data.LocaleName);
    textSkill->SetDatas(data.LocaleSkill);
    boxScore->SetValue(data.Score);
    textHp->SetText(Format("{0}", data.Hp));
}

void DetailView::OnCreate() {
    Base::OnCreate();
    Lumo::ForceStop(anim, true);
}

void DetailView::OnDestroy() {
    // The task goes before the handles are cleared, because Direct works on `anim`.
    CoroutineTaskManager::RemoveTask(direct);
    recordViews.Clear();
    cellInfoViews.Clear();
    anim = {};
    Base::OnDestroy();
}

void DetailView::SetView(const ViewData& data) {
    if (!data.RecordDatas.IsEmpty()) {
        for (int i = 0; i < recordViews.Count() && i < data.RecordDatas.Count(); ++i) {
            if (recordViews[i]) recordViews[i]->SetView(data.RecordDatas[i]);
        }
    }
    // The shorter of the two lists sets the end: with four rows and three cells the loop stops
    // after index 2, so neither list is read past its end.
    for (int i = 0; i < cellInfoViews.Count() && i < data.CellDatas.Count(); ++i) {
        if (cellInfoViews[i]) cellInfoViews[i]->SetView(data.CellDatas[i]);
    }
}

void DetailView::Play() {
    if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
    // A second Play drops the running reveal, so that only one task at a time owns `direct`.
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Direct());
}

Task DetailView::Direct() {
    Lumo::ForcePlay(anim, true);
    co_await WaitClip(anim);
    // Clearing the handle as the last step is what turns IsPlaying false after a full run.
    direct = nullptr;
}

}
