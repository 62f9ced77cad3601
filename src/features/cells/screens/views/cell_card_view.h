#pragma once

#include <optional>

#include "features/cells/screens/views/cell_view_data.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class ClipPlayer;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::CellInventory {

class StatusView;

/// A large card of the equipped deck: the cell's picture in its grade's frame, its family and status.
class CellCardView : public BaseView {
    COMPONENT(CellCardView, BaseView);

public:
    enum class Event { Touch_Click };

    /// In the list only the object at `targetIndex` is active.
    static void SetFx(const List<Handle<Engine::Node>>& list, int targetIndex);

    void OnCreate() override;
    void SetView(const CellViewData& viewData);
    void SetUnfit(const CellViewData& viewData);
    int64_t Code() const { return code; }
    /// The family of the cell shown; none before a cell is.
    std::optional<Model::Domain::Type::FamilyType> Family() const { return family; }
    /// The copies of the cell shown that the player holds beside it.
    int32_t Copies() const { return copies; }
    const Handle<Engine::ClipPlayer>& Anim() const { return anim; }
    void SetInteractable(bool value);

private:
    Handle<Engine::Button> button;
    Handle<Program::View::Extensions::CdnSpriteComponent> cellIcon;
    Handle<Extension::Lumo3D::UI::IndexedImage> familyType;
    Handle<Extension::Lumo3D::UI::IndexedImage> frame;
    List<Handle<Engine::Node>> fx_Back;
    List<Handle<Engine::Node>> fx_Front;
    List<Handle<Engine::Node>> fx_Frame;
    Handle<Engine::Node> unfitMask;
    Handle<CellInventory::StatusView> statusView;
    Handle<Engine::ClipPlayer> anim;
    int64_t code = -1;
    std::optional<Model::Domain::Type::FamilyType> family;
    int32_t copies = 0;
};

/// The four cards of the equipped deck in slot order; it reports which one was touched.
class CellCardPanelView : public BaseView {
    COMPONENT(CellCardPanelView, BaseView);

public:
    enum class Event { Touch_CellCard };

    void OnCreate() override;
    /// An index outside the cards is ignored.
    void SetView(int slotIndex, const CellViewData& viewData);
    void SetUnfit(int slotIndex, const CellViewData& viewData);
    Handle<Engine::ClipPlayer> GetAnim(int slotIndex) const;
    Handle<CellCardView> GetCard(int slotIndex) const { return cards.GetOrDefault(slotIndex); }
    int CellIfnosCount() const { return cards.Count(); }

private:
    List<Handle<CellCardView>> cards;
};

}
