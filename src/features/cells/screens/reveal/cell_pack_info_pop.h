#pragma once

#include "core/events/global_event_manager.h"
#include "features/cells/screens/reveal/main_info_view.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/events/event_box.h"
#include "features/player/model/item.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::Presents::PopupController {

struct CellPackInfoPopViewData : BasePopViewData {
    int32_t ImmediatePrice = 0;
    View::Content::ObtainingItem::MainInfoView::ViewData PackData;
    View::UILocale::Data LocaleLabel{true, 1, {}};
    View::UILocale::Data LocaleFreeOpen{true, 1, {}};
    bool IsBuffFreeOpen = false;
};

/// What a cell pack holds, and for an owned box the ways to start, open, open at once or open free.
class CellPackInfoPopView : public GenericBasePopView<CellPackInfoPopViewData> {
    COMPONENT(CellPackInfoPopView, GenericBasePopView<CellPackInfoPopViewData>);

public:
    enum class Event { Touch_Cancel, Touch_Slot, Touch_Unpack, Touch_Open, Touch_Immediate, Touch_FreeOpen };

    void OnCreate() override;
    void SetOnActive() override;
    void UpdateImmediatePrice();
    void UpdateImmediatePrice(DateTime expiredAt);
    void SetBuffFreeOpen();
    void SetOpenable();
    void OnClickCloseButton() override { DoEvent(Event::Touch_Cancel); }
    void OnClickBlindButton() override { DoEvent(Event::Touch_Cancel); }
    const Handle<View::Content::ObtainingItem::MainInfoView>& MainInfo() const { return mainInfoView; }

private:
    void ShowPrice(int32_t price);
    void OnClickConfirm();

    Handle<Engine::Node> frame;
    Handle<View::Content::ObtainingItem::MainInfoView> mainInfoView;
    Handle<Engine::Button> buttonConfirm;
    Handle<View::UILocale> confirmCaption;
    Handle<Engine::Node> confirmPrice;
    Handle<Engine::Text> confirmNumber;
    Handle<Engine::Button> buttonFreeOpen;
    Handle<View::UILocale> localeFreeOpen;
};

class CellPackInfoPopInstance : public GenericBasePop<CellPackInfoPopView, CellPackInfoPopViewData> {
public:
    struct Data {
        Ref<Model::Service::Content::Item> Item;
        Ref<Model::Service::Content::ParcelBox> Box;
        Ref<Model::Service::Content::ParcelBoxItem> BoxItem;
        int32_t LockMinutes = 0;
    };

    /// False for data that names no pack, or an item that is no box.
    bool Show(const Data& data);
    using BasePop::Show;
    void Hide(bool keepHistory);
    void Hide() override { Hide(false); }
    void Back() override;
    /// Opens the selected box, with cash or without.
    void CallOpen(bool useCash);
    /// Selects the box and opens it without cash.
    void CallOpen(const Ref<Model::Service::Content::ParcelBoxItem>& box);
    void CallUnpack();

protected:
    std::string TemplatePath() const override { return "rewards/cell_pack_info_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    bool SetParams(const Data& data);
    bool FillEventBox(const Ref<Model::Service::Content::EventBox>& box);
    void FillParcelBox(const Ref<Model::Service::Content::ParcelBox>& box);
    bool FillBoxItem(const Ref<Model::Service::Content::ParcelBoxItem>& item);
    List<View::Content::ObtainingItem::SlotInfoView::ViewData> CellRows(const Ref<Model::Service::Content::ParcelBox>& box) const;
    void RefreshBuffAccel();
    void RefreshBuffFree();
    void ShowSlot(int64_t code);
    void OnError(int32_t code);
    Task HideAndShow(Data data);
    int32_t CashPrice() const;
    void OnBuffExpired(const Core::EventValues& values);
    void OnResume(const Core::EventValues& values);
    void OnUpdateTime(const Core::EventValues& values);
    void OnChangeOpenable(const Core::EventValues& values);
    void Regist(bool on);

    Ref<Model::Service::Content::ParcelBoxItem> selectedItem;
    List<Data> dataHistory;
    Data currentData;
    TaskHandle hideNShowTask;
};

class CellPackInfoPop : public DynamicPop<CellPackInfoPopInstance> {
public:
    using Data = CellPackInfoPopInstance::Data;

    static bool Show(const Data& data);
    /// A box whose timer has run out is opened at once: the popup is made ready without being shown, and the box's
    /// contents follow in the obtained-items popup.
    static void CallOpen(const Ref<Model::Service::Content::ParcelBoxItem>& box);
};

}
