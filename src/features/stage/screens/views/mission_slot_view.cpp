/*
 * Shows one mission in a cleared or uncleared look and raises the event that fits its kind when
 * the change button is pressed. SetView lays out the button, name and texts and ends in
 * ShowCleared, which holds what differs between the two looks. Play goes through ShowCleared too,
 * so a slot can turn cleared without new data.
 */
#include "features/stage/screens/views/mission_slot_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Briefing {

using Model::Service::Content::BuiltInAudio;
using ::Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(MissionSlotView, iconOn, iconOff, checkMark, Optional(anim), rectTransName, textName, textDetail,
                   Optional(nameTextOutline), nameFontSizeOn, nameFontSizeOff, nameOutlineColorOn, nameOutlineColorOff,
                   Optional(buttonChange), Optional(completeChange));

namespace {
/// Where the name starts: beside the icon, or also past the change button.
constexpr float NameLeft = 162, NameLeftWithButton = 254;
}

void MissionSlotView::OnCreate() {
    Base::OnCreate();
    if (!buttonChange) return;
    buttonChange->OnClick().Add({this, [this] {
        BuiltInAudio::Play(BuiltInAudio::NormalButton);
        // The type is read at the press, so this one handler serves whichever mission SetView put
        // in last. For Others the click sounds but no event goes out.
        if (missionType == MissionType::Clothes) DoEvent(Event::Touch_ChangeClothes);
        if (missionType == MissionType::Cell) DoEvent(Event::Touch_ChangeCell);
    }});
}

void MissionSlotView::OnDestroy() {
    RemoveEvent(Event::Touch_ChangeCell);
    RemoveEvent(Event::Touch_ChangeClothes);
    buttonChange = nullptr;
    Base::OnDestroy();
}

void MissionSlotView::ShowCleared(bool cleared) {
    isCleared = cleared;
    iconOn->GetNode()->SetActive(cleared);
    iconOff->GetNode()->SetActive(!cleared);
    checkMark->SetActive(cleared);
    if (nameTextOutline) nameTextOutline->SetEnabled(cleared);
    textName->SetFontSize(cleared ? nameFontSizeOn : nameFontSizeOff);
    textName->SetColor(cleared ? nameOutlineColorOn : nameOutlineColorOff);
}

void MissionSlotView::SetView(const ViewData& data) {
    const bool changeable = (data.IsCellMission || data.IsClothesMission) && !data.IsCleared;
    if (buttonChange) buttonChange->GetNode()->SetActive(changeable && data.IsNeedChange);
    if (completeChange) completeChange->SetActive(changeable && !data.IsNeedChange);
    // A mission with both flags set counts as a cell mission.
    missionType = data.IsCellMission ? MissionType::Cell : data.IsClothesMission ? MissionType::Clothes : MissionType::Others;
    // The name starts at 254 for the mark as well as for the button, so it does not shift when
    // IsNeedChange flips. A cleared mission, or a slot lacking either part, uses 162.
    const float left = changeable && buttonChange && completeChange ? NameLeftWithButton : NameLeft;
    Engine::Vector2 offsetMin = rectTransName->OffsetMin();
    offsetMin.x = left;
    rectTransName->SetOffsetMin(offsetMin);
    textName->SetText(data.NameText);
    textDetail->SetText(data.DetailText);
    iconOn->SetIndex(data.MissionType);
    iconOff->SetIndex(data.MissionType);
    ShowCleared(data.IsCleared);
}

void MissionSlotView::Play() {
    // A mission met by this play takes on the cleared look as its animation starts.
    ShowCleared(true);
    if (anim) anim->Play();
    CoroutineTaskManager::AddTask(PlaySounds());
}

// Follows the clip alone: a slot without one reports false even while its sounds are still to
// come.
bool MissionSlotView::IsPlaying() const { return anim && anim->IsPlaying(); }

// The waits add up, so the second sound comes about 0.25 + 0.4167 = 0.67 seconds after the start.
// They are not tied to the clip, so retiming it means changing them too.
Task MissionSlotView::PlaySounds() {
    co_await Seconds(0.25f);
    BuiltInAudio::Play(BuiltInAudio::Attendance_Get);
    co_await Seconds(0.4167f);
    BuiltInAudio::Play(BuiltInAudio::Emoticion);
}

}
