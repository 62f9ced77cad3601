#pragma once

#include "view/lists/base_list_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class CanvasGroup;
class ClipPlayer;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::ChapterSelect {

/// One chapter's card.
struct SlotViewData : Object {
    int64_t Code = 0;
    /// The chapter number, which the card sends when touched.
    int32_t Index = -1;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> Thumbnail;
    UILocale::Data LocaleTitle{true, 1, nullptr};
    UILocale::Data LocaleTrophy{true, 2, nullptr};
    bool HasFullTrophy = false;
    bool IsLocked = false;
    bool IsSelected = false;
};

/// One row of the grid: two cards, the last row may hold one.
struct ItemViewData : View::Common::BaseCellViewData {
    List<Ref<SlotViewData>> SlotDataList;
};
using ItemViewDatas = View::Common::ViewDatas<Ref<ItemViewData>>;

/// A chapter's card: its picture, its title twice, its trophies, and a lock cover that can open.
class ItemSlotView : public BaseView {
    COMPONENT(ItemSlotView, BaseView);

public:
    enum class Event { Touch };
    static constexpr float UnlockPause = 0.33f, UnlockSeconds = 0.4f;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void SetView(const SlotViewData& data);
    void PlayUnlock();
    bool IsPlaying() const { return static_cast<bool>(direct); }
    int32_t Index() const { return index; }

private:
    Task Direct();

    Handle<Engine::Button> button;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<UILocale> textTitle1;
    Handle<UILocale> textTitle2;
    Handle<UILocale> textTrophy;
    Handle<Engine::Node> frameTitle_Active;
    Handle<Engine::CanvasGroup> frameTitle_Deactive;
    Handle<Engine::CanvasGroup> lockCover_Frame;
    Handle<Engine::ClipPlayer> lock_IconAnim;
    Handle<Engine::Node> lock_Fx;
    Handle<Extension::Lumo3D::UI::IndexedImage> frameTrophy;
    Handle<Engine::CanvasGroup> frameTrophyGroup;
    Handle<Engine::Node> focusing_Frame;
    Handle<Engine::Node> focusing_Icon;
    int32_t index = -1;
    TaskHandle direct;
};

/// A row of the grid.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    enum class Event { Touch_Slot };

    void OnDestroy() override;
    void SetView(const ItemViewData& data);
    void PlayUnlock(int index);
    bool IsPlaying(int index) const;
    const List<Handle<ItemSlotView>>& SlotList() const { return slotList; }

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    List<Handle<ItemSlotView>> slotList;
};

/// The grid of chapters, two to a row; rows alternate between two templates.
class ItemListView : public View::Common::BaseListView {
    COMPONENT(ItemListView, View::Common::BaseListView);

public:
    enum class Event { Touch_Slot };

    class Controller : public View::Common::GenericListController<ItemViewDatas, Ref<ItemViewData>> {
    public:
        using GenericListController::GenericListController;

        float ResetPosition() const { return resetPosition; }
        void SetResetPosition(float value) { resetPosition = value; }
        float OnResetPosition() override { return resetPosition; }
        float GetCellViewSize(Engine::RecyclingList& scroller, int dataIndex) override;
        Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& scroller, int dataIndex, int cellIndex) override;

    protected:
        void BindCellEvents(View::Common::BaseCellView& cell, int dataIndex) override;

    private:
        float resetPosition = 0;
    };

    /// Shows the rows from the focus position.
    void SetView(const Ref<ItemViewDatas>& datas);
    /// The row of a chapter comes into view when the rows are reset; a list no taller than its viewport starts at its top.
    void SetFocusing(int chapterIndex);
    /// The normalized position that puts row `row` at the top, or its end and the bottom padding at the viewport's
    /// bottom near the end; 0 when the content is not taller than the viewport.
    static float FocusPosition(int row, int rowCount, float rowHeight, float spacing, float topPadding,
                               float bottomPadding, float viewport);
    const List<Handle<ItemView>>& RowTemplates() const { return rowTemplates; }
    void OnDestroy() override;

protected:
    Ref<View::Common::ListController> OnCreateController() override;

private:
    List<Handle<ItemView>> rowTemplates;
    int rowCount = 0;
};

}
