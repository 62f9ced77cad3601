/*
 * Fills the panel shown before a play and passes its touches outward. BriefingView::SetView splits
 * one record among the stage, mission and music views; the equipped view is only listened to here.
 * Touches travel the other way: a mission slot raises an event and MissionView raises its own of
 * the same name, while a card touch is raised again by BriefingView with its slot.
 */
#include "features/stage/screens/views/briefing_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/stage/screens/views/achievements_view.h"
#include "runtime/format.h"
#include "widgets/common/content/music_info_view.h"

namespace Program::View::Content::Briefing {

REGISTER_COMPONENT(SimpleFamilyView, on);
REGISTER_COMPONENT(StageInfoView, textChapter, textDifficult, familys);
REGISTER_COMPONENT(MissionView, clearValueBox, achievementsView, missionSlotList);

void SimpleFamilyView::SetView(bool isOn) { on->SetActive(isOn); }

void SimpleFamilyView::OnDestroy() {
    on = nullptr;
    Base::OnDestroy();
}

void StageInfoView::SetView(const ViewData& data) {
    textChapter->SetDatas(data.LocaleChapter);
    textDifficult->SetDatas(data.LocaleDifficult);
    for (int i = 0; i < familys.Count(); ++i) {
        if (familys[i]) familys[i]->GetNode()->SetActive(data.AppearSet.contains(static_cast<Model::Domain::Type::FamilyType>(i)));
    }
    // Has to follow the loop above: SetHasFamily skips inactive marks, so if run earlier it would
    // go by the marks of the previous data.
    SetHasFamily(data.HasSet);
}

// Can be called alone when only the held families change, as it leaves which marks are shown
// untouched. A family in hasSet whose mark is hidden is passed over.
void StageInfoView::SetHasFamily(const FamilySet& hasSet) {
    for (int i = 0; i < familys.Count(); ++i) {
        if (!familys[i] || !familys[i]->GetNode()->IsActiveSelf()) continue;
        familys[i]->SetView(hasSet.contains(static_cast<Model::Domain::Type::FamilyType>(i)));
    }
}

void StageInfoView::OnDestroy() {
    familys.Clear();
    Base::OnDestroy();
}

void MissionView::OnCreate() {
    Base::OnCreate();
    for (const Handle<MissionSlotView>& slot : missionSlotList) {
        if (!slot) continue;
        // The slot's position is not passed on, so a listener learns which kind of change was
        // asked for, but not by which slot.
        slot->BindEvent(MissionSlotView::Event::Touch_ChangeCell, {this, [this] { DoEvent(Event::Touch_ChangeCell); }});
        slot->BindEvent(MissionSlotView::Event::Touch_ChangeClothes,
                        {this, [this] { DoEvent(Event::Touch_ChangeClothes); }});
    }
}

void MissionView::OnDestroy() {
    RemoveEvent(Event::Touch_ChangeCell);
    RemoveEvent(Event::Touch_ChangeClothes);
    missionSlotList.Clear();
    Base::OnDestroy();
}

void MissionView::SetData(int32_t clearValue, int achievementCount, const List<MissionSlotView::ViewData>& missionDataList) {
    clearValueBox->SetText(Format("{0:N0}", clearValue));
    achievementsView->SetView(achievementCount);
    // Stops at the end of the shorter list, so the two need not be equally long.
    for (int i = 0; i < missionDataList.Count() && i < missionSlotList.Count(); ++i) {
        if (!missionSlotList[i]) break;
        missionSlotList[i]->SetView(missionDataList[i]);
    }
}

}

namespace Program::View::Content {

REGISTER_COMPONENT(BriefingView, buttonBack, stageInfoView, missionView, equippedInfoView, buttonNext,
                   buttonStory, Optional(buttonSkip), musicInfoView);

void BriefingView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonBack, Event::Touch_Back);
    RaiseOnClick(buttonNext, Event::Touch_Start);
    RaiseOnClick(buttonStory, Event::Touch_Story);
    equippedInfoView->BindEvent(CellInventory::CellEquippedInfoView::Event::Touch_Card,
                                {this, [this](int32_t slot) { DoEvent(Event::Touch_Card, slot); }});
    if (buttonSkip) buttonSkip->GetNode()->SetActive(false);
}

void BriefingView::OnDestroy() {
    // Walks the events by value from Touch_Back, which is 0, to Touch_Skip, the last one. An event
    // added after Touch_Skip would need this bound moved to have its handlers removed.
    for (int key = 0; key <= static_cast<int>(Event::Touch_Skip); ++key) RemoveEvent(key);
    Base::OnDestroy();
}

void BriefingView::SetView(const ViewData& data) {
    stageInfoView->SetView({.LocaleChapter = data.localeChapter,
                            .LocaleDifficult = data.localeDifficult,
                            .AppearSet = data.appearSet,
                            .HasSet = data.hasSet});
    missionView->SetData(data.clearValue, data.achievementCount, data.missionDataList);
    musicInfoView->SetView(data.localeMusic);
}

}
