#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Program::Presents::PopupController {

struct ClothesPreviewPopViewData : BasePopViewData {
    bool IsFullSet = false;
    View::Content::Character::CharacterNuvoView::LookData LookData;
};

/// The heroine, large, in an outfit the player is thinking about. What she wears stays as it is.
class ClothesPreviewPopView : public GenericBasePopView<ClothesPreviewPopViewData> {
    COMPONENT(ClothesPreviewPopView, GenericBasePopView<ClothesPreviewPopViewData>);

public:
    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    const Handle<View::Content::Character::CharacterNuvoView>& NuvoView() const { return nuvoView; }

private:
    Handle<View::Content::Character::CharacterNuvoView> nuvoView;
    Handle<Engine::Node> fx_Normal;
    Handle<Engine::Node> fx_Fullset;
};

class ClothesPreviewPopInstance : public GenericBasePop<ClothesPreviewPopView, ClothesPreviewPopViewData> {
public:
    bool Show(const ClothesPreviewPopViewData& data);
    using BasePop::Show;

protected:
    std::string TemplatePath() const override { return "rewards/clothes_preview_pop_view"; }
};

class ClothesPreviewPop : public DynamicPop<ClothesPreviewPopInstance> {
public:
    /// The outfit must have the previewed piece put on already.
    static bool Show(const ClothesPreviewPopViewData& data);
};

}
