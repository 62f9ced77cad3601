/*
 * Declares the material list shown for confirmation before a mix, from single row to popup. Rows
 * gathered in ViewDatas go in through CellMixConfirmPop::Show and reach the ItemViews by way of
 * the popup's data and the ListView. Touches come back the other way, passed on by each layer
 * under its own Event enum, and the popup instance gives them their effect.
 */
#pragma once

#include "features/cells/screens/views/cell_frame_view.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/lists/base_cell_view.h"
#include "view/lists/base_list_view.h"
#include "view/lists/view_datas.h"
#include "view/text/ui_locale.h"

namespace Program::View::Pop::Content::CellMix {

/// One material of the confirmation list.
struct ViewData : Common::BaseCellViewData {
    // -1 stands for no cell; touches with a code below 0 are dropped.
    int64_t Code = -1;
    View::Content::Common::CellFrameView::ViewData CellViewData;
    UILocale::Data LocaleName = UILocale::Data::Empty();
    // Unsigned, so a negative count has to be raised to 0 before it is stored: a cast of -1 would
    // read as 4294967295.
    uint32_t Count = 0;
};

using ViewDatas = Common::ViewDatas<Ref<ViewData>>;

/// A material row: its place in the list, its frame, name and copies. Touching it shows the cell.
class ItemView : public Common::BaseCellView {
    COMPONENT(ItemView, Common::BaseCellView);

public:
    enum class Event { Touch };

    /// None empties the row.
    void Show(const Ref<ViewData>& data, int dataIndex);
    int64_t Code() const { return code; }

protected:
    void OnAwake() override;
    Ref<Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Button> button;
    Handle<UILocale> indexText;
    Handle<View::Content::Common::CellFrameView> cellView;
    Handle<UILocale> localeName;
    Handle<UILocale> countBox;
    // Rewritten by each ItemView::Show and read at the touch, so the click handler bound once in
    // OnAwake raises the code of the cell now in the row.
    int64_t code = -1;
};

class ListView : public Common::BaseListView {
    COMPONENT(ListView, Common::BaseListView);

public:
    enum class Event { Touch_Cell };

protected:
    Ref<Common::ListController> OnCreateController() override;
};

}

namespace Program::View::Content::CellMix {

struct CellMixConfirmPopViewData : Presents::PopupController::BasePopViewData {
    // May be null, which shows as an empty list.
    Ref<Pop::Content::CellMix::ViewDatas> ViewDatas;
    UILocale::Data GradeLocale = UILocale::Data::Empty();
};

/// The materials about to be used, best first, with the grade that the gauge reached.
class CellMixConfirmPopView : public Presents::PopupController::GenericBasePopView<CellMixConfirmPopViewData> {
    COMPONENT(CellMixConfirmPopView, Presents::PopupController::GenericBasePopView<CellMixConfirmPopViewData>);

public:
    enum class Event { Touch_Cell, Touch_Reset, Touch_Mix };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<UILocale> gradeLocale;
    Handle<Pop::Content::CellMix::ListView> listView;
    Handle<Engine::Button> resetButton;
    Handle<Engine::Button> mixButton;
};

}

namespace Program::Presents::PopupController {

// Touching a row opens the cell's info and leaves this popup up, while Reset and Mix each send a
// global event and hide it.
class CellMixConfirmPopInstance
    : public GenericBasePop<View::Content::CellMix::CellMixConfirmPopView, View::Content::CellMix::CellMixConfirmPopViewData> {
protected:
    std::string TemplatePath() const override { return "cells/fusion/popup/cell_mix_confirm_pop_view"; }
    bool CreatePop() override;

private:
    void OnTouchCell(int64_t code);
    void OnReset();
    void OnMix();
};

class CellMixConfirmPop : public DynamicPop<CellMixConfirmPopInstance> {
public:
    // Rows appear in the order given, so the caller sorts them beforehand.
    static void Show(const Ref<View::Pop::Content::CellMix::ViewDatas>& viewDatas, Model::Domain::TextId gradeLocale);
};

}
