#pragma once

#include "engine/math/color.h"
#include "features/cells/screens/views/cell_view_data.h"

namespace Engine {
class Button;
class Image;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::CellInventory {

class StatusView;

/// One cell in the inventory's grids, and wherever a single cell is shown as a sticker: its picture, family, new mark,
/// unfit mark and status. A cell the player does not own is greyed.
class CellStickerView : public DynamicGridUI::Scroller::DynamicGridBaseView {
    COMPONENT(CellStickerView, DynamicGridUI::Scroller::DynamicGridBaseView);

public:
    enum class Event { Touch };

    static constexpr Engine::Color32 GreyTint{120, 120, 120, 255};

    void OnCreate() override;
    /// Only a CellViewData is shown; any other item only takes its place in the grid.
    void SetView(const Ref<DynamicGridUI::Scroller::DynamicGridBaseViewData>& viewData) override;
    void SetView(const CellViewData& data);

    void SetIconColor(Engine::Color32 color);
    void SetFamilyType(Model::Domain::Type::FamilyType family);
    void SetUnfit(bool isUnfit);
    /// True gives the greyed look of a cell not owned.
    void SetOwned(bool greyed);

    const Handle<CellInventory::StatusView>& StatusView() const { return statusView; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    int64_t Code() const { return code; }
    bool IsUpgradable() const;
    /// The item the grid bound last.
    const Ref<CellViewData>& Data() const { return data; }

private:
    Handle<Engine::Button> button;
    Handle<Program::View::Extensions::CdnSpriteComponent> icon;
    Handle<Engine::Image> iconImage;
    Handle<Extension::Lumo3D::UI::IndexedImage> skillType;
    Handle<Engine::Node> newMark;
    Handle<Engine::Image> unfit;
    Handle<Engine::Node> infoFrame;
    Handle<CellInventory::StatusView> statusView;
    bool interactable = true;
    int64_t code = -1;
    Ref<CellViewData> data;
};

}
