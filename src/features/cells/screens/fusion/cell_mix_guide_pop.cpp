/*
 * Shows the guide popup and closes it on its one button. CellMixGuidePop::Show opens an instance
 * on demand; the view turns the click into Touch_Confirm, and the instance answers with a sound
 * and Hide.
 */
#include "features/cells/screens/fusion/cell_mix_guide_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"

namespace Program::View::Content::CellMix {

REGISTER_COMPONENT(CellMixGuidePopView, confirmButton);

void CellMixGuidePopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(confirmButton, Event::Touch_Confirm);
}

}

namespace Program::Presents::PopupController {

using Model::Service::Content::BuiltInAudio;
using View::Content::CellMix::CellMixGuidePopView;

bool CellMixGuidePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(CellMixGuidePopView::Event::Touch_Confirm, {this, [this] {
                                                             BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                                             Hide();
                                                         }});
    return true;
}

// A second Show while the popup is up returns false and changes nothing, so a repeated call is
// harmless.
bool CellMixGuidePopInstance::Show() { return IsShown() ? false : BasePop::Show(); }

void CellMixGuidePopInstance::Hide() {
    if (IsShown()) BasePop::Hide();
}

void CellMixGuidePop::Show() {
    if (!IsOpened()) Open(false, false, false);
    if (const Ref<CellMixGuidePopInstance>& instance = Current()) instance->Show();
}

}
