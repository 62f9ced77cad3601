#pragma once

#include <array>

#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "runtime/ordered_set.h"
#include "view/lists/base_list_view.h"
#include "view/text/ui_locale.h"

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Dressroom::ListView {

/// One stored outfit as its row shows it.
struct ListViewClothesSlotItemViewData : Object {
    UILocale::Data localeDresscode = UILocale::Data::Empty();
    UILocale::Data localeApply = UILocale::Data::Empty();
    UILocale::Data localeApplied = UILocale::Data::Empty();
    int32_t sequence = -1;
    bool applied = false;
    /// The outfit as the small heroine wears it; none hides her.
    std::optional<Model::Service::Content::NuvoLook> lookData;
    UILocale::Data slotName = UILocale::Data::Empty();
    UILocale::Data dresscode = UILocale::Data::Empty();

    void Close() {
        if (lookData) lookData->Close();
        lookData.reset();
    }
};

class ListViewClothesSlotData : public Common::ViewDatas<Ref<ListViewClothesSlotItemViewData>> {
public:
    void Close();
};

/// A stored outfit: the heroine dressed in it, its name (a tap renames it), its dress code, and the button that
/// wears it, disabled on the one in use.
class ListViewClothesSlotItemView : public Common::BaseCellView {
    COMPONENT(ListViewClothesSlotItemView, Common::BaseCellView);

public:
    using Data = ListViewClothesSlotItemViewData;
    enum class Event { ClickButtonApply, ClickButtonRename };

    void Refresh(const Ref<Data>& data);
    /// Draws the row it was last handed, which the popup changes in place.
    void RefreshCellView() override;
    void OnDestroy() override;

protected:
    Ref<Common::CellController> OnCreateController() override;

private:
    Ref<Data> shown;
    Handle<Character::CharacterNuvoView> nuvoView;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imageBG;
    Handle<Engine::Button> buttonClothesSlotName;
    Handle<UILocale> textClothesSlotName, textDresscodeTitle, textDresscode;
    Handle<Engine::Button> buttonApply;
    Handle<UILocale> textApply;
    Handle<Engine::Node> goCoverApplied;
    int32_t slotSequence = -1;
};

/// The four stored outfits, one row each.
class ListViewClothesSlot : public Common::BaseListView {
    COMPONENT(ListViewClothesSlot, Common::BaseListView);

public:
    using Data = ListViewClothesSlotData;
    enum class Event { ClickButtonApply, ClickButtonRename };

    class Controller : public Common::GenericListController<ListViewClothesSlotData, Ref<ListViewClothesSlotItemViewData>> {
    public:
        using GenericListController::GenericListController;

    protected:
        void BindCellEvents(Common::BaseCellView& cell, int dataIndex) override;
    };

protected:
    Ref<Common::ListController> OnCreateController() override;
};

}

namespace Program::Presents::PopupController {

struct ClothesSlotListPopViewData : BasePopViewData {
    View::UILocale::Data localeTitle = View::UILocale::Data::Empty();
    /// Index = slot sequence.
    Ref<View::Content::Dressroom::ListView::ListViewClothesSlotData> slotDatas =
        MakeRef<View::Content::Dressroom::ListView::ListViewClothesSlotData>();

    void Close() override;
};

class ClothesSlotListPopView : public GenericBasePopView<ClothesSlotListPopViewData> {
    COMPONENT(ClothesSlotListPopView, GenericBasePopView<ClothesSlotListPopViewData>);

public:
    using Data = ClothesSlotListPopViewData;
    enum class Event { ClickButtonClose, ClickButtonApply, ClickButtonRename };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void OnClickCloseButton() override;
    void RefreshListView();

private:
    Handle<View::UILocale> textTitle;
    Handle<View::Content::Dressroom::ListView::ListViewClothesSlot> listview;
};

class ClothesSlotListPopInstance : public GenericBasePop<ClothesSlotListPopView, ClothesSlotListPopViewData> {
public:
    using ItemData = View::Content::Dressroom::ListView::ListViewClothesSlotItemViewData;

    /// One slot's styles and hash tags, in the order of its places.
    struct DresscodeData {
        OrderedSet<Model::Service::Content::Clothes::StyleType> styles;
        OrderedSet<int64_t> hashTags;
    };
    /// Tags that a row's three lines hold.
    static constexpr int DresscodePlaces = 9;

    bool Show() override;
    /// Below 0 the marks follow the slots in use; otherwise only that row is marked.
    void RefreshEquip(int sequence);
    void RefreshRename();
    /// Fills the rows: every sequence shows the default outfit under its default name until a stored slot replaces it.
    void SetViewData();
    /// Styles first, then hash tags, three to a line; places past the ninth are dropped and empty ones filled.
    static List<View::UILocale::Value> DresscodeValues(const DresscodeData& dresscode);

protected:
    std::string TemplatePath() const override { return "dressroom/clothes_slot_list_pop_view"; }
    bool CreatePop() override;

private:
    void Convert(const Model::Service::Content::ClothesSlot& slot, ItemData& row);
    static void SetLookData(const Model::Service::Content::ClothesSlot& slot, ItemData& row);
    /// The slot's styles and tags, read again before each render.
    void SetDresscode(ItemData& row) const;

    /// Shared with the rows' dress-code texts, which read it when they render.
    struct Dresscodes : Object {
        std::array<DresscodeData, Model::Service::Content::ClothesSlot::MaxSlotCount> slots;
    };
    Ref<Dresscodes> dresscodes = MakeRef<Dresscodes>();
};

/// Kept while the dress room is open, hidden and shown again; every show rebuilds its four rows.
class ClothesSlotListPop : public StaticPop<ClothesSlotListPopInstance> {
public:
    /// Nothing while the holder has no instance.
    static void RefreshEquip(int sequence);
    static void RefreshRename();
};

}
