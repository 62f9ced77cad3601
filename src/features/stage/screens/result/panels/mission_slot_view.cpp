/*
 * Shows one mission and its check mark. SetView sets the check silently from the data; Play sets
 * it for a mission cleared just now, with sound and clip. Both go through ShowCleared, which keeps
 * the flag and the mark in step.
 */
#include "features/stage/screens/result/panels/mission_slot_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/text.h"
#include "foundation/animation/animation_control.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::StoryResult {

namespace Lumo = Extension::Lumo3D::LumoExtension;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(MissionSlotView, Optional(icon), textName, textDetail, checkMark, Optional(anim));

void MissionSlotView::OnDestroy() {
    icon = {};
    textName = {};
    textDetail = {};
    checkMark = {};
    anim = {};
    Base::OnDestroy();
}

void MissionSlotView::SetView(const ViewData& data) {
    if (icon) icon->SetIndex(data.MissionType);
    textName->SetText(data.NameText);
    textDetail->SetText(data.DetailText);
    ShowCleared(data.IsCleared);
}

void MissionSlotView::ShowCleared(bool cleared) {
    isCleared = cleared;
    checkMark->SetActive(cleared);
}

void MissionSlotView::Play() {
    // The flag changes before the clip starts, so IsCleared is already true while IsPlaying still
    // reports the animation.
    ShowCleared(true);
    BuiltInAudio::Play(BuiltInAudio::Attendance_Get);
    Lumo::ForcePlay(anim, true);
}

bool MissionSlotView::IsPlaying() const { return anim && anim->IsPlaying(); }

}
