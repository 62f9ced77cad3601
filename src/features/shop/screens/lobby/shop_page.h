#pragma once

#include "features/lobby/screens/pages/lobby_tab.h"
#include "features/shop/screens/pop/shop_pop.h"

namespace Program::Presents::LobbyPage {

/// The lobby's shop tab: its own shop over the tab's view, back on the package tab at every visit.
class ShopPage : public ILobbyPage {
public:
    void OnOpen(const Handle<View::Common::BasePageElement>& element) override;
    void OnClose() override;
    Task OnInitialize() override;
    void OnFinalize() override;
    void OnEnter() override;
    void OnExit() override;

    /// Take an ItemType and a ClothesPartsType, as the lobby's events carry them.
    void FocusingCurrency(int32_t itemType);
    void FocusingFashionMall(int32_t partsType);
    const Ref<Helper::Shop>& GetShop() const { return shop; }

private:
    void RefreshShop(const Core::EventValues& values);

    Handle<View::Content::Lobby::ShopPageElement> page;
    Ref<Helper::Shop> shop;
    bool shown = false;
};

}
