#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class ClipPlayer;
class Shadow;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class DynamicTextSizer;
}

namespace Program::View::Content::CellInventory {

class CellStickerView;

/// What covers a focused cell in the inventory: the cell raised, with its info button (which says "upgrade" and the
/// cost when the cell can go up a level) and its select button.
class CellFocusingView : public BaseView {
    COMPONENT(CellFocusingView, BaseView);

public:
    enum class Event { Info, Select };

    static constexpr Model::Domain::TextId UpgradableText = 40007001, InfoText = 40007003;

    void OnCreate() override;
    /// `hasCost` is whether the player has the gold that the upgrade costs.
    void SetView(const UILocale::Data& infoLocale, bool upgradable, bool hasCost, int32_t cost);
    void SetUpgradable(const UILocale::Data& infoLocale, bool upgradable, bool hasCost, int32_t cost) {
        SetView(infoLocale, upgradable, hasCost, cost);
    }

    const Handle<CellStickerView>& CellSticker() const { return cellSticker; }
    const Handle<Engine::ClipPlayer>& UIAnim() const { return uiAnim; }
    const Handle<Engine::Button>& InfoButton() const { return infoButton; }
    const Handle<Engine::Button>& SelectButton() const { return selectButton; }

private:
    Handle<CellStickerView> cellSticker;
    Handle<Engine::ClipPlayer> uiAnim;
    Handle<Engine::Button> infoButton;
    Handle<Engine::Button> selectButton;
    Handle<UILocale> infoLabel;
    int32_t infoLabelSize_Default = 60;
    int32_t infoLabelSize_Upgradable = 40;
    Handle<UILocale> infoCostText;
    Handle<Engine::Shadow> infoCostOutLine;
    Handle<Engine::Shadow> infoCostShadow;
    Handle<Engine::Node> costObject;
    Handle<Program::View::Extensions::DynamicTextSizer> costTextSizer;
    Handle<Extension::Lumo3D::UI::IndexedImage> infoImage;
};

}
