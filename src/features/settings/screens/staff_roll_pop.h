#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/lists/base_list_view.h"
#include "view/lists/view_datas.h"

namespace Engine {
class Text;
class RectTransform;
}

namespace Program::Presents::PopupController {

/// One position of the staff roll and the names under it.
struct StaffRollViewData {
    std::string title;
    List<std::string> names;
};

using StaffRollViewDatas = View::Common::ViewDatas<StaffRollViewData>;

struct StaffRollPopViewData : BasePopViewData {
    Ref<StaffRollViewDatas> staffRollViewDatas;
};

/// One position of the roll: its title and a slot for each name under it.
class StaffRollCellView : public View::Common::BaseCellView {
    COMPONENT(StaffRollCellView, View::Common::BaseCellView);

public:
    std::string Title() const;
    void SetTitle(const std::string& value);
    int GetNamesCount() const { return names.Count(); }
    /// A slot outside the cell's is nothing.
    void SetNameAt(int index, const std::string& text);
    std::string GetNameAt(int index) const;
    float TitleHeight() const { return titleHeight; }
    float TitleSpacing() const { return titleSpacing; }
    float NameHeight() const { return nameHeight; }
    float NameSpacing() const { return nameSpacing; }

    /// The length of a cell like this one that holds that many names.
    static float GetHeight(const StaffRollCellView& cellView, int namesCount);
    /// Names beyond the slots are not shown; slots beyond the names are emptied.
    void Show(const StaffRollViewData& row);

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Text> title;
    List<Handle<Engine::Text>> names;
    float titleHeight = 56;
    float titleSpacing = 16;
    float nameHeight = 52;
    float nameSpacing = 8;
};

/// The roll's list: it starts below the window and drifts upward while the player may drag it, with decoration layers
/// that follow the scrolling.
class StaffRollListView : public View::Common::BaseListView {
    COMPONENT(StaffRollListView, View::Common::BaseListView);

public:
    void OnCreate() override;
    /// Runs until it is removed: keeps the roll moving up at least at its speed, and stops it at its end.
    Task Play();
    float ScrollSpeed() const { return scrollSpeed; }

protected:
    Ref<View::Common::ListController> OnCreateController() override;

private:
    Handle<Engine::RectTransform> contentBase;
    Handle<Engine::RectTransform> topFollowerBase;
    Handle<Engine::RectTransform> bottomFollowerBase;
    Handle<Engine::RectTransform> backFollowerBase;
    float scrollSpeed = 120;
    /// The share of the scroll distance that the back layer moves.
    float scrollSpeedDelta = 0.1f;
    int topPadding = 0;
};

/// The staff roll, rolling upward by itself.
class StaffRollPopView : public GenericBasePopView<StaffRollPopViewData> {
    COMPONENT(StaffRollPopView, GenericBasePopView<StaffRollPopViewData>);

public:
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void OnDestroy() override;
    void Play();
    void Stop();
    const Handle<StaffRollListView>& ListView() const { return listView; }

private:
    TaskHandle playTask;
    Handle<StaffRollListView> listView;
};

class StaffRollPopInstance : public GenericBasePop<StaffRollPopView, StaffRollPopViewData> {
public:
    bool Show() override;
    void Hide() override;
    using BasePop::Show;

    /// Every position of the credits, then "And" with the player's own nickname.
    static List<StaffRollViewData> MakeRows();

protected:
    std::string TemplatePath() const override { return "settings/popup/staff_roll_pop_view"; }
    bool CreatePop() override;
};

class StaffRollPop : public StaticPop<StaffRollPopInstance> {
public:
    /// Builds the roll anew at each opening, and lets it go when it hides.
    static void ShowOnce();
};

}
