#pragma once

#include "features/cells/screens/views/cell_frame_view.h"
#include "features/ranking/screens/list/item_view.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class NumberBox_NUVO;
}

namespace Program::Model::Service::Content {
class RankCellTrend;
}

namespace Program::View::Content::Common {
class SimpleModeChangeView;
}

namespace Program::View::Pop::Content::Ranking {

namespace CellTrendChart {

/// A cell of the chart: its place, frame, name and how often ranked decks hold it.
class ItemView : public Common::BaseCellView {
    COMPONENT(ItemView, Common::BaseCellView);

public:
    enum class Event { Touch };

    struct ViewData : Common::BaseCellViewData {
        int64_t Code = -1;
        View::Content::Common::CellFrameView::ViewData CellViewData;
        int32_t Rank = -1;
        UILocale::Data LocaleName = UILocale::Data(std::string());
        /// A fraction of the decks; -1 unknown.
        double Rate = -1;
    };
    using PageData = View::Content::Ranking::Board::RankPageData<ViewData>;
    using RankData = View::Content::Ranking::Board::RankListData<PageData>;

    void OnAwake() override;
    /// None shows a blank row that a touch ignores.
    void SetView(const Ref<ViewData>& data);
    int64_t Code() const { return code; }

    /// The whole percentage that the rate box shows for a fraction.
    static uint32_t RatePercent(double rate);

protected:
    Ref<Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Button> button;
    Handle<::Extension::Lumo3D::UI::IndexedImage> top3Icon;
    Handle<Engine::Text> rankText;
    Handle<View::Content::Common::CellFrameView> cellView;
    Handle<UILocale> localeName;
    Handle<::Extension::Lumo3D::UI::NumberBox_NUVO> boxRate;
    int64_t code = -1;
};

using ViewData = ItemView::ViewData;
using PageData = ItemView::PageData;
using RankData = ItemView::RankData;

/// The mode that runs: its symbol, name and what it favours.
class DescView : public BaseView {
    COMPONENT(DescView, BaseView);

public:
    void SetView(int32_t modeIndex, const UILocale::Data& mode, const UILocale::Data& desc);

private:
    Handle<View::Content::Common::SimpleModeChangeView> modeChangeView;
    Handle<UILocale> modeText;
    Handle<UILocale> modeDescText;
};

/// The chart's recycling list over its loaded pages; a row's touch comes out with the cell's code.
class ListView : public Common::BaseListView {
    COMPONENT(ListView, Common::BaseListView);

public:
    enum class Event { Touch_Cell };

    void SetView(const Ref<RankData>& rankData);
    /// None past the last row.
    Ref<ViewData> RowAt(int dataIndex) const;

protected:
    Ref<Common::ListController> OnCreateController() override;
};

}

struct CellTrendChartPopViewData : Presents::PopupController::BasePopViewData {
    int32_t ModeIndex = 0;
    UILocale::Data LocaleMode = UILocale::Data(std::string());
    UILocale::Data LocaleDesc = UILocale::Data(std::string());
};

/// The cells that players of the running ranked mode use most, by share, below the mode's name and description.
class CellTrendChartPopView : public Presents::PopupController::GenericBasePopView<CellTrendChartPopViewData> {
    COMPONENT(CellTrendChartPopView, Presents::PopupController::GenericBasePopView<CellTrendChartPopViewData>);

public:
    using Data = CellTrendChartPopViewData;
    /// Touch_Cell carries the cell's code.
    enum class Event { Touch_Cell };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    /// Pages with no row at all show the empty note in place of the list.
    void SetRankView(Ref<CellTrendChart::RankData> rankData);

    const Handle<CellTrendChart::ListView>& List() const { return listView; }

private:
    Handle<CellTrendChart::DescView> descView;
    Handle<CellTrendChart::ListView> listView;
    Handle<Engine::Node> onTheEnvilView;
};

}

namespace Program::Presents::PopupController {

/// The chart's pages of the cell trend, loaded as the list is pulled past its ends.
class CellTrendRankHelper
    : public Core::Rank::RankHelper<View::Pop::Content::Ranking::CellTrendChart::RankData,
                                    View::Pop::Content::Ranking::CellTrendChart::PageData,
                                    View::Pop::Content::Ranking::CellTrendChart::ViewData,
                                    Model::Service::Content::RankCellTrend> {
public:
    using Item = Model::Service::Content::RankCellTrend;
    using Row = View::Pop::Content::Ranking::CellTrendChart::ViewData;

    void Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) override;
    void InitRankData(Delegate<void()> callback) override;
    /// The row of a trend entry; none, reported, without the entry or its cell.
    Ref<Row> CreateViewData(const Ref<Item>& item) override;

protected:
    bool IsPagingAble() override;
    bool CheckNeedCall(int page) override;
    void HttpGetList(int page, ItemsCallback callback) override;
    void OnError(Model::Domain::Type::AnalystClientErrorCode errorCode, bool isCritical, const Any& value1,
                 const Any& value2) override;
};

class CellTrendChartPopInstance
    : public GenericBasePop<View::Pop::Content::Ranking::CellTrendChartPopView,
                            View::Pop::Content::Ranking::CellTrendChartPopViewData> {
public:
    /// Nothing shows outside a ranked season; else the first page loads, then the popup shows. True when it will.
    bool Show() override;
    const Ref<CellTrendRankHelper>& Helper() const { return helper; }

protected:
    std::string TemplatePath() const override { return "ranking/popup/cell_trend_chart_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    bool CreateHelper();
    void InitData(Delegate<void()> callback);
    void RefreshView();
    void ShowCellInfo(const Any& code);

    Ref<CellTrendRankHelper> helper;
};

class CellTrendChartPop : public DynamicPop<CellTrendChartPopInstance> {};

}
