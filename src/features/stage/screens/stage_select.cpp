/*
 * Runs the select panel: the choice of chapter, difficulty and stage, and the animations between
 * them. currentChapterItem, currentMapItem and currentStageItem hold the choice, and the view data
 * is built from them, so they must be set before a Create or Focusing method runs. A new chapter
 * first fetches its scores and then slides the stages over; a new difficulty needs no fetch and
 * fades them. Both changes run as tasks that keep input off, wait on a WaitCounter for their
 * animations, and end with TaskOpenStage. Choosing a stage focuses it and then leads into its
 * story.
 */
#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/chapter/chapter_select_pop.h"
#include "features/stage/screens/stage.h"
#include "features/stage/screens/trophy/trophy_reward_pop.h"
#include "features/stage/screens/views/stage_select_view.h"
#include "popup/system/system_pop.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"

#include "features/stage/screens/views/wait_counter.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using View::Content::WaitCounter;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::DifficultType;
using Model::Domain::Type::OpenType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Content::StageSelectView;
using View::Content::Select::ItemView;
using View::UILocale;
using SelectEvent = StageSelectView::Event;

namespace {

void ShowToast(TextId text) {
    // Earlier toasts are cleared first, so repeated touches on something locked replace the
    // message instead of piling up.
    View::Toast::Clear(true);
    View::Toast::Show(UILocale::Data(text), nullptr, 1.0f);
}

void Error(AnalystClientErrorCode code) { ClientErrorLogHandler::OnErrorLog(code); }

}

void Stage::InitSelectStageView(bool hasArg) {
    const Handle<StageSelectView> select = SelectView();
    // Outside the select panel's own state each touch is ignored, its sound too.
    const auto guarded = [this](const char* sound, Delegate<void()> action) {
        // The state is tested when the touch arrives, not when it is bound, so one set of handlers
        // can stay bound through all the states of the page.
        return View::EventHandler([this, sound, action] {
            if (!InSelect()) return;
            BuiltInAudio::Play(sound);
            action();
        });
    };
    select->BindEvent(SelectEvent::Touch_Back, guarded(BuiltInAudio::ReturnButton, {this, &Stage::SetStateBack}));
    select->BindEvent(SelectEvent::Touch_Chapter, guarded(BuiltInAudio::NormalButton, {this, [this] {
        if (!currentChapterItem) return;
        PopupController::ChapterSelectPop::Show(currentChapterItem->ChapterNumber());
    }}));
    // Difficulty and stage touches carry a number, which `guarded` can't pass on, so these two
    // handlers repeat its check and sound themselves.
    select->BindEvent(SelectEvent::Touch_Difficult, View::EventHandler(this, [this](int value) {
                          if (!InSelect()) return;
                          BuiltInAudio::Play(BuiltInAudio::NormalButton);
                          SelectDifficult(value);
                      }));
    select->BindEvent(SelectEvent::Touch_Trophy, guarded(BuiltInAudio::NormalButton, {this, [] {
        PopupController::TrophyRewardPop::Show(false, false, false);
    }}));
    select->BindEvent(SelectEvent::Touch_StageSelect, View::EventHandler(this, [this](int index) {
                          if (!InSelect()) return;
                          BuiltInAudio::Play(BuiltInAudio::NormalButton);
                          SelectStage(index);
                      }));
    select->BindEvent(SelectEvent::Touch_PrevChapter, guarded(BuiltInAudio::NormalButton, {this, [this] {
        if (!currentChapterItem) return Error(AnalystClientErrorCode::Stage_InitSelectStageView_Null_CurrentChapterItem1);
        // From chapter 1 this asks for chapter 0, which SelectChapter rejects with an error;
        // CheckAccessiblePrevNextChapter turns the button off there.
        SelectChapter(currentChapterItem->ChapterNumber() - 1);
    }}));
    select->BindEvent(SelectEvent::Touch_NextChapter, guarded(BuiltInAudio::NormalButton, {this, [this] {
        if (!currentChapterItem) return Error(AnalystClientErrorCode::Stage_InitSelectStageView_Null_CurrentChapterItem2);
        // From the last chapter this asks for one past the end, and SelectChapter answers with a
        // toast.
        SelectChapter(currentChapterItem->ChapterNumber() + 1);
    }}));
    InitParcelView();
    // A chapter already set on the page wins, then the one last selected, then chapter 1. This
    // must come before InitChapterData, which does nothing without a chapter.
    if (!currentChapterItem) currentChapterItem = ChapterItem::GetLastSelectedData();
    if (!currentChapterItem) currentChapterItem = ChapterItem::GetDataAtChapterNumber(1);
    InitChapterData(hasArg);
}

void Stage::InitChapterData(bool hasArg) {
    if (!currentChapterItem) return;
    // When the page was opened for a certain stage, that stage's difficulty counts; otherwise the
    // one kept in the cache.
    const auto level = hasArg && currentStageItem ? currentStageItem->GetDifficultType()
                                                  : static_cast<DifficultType>(ChapterItem::Cache().LastSelectedDifficult());
    currentMapItem = currentChapterItem->GetMapItemAtLevel(level);
    // Falls back to the easy map when the chapter has none at the wanted level.
    if (!currentMapItem) currentMapItem = currentChapterItem->GetMapItemAtLevel(DifficultType::Easy);
    const Handle<StageSelectView> select = SelectView();
    select->SetView(CreateChapterViewData());
    select->SetDifficult(level);
    select->PlayChangeDifficult(static_cast<int>(level), 0, nullptr);
    // With a stage given, the focus goes to that stage; without one, to the stage remembered in
    // the cache. The zero times put it there without the timed animation used for later changes.
    if (hasArg) {
        InitFocusingCurrentStage();
    } else {
        FocusingStage(0, 0, nullptr);
    }
    CheckAccessiblePrevNextChapter();
}

// Finds the row by stage number, since the view wants an index and the stage item knows only its
// number. If no row matches, the focus is left as it is.
void Stage::InitFocusingCurrentStage() {
    if (!currentMapItem || !currentStageItem) return;
    for (int index = 0; index < currentMapItem->StageCount(); ++index) {
        const Ref<StageItem> stage = currentMapItem->GetStageItemAtIndex(index);
        if (!stage) {
            Error(AnalystClientErrorCode::Stage_InitFocusingCurrentStage_Null_StageItem);
            continue;
        }
        if (stage->StageNumber() != currentStageItem->StageNumber()) continue;
        SelectView()->PlayFocusing(index, 0, 0, nullptr);
        return;
    }
}

StageSelectView::ViewData Stage::CreateChapterViewData() {
    StageSelectView::ViewData data;
    if (!currentChapterItem) {
        Error(AnalystClientErrorCode::Stage_CreateChapterViewData_Null_CurrentChapterItem);
        return data;
    }
    data.StageViewDatas = CreateStageViewData();
    data.LocaleChapter = UILocale::Data::Formatted(TextId(50000001), currentChapterItem->ChapterNumber());
    data.LocaleTitle = UILocale::Data(currentChapterItem->LocaleTitle());
    // A chapter without a picture of its own keeps the panel's moon.
    const Ref<Chapter>& chapter = currentChapterItem->GetChapter();
    if (chapter && !chapter->ThumbnailString().empty()) data.Thumbnail = currentChapterItem->CdnThumbnail();
    data.IsLockChapter = currentChapterItem->OpenState() == OpenType::Lock;
    data.HasOpenEvent = currentChapterItem->HasOpenEvent();
    // Counts the open levels from the lowest up and stops at the first locked one: with levels 0
    // and 1 open and 2 locked the result is 2. A missing map is logged and not counted, but the
    // levels after it are still looked at.
    for (int level = 0; level <= 2; ++level) {
        const Ref<MapItem> map = currentChapterItem->GetMapItemAtLevel(static_cast<DifficultType>(level));
        if (!map) {
            Error(AnalystClientErrorCode::Stage_CreateChapterViewData_Null_MapItem);
            continue;
        }
        if (map->OpenState() == OpenType::Lock) break;
        ++data.AccessibleDifficult;
    }
    data.CurrentAchievementCount = currentChapterItem->TrophyCount();
    data.TotalAchievementCount = currentChapterItem->GetAllStageCount();
    return data;
}

List<ItemView::ViewData> Stage::CreateStageViewData() {
    List<ItemView::ViewData> list;
    if (!currentChapterItem || !currentMapItem) return list;
    // The highest stage number whose opening has been shown for this chapter and difficulty,
    // compared with each stage below.
    const int lastOpen =
        ChapterItem::Cache().GetLastOpenIndex(currentChapterItem->Code(), static_cast<int>(currentMapItem->MapLevelType()));
    const bool locked = currentChapterItem->OpenState() == OpenType::Lock;
    for (int index = 0; index < currentMapItem->StageCount(); ++index) {
        const Ref<StageItem> stage = currentMapItem->GetStageItemAtIndex(index);
        if (!stage) {
            Error(AnalystClientErrorCode::Stage_CreateStageViewData_Null_StageItem);
            continue;
        }
        ItemView::ViewData entry;
        entry.AchievementCount = stage->AchievementCount();
        // A locked chapter hides its songs behind dashes; a stage without music shows the same.
        if (!locked && stage->GetMusic()) {
            entry.LocaleMusic = UILocale::Data(stage->GetMusic()->TitleLocale());
            entry.LocaleArtist = UILocale::Data(stage->GetMusic()->ArtistLocale());
        } else {
            entry.LocaleMusic = UILocale::Data("-");
            entry.LocaleArtist = UILocale::Data("-");
        }
        entry.State = stage->OpenState();
        // The opening is played for a stage that is open, not yet cleared, and beyond the last one
        // shown: with lastOpen 3, an open stage 4 gets it, while stage 3 and a cleared stage 4
        // don't.
        entry.HasOpenEvent = lastOpen < stage->StageNumber() && entry.State == OpenType::Open;
        list.Add(entry);
    }
    return list;
}

// The entry for events; it checks the value's type and leaves the range to the overload below.
void Stage::SelectChapter(const EventValues& param) {
    if (param.IsEmpty() || !param[0].Is<int>()) return Error(AnalystClientErrorCode::Stage_SelectChapter_Invalid_Params);
    SelectChapter(param[0].As<int>());
}

// Chapters count from 1 to DataCount(). Below that is an error, above it a toast, as the player
// can reach that with the next button. Choosing the chapter already shown does nothing, so no
// fetch or animation starts.
void Stage::SelectChapter(int chapterIndex) {
    if (chapterIndex < 1) return Error(AnalystClientErrorCode::Stage_SelectChapter_Invalid_Index);
    if (chapterIndex > ChapterItem::DataCount()) return ShowToast(TextId(50000107));
    if (currentChapterItem && chapterIndex == currentChapterItem->ChapterNumber()) return;
    const Ref<ChapterItem> chapter = ChapterItem::GetDataAtChapterNumber(chapterIndex);
    if (!chapter) return Error(AnalystClientErrorCode::Stage_SelectChapter_Null_CurrentChapterItem);
    // The old number is read before the chapter is replaced, because it decides the direction:
    // from 3 to 2 isRight is true, from 3 to 4 it is false. With no earlier chapter it is 0, which
    // gives false.
    const int previous = currentChapterItem ? currentChapterItem->ChapterNumber() : 0;
    currentChapterItem = chapter;
    Restart(taskSelectChapter, TaskSelectChapter(chapterIndex < previous));
}

// Input stays off from the first line until the stage openings are done, so no other choice can be
// made meanwhile. Every way out has to turn it on again and clear taskSelectChapter.
Task Stage::TaskSelectChapter(bool isRight) {
    SetInteractable(false);
    const Ref<WaitCounter> counter = MakeRef<WaitCounter>(1);
    // A flag turned round: it starts at 1, and 0 means that the fetch failed.
    const Ref<WaitCounter> failed = MakeRef<WaitCounter>(1);
    // Either answer must bring `counter` to 0, or the wait below would go on forever with input
    // off. The callbacks hold references to the counters, not to locals of this task.
    CallGetScoresTogether([counter] { counter->Lower(); }, [counter, failed] {
        failed->value = 0;
        counter->value = 0;
    });
    while (counter->Waiting()) co_await NextFrame();
    // A refused fetch shows the chapter from what is known already, rather than leave the panel dead.
    if (!failed->Waiting()) PickMapOfCurrentChapter();
    // With no map there are no stages to show, so the panel keeps its picture and takes input
    // again.
    if (!currentMapItem) {
        SetInteractable(true);
        taskSelectChapter = nullptr;
        co_return;
    }
    const Handle<StageSelectView> select = SelectView();
    const StageSelectView::ViewData data = CreateChapterViewData();
    const DifficultType difficulty = currentMapItem ? currentMapItem->MapLevelType() : DifficultType::Easy;
    // Three animations start together below and each lowers the counter once. The number must
    // match those calls: one too many and the wait never ends, one too few and the next step
    // starts early.
    counter->value = 3;
    const auto lower = [counter] { counter->Lower(); };
    select->SetChapterView(data);
    select->SetDifficult(difficulty);
    select->PlayChangeDifficult(static_cast<int>(difficulty), 0.3f, lower);
    // Index -1 names no stage, so the focus is taken off before the rows change.
    select->PlayFocusing(-1, 0.175f, 0.125f, lower);
    select->PlayChangeStageAll(false, isRight, 0.3f, 0.05f, lower);
    while (counter->Waiting()) co_await NextFrame();
    counter->value = 1;
    // The new rows are set between the slide out and the slide in, so the change of content is not
    // seen. The list belongs to `data`, which lives as long as this task.
    select->SetStageViews(&data.StageViewDatas);
    select->PlayChangeStageAll(true, isRight, 0.3f, 0.05f, lower);
    while (counter->Waiting()) co_await NextFrame();
    CheckAccessiblePrevNextChapter();
    // The chapter's own opening comes after its stages have slid in and before one of them is
    // focused.
    if (data.HasOpenEvent) {
        counter->value = 1;
        select->PlayChapterOpen(0.5f, lower);
        while (counter->Waiting()) co_await NextFrame();
    }
    counter->value = 1;
    FocusingStage(0.175f, 0.125f, lower);
    while (counter->Waiting()) co_await NextFrame();
    // TaskOpenStage runs under its own handle, and this task goes on once that handle is empty.
    // Input comes back only after that.
    Restart(taskOpenStage, TaskOpenStage());
    while (taskOpenStage) co_await NextFrame();
    SetInteractable(true);
    taskSelectChapter = nullptr;
}

// Calls either `callback` or `failed`, if given, so a waiting caller gets its answer. With no
// chapter, `failed` runs at once and no indicator is shown.
void Stage::CallGetScoresTogether(Action callback, Action failed) {
    if (!currentChapterItem) return failed ? failed() : void();
    View::SimpleIndicatorView::Show(1.5f);
    ChapterItem::HttpGetScoresTogether(currentChapterItem->Code(), {this, [this, callback, failed](ChapterItem::HttpResult result) {
        // Hidden before the result is looked at, so the indicator goes away on failure as well.
        View::SimpleIndicatorView::Hide(false);
        if (result != ChapterItem::HttpResult::OK) {
            Error(AnalystClientErrorCode::Stage_CallGetScoresTogether_Invalid_Result);
            if (failed) failed();
            return;
        }
        // The map is picked before `callback` runs, so the caller finds currentMapItem already
        // belonging to the new chapter. A good answer without a map to show counts as a failure.
        PickMapOfCurrentChapter();
        if (!currentMapItem) {
            Error(AnalystClientErrorCode::Stage_CallGetScoresTogether_Null_CurrentMapItem);
            if (failed) failed();
            return;
        }
        if (callback) callback();
    }});
}

void Stage::PickMapOfCurrentChapter() {
    if (!currentChapterItem) return;
    // currentMapItem may still be the former chapter's map here, and that is how the difficulty
    // carries over: coming from Hard to a chapter whose hard map is not accessible gives its easy
    // map.
    DifficultType level = currentMapItem ? currentMapItem->MapLevelType() : DifficultType::Easy;
    if (!currentChapterItem->IsAccessibleMapAtLevel(level)) level = DifficultType::Easy;
    currentMapItem = currentChapterItem->GetMapItemAtLevel(level);
}

// Choosing the level already shown does nothing. A locked level changes nothing but shows a toast
// for Normal or Hard, telling the player why.
void Stage::SelectDifficult(int difficult) {
    if (!currentChapterItem) return Error(AnalystClientErrorCode::Stage_SelectDifficult_Null_CurrentChapterItem);
    const auto level = static_cast<DifficultType>(difficult);
    if (currentMapItem && currentMapItem->MapLevelType() == level) return;
    const Ref<MapItem> map = currentChapterItem->GetMapItemAtLevel(level);
    if (!map) return Error(AnalystClientErrorCode::Stage_SelectDifficult_Null_MapItem);
    if (map->OpenState() != OpenType::Lock) {
        // Set before the task starts, because CreateStageViewData and FocusingStage read the new
        // map from it.
        currentMapItem = map;
        Restart(taskSelectDifficult, TaskSelectDifficult(difficult));
        return;
    }
    if (level == DifficultType::Hard) ShowToast(TextId(50000104));
    if (level == DifficultType::Normal) ShowToast(TextId(50000103));
}

// The same pattern as TaskSelectChapter without the fetch: take the focus off and fade the old
// rows out, swap them, fade the new ones in, focus, then play the openings. The count of 3 matches
// the three animations started first.
Task Stage::TaskSelectDifficult(int difficult) {
    SetInteractable(false);
    const Handle<StageSelectView> select = SelectView();
    const Ref<WaitCounter> counter = MakeRef<WaitCounter>(3);
    const auto lower = [counter] { counter->Lower(); };
    select->PlayChangeDifficult(difficult, 0.3f, lower);
    select->PlayFocusing(-1, 0.175f, 0.125f, lower);
    select->PlayFadeStageAll(false, 0.3f, 0.05f, lower);
    while (counter->Waiting()) co_await NextFrame();
    counter->value = 1;
    // Kept in a local of the task, since the view is given its address.
    const List<ItemView::ViewData> stages = CreateStageViewData();
    select->SetStageViews(&stages);
    select->PlayFadeStageAll(true, 0.3f, 0.05f, lower);
    while (counter->Waiting()) co_await NextFrame();
    counter->value = 1;
    FocusingStage(0.175f, 0.125f, lower);
    while (counter->Waiting()) co_await NextFrame();
    Restart(taskOpenStage, TaskOpenStage());
    while (taskOpenStage) co_await NextFrame();
    SetInteractable(true);
    taskSelectDifficult = nullptr;
}

// Focuses the stage last selected, but only when the chapter and difficulty on show are the ones
// in the cache. With chapter 2, its difficulty and stage 5 remembered, chapter 2 at that
// difficulty focuses the row of stage 5, while chapter 3 gets no focus.
void Stage::FocusingStage(float playTime, float waitTime, Action callback) {
    const ChapterItem::LocalCache& cache = ChapterItem::Cache();
    if (currentChapterItem && currentMapItem && cache.LastSelectedChapterNumber() == currentChapterItem->ChapterNumber() &&
        cache.LastSelectedDifficult() == static_cast<int>(currentMapItem->MapLevelType())) {
        for (int index = 0; index < currentMapItem->StageCount(); ++index) {
            const Ref<StageItem> stage = currentMapItem->GetStageItemAtIndex(index);
            if (!stage) {
                Error(AnalystClientErrorCode::Stage_FocusingStage_Null_StageItem);
                continue;
            }
            // Despite its name, the cached value is compared with the stage's number, not with the
            // row's index.
            if (stage->StageNumber() != cache.LastSelectedStageIndex()) continue;
            SelectView()->PlayFocusing(index, playTime, waitTime, callback);
            return;
        }
    }
    // With nothing to focus the callback still has to run, because the tasks above wait for it
    // with input off.
    if (callback) callback();
}

void Stage::SelectStage(int index) {
    // The chapter is checked before the stage, so in a locked chapter the toast speaks of the
    // chapter whatever row was touched.
    if (!currentChapterItem || currentChapterItem->OpenState() == OpenType::Lock) return ShowToast(TextId(50000106));
    if (!currentMapItem) return Error(AnalystClientErrorCode::Stage_SelectStage_Null_CurrentMapItem);
    const Ref<StageItem> stage = currentMapItem->GetStageItemAtIndex(index);
    if (!stage) return Error(AnalystClientErrorCode::Stage_SelectStage_Null_StageItem);
    if (stage->OpenState() == OpenType::Lock) return ShowToast(TextId(50000105));
    // Only a stage's first clear wins a box, so a cleared stage has none to lose to full slots and is not asked about.
    if (ParcelBoxSlot::IsFull() && !showFullBoxNotice && stage->OpenState() != OpenType::Clear) {
        // Asked once a visit, whatever the answer: 네 starts the stage, 아니요 stays here, where the boxes are opened.
        PopupController::SystemPop::Show(
            Locale::Get(50004001, "알림"),
            Locale::Get(50004002, "세포 팩 슬롯이 다 차서 상자를 더 얻을 수 없어요.\n상자를 비우고 오시겠어요?"),
            PopupController::SystemPopBtnStyle::YesNo, true,
            {this, [this, stage](PopupController::SystemPopResult result) {
                 showFullBoxNotice = true;
                 if (result == PopupController::SystemPopResult::Yes) SelectStage(stage);
             }});
        return;
    }
    SelectStage(stage);
}

void Stage::SelectStage(const Ref<StageItem>& stage) {
    // The stage is set first, since the story and the briefing work on currentStageItem. Input
    // then stays off while the focus moves, and the story starts only when that has finished. Rows
    // count from 0 and stages from 1, so stage 3 focuses index 2.
    currentStageItem = stage;
    SetInteractable(false);
    SelectView()->PlayFocusing(stage->StageNumber() - 1, 0.175f, 0.125f, {this, [this] { SetStateStory(false); }});
}

// The previous button is turned off on chapter 1, and each arrow follows whether there is a
// chapter on its side. The next button is not turned off here, so on the last chapter a touch can
// still bring SelectChapter's toast.
void Stage::CheckAccessiblePrevNextChapter() {
    if (!currentChapterItem) return Error(AnalystClientErrorCode::Stage_CheckAccessiblePrevNextChapter_Null_Chapter);
    const int number = currentChapterItem->ChapterNumber();
    const Handle<StageSelectView> select = SelectView();
    select->SetBtnPrevChapterInteractable(number > 1);
    select->PlayChapterArrow(true, number > 1, 0.1f);
    select->PlayChapterArrow(false, number < ChapterItem::DataCount(), 0.1f);
}

}
