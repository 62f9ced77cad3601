#pragma once

#include "features/community/screens/lists/closing_view_datas.h"
#include "view/lists/base_list_view.h"

namespace Engine {
class Button;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Community::Chat {

/// One emoji of the picker. Its image's sprites are the emoji in their order, so the record's index is also the
/// picture; a touch raises ClickButton with that index.
class ListViewEmojiItemView : public Common::BaseCellView {
    COMPONENT(ListViewEmojiItemView, Common::BaseCellView);

public:
    enum class Event { ClickButton };

    struct Data : Common::BaseCellViewData {
        /// The emoji, -1 for none.
        int32_t dataIndex = -1;

        void Close() {}
    };

    /// An index that names no picture leaves the cell as it was.
    void Refresh(const Ref<Data>& data);

protected:
    Ref<Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Button> button;
    Handle<Extension::Lumo3D::UI::IndexedImage> image;
};

/// The emoji picker over the chat's input: a recycled list of emoji cells. The list raises a cell's ClickButton as its
/// own, so that its presenter binds it once.
class ListViewEmoji : public Common::BaseListView {
    COMPONENT(ListViewEmoji, Common::BaseListView);

public:
    enum class Event { ClickButton };

    using Data = ClosingViewDatas<ListViewEmojiItemView::Data>;

protected:
    Ref<Common::ListController> OnCreateController() override;
};

/// Hands out the picker's cells, every one as long as the cell template is high.
class ListViewEmojiController
    : public Common::GenericListController<ListViewEmoji::Data, Ref<ListViewEmojiItemView::Data>> {
public:
    using GenericListController::GenericListController;

    float GetCellViewSize(RecyclingList& list, int dataIndex) override;

protected:
    void BindCellEvents(Common::BaseCellView& cell, int dataIndex) override;
};

}
