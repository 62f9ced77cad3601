/*
 * Lists the chosen materials in a popup and turns its two buttons into global events. The static
 * Show opens the popup if needed, writes the rows and the grade text into its data and shows it;
 * SetOnShowTask hands the rows to the list, whose controllers fill one ItemView per row. A touched
 * row travels from ItemView through ListView and the popup view to the popup instance, which opens
 * the cell's info. Reset and Mix are only announced through GlobalEventManager, so the work behind
 * them is done by the listeners.
 */
#include "features/cells/screens/fusion/cell_mix_confirm_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "engine/ui/controls/button.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "runtime/format.h"

namespace Program::View::Pop::Content::CellMix {

REGISTER_COMPONENT(ItemView, button, indexText, cellView, localeName, countBox);
REGISTER_COMPONENT(ListView);

namespace {

class ItemFill : public Common::GenericCellController<ViewDatas, Ref<ViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ViewData>& data, int dataIndex, int) override {
        ToCellView<ItemView>()->Show(data, dataIndex);
    }
};

class ItemRows : public Common::GenericListController<ViewDatas, Ref<ViewData>> {
public:
    using GenericListController::GenericListController;

protected:
    void BindCellEvents(Common::BaseCellView& cell, int) override {
        // The list is captured as a handle and tested at the touch, so a touch without a list is
        // dropped.
        cell.BindEvent(ItemView::Event::Touch, {ListView(), [view = ListView()](int64_t code) {
                                                    if (view) view->DoEvent(ListView::Event::Touch_Cell, code);
                                                }});
    }
};

}

Ref<Common::CellController> ItemView::OnCreateController() { return MakeRef<ItemFill>(Handle<BaseCellView>(this)); }

void ItemView::OnAwake() {
    button->OnClick().Add({this, [this] {
                               // A code of -1 marks an emptied row, so touching one raises
                               // nothing.
                               if (code >= 0) DoEvent(Event::Touch, code);
                           }});
}

void ItemView::Show(const Ref<ViewData>& data, int dataIndex) {
    GetNode()->SetName(Format("{0}", dataIndex));
    // Null data has to overwrite the code along with the texts, or the row would still answer
    // touches with the former cell.
    if (!data) {
        code = -1;
        indexText->SetDatas(UILocale::Data(std::string("-")));
        localeName->SetDatas(UILocale::Data::Empty());
        countBox->SetDatas(UILocale::Data(std::string("0")));
        cellView->SetView(nullptr);
        return;
    }
    code = data->Code;
    // Places are shown from 1: dataIndex 0 reads as "1", while the node's name keeps the 0.
    indexText->SetDatas(UILocale::Data(Format("{0}", dataIndex + 1)));
    localeName->SetDatas(data->LocaleName);
    countBox->SetDatas(UILocale::Data(Format("x{0:N0}", data->Count)));
    cellView->SetView(&data->CellViewData);
}

Ref<Common::ListController> ListView::OnCreateController() { return MakeRef<ItemRows>(Handle<BaseListView>(this)); }

}

namespace Program::View::Content::CellMix {

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;

REGISTER_COMPONENT(CellMixConfirmPopView, gradeLocale, listView, resetButton, mixButton);

void CellMixConfirmPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(resetButton, Event::Touch_Reset);
    RaiseOnClick(mixButton, Event::Touch_Mix);
    listView->BindEvent(Pop::Content::CellMix::ListView::Event::Touch_Cell,
                        {this, [this](int64_t code) { DoEvent(Event::Touch_Cell, code); }});
}

void CellMixConfirmPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    // The data is moved into the base here and must not be read afterwards; ViewData() gives it
    // back with its own type.
    Base::SetOnShowTask(std::move(data));
    const Ref<CellMixConfirmPopViewData>& shown = ViewData();
    // Each missing piece is logged under its own code and ends the method, so the grade text is
    // set only when data, list and controller are all there.
    if (!shown) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixConfirmPopView_PostSet_Null_Data);
    if (!listView) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixConfirmPopView_PostSet_Null_ListView);
    }
    const auto controller = listView->ToController<::Program::View::Common::GenericListController<Pop::Content::CellMix::ViewDatas,
                                                                                 Ref<Pop::Content::CellMix::ViewData>>>();
    if (!controller) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixConfirmPopView_PostSet_Null_Controller);
    }
    // Null rows become an empty list, so the controller is never reset with null.
    controller->ResetByViewDataReference(shown->ViewDatas ? shown->ViewDatas : MakeRef<Pop::Content::CellMix::ViewDatas>());
    gradeLocale->SetDatas(shown->GradeLocale);
}

}

namespace Program::Presents::PopupController {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::CellItem;
using View::Content::CellMix::CellMixConfirmPopView;

bool CellMixConfirmPopInstance::CreatePop() {
    // Nothing is bound when the base fails, and its false is passed on.
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(CellMixConfirmPopView::Event::Touch_Cell, {this, &CellMixConfirmPopInstance::OnTouchCell});
    BindEvent(CellMixConfirmPopView::Event::Touch_Reset, {this, &CellMixConfirmPopInstance::OnReset});
    BindEvent(CellMixConfirmPopView::Event::Touch_Mix, {this, &CellMixConfirmPopInstance::OnMix});
    return true;
}

void CellMixConfirmPopInstance::OnTouchCell(int64_t code) {
    if (code < 0) return;
    const Ref<CellItem> item = CellItem::GetData(code);
    if (!item) return;
    BuiltInAudio::Play(BuiltInAudio::CellsSelect);
    CellInfoPop::Show({.CellItem = item, .IsOnlyInfo = true});
}

void CellMixConfirmPopInstance::OnReset() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // CellMixPopInstance is registered for this event and empties its materials in answer; this
    // popup changes none of them itself.
    GlobalEventManager::Notify(Category::CellMixConfirm, Core::GlobalEvents::CellMixConfirm::Reset);
    Hide();
}

void CellMixConfirmPopInstance::OnMix() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // The gold check and the request happen in CellMixPopInstance. Hide follows whatever comes of
    // them, so the popup also goes away when the gold is too little.
    GlobalEventManager::Notify(Category::CellMixConfirm, Core::GlobalEvents::CellMixConfirm::Mix);
    Hide();
}

void CellMixConfirmPop::Show(const Ref<View::Pop::Content::CellMix::ViewDatas>& viewDatas,
                             Model::Domain::TextId gradeLocale) {
    // Open comes first so that Current() has an instance to give; a popup already open is reused
    // with new data.
    if (!IsOpened()) Open(false, false, false);
    const Ref<CellMixConfirmPopInstance>& instance = Current();
    if (!instance) return;
    const Ref<View::Content::CellMix::CellMixConfirmPopViewData>& data = instance->CastedData();
    // The fields are filled before Show, so that the view finds the new rows when it reads them in
    // SetOnShowTask.
    if (data) {
        data->ViewDatas = viewDatas;
        data->GradeLocale = View::UILocale::Data(gradeLocale);
    }
    instance->Show();
}

}
