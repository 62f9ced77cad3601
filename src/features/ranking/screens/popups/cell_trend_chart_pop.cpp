#include "features/ranking/screens/popups/cell_trend_chart_pop.h"

#include <cmath>

#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_mode.h"
#include "features/ranking/model/rank_statistics.h"
#include "net/except_handler.h"
#include "play/rules/skill.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/content/simple_mode_change_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content::Ranking {

namespace CellTrendChart {

REGISTER_COMPONENT(ItemView, button, top3Icon, rankText, cellView, localeName, boxRate);
REGISTER_COMPONENT(DescView, Optional(modeChangeView), modeText, modeDescText);
REGISTER_COMPONENT(ListView);

namespace {

/// The rows of every loaded page, one after the other; a place past the last page has no row.
class ChartRows : public Common::ListController {
public:
    using ListController::ListController;

    void SetData(Ref<RankData> value) { data = std::move(value); }
    const Ref<RankData>& Data() const { return data; }

    int GetViewDataCount() const override { return data ? data->TotalCount() : 0; }

    float GetCellViewSize(Engine::RecyclingList& list, int) override {
        const Handle<Common::BaseListView> view = ListView();
        const Handle<Common::BaseCellView> prefab = view ? view->CellViewPrefab() : nullptr;
        return prefab ? prefab->Placement().Size()[list.Axis()] : 0;
    }

    Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& list, int dataIndex, int cellIndex) override {
        const Handle<Common::BaseListView> view = ListView();
        const Handle<ItemView> cell = list.GetCellView(view->CellViewPrefab()).template Cast<ItemView>();
        cell->GetNode()->SetName(std::to_string(dataIndex));
        cell->dataIndex = dataIndex;
        cell->cellIndex = cellIndex;
        cell->BindEvent(ItemView::Event::Touch,
                        {view, [view](int64_t code) { view->DoEvent(ListView::Event::Touch_Cell, code); }});
        if (const Ref<Common::CellController> controller = cell->ToCellController<Common::CellController>()) {
            controller->SetListController(this);
        }
        cell->SetView(data ? data->GetItemViewDataByDataIndex(dataIndex) : nullptr);
        return cell;
    }

    /// Keeps the list where it stood when its pages are reset.
    float OnResetPosition() override {
        const Handle<Engine::RecyclingList> list = Scroller();
        if (!list) return 0;
        const float length = GetCellViewSize(*list, 0) * GetViewDataCount() - list->ViewportSize();
        return length > 0 ? std::clamp(list->ScrollPosition() / length, 0.0f, 1.0f) : 0;
    }

    void Reload() {
        CheckValidate();
        if (const Handle<Engine::RecyclingList> list = Scroller()) list->ReloadData(OnResetPosition());
    }

private:
    Ref<RankData> data;
};

/// Fills a recycled row again from the row that its list holds now.
class RowRefill : public Common::CellController {
public:
    using CellController::CellController;

    void RefreshCellView() override {
        const Handle<ItemView> row = ToCellView<ItemView>();
        if (!row) return;
        if (const Handle<ListView> list = row->ToListView<ListView>()) row->SetView(list->RowAt(row->dataIndex));
    }
};

}

void ItemView::OnAwake() {
    button->OnClick().Add({this, [this] {
                               if (code >= 0) DoEvent(Event::Touch, code);
                           }});
}

Ref<Common::CellController> ItemView::OnCreateController() { return MakeRef<RowRefill>(Handle<BaseCellView>(this)); }

uint32_t ItemView::RatePercent(double rate) {
    const double percent = std::trunc(rate * 100);
    return percent > 0 ? static_cast<uint32_t>(percent) : 0;
}

void ItemView::SetView(const Ref<ViewData>& data) {
    boxRate->SetSelectedSign(-1);
    if (!data) {
        code = -1;
        rankText->SetText("-");
        rankText->GetNode()->SetActive(true);
        top3Icon->GetNode()->SetActive(false);
        cellView->SetView(nullptr);
        localeName->SetDatas(UILocale::Data(std::string("-")));
        boxRate->SetValue(0);
        return;
    }
    code = data->Code;
    const bool podium = data->Rank >= 1 && data->Rank <= 3;
    if (podium) top3Icon->SetIndex(data->Rank - 1);
    else rankText->SetText(Format("{0}", data->Rank));
    top3Icon->GetNode()->SetActive(podium);
    rankText->GetNode()->SetActive(!podium);
    cellView->SetView(&data->CellViewData);
    localeName->SetDatas(data->LocaleName);
    boxRate->SetValue(RatePercent(data->Rate));
}

void DescView::SetView(int32_t modeIndex, const UILocale::Data& mode, const UILocale::Data& desc) {
    if (modeChangeView) modeChangeView->SetView(modeIndex);
    modeText->SetDatas(mode);
    modeDescText->SetDatas(desc);
}

Ref<Common::ListController> ListView::OnCreateController() { return MakeRef<ChartRows>(Handle<BaseListView>(this)); }

void ListView::SetView(const Ref<RankData>& rankData) {
    const Ref<ChartRows> rows = ToController<ChartRows>();
    if (!rows) return;
    rows->SetData(rankData);
    rows->Reload();
}

Ref<ViewData> ListView::RowAt(int dataIndex) const {
    const Ref<ChartRows> rows = ToController<ChartRows>();
    return rows && rows->Data() ? rows->Data()->GetItemViewDataByDataIndex(dataIndex) : nullptr;
}

}

REGISTER_COMPONENT(CellTrendChartPopView, descView, listView, onTheEnvilView);

void CellTrendChartPopView::OnCreate() {
    Base::OnCreate();
    listView->BindEvent(CellTrendChart::ListView::Event::Touch_Cell,
                        {this, [this](int64_t code) { DoEvent(Event::Touch_Cell, code); }});
}

void CellTrendChartPopView::OnDestroy() {
    if (listView) {
        listView->RemoveEventAll();
        listView->SetView(nullptr);
    }
    listView = nullptr;
    descView = nullptr;
    onTheEnvilView = nullptr;
    Base::OnDestroy();
}

void CellTrendChartPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    if (const Ref<Data>& shown = ViewData()) descView->SetView(shown->ModeIndex, shown->LocaleMode, shown->LocaleDesc);
}

void CellTrendChartPopView::SetRankView(Ref<CellTrendChart::RankData> rankData) {
    if (rankData && rankData->Count() > 0) listView->SetView(rankData);
    const bool hasRows = rankData && rankData->TotalCount() > 0;
    listView->GetNode()->SetActive(hasRows);
    onTheEnvilView->SetActive(!hasRows);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Pop::Content::Ranking::CellTrendChartPopView;

// The chart's pages.

void CellTrendRankHelper::Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) {
    isHorizontal = false;
    itemCountInPage = RankCellTrend::DisplaySize();
    RankHelper::Open(list, std::move(callback));
}

void CellTrendRankHelper::InitRankData(Delegate<void()> callback) {
    if (!Rank::IsSeason()) {
        rankData = MakeRef<View::Pop::Content::Ranking::CellTrendChart::RankData>();
        hasPageSet = MakeRef<OrderedSet<int>>();
        callback.CallIfSet();
        return;
    }
    RankHelper::InitRankData(std::move(callback));
}

bool CellTrendRankHelper::IsPagingAble() {
    if (!rankData || rankData->Count() == 0) return false;
    const Ref<View::Pop::Content::Ranking::CellTrendChart::PageData> last = (*rankData)[rankData->Count() - 1];
    if (!last) return false;
    return int64_t{itemCountInPage} * (last->Page() + 1) < Cell::DataCount();
}

bool CellTrendRankHelper::CheckNeedCall(int page) { return RankCellTrend::CheckNeedCall(page); }

void CellTrendRankHelper::HttpGetList(int page, ItemsCallback callback) {
    View::SimpleIndicatorView::Show(1.5f);
    RankCellTrend::GetList(page, {this, [this, callback](int result, Ref<Items> items) {
                                      View::SimpleIndicatorView::Hide(false);
                                      if (result != 0) {
                                          OnError(AnalystClientErrorCode::CellTrendRankHelper_HttpGetList_Invalid_Result,
                                                  true, result, {});
                                      }
                                      // A failure is passed on too, so that the list ends its load.
                                      callback.CallIfSet(result, std::move(items));
                                  }});
}

Ref<CellTrendRankHelper::Row> CellTrendRankHelper::CreateViewData(const Ref<Item>& item) {
    if (!item) {
        OnError(AnalystClientErrorCode::CellTrendRankHelper_CreateViewData_Null_Item, false, {}, {});
        return nullptr;
    }
    const Ref<Cell>& cell = item->GetCell();
    if (!cell) {
        OnError(AnalystClientErrorCode::CellTrendRankHelper_CreateViewData_Null_Cell, false, item->Code(), {});
        return nullptr;
    }
    auto row = MakeRef<Row>();
    row->Code = cell->Code();
    row->CellViewData.Icon = cell->CdnSpriteLarge();
    row->CellViewData.GradeType = cell->GradeType();
    if (cell->Skill()) row->CellViewData.FamilyType = cell->Skill()->FamilyType();
    row->Rank = static_cast<int32_t>(item->Rank());
    row->LocaleName = UILocale::Data(cell->NameCode());
    row->Rate = item->Rate();
    return row;
}

void CellTrendRankHelper::OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1,
                                  const Any& value2) {
    if (isCritical) Core::ExceptHandler::SystemExcept(errorCode, true, std::string("CellTrendHelper"), value1, value2);
    else ClientErrorLogHandler::OnErrorLog(errorCode, std::string("CellTrendHelper"), value1, value2);
}

// The popup.

bool CellTrendChartPopInstance::Show() {
    if (!Rank::IsSeason()) return false;
    InitData({this, [this] {
                  RefreshView();
                  if (helper) GenericBasePop::Show();
              }});
    return true;
}

bool CellTrendChartPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(CellTrendChartPopView::Event::Touch_Cell, {this, [this](int, Any code) { ShowCellInfo(code); }});
    return CreateHelper();
}

void CellTrendChartPopInstance::DestroyPop() {
    if (helper) std::exchange(helper, nullptr)->Close();
    GenericBasePop::DestroyPop();
}

bool CellTrendChartPopInstance::CreateHelper() {
    const Handle<CellTrendChartPopView>& view = CastedView();
    if (!view) {
        Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::CellTrendRankHelper_CreateHelper_Null_CastedView);
        return false;
    }
    helper = MakeRef<CellTrendRankHelper>();
    helper->SetActionRefreshRankView({view, &CellTrendChartPopView::SetRankView});
    return true;
}

void CellTrendChartPopInstance::InitData(Delegate<void()> callback) {
    if (!helper && !CreateHelper()) return;
    if (helper->IsOpend()) return callback.CallIfSet();
    const Handle<CellTrendChartPopView>& view = CastedView();
    if (!view || !view->List()) {
        Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::CellTrendRankHelper_InitData_Null_CastedView);
        return;
    }
    helper->Open(view->List()->Scroller(), std::move(callback));
}

void CellTrendChartPopInstance::RefreshView() {
    const Ref<Rank> onGoing = Rank::OnGoingData();
    const Ref<RankModeBalance> balance = onGoing ? onGoing->GetBalance() : nullptr;
    if (balance) {
        const Ref<CellTrendChartPopView::Data>& data = CastedData();
        data->ModeIndex = static_cast<int32_t>(balance->RankMode());
        data->LocaleMode = UILocale::Data(balance->ModeName());
        data->LocaleDesc = UILocale::Data(balance->ModeDesc());
    }
    if (!helper) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellTrendRankHelper_RefreshData_Null_Helper);
        Close();
        return;
    }
    helper->RefreshRankView();
}

void CellTrendChartPopInstance::ShowCellInfo(const Any& code) {
    if (!code.HasValue()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellTrendChartPop_ShowCellInfo_Null_Obj);
        return;
    }
    const Ref<CellItem> item = CellItem::GetData(code.As<int64_t>());
    if (!item) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellTrendChartPop_ShowCellInfo_Null_CellItem,
                                          code.As<int64_t>());
        return;
    }
    CellInfoPop::Show({.CellItem = item, .IsOnlyInfo = true});
}

}
