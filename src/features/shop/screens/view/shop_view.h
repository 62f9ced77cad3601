#pragma once

#include "features/shop/screens/list/item_view.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Engine {
class Animator;
class Button;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
class CheckButtonGroupExt;
}

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View::Content::Shop {

/// The shop's screen: the tab bar, the fashion mall's page bar, the characters of the shop and the mall, the way back
/// to the top and one list of the current tab's rows, under a header that scrolls away with them. It shows what its
/// parameters hold and passes the rows' touches on as its own events; it decides nothing.
class ShopView : public BaseView {
    COMPONENT(ShopView, BaseView);

public:
    enum class Event {
        ClickTab,
        ClickFashionTab,
        ClickItemProbability,
        PackageExpired,
        ClickPackageDetail,
        ClickPackageClothesInfo,
        ClickPackageClothesPurchase,
        ClickPackageEventInfo,
        ClickPackageEventPurchase,
        ClickPackageChapterInfo,
        ClickPackageChapterPurchase,
        ClickPackageDailyInstallmentsInfo,
        ClickPackageDailyInstallmentsPurchase,
        ClickPackageEventCellGachaInfo,
        ClickCellEventCellGachaPurchase,
        ClickCellDailyPurchase,
        ClickCellStickerPackPurchase,
        ClickCurrencyGold = 18,
        ClickCurrencyTicket,
        ClickWithdrawalInfo,
        DailyItemExpired,
        DailyItemRefreshFree,
        ClickFashionMallBannerInfo,
        FashionMallBannerExpired,
        ClickTop,
    };

    /// Fresh parameters and rows, the two characters, and the touches bound.
    void Open(Ref<Model::Service::Content::CdnHelper::CdnSprite> shopCharacterSprite,
              Ref<Model::Service::Content::CdnHelper::CdnSprite> fashionCharacterSprite);
    /// The heroine in the header's portrait, over the character picture of the shop or the mall.
    void SetNuvoView(const Character::CharacterNuvoView::LookData& look);
    const Handle<Character::CharacterNuvoView>& NuvoView() const { return nuvoView; }
    /// The current tab's rows again; with `resetScrollPosition` from the top.
    void Refresh(bool resetScrollPosition);
    /// Plays the fashion mall's guide; `callback` comes when it ends, and never when the guide or a canvas to show it
    /// on is missing.
    void Tutorial_FashionMall(Delegate<void()> callback);
    void Close();

    /// The rows of a tab, as the list shows them.
    static Ref<ItemViewDatas> BuildRows(const Ref<ShopViewParams>& param, const List<Handle<ItemView>>& prefabs);

    const Handle<Extensions::CheckButtonGroupExt>& TabGroup() const { return tabGroup; }
    const Handle<Extensions::CheckButtonGroupExt>& FashionMallTabGroup() const { return fashionMallTabGroup; }
    const Handle<ListView>& GetListView() const { return listView; }
    const Ref<ShopViewParams>& Param() const { return param; }

private:
    void BindEvents();
    void OnScrolled(Engine::RecyclingList& list, Vector2 value, float position);

    static constexpr const char* TutorialPath = "shop/tutorial_fashion_mall";

    /// Its bool "FashionMall" switches the header between the shop and the mall.
    Handle<Engine::Animator> anim;
    Handle<Extensions::CdnSpriteComponent> shopCharacter;
    Handle<Extensions::CdnSpriteComponent> fashionCharacter;
    Handle<Character::CharacterNuvoView> nuvoView;
    Handle<Extensions::CheckButtonGroupExt> tabGroup;
    Handle<Extensions::CheckButtonGroupExt> fashionMallTabGroup;
    Handle<Engine::Button> buttonTop;
    /// Its bool "In" shows the top button.
    Handle<Engine::Animator> animTop;
    Handle<ListView> listView;
    /// The header's background and tab bar, which ride on the rows.
    Handle<Engine::RectTransform> panelTopBackground;
    /// The header's area: the rows start below it.
    Handle<Engine::RectTransform> detector;
    List<Handle<ItemView>> cellViewPrefabs;
    Ref<ShopViewParams> param;
    Ref<ItemViewDatas> listViewData;
    Handle<Tutorial::TutorialSequencer> tutorial;
    /// Where the header stands while the rows are at the top.
    float headerY = 0;
};

}
