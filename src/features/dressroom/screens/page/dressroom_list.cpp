/*
 * Shows the clothes of the chosen category and answers taps on them. The list builder turns the
 * outfit, the history and the mission conditions into entries grouped in columns, and the list
 * view draws those columns. RefreshListView rebuilds the columns, while RefreshListViewSlot only
 * refills entries that are already there. A tap reads currentWearing without changing it: it fills
 * previewWearing, opens the info popup and leaves the real change to the wearing code.
 */
#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/dressroom/screens/list/list_view_clothes.h"
#include "features/dressroom/screens/page/dressroom.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "widgets/common/touch/touch_sensors.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::ClothesInfoPop;
using PartsType = Clothes::PartsType;

Helper::ClothesListBuilder::Context Dressroom::ListContext() const {
    // Outside mission mode the conditions are null, so whatever uses this context has to allow for
    // a null checker.
    return {history.OriginalWearing(), *currentWearing, InMissionMode() ? &missions : nullptr};
}

void Dressroom::RefreshListView(bool scrollReset, int64_t focusCode) {
    // The result is the column to bring into view for focusCode. Below zero there is nothing to
    // jump to, and callers without a piece in mind pass -1.
    const int focusColumn = list.Rebuild(listViewCategory, listViewType, ListContext(), focusCode);
    const Handle<View::Content::Dressroom::BottomView> bottom = view->BottomView();
    bottom->RefreshListViewExtendButton(listViewType);
    bottom->RefreshCategoryButtons(listViewCategory);
    const Handle<View::Content::Dressroom::ListView::ListViewClothes> listView = bottom->ListView();
    // A scroll reset returns before the jump, so focusCode has no effect together with it. That is
    // why OnClickCategoryButton calls ListFocus itself.
    if (scrollReset) {
        listView->ResetByViewDataReference(list.ColumnsData());
        return;
    }
    listView->ReplaceKeepingScroll(list.ColumnsData());
    if (focusColumn >= 0) listView->JumpToIndex(focusColumn);
}

void Dressroom::RefreshListViewSlot() {
    // The refill is given the outfit before and after the change, so previousWearing must have
    // been copied before currentWearing was altered.
    list.RefillEntries(*previousWearing, *currentWearing, ListContext());
    view->BottomView()->ListView()->Refresh();
}

void Dressroom::RefreshCategoryNewIcons() {
    view->BottomView()->RefreshCategoryNewIcons(Helper::ClothesListBuilder::CategoryNewIcons());
}

void Dressroom::ListFocus() {
    const Handle<View::Content::Dressroom::ListView::ListViewClothes> listView = view->BottomView()->ListView();
    if (const int column = list.GetDefualtFocusIndex(); column >= 0) return listView->JumpToIndex(column);
    // A scroll still running would carry the list away from the start again, so it is stopped
    // before the position is set.
    listView->StopCoroutineScroll();
    listView->SetPosition(0);
}

void Dressroom::OnClickCategoryButton(Category category) {
    BuiltInAudio::Play(BuiltInAudio::StoryClick);
    listViewCategory = category;
    // The rebuild comes before ListFocus, because the default focus is asked of the builder and
    // must concern the new category.
    RefreshListView(true, -1);
    ListFocus();
}

void Dressroom::OnClickListViewExtendButton() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    listViewType = listViewType == ViewType::OneRow ? ViewType::TwoRow : ViewType::OneRow;
    RefreshListView(true, -1);
}

void Dressroom::OnClickListViewItem(int64_t code) {
    BuiltInAudio::Play(BuiltInAudio::CellsSelect);
    // Both lookups come before any change, so an unknown code leaves the new mark, the preview and
    // the popup as they were.
    const Ref<Clothes> clothes = Clothes::GetData(code);
    if (!clothes) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_OnClickListViewItem_Clothes_Null);
    const Ref<Helper::ClothesListBuilder::Entry> entry = list.EntryOf(code);
    if (!entry) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_OnClickListViewItem_ItemData_Null);
    // The mark goes from the entry and from the builder's own record; the category icons are
    // refreshed further down, after both.
    entry->newIcon = false;
    Helper::ClothesListBuilder::RemoveNew(code);
    // The preview starts from the outfit on screen, so the tapped piece is seen together with the
    // rest while currentWearing stays untouched.
    previewWearing->CopyFrom(*currentWearing);
    previewWearing->ProcessPuttingOn(clothes);
    if (const Ref<ClothesInfoPop::RefreshData> refresh = ClothesInfoPop::GetRefreshData()) {
        // Asked of currentWearing, as the preview has just received this piece and could not tell
        // the difference.
        refresh->alreadyWearing = currentWearing->Contains(clothes);
        refresh->isOnlyInfo = false;
        refresh->isAccessory = PopupController::ClothesInfoPopInstance::IsAccessory(clothes->Parts());
        refresh->clothes = clothes;
        refresh->previewWearing = previewWearing;
        ClothesInfoPop::Show();
    }
    RefreshCategoryNewIcons();
    // Passing the code brings the tapped piece's column into view after the rebuild.
    RefreshListView(false, code);
    // The guide's last step waits for this tap.
    if (const auto tutorial = view->Tutorial(); tutorial && tutorial->GetNode()->IsActiveInHierarchy()) tutorial->ManualNextStep();
}

void Dressroom::OnListViewShowTooltip(const List<Any>& arguments) {
    BuiltInAudio::Play(BuiltInAudio::StoryClick);
    // The event carries two values, first whether to show and then the clothes code; anything
    // shorter is dropped.
    if (arguments.Count() < 2) return;
    ShowTooltip(arguments[0].As<bool>(), arguments[1].As<int64_t>());
}

void Dressroom::ShowTooltip(bool show, int64_t targetCode) {
    // A negative code addresses every entry, so (false, -1) closes all tooltips at once.
    if (targetCode < 0) {
        for (const auto& [code, entry] : list.Entries()) entry->showTooltip = show;
    } else {
        // An unknown code is logged and ends here without a redraw. A known piece that has no
        // entry in the present list is passed over, and the redraw still happens.
        if (!Clothes::GetData(targetCode)) {
            return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_OnListViewShowToolTip_Clothes_Null);
        }
        if (const Ref<Helper::ClothesListBuilder::Entry> entry = list.EntryOf(targetCode)) entry->showTooltip = show;
    }
    view->BottomView()->ListView()->Refresh();
    // While tooltips are open, the next touch anywhere closes them.
    view->TouchReactor()->GetNode()->SetActive(show);
}

void Dressroom::RefreshMissionInfo() {
    if (!InMissionMode()) return;
    missions.FillPanel(param, OutfitUnderTest());
    view->MainView()->RefreshMission(param);
}

}
