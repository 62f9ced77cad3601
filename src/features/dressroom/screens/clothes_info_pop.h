#pragma once

#include <array>
#include <optional>

#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "widgets/common/buff/buff_views.h"

namespace Engine {
class CanvasGroup;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Presents::PopupController {

/// What the clothes info popup says of the item itself.
struct ClothesInfoPopClothesInfo {
    using BuffData = View::Content::Buff::BuffViewDetail::Data;
    static constexpr int BuffCount = View::Content::Buff::BuffViewSimple::BuffMaxCountInChar;

    Ref<Model::Service::Content::CdnHelper::CdnSprite> spriteThumbnail;
    View::UILocale::Data localeName = View::UILocale::Data::Empty();
    View::UILocale::Data localeDescription = View::UILocale::Data::Empty();
    Model::Service::Content::Clothes::StyleType style = Model::Service::Content::Clothes::StyleType::Ordinary;
    View::UILocale::Data localeStyle = View::UILocale::Data::Empty();
    /// Empty when the item has no such tag, which hides its row.
    View::UILocale::Data localeHashTag1 = View::UILocale::Data::Empty();
    View::UILocale::Data localeHashTag2 = View::UILocale::Data::Empty();
    /// The shown buffs packed to the front, whatever positions they hold on the item; the rest are empty.
    std::array<std::optional<BuffData>, BuffCount> buffDatas;
    /// Whether the buff of the same entry is the biggest running one of its kind.
    std::array<bool, BuffCount> buffUsing{};
    bool isFavorite = false;
    bool isFullset = false;
    int32_t place = 0;
    View::UILocale::Data localePlace = View::UILocale::Data::Empty();
    View::UILocale::Data localeBuffEmpty = View::UILocale::Data::Empty();

    void Close();
};

struct ClothesInfoPopViewData : BasePopViewData {
    using ClothesInfo = ClothesInfoPopClothesInfo;
    using BuffData = ClothesInfo::BuffData;
    static constexpr int BuffCount = ClothesInfo::BuffCount;

    View::UILocale::Data localeTitle = View::UILocale::Data::Empty();
    View::UILocale::Data localeBuff = View::UILocale::Data::Empty();
    View::UILocale::Data localePreview = View::UILocale::Data::Empty();
    View::UILocale::Data localePuttingOn = View::UILocale::Data::Empty();
    /// A press of the put-on button closes the popup instead.
    bool buttonDisablePuttingOn = false;
    bool isOnlyInfo = true;
    bool fullset = false;
    /// The player does not own the item.
    bool locked = false;
    std::optional<ClothesInfo> info{std::in_place};

    void Close() override;
};

/// One clothes item in detail: its picture, texts, dress code, the buffs that wearing it grants with their time left,
/// whether the player has it or where it is found, and her favourite mark. The preview shows it on the heroine.
class ClothesInfoPopView : public GenericBasePopView<ClothesInfoPopViewData> {
    COMPONENT(ClothesInfoPopView, GenericBasePopView<ClothesInfoPopViewData>);

public:
    using Data = ClothesInfoPopViewData;
    using ClothesInfo = ClothesInfoPopViewData::ClothesInfo;
    enum class Event { ClickButtonPreview, ClickButtonPuttingOn, ClickButtonCancel, ClickButtonFavorite };
    enum class DresscodeBG { Normal, Special, Empty };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    /// The close button, the backdrop and the back key all ask the presenter to hide.
    void OnClickCloseButton() override;
    void OnClickBlindButton() override {
        if (ForceBlind()) OnClickCloseButton();
    }

    void RefreshClothesInfo();
    void OnRefreshFavorite();
    void OnRefreshBuffRemainTime();

private:
    void OnClickPuttingOn();
    void OnClickFavorite();
    void ShowHashTag(const Handle<Engine::Node>& row, const Handle<::Extension::Lumo3D::UI::IndexedImage>& bg,
                     const Handle<View::UILocale>& text, const View::UILocale::Data& tag, DresscodeBG shown);

    Handle<Engine::CanvasGroup> groupLockText;
    Handle<Engine::CanvasGroup> groupLockDresscode;
    Handle<View::UILocale> textTitle, textName, textDescription, textTitleBuff, textPreview, textPuttingOn;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imageBG;
    Handle<View::Extensions::CdnSpriteComponent> imageThumbnailNormal;
    Handle<View::Extensions::CdnSpriteComponent> imageThumbnailFullset;
    Handle<Engine::Node> effectAnimFullset;
    Handle<Engine::Node> goDresscodeStyle, goDresscodeHashTag1, goDresscodeHashTag2;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imageDresscodeBGStyle, imageDresscodeBGHashTag1,
        imageDresscodeBGHashTag2;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imageDresscodeStyle;
    Handle<View::UILocale> textDresscodeStyle, textDresscodeHashTag1, textDresscodeHashTag2;
    /// Four of each, in order.
    List<Handle<View::Content::Buff::BuffViewDetail>> buffs;
    List<Handle<Engine::Node>> buffFXs;
    Handle<Engine::Node> goBuffEmpty;
    Handle<View::UILocale> textBuffEmpty;
    Handle<Engine::Node> goPlace;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imagePlace;
    Handle<View::UILocale> textPlace;
    Handle<Engine::Button> buttonPreview, buttonPuttingOn;
    Handle<Engine::Node> goPuttingOnCoverDisable;
    Handle<Engine::Button> buttonFavorite;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imageFavorite;
    Handle<Engine::Node> imageLock;
};

class ClothesInfoPopInstance : public GenericBasePop<ClothesInfoPopView, ClothesInfoPopViewData> {
public:
    /// What the next show displays. An opener fills all of it, `previewWearing` with the item already put on by the
    /// wearing rules.
    struct RefreshData : Object {
        bool alreadyWearing = false;
        bool isAccessory = false;
        bool isOnlyInfo = true;
        Ref<Model::Service::Content::Clothes> clothes;
        Ref<Model::Service::Content::ClothesSlot::PartsItems> previewWearing;
    };

    const Ref<RefreshData>& GetRefreshData() const { return refreshData; }
    const Ref<Model::Service::Content::Clothes>& SelectedClothes() const { return selectedClothes; }
    const Ref<Model::Service::Content::ClothesItem>& SelectedClothesItem() const { return selectedClothesItem; }
    const Ref<Model::Service::Content::ClothesSlot::PartsItems>& PreviewWearing() const { return previewWearing; }

    /// Rebuilds the data from the refresh data and restarts the once-a-second buff clock.
    bool Show() override;
    void Hide() override;
    void RefreshFavorite(bool favorite);
    /// Runs once a second while the popup shows.
    void RefreshBuffRemainTime();

    /// The text of the time a buff has left, or that it is over.
    static View::UILocale::Data RemainTime(const Ref<Model::Service::Content::BuffItem>& buff);
    static bool IsAccessory(Model::Service::Content::Clothes::PartsType parts);

protected:
    std::string TemplatePath() const override { return "dressroom/clothes_info_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;
    /// What every show displays, built from the refresh data before the view shows.
    void SetViewData();

private:
    void RefreshBuffArea();
    /// The buffs of the shown item by position: the owned item's running ones, or for one not owned, what it would
    /// grant.
    std::array<Ref<Model::Service::Content::BuffItem>, ClothesInfoPopViewData::BuffCount> ShownBuffs() const;
    void FillBuffTime(ClothesInfoPopViewData::BuffData& data, const Ref<Model::Service::Content::BuffItem>& buff) const;
    Task OnUpdateBuffRemainTime();
    void OnRefreshPreviewNuvo();

    Ref<RefreshData> refreshData = MakeRef<RefreshData>();
    Ref<Model::Service::Content::Clothes> selectedClothes;
    Ref<Model::Service::Content::ClothesItem> selectedClothesItem;
    Ref<Model::Service::Content::ClothesSlot::PartsItems> previewWearing =
        MakeRef<Model::Service::Content::ClothesSlot::PartsItems>();
    /// The buffs that a not-owned item would grant, made once a show, so that a redraw keeps the same ones.
    std::array<Ref<Model::Service::Content::BuffItem>, ClothesInfoPopViewData::BuffCount> previewBuffs;
    TaskHandle buffTimeTask;
};

/// Kept from its first use until the holder closes or the game resets; the dress room opens and closes it with itself.
class ClothesInfoPop : public StaticPop<ClothesInfoPopInstance> {
public:
    using RefreshData = ClothesInfoPopInstance::RefreshData;

    /// Shows the item for information only, previewed over the outfit in use. The player's outfit stays as it is.
    static void ShowOnlyInfo(const Ref<Model::Service::Content::Clothes>& clothes);
    /// For an opener that fills the data itself and then calls Show.
    static Ref<RefreshData> GetRefreshData();
    /// Empty before the first show.
    static Ref<Model::Service::Content::Clothes> GetSelectedClothes();
    /// Redraws the mark at once; nothing while the popup has no view.
    static void RefreshFavorite(bool favorite);

private:
    static void EnsureOpened();
};

}
