/*
 * Declares a lobby page that adds no behaviour to its base: it holds two handles and gives read
 * access to them.
 */
#pragma once

#include "view/pages/base_page_scroller.h"

namespace Engine {
// A forward declaration is enough for the handle here; code that calls into the view needs its
// full header.
class ScrollView;
}

namespace Program::View::Content::CellInventory {
class CellInventoryView;
}

namespace Program::View::Content::Lobby {

/// The lobby's cell tab: the inventory screen in its scroll area.
class InventoryPageElement : public View::Common::BasePageElement {
    COMPONENT(InventoryPageElement, View::Common::BasePageElement);

public:
    const Handle<CellInventory::CellInventoryView>& CellInventoryView() const { return cellInventoryView; }
    const Handle<Engine::ScrollView>& ScrollRect() const { return scrollRect; }

private:
    Handle<CellInventory::CellInventoryView> cellInventoryView;
    Handle<Engine::ScrollView> scrollRect;
};

}
