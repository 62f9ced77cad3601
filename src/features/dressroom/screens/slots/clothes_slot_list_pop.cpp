/*
 * Lists the stored outfits in a popup, each row with its name, a dressed figure, its tags and an
 * apply button. The popup instance builds row data from the slots, the list controller hands it to
 * the cells, and the cells draw it. Clicks travel the other way, from cell to list to popup view,
 * as events carrying the slot number; applying and renaming are left to the listener. Afterwards
 * RefreshEquip and RefreshRename alter the row data in place and redraw. Row index and slot
 * sequence are the same number throughout.
 */
#include "features/dressroom/screens/slots/clothes_slot_list_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "runtime/format.h"
#include "engine/ui/controls/button.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Dressroom::ListView {

REGISTER_COMPONENT(ListViewClothesSlotItemView, nuvoView, imageBG, buttonClothesSlotName, textClothesSlotName,
                   textDresscodeTitle, textDresscode, buttonApply, textApply, goCoverApplied);
REGISTER_COMPONENT(ListViewClothesSlot);

namespace {

/// The row draws itself from what it was handed; the popup changes rows in place.
class RowController : public Common::CellController {
public:
    using CellController::CellController;
    void RefreshCellView() override {}
};

}

void ListViewClothesSlotData::Close() {
    // The rows are closed one by one first, since after Clear the list no longer reaches them.
    for (const Ref<ListViewClothesSlotItemViewData>& row : AsReadOnlyList()) row->Close();
    Clear();
}

Ref<Common::CellController> ListViewClothesSlotItemView::OnCreateController() {
    return MakeRef<RowController>(Handle<Common::BaseCellView>(this));
}

void ListViewClothesSlotItemView::RefreshCellView() {
    Base::RefreshCellView();
    // Redraws from the row data remembered by the last Refresh, so changes made in place by the
    // popup show up. Before the first Refresh there is nothing to draw.
    if (shown) Refresh(shown);
}

void ListViewClothesSlotItemView::Refresh(const Ref<Data>& data) {
    shown = data;
    GetNode()->SetName("slot" + std::to_string(data->sequence));
    textDresscodeTitle->SetDatas(data->localeDresscode);
    // The click handlers read this field when pressed, so a cell that is given another row sends
    // that row's number.
    slotSequence = data->sequence;
    imageBG->ChangeIndex(data->applied ? 1 : 0);
    textApply->SetDatas(data->applied ? data->localeApplied : data->localeApply);
    // The row in use cannot be applied again: its button is off and the cover lies over it, while
    // renaming stays possible.
    buttonApply->SetInteractable(!data->applied);
    goCoverApplied->SetActive(data->applied);
    // Without look data the figure is hidden, or a reused cell would go on showing the outfit of
    // its former row.
    if (data->lookData) {
        nuvoView->SetDefaultBody(false);
        nuvoView->ChangeClothes(*data->lookData);
        nuvoView->GetNode()->SetActive(true);
    } else {
        nuvoView->GetNode()->SetActive(false);
    }
    textClothesSlotName->SetDatas(data->slotName);
    textDresscode->SetDatas(data->dresscode);
    // Refresh runs again at each redraw, so the old handlers are removed first; otherwise one
    // press would send the event several times.
    buttonApply->OnClick().Clear();
    buttonApply->OnClick().Add({this, [this] { DoEvent(Event::ClickButtonApply, slotSequence); }});
    buttonClothesSlotName->OnClick().Clear();
    buttonClothesSlotName->OnClick().Add({this, [this] { DoEvent(Event::ClickButtonRename, slotSequence); }});
}

void ListViewClothesSlotItemView::OnDestroy() {
    shown = nullptr;
    // The handlers hold this object, so they are cleared while the buttons can still be reached.
    // The tests allow for buttons that were not set.
    if (buttonApply) buttonApply->OnClick().Clear();
    if (buttonClothesSlotName) buttonClothesSlotName->OnClick().Clear();
    nuvoView = nullptr;
    imageBG = nullptr;
    buttonClothesSlotName = buttonApply = nullptr;
    textClothesSlotName = textDresscodeTitle = textDresscode = textApply = nullptr;
    goCoverApplied = nullptr;
    Base::OnDestroy();
}

void ListViewClothesSlot::Controller::BindCellEvents(Common::BaseCellView& cell, int dataIndex) {
    const Handle<ListViewClothesSlot> list = ToListView<ListViewClothesSlot>();
    // Each cell's event is passed on as the list's own. The handle is tested when the click comes,
    // so a click after the list is gone does nothing.
    cell.BindEvent(ListViewClothesSlotItemView::Event::ClickButtonApply, {list, [list](int32_t sequence) {
                       if (list) list->DoEvent(Event::ClickButtonApply, sequence);
                   }});
    cell.BindEvent(ListViewClothesSlotItemView::Event::ClickButtonRename, {list, [list](int32_t sequence) {
                       if (list) list->DoEvent(Event::ClickButtonRename, sequence);
                   }});
    // A template of another class cannot show a row.
    auto* row = dynamic_cast<ListViewClothesSlotItemView*>(&cell);
    // The row is drawn only if the cell has the right class and data exists for the index;
    // otherwise the cell keeps its look.
    if (const Ref<ListViewClothesSlotItemViewData> data = GetViewData(dataIndex); row && data) row->Refresh(data);
}

Ref<Common::ListController> ListViewClothesSlot::OnCreateController() {
    return MakeRef<Controller>(Handle<Common::BaseListView>(this));
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using View::UILocale;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using TextId = Model::Domain::TextId;

REGISTER_COMPONENT(ClothesSlotListPopView, textTitle, listview);

void ClothesSlotListPopViewData::Close() {
    if (slotDatas) slotDatas->Close();
    slotDatas = nullptr;
}

void ClothesSlotListPopView::OnCreate() {
    Base::OnCreate();
    using ListEvent = View::Content::Dressroom::ListView::ListViewClothesSlot::Event;
    // Passes the list's clicks on as the popup's events with the slot number unchanged, so
    // listeners need to know only the popup.
    listview->BindEvent(ListEvent::ClickButtonApply, {this, [this](int32_t sequence) { DoEvent(Event::ClickButtonApply, sequence); }});
    listview->BindEvent(ListEvent::ClickButtonRename, {this, [this](int32_t sequence) { DoEvent(Event::ClickButtonRename, sequence); }});
}

void ClothesSlotListPopView::OnClickCloseButton() {
    // A press while the popup is not interactable gives neither sound nor event. Hiding is not
    // done here but by the instance, which binds the close event in CreatePop.
    if (!Interactable()) return;
    Model::Service::Content::BuiltInAudio::Play(Model::Service::Content::BuiltInAudio::ReturnButton);
    DoEvent(Event::ClickButtonClose);
}

void ClothesSlotListPopView::OnDestroy() {
    // The events are named one by one, so an event added to the view has to be added here too.
    for (const Event event : {Event::ClickButtonClose, Event::ClickButtonApply, Event::ClickButtonRename}) RemoveEvent(event);
    textTitle = nullptr;
    listview = nullptr;
    Base::OnDestroy();
}

void ClothesSlotListPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    // Without data the title and list keep what they had.
    if (!ViewData()) return;
    textTitle->SetDatas(ViewData()->localeTitle);
    if (const auto list = listview->ToController<View::Content::Dressroom::ListView::ListViewClothesSlot::Controller>()) {
        // The list is given the popup's own row container, which lets a later RefreshListView show
        // changes made to the rows in place.
        list->ResetByViewDataReference(ViewData()->slotDatas);
    }
    GetNode()->SetAsLastSibling();
}

void ClothesSlotListPopView::RefreshListView() {
    // The list is null once OnDestroy has run.
    if (listview) listview->Refresh();
}

bool ClothesSlotListPopInstance::CreatePop() {
    // The close event is bound only after the base has created the popup; if that fails, nothing
    // is bound.
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(ClothesSlotListPopView::Event::ClickButtonClose, {this, [this] { Hide(); }});
    return true;
}

bool ClothesSlotListPopInstance::Show() {
    // The rows are built anew at each showing and before the base shows them, so the popup opens
    // with the present slots.
    SetViewData();
    return BasePop::Show();
}

// Returns as many values as there are places: styles first, then hash tags, then empty values.
// With nine places, two styles and three tags give five tags and four empty values. The count has
// to match the placeholders of the text in SetDresscode.
List<UILocale::Value> ClothesSlotListPopInstance::DresscodeValues(const DresscodeData& dresscode) {
    const std::string form = Locale::Get(static_cast<int64_t>(Codes::CLOTHES_TAG_FORM), "");
    const auto tag = [&form](const std::string& text) { return UILocale::Value(Format(form, text)); };
    List<UILocale::Value> values;
    for (const Clothes::StyleType style : dresscode.styles) {
        // Styles come first and may fill every place, in which case no hash tag is shown.
        if (values.Count() == DresscodePlaces) break;
        values.Add(tag(Locale::Get(Clothes::GetStyleLocale(style), "")));
    }
    for (const int64_t hashTag : dresscode.hashTags) {
        if (values.Count() == DresscodePlaces) break;
        values.Add(tag(Locale::Get(hashTag, "")));
    }
    while (values.Count() < DresscodePlaces) values.Add(UILocale::Value::Empty());
    return values;
}

void ClothesSlotListPopInstance::Convert(const ClothesSlot& slot, ItemData& row) {
    row.localeDresscode = UILocale::Data(static_cast<TextId>(Codes::DRESSROOM_POP_BOOK_DRESSCODE_TITLE));
    row.localeApply = UILocale::Data(static_cast<TextId>(Codes::DRESSROOM_POP_BOOK_BTN_EQUIP));
    row.localeApplied = UILocale::Data(static_cast<TextId>(Codes::DRESSROOM_POP_BOOK_BTN_EQUIPPED));
    // Set before SetDresscode, which reads the number from the row to find the right tags.
    row.sequence = slot.Sequence();
    row.slotName = UILocale::Data(slot.Name());
    row.applied = slot.IsUsing();
    SetLookData(slot, row);
    SetDresscode(row);
}

void ClothesSlotListPopInstance::SetLookData(const ClothesSlot& slot, ItemData& row) {
    // A row can be converted twice, first from the default slot and then from the real one, so the
    // former look is closed before it is replaced.
    if (row.lookData) row.lookData->Close();
    row.lookData = CharacterNuvoHelper::CreateLookData(true, slot.PartsItem());
    // The figure shows her usual face in the list.
    row.lookData->face = Clothes::FaceType::None;
}

void ClothesSlotListPopInstance::SetDresscode(ItemData& row) const {
    // The callback takes the number and the shared tag store rather than the row or this object.
    // It reads the store when it runs, so tags collected later are picked up.
    const int sequence = row.sequence;
    // Rebuilt before each render, so that a change of language reaches the tags.
    row.dresscode = UILocale::Data(UILocale::Data::CallbackUpdateLocale{[codes = dresscodes, sequence](UILocale::Data& text) {
        // Guards the array index below; for a number out of range the text is left as it is.
        if (sequence < 0 || sequence >= ClothesSlot::MaxSlotCount) return;
        text.format = true;
        // Three lines of three tags. Placeholders without a tag receive the empty values added by
        // DresscodeValues.
        text.text = UILocale::Value(std::string("{0} {1} {2}\n{3} {4} {5}\n{6} {7} {8}"));
        text.values = MakeRef<List<UILocale::Value>>(DresscodeValues(codes->slots[static_cast<size_t>(sequence)]));
    }});
}

void ClothesSlotListPopInstance::SetViewData() {
    const Ref<ClothesSlotListPopViewData>& data = CastedData();
    // Without popup data there is nothing to fill, and Show still goes on to the base.
    if (!data) return;
    data->localeTitle = UILocale::Data(static_cast<TextId>(Codes::DRESSROOM_POP_BOOK_TITLE));
    // The container is made once and then reused; Close empties it for the new rows.
    if (!data->slotDatas) data->slotDatas = MakeRef<View::Content::Dressroom::ListView::ListViewClothesSlotData>();
    data->slotDatas->Close();
    // The first pass gives every sequence a row with the default outfit, so the list is complete
    // even where no stored slot exists. One slot object serves all rows and is renumbered each
    // round.
    const Ref<ClothesSlot> fallback = ClothesSlot::CreateDefaultSlot();
    for (int sequence = 0; sequence < ClothesSlot::MaxSlotCount; ++sequence) {
        const auto row = MakeRef<ItemData>();
        dresscodes->slots[static_cast<size_t>(sequence)] = DresscodeData{};
        fallback->SetSequence(sequence);
        fallback->PartsItem().CollectInfo(&dresscodes->slots[static_cast<size_t>(sequence)].styles,
                                          &dresscodes->slots[static_cast<size_t>(sequence)].hashTags);
        Convert(*fallback, *row);
        // Rows are added in order of sequence, which is what allows the pass below, RefreshEquip
        // and RefreshRename to use the sequence as an index.
        data->slotDatas->Add(row);
    }
    for (const Ref<ClothesSlot>& slot : ClothesSlot::ClothesSlotList()) {
        const int sequence = slot->Sequence();
        // A number outside the range has neither a row nor a place for tags, so the slot is left
        // out.
        if (sequence < 0 || sequence >= ClothesSlot::MaxSlotCount) continue;
        DresscodeData& dresscode = dresscodes->slots[static_cast<size_t>(sequence)];
        // Emptied first, so that the tags collected from the default outfit do not mix with those
        // of the real slot.
        dresscode = DresscodeData{};
        slot->PartsItem().CollectInfo(&dresscode.styles, &dresscode.hashTags);
        // Overwrites the default row in place, which keeps its position in the list.
        Convert(*slot, *(*data->slotDatas)[sequence]);
    }
}

// Marks exactly one row when given a sequence: 2 marks the row at index 2 and clears the rest.
// Below zero each row asks its slot instead, and a row without a slot is not marked.
void ClothesSlotListPopInstance::RefreshEquip(int sequence) {
    const Ref<ClothesSlotListPopViewData>& data = CastedData();
    if (!data || !data->slotDatas) return;
    for (int index = 0; index < data->slotDatas->Count(); ++index) {
        const Ref<ClothesSlot> slot = sequence < 0 ? ClothesSlot::GetSlot(index) : nullptr;
        (*data->slotDatas)[index]->applied = sequence < 0 ? slot && slot->IsUsing() : index == sequence;
    }
    // The data is changed even without a view.
    if (CastedView()) CastedView()->RefreshListView();
}

void ClothesSlotListPopInstance::RefreshRename() {
    const Ref<ClothesSlotListPopViewData>& data = CastedData();
    if (!data || !data->slotDatas) return;
    for (int index = 0; index < data->slotDatas->Count(); ++index) {
        // Rows without a stored slot keep the name they were built with.
        if (const Ref<ClothesSlot> slot = ClothesSlot::GetSlot(index)) (*data->slotDatas)[index]->slotName = UILocale::Data(slot->Name());
    }
    if (CastedView()) CastedView()->RefreshListView();
}

void ClothesSlotListPop::RefreshEquip(int sequence) {
    // Does nothing while no popup exists, so the page can call it without asking first.
    if (Current()) Current()->RefreshEquip(sequence);
}

void ClothesSlotListPop::RefreshRename() {
    if (Current()) Current()->RefreshRename();
}

}
