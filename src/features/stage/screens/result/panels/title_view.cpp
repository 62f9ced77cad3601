/*
 * Shows the chapter and difficulty texts and plays the title's clip. The clip is stopped on
 * creation and runs only once Play is called, so SetView can fill the texts beforehand.
 */
#include "features/stage/screens/result/panels/title_view.h"

#include "engine/animation/clip_player.h"
#include "foundation/animation/animation_control.h"

namespace Program::View::Content::StoryResult {

namespace Lumo = Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(TitleView, anim, textChapter, textDifficult);

void TitleView::OnCreate() {
    Base::OnCreate();
    Lumo::ForceStop(anim, true);
}

void TitleView::OnDestroy() {
    anim = {};
    textChapter = {};
    textDifficult = {};
    Base::OnDestroy();
}

void TitleView::SetView(const ViewData& data) {
    textChapter->SetDatas(data.LocaleChapter);
    textDifficult->SetDatas(data.LocaleDifficult);
}

void TitleView::Play() {
    // The node may have been left inactive, so it is switched on before its clip starts.
    if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
    Lumo::ForcePlay(anim, false);
}

bool TitleView::IsPlay() const { return anim && anim->IsPlaying(); }

}
