/*
 * Lists the chapters as cards, two to a row, and reports the one picked through a global event.
 * CreatePop builds the cards once and keeps them both in rows for the list and in a map by chapter
 * number. Both hold the same card objects, so SetFocusing can move the selection without building
 * the rows again. The popup also opens the reward popup's holder for its own lifetime and shows it
 * for the focused chapter.
 */
#include "features/stage/screens/chapter/chapter_select_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "engine/ui/controls/button.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/screens/chapter/chapter_reward_info_pop.h"

namespace Program::View::Content {

REGISTER_COMPONENT(ChapterSelectPopView, listView, buttonRewardInfo);

void ChapterSelectPopView::OnCreate() {
    Base::OnCreate();
    // The list reports a chapter number, which is passed on unchanged to Select.
    listView->BindEvent(ChapterSelect::ItemListView::Event::Touch_Slot, {Handle<ChapterSelectPopView>(this), [this](int chapter) {
                            Model::Service::Content::BuiltInAudio::Play(Model::Service::Content::BuiltInAudio::NormalButton);
                            DoEvent(Event::Touch_Slot, chapter);
                        }});
    buttonRewardInfo->OnClick().Add({Handle<ChapterSelectPopView>(this), [this] {
                                         Model::Service::Content::BuiltInAudio::Play(
                                             Model::Service::Content::BuiltInAudio::NormalButton);
                                         DoEvent(Event::Touch_RewardInfo);
                                     }});
}

void ChapterSelectPopView::OnDestroy() {
    // The list is closed while its handle is still held; once cleared it could no longer be
    // reached.
    if (listView) listView->Close();
    listView = {};
    buttonRewardInfo = {};
    Base::OnDestroy();
}

void ChapterSelectPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<ChapterSelectPopViewData>& shown = ViewData();
    // Without data the list keeps its present state.
    if (!shown) return;
    listView->SetFocusing(shown->FocusingIndex);
    listView->SetView(shown->ViewDatas);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::OpenType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Content::ChapterSelect::ItemViewData;
using View::Content::ChapterSelect::ItemViewDatas;

// Fills byNumber as a side effect and returns the rows. Five chapters give rows of 2, 2 and 1.
Ref<ItemViewDatas> ChapterSelectPopInstance::CreateRows(OrderedMap<int32_t, Ref<SlotViewData>>& byNumber) {
    byNumber.Clear();
    const Ref<ItemViewDatas> rows = MakeRef<ItemViewDatas>();
    Ref<ItemViewData> row = MakeRef<ItemViewData>();
    const int64_t selected = ChapterItem::Cache().LastSelectedChapterCode();
    for (int index = 0; index < ChapterItem::DataCount(); ++index) {
        const Ref<ChapterItem> chapter = ChapterItem::GetDataAtDataIndex(index);
        // A missing item is logged and skipped without leaving a gap: the next chapter takes its
        // place in the row.
        if (!chapter) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterSelectController_CreateViewDatas_Null_Item, index);
            continue;
        }
        const Ref<SlotViewData> card = MakeRef<SlotViewData>();
        card->Code = chapter->Code();
        card->Index = chapter->ChapterNumber();
        // A chapter without a picture of its own keeps the card's default art rather than ask for a file that is not there.
        const Ref<Chapter>& sheetRow = chapter->GetChapter();
        if (sheetRow && !sheetRow->ThumbnailString().empty()) card->Thumbnail = chapter->CdnThumbnail();
        card->LocaleTitle = UILocale::Data::Formatted(static_cast<TextId>(50006002), chapter->ChapterNumber());
        card->LocaleTrophy = UILocale::Data::Formatted(std::string("{0}/{1}"), chapter->TrophyCount(),
                                                       chapter->GetAllStageCount());
        // Full means equal counts: 12 of 12 is full, 11 of 12 is not.
        card->HasFullTrophy = chapter->TrophyCount() == chapter->GetAllStageCount();
        card->IsLocked = chapter->OpenState() == OpenType::Lock;
        // Compared by code, while SetFocusing later finds the cards by chapter number.
        card->IsSelected = chapter->Code() == selected;
        // The map and the row share this card, so a flag changed through one is seen through the
        // other.
        byNumber.Set(card->Index, card);
        row->SlotDataList.Add(card);
        // A full row is handed over and a new one begun; adding to the old one would change a row
        // already in the list.
        if (row->SlotDataList.Count() == 2) {
            rows->Add(row);
            row = MakeRef<ItemViewData>();
        }
    }
    // Keeps the last card of an odd count and avoids an empty row after an even one.
    if (!row->SlotDataList.IsEmpty()) rows->Add(row);
    return rows;
}

bool ChapterSelectPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    using Event = View::Content::ChapterSelectPopView::Event;
    BindEvent(Event::Touch_Slot, {this, &ChapterSelectPopInstance::Select});
    BindEvent(Event::Touch_RewardInfo, {this, &ChapterSelectPopInstance::RewardInfo});
    // Built here and not on Show, so the trophies and locks on the cards are those at creation.
    CastedData()->ViewDatas = CreateRows(chapterSlotViewDatas);
    // Must name the card that starts out selected, because SetFocusing clears the flag of this
    // number first.
    lastFocusingChapterIndex = ChapterItem::Cache().LastSelectedChapterNumber();
    CastedData()->FocusingIndex = lastFocusingChapterIndex;
    // RewardInfo needs this holder open; DestroyPop closes it.
    StaticPop<ChapterRewardInfoPopInstance>::Open(false, false);
    return true;
}

void ChapterSelectPopInstance::DestroyPop() {
    chapterSlotViewDatas.Clear();
    StaticPop<ChapterRewardInfoPopInstance>::Close();
    GenericBasePop::DestroyPop();
}

// The old flag is cleared before the new one is set, so choosing the same chapter again leaves it
// selected. A number without a card marks nothing but is still remembered as the focus.
void ChapterSelectPopInstance::SetFocusing(int32_t chapterIndex) {
    if (const Ref<SlotViewData> last = chapterSlotViewDatas.GetOrDefault(lastFocusingChapterIndex)) last->IsSelected = false;
    if (const Ref<SlotViewData> next = chapterSlotViewDatas.GetOrDefault(chapterIndex)) next->IsSelected = true;
    lastFocusingChapterIndex = chapterIndex;
    if (CastedData()) CastedData()->FocusingIndex = chapterIndex;
}

void ChapterSelectPopInstance::Show(int32_t chapterIndex) {
    // The focus moves before the popup is shown, so the view receives the new index and flags.
    SetFocusing(chapterIndex);
    BasePop::Show();
}

// Only announces the choice and closes the popup; the focus here does not move until the next
// SetFocusing or Show.
void ChapterSelectPopInstance::Select(int32_t chapterNumber) {
    Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Chapter, Core::GlobalEvents::ChapterType::Select,
                                     {chapterNumber});
    ChapterSelectPop::Hide();
}

// Shows the rewards of the focused chapter.
void ChapterSelectPopInstance::RewardInfo() { ChapterRewardInfoPop::Show(lastFocusingChapterIndex); }

// Opens the holder on first use, so callers need not do it themselves. False means there was no
// instance or the base did not show it.
bool ChapterSelectPop::Show(int32_t chapterIndex) {
    if (!IsOpened()) Open(false, false, false);
    const Ref<Instance>& instance = Current();
    if (!instance) return false;
    instance->SetFocusing(chapterIndex);
    // Calls the base's Show by name because the instance's own Show returns nothing, and the
    // result is needed here.
    return instance->BasePop::Show();
}

}
