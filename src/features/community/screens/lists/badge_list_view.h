#pragma once

#include <array>

#include "content/cdn/cdn_object.h"
#include "features/community/screens/lists/closing_view_datas.h"
#include "view/lists/base_list_view.h"

namespace Extension::Lumo3D::UI {
class CheckButton;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Community {

/// A row of the badge grid: four badges, and the way to ask which one is chosen.
class BadgesRowViewData : public View::Common::BaseCellViewData {
public:
    static constexpr int Count = 4;

    struct SingleData : Object {
        int64_t id = -1;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> badgeSprite;

        void Close() { badgeSprite = nullptr; }
    };

    Delegate<int64_t()> GetSelectedId;

    /// None past the last slot.
    Ref<SingleData> operator[](int index) const { return index >= 0 && index < Count ? datas[index] : nullptr; }
    /// Past the last slot nothing changes.
    void Set(int index, Ref<SingleData> data) {
        if (index >= 0 && index < Count) datas[index] = std::move(data);
    }
    void Close();

private:
    std::array<Ref<SingleData>, Count> datas;
};

using BadgeListViewData = ClosingViewDatas<BadgesRowViewData>;

/// One badge to choose; a chosen one cannot be switched off by touching it again.
class BadgeView : public BaseView {
    COMPONENT(BadgeView, BaseView);

public:
    enum class Event { onSelected };

    /// None hides it.
    void UpdateView(const Ref<BadgesRowViewData::SingleData>& data, bool selected);
    void Deselect();
    int64_t Id() const { return id; }
    bool IsSelected() const;

private:
    void SetChecked(bool on);

    Handle<Extension::Lumo3D::UI::CheckButton> cbtn;
    Handle<Extensions::CdnSpriteComponent> badgeImage;
    int64_t id = -1;
};

class BadgesRowView : public View::Common::BaseCellView {
    COMPONENT(BadgesRowView, View::Common::BaseCellView);

public:
    enum class Event { onSelected };

    /// None leaves the row as it was.
    void UpdateView(const Ref<BadgesRowViewData>& rowData);
    /// Switches off this row's chosen badge, if it has one.
    void UpdateUnselectView();
    int SelectedIndex() const { return selectedIndex; }

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    List<Handle<BadgeView>> badgeViews;
    int selectedIndex = -1;
};

/// The badge grid; a choice comes out as `onChange_SelectBadge` with the badge's code.
class BadgeListView : public View::Common::BaseListView {
    COMPONENT(BadgeListView, View::Common::BaseListView);

public:
    enum class Event { onChange_SelectBadge };

    /// Every row on screen drops its mark.
    void UnselectVisibleRows();

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

class BadgeListViewController : public View::Common::GenericListController<BadgeListViewData, Ref<BadgesRowViewData>> {
public:
    using GenericListController::GenericListController;

protected:
    void BindCellEvents(View::Common::BaseCellView& cell, int) override;
};

}
