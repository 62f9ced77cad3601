#include "features/community/screens/chat/community_support_tab_view.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/ranking/screens/views/grade_view.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Community {

namespace SupportList {

REGISTER_COMPONENT(ItemPanel, Optional(kingButtons), Optional(buttonSelf), Optional(buttonMemberAct),
                   Optional(buttonMyHistory), Optional(kingNames), Optional(kingPoints), Optional(kingNuvos),
                   Optional(kingEmpties), Optional(memberActSelected),
                   Optional(myHistorySelected), Optional(background), Optional(grade), Optional(localeNickname),
                   Optional(localeMemberGrade), Optional(localePoint), Optional(boxPoints), Optional(boxMaxMarks),
                   Optional(typeIcon), Optional(localeDate), Optional(localeDesc), Optional(localeAddPoint));
REGISTER_COMPONENT(ItemView, panels, heights);
REGISTER_COMPONENT(BoardListView);

namespace {

void Put(const Handle<UILocale>& label, std::string text) {
    if (label) label->SetDatas(UILocale::Data(std::move(text)));
}

}

void ItemPanel::Show(const ItemViewData& data) {
    for (int king = 0; king < kingNames.Count() && king < static_cast<int>(data.kings.size()); ++king) {
        const King& shown = data.kings[king];
        Put(kingNames[king], shown.userId < 0 ? std::string("-") : shown.nickname);
        Put(kingPoints[king], shown.userId < 0 ? std::string() : Format("{0:N0}", shown.point));
        if (kingNuvos.HasIndex(king)) {
            if (shown.look) kingNuvos[king]->ChangeClothes(*shown.look);
            kingNuvos[king]->GetNode()->SetActive(shown.userId >= 0);
        }
        if (kingEmpties.HasIndex(king)) kingEmpties[king]->SetActive(shown.userId < 0);
    }
    if (memberActSelected) memberActSelected->SetActive(data.isSelectedMemberAct);
    if (myHistorySelected) myHistorySelected->SetActive(!data.isSelectedMemberAct);
    // Every other member's row is a shade of lavender, so that the rows read apart.
    if (background) background->SetColor(data.shownBg ? Engine::Color(1, 1, 1) : Engine::Color(0.93f, 0.9f, 0.99f));
    if (grade) grade->SetView(data.rankingGrade);
    Put(localeNickname, data.nickname);
    Put(localeMemberGrade, data.memberGrade);
    Put(localePoint, Format("{0:N0}", data.point));
    for (int box = 0; box < boxPoints.Count() && box < static_cast<int>(data.boxes.size()); ++box) {
        Put(boxPoints[box], Format("{0:N0}", data.boxes[box].point));
        if (boxMaxMarks.HasIndex(box)) boxMaxMarks[box]->SetActive(data.boxes[box].isMaxPoint);
    }
    if (typeIcon) typeIcon->SetIndex(data.typeIcon);
    Put(localeDate, data.date);
    if (localeDesc) localeDesc->SetDatas(data.desc);
    Put(localeAddPoint, Format("+{0}", data.addPoint));
}

class ItemFill : public Common::GenericCellController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ItemViewData>& data, int, int) override {
        if (data) ToCellView<ItemView>()->Show(data);
    }
};

Ref<Common::CellController> ItemView::OnCreateController() { return MakeRef<ItemFill>(Handle<BaseCellView>(this)); }

void ItemView::OnAwake() {
    const auto self = [this] { return shown ? shown->userId : int64_t{-1}; };
    for (const Handle<ItemPanel>& panel : panels) {
        for (int king = 0; king < panel->kingButtons.Count(); ++king) {
            panel->kingButtons[king]->OnClick().Add({this, [this, king] {
                                                         const int64_t id = shown ? shown->kings[king].userId : -1;
                                                         DoEvent(ItemViewEvent::onClick_Self, id);
                                                     }});
        }
        if (panel->buttonSelf) {
            panel->buttonSelf->OnClick().Add({this, [this, self] { DoEvent(ItemViewEvent::onClick_Self, self()); }});
        }
        if (panel->buttonMemberAct) {
            panel->buttonMemberAct->OnClick().Add({this, [this] { DoEvent(ItemViewEvent::onClick_MemberActMenu); }});
        }
        if (panel->buttonMyHistory) {
            panel->buttonMyHistory->OnClick().Add({this, [this] { DoEvent(ItemViewEvent::onClick_MyHistoryMenu); }});
        }
    }
}

void ItemView::Show(const Ref<ItemViewData>& data) {
    shown = data;
    const int kind = static_cast<int>(data->viewType);
    for (int each = 0; each < panels.Count(); ++each) panels[each]->GetNode()->SetActive(each == kind);
    if (panels.HasIndex(kind)) panels[kind]->Show(*data);
}

float ItemView::Height(ViewType type) const { return heights.GetOrDefault(static_cast<int>(type)); }

class BoardRows : public Common::GenericListController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericListController::GenericListController;

    float GetCellViewSize(RecyclingList&, int dataIndex) override {
        const Ref<ItemViewData> row = GetViewData(dataIndex);
        const Handle<ItemView> prefab = ListView() ? ListView()->GetCellViewPrefab<ItemView>() : nullptr;
        return row && prefab ? prefab->Height(row->viewType) : 0;
    }

protected:
    void BindCellEvents(Common::BaseCellView& cell, int) override {
        const Handle<Common::BaseListView> list = ListView();
        for (const ItemViewEvent event : {ItemViewEvent::onClick_Self, ItemViewEvent::onClick_MemberActMenu,
                                          ItemViewEvent::onClick_MyHistoryMenu, ItemViewEvent::onClick_Button}) {
            cell.BindEvent(event, {list, [list, event](const Any& value) {
                                       if (list) list->DoEvent(event, value);
                                   }});
        }
    }
};

Ref<Common::ListController> BoardListView::OnCreateController() { return MakeRef<BoardRows>(Handle<BaseListView>(this)); }

}

void CommunitySupportTabView::Params::Clear() {
    npcSprite = nullptr;
    boxSprite = nullptr;
    currentLevel = nextLevel = 0;
    currentPoint = conditionPoint = 0;
    boxName = -1;
    if (listViewData) listViewData->Clear();
}

REGISTER_COMPONENT(CommunitySupportTabView, npcImage, boxImage, localeLevel, localeBoxName, localePoint, gauge,
                   buttonInfo, listView);

void CommunitySupportTabView::OnCreate() {
    Base::OnCreate();
    buttonInfo->OnClick().Add({this, [this] { DoEvent(Event::onClick_ShowInfoPopup); }});
}

void CommunitySupportTabView::SetView(const Ref<Params>& param) {
    if (!param) return;
    if (param->npcSprite) npcImage->Set(param->npcSprite);
    if (param->boxSprite) boxImage->Set(param->boxSprite);
    localeLevel->SetDatas(UILocale::Data(param->currentLevel == param->nextLevel
                                             ? Format("Lv.{0}", param->currentLevel)
                                             : Format("Lv.{0} → Lv.{1}", param->currentLevel, param->nextLevel)));
    localeBoxName->SetDatas(param->boxName >= 0 ? UILocale::Data(param->boxName) : UILocale::Data::Empty());
    localePoint->SetDatas(UILocale::Data(Format("{0:N0} / {1:N0}", param->currentPoint, param->conditionPoint)));
    gauge->SetFillAmount(param->conditionPoint > 0
                             ? std::clamp(static_cast<float>(param->currentPoint) / static_cast<float>(param->conditionPoint), 0.0f, 1.0f)
                             : 1.0f);
    listView->ToController<Common::GenericListController<SupportList::ListViewData, Ref<SupportList::ItemViewData>>>()
        ->ResetByViewDataReference(param->listViewData);
}

}
