/*
 * Shows an outfit on a character in a popup of its own: the holder is opened on first use, the
 * data is copied into the instance, and the view then dresses the character from it.
 */
#include "features/dressroom/screens/clothes_preview_pop.h"

namespace Program::Presents::PopupController {

REGISTER_COMPONENT(ClothesPreviewPopView, nuvoView, fx_Normal, fx_Fullset);

void ClothesPreviewPopView::OnCreate() {
    Base::OnCreate();
    nuvoView->SetDefaultBody(true);
}

void ClothesPreviewPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<ClothesPreviewPopViewData>& shown = ViewData();
    if (!shown) return;
    nuvoView->ChangeClothes(shown->LookData);
    fx_Normal->SetActive(true);
    // Written either way, because a reused view may still have the effect on from a full set.
    fx_Fullset->SetActive(shown->IsFullSet);
}

bool ClothesPreviewPopInstance::Show(const ClothesPreviewPopViewData& data) {
    CastedData()->IsFullSet = data.IsFullSet;
    CastedData()->LookData = data.LookData;
    return BasePop::Show();
}

bool ClothesPreviewPop::Show(const ClothesPreviewPopViewData& data) {
    if (!IsOpened()) Open(false, false, false);
    const Ref<ClothesPreviewPopInstance>& instance = Current();
    return instance && instance->Show(data);
}

}
