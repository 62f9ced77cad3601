/*
 * Joins the steps of the emoji picker: a data record is shown in a recycled cell, a touch on the
 * cell becomes the cell's ClickButton, and the list raises that again as its own. The cell
 * controller hands each record to Refresh, which sets the picture and the touch handler together,
 * so the index sent upward is read from the picture on show.
 */
#include "features/community/screens/chat/list_view_emoji.h"

#include "engine/ui/controls/button.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Community::Chat {

REGISTER_COMPONENT(ListViewEmojiItemView, button, image);
REGISTER_COMPONENT(ListViewEmoji);

namespace {

class EmojiCellFill : public Common::GenericCellController<ListViewEmoji::Data, Ref<ListViewEmojiItemView::Data>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ListViewEmojiItemView::Data>& data, int, int) override {
        if (const Handle<ListViewEmojiItemView> cell = ToCellView<ListViewEmojiItemView>()) cell->Refresh(data);
    }
};

}

Ref<Common::CellController> ListViewEmojiItemView::OnCreateController() {
    return MakeRef<EmojiCellFill>(Handle<BaseCellView>(this));
}

void ListViewEmojiItemView::Refresh(const Ref<Data>& data) {
    // Checked against the number of sprites: with 30 of them the indices 0 to 29 pass, while -1
    // and 30 leave picture and handler untouched.
    if (!data || data->dataIndex < 0 || data->dataIndex >= image->Count()) return;
    image->SetIndex(data->dataIndex);
    // Without the clearing, a recycled cell would keep a handler from each earlier Refresh and
    // raise one touch several times.
    button->OnClick().Clear();
    // The picture says which emoji it is, so a recycled cell raises the one that it shows.
    button->OnClick().Add({this, [this] { DoEvent(Event::ClickButton, image->Index()); }});
}

Ref<Common::ListController> ListViewEmoji::OnCreateController() {
    return MakeRef<ListViewEmojiController>(Handle<BaseListView>(this));
}

float ListViewEmojiController::GetCellViewSize(RecyclingList&, int) {
    const Handle<Common::BaseCellView> prefab = ListView() ? ListView()->CellViewPrefab() : nullptr;
    return prefab ? prefab->Placement().Height() : 0;
}

void ListViewEmojiController::BindCellEvents(Common::BaseCellView& cell, int) {
    cell.BindEvent(ListViewEmojiItemView::Event::ClickButton, {ListView(), [view = ListView()](int emoji) {
                                                                   if (view)
                                                                       view->DoEvent(ListViewEmoji::Event::ClickButton,
                                                                                     emoji);
                                                               }});
}

}
