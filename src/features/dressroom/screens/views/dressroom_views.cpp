/*
 * Connects the dress room's widgets to the page that owns them, in both directions. Button clicks
 * leave as each view's own Event values, while the Refresh, Show and Set methods push prepared
 * texts, flags and sizes into widget handles without deciding what the outfit or mission should
 * be. OnCreate attaches the click handlers, and OnDestroy closes held data and drops handles
 * before the base class is torn down. The undo button is the exception to plain clicks: its press
 * and release are timed here to tell a tap from a long hold.
 */
#include "features/dressroom/screens/views/dressroom_views.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/frame_time.h"
#include "content/domain/code/locale_code.h"
#include "engine/ui/controls/button.h"
#include "features/dressroom/screens/list/list_view_clothes.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/buttons/extended_buttons.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/common/touch/touch_sensors.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Content::Dressroom {

using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(MainView, characterNuvoView, clothesChangeEffectNormal, clothesChangeEffectFullset, panelModeNormal,
                   panelModeMission, buttonUndo, imageDisableUndo, buttonOK, imageDisableOK, buttonClothesSlot,
                   buttonFashionMall, buttonViewMode, buttonShareClothesSlotToCommunity, resizeClothesName,
                   resizeHashTag, textClothesName, textStyle, textHashTag, goClothesNameCheck, goStyleCheck,
                   goHashTagCheck, imageStyle, textOK);
REGISTER_COMPONENT(TopView, panelNormalMode, panelMissionMode, panelBuffInfos, buttonBack, buttonClothesSlotName,
                   buttonBuffInfo, textClothesSlotName, textChapterAndStage, textBuffInfo, imageBuffInfoCover,
                   rectBgBuffInfo, buffs);
// The two nodes marked Optional may be absent from a layout, which is why
// RefreshListViewExtendButton tests each of them before moving it.
REGISTER_COMPONENT(BottomView, listView, buttonCategory, goCategory, categoryNewIcon, buttonListViewExtend,
                   goListViewExtendOne, goListViewExtendTwo, panelUI, Optional(panelUIMainView), Optional(panelTouchReactor), panelUIY,
                   panelUIYMainView, panelUIYTouchReactor);

namespace {

// Accepts a null handle and does nothing, so callers can switch nodes without checking them first.
void SetShown(const Handle<Engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}

// The heroine's area.

void MainView::OnCreate() {
    Base::OnCreate();
    // The undo button needs the raw press and release instead of a click, because the time between
    // them decides which event is raised. Both handlers capture this, so OnDestroy has to detach
    // them.
    buttonUndo->SetParentPointerDown({this, [this](Engine::PointerEvent& event) {
                                          OnUndoPointerDown(event.position, Engine::FrameTime::Now());
                                      }});
    buttonUndo->SetParentPointerUp({this, [this](Engine::PointerEvent& event) {
                                        OnUndoPointerUp(event.position, Engine::FrameTime::Now());
                                    }});
    RaiseOnClick(buttonOK, Event::ClickButtonOK);
    RaiseOnClick(buttonClothesSlot, Event::ClickButtonClothesSlot);
    RaiseOnClick(buttonFashionMall, Event::ClickButtonFashionMall);
    RaiseOnClick(buttonViewMode, Event::ClickButtonViewMode);
    RaiseOnClick(buttonShareClothesSlotToCommunity, Event::ClickButtonShareClothesSlotToCommunity);
}

void MainView::OnDestroy() {
    // The waiting coroutine reads this view's fields each frame, so it must stop before anything
    // else is taken down.
    CoroutineTaskManager::RemoveTask(undoPress);
    if (buttonUndo) {
        buttonUndo->SetParentPointerDown(nullptr);
        buttonUndo->SetParentPointerUp(nullptr);
    }
    // Keys run from 0 to ResetWearing, the last enumerator. An event added after it would fall
    // outside the loop and keep its handlers.
    for (int key = 0; key <= static_cast<int>(Event::ResetWearing); ++key) RemoveEvent(key);
    characterNuvoView = nullptr;
    clothesChangeEffectNormal = clothesChangeEffectFullset = panelModeNormal = imageDisableUndo = imageDisableOK = nullptr;
    panelModeMission = nullptr;
    buttonUndo = nullptr;
    buttonOK = buttonClothesSlot = buttonFashionMall = buttonViewMode = buttonShareClothesSlotToCommunity = nullptr;
    resizeClothesName.Clear();
    resizeHashTag.Clear();
    textClothesName.Clear();
    textStyle.Clear();
    textHashTag.Clear();
    goClothesNameCheck.Clear();
    goStyleCheck.Clear();
    goHashTagCheck.Clear();
    imageStyle.Clear();
    Base::OnDestroy();
}

// Compares squared lengths, which avoids a square root. With a TouchEpsilon of 10, an offset of
// (6, 8) gives 36 + 64 = 100 and still counts as near; (8, 8) gives 128 and does not.
bool MainView::Near(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y <= TouchEpsilon * TouchEpsilon;
}

void MainView::OnUndoPointerDown(Vector2 position, float now) {
    undoPointerDownTime = now;
    undoPointerDownPos = position;
    // PressUndo reads undoPointerDownTime afresh each frame, so a task left from an earlier press
    // would run on the new start time beside the new one and could raise the reset twice.
    CoroutineTaskManager::RemoveTask(undoPress);
    undoPress = CoroutineTaskManager::AddTask(PressUndo());
}

// Waits until the press is more than ResetWearingPressTime old, then raises the reset if the
// pointer is near where it went down. The position is checked once, at the end, so a pointer that
// wandered off and came back still counts. A release before that removes the task.
Task MainView::PressUndo() {
    while (Engine::FrameTime::Now() - undoPointerDownTime <= ResetWearingPressTime) co_await NextFrame();
    // Cleared before the event goes out, so neither its handlers nor the later release see a
    // finished task as pending.
    undoPress = nullptr;
    if (Near(Engine::Input::PointerPosition(), undoPointerDownPos)) DoEvent(Event::ResetWearing);
}

// Ends the hold and raises the undo only for a short press that stayed in place. A release after
// 0.2 s is a tap; one after 0.7 s does nothing, being too late for the tap and too early for the
// reset. Since the tap limit lies below the reset time, one press cannot raise both events.
void MainView::OnUndoPointerUp(Vector2 position, float now) {
    CoroutineTaskManager::RemoveTask(undoPress);
    undoPress = nullptr;
    if (now - undoPointerDownTime < EpsilonClickTime && Near(position, undoPointerDownPos)) DoEvent(Event::ClickButtonUndo);
}

// Sets both mode panels, as RefreshMission does, so the modes can be switched in either order. The
// change effects are turned off so that one left active does not carry over into the new mode.
void MainView::RefreshNormalMode() {
    SetShown(panelModeNormal, true);
    if (panelModeMission) panelModeMission->GetNode()->SetActive(false);
    SetShown(clothesChangeEffectNormal, false);
    SetShown(clothesChangeEffectFullset, false);
    ShowOKButton(true);
    textOK->SetDatas(UILocale::Data(static_cast<Model::Domain::TextId>(Model::Domain::Code::LocaleCode::DRESSROOM_POP_EQUIP_OK)));
}

// Fills the rows first, then tells the panel which conditions apply, and aligns it last. Each
// record feeds the same row index in all three groups of widgets, so each widget list needs at
// least MissionRows entries.
void MainView::RefreshMission(const std::array<MissionParam, MissionRows>& params) {
    SetShown(panelModeNormal, false);
    panelModeMission->GetNode()->SetActive(true);
    SetShown(clothesChangeEffectNormal, false);
    SetShown(clothesChangeEffectFullset, false);
    ShowOKButton(true);
    // The mission's look is worn for the stage alone, so the button must not promise a saved outfit.
    textOK->SetDatas(UILocale::Data(static_cast<Model::Domain::TextId>(Model::Domain::Code::LocaleCode::DRESSROOM_MISSION_OK)));
    for (int i = 0; i < MissionRows; ++i) {
        const MissionParam& param = params[static_cast<size_t>(i)];
        textClothesName[i]->SetDatas(param.localeClothesName);
        // The size follows the text, so this has to come after SetDatas.
        resizeClothesName[i]->UpdateSize();
        goClothesNameCheck[i]->SetActive(param.checkClothes);
        // The style's enum value is used directly as the image index, so the images must be in the
        // order of ClothesStyleType.
        imageStyle[i]->ChangeIndex(static_cast<int>(param.style));
        textStyle[i]->SetDatas(param.localeStyle);
        goStyleCheck[i]->SetActive(param.checkStyle);
        // A hash tag that names no text leaves its row as it was.
        if (param.localeHashTag.text.Code() != Model::Domain::Code::LocaleCode::UNDEFINED) {
            textHashTag[i]->SetDatas(param.localeHashTag);
            resizeHashTag[i]->UpdateSize();
            goHashTagCheck[i]->SetActive(param.checkHashTag);
        }
    }
    for (int i = 0; i < MissionRows; ++i) {
        const MissionParam& param = params[static_cast<size_t>(i)];
        // The panel's elements are grouped by kind: 0 to 2 for clothes, 3 to 5 for styles, 6 to 8
        // for hash tags. Record 1 therefore sets elements 1, 4 and 7.
        panelModeMission->SetElemState(i, param.conditionClothes);
        panelModeMission->SetElemState(MissionRows + i, param.conditionStyle);
        panelModeMission->SetElemState(2 * MissionRows + i, param.conditionHashTag);
    }
    // Runs once after all nine states are set, so the alignment works from the final set of
    // conditions.
    panelModeMission->UpdateAlignment();
}

void MainView::ShowOKButton(bool visible) {
    if (buttonOK) buttonOK->GetNode()->SetActive(visible);
}

void MainView::ShowEffect(bool fullset) {
    SetShown(clothesChangeEffectNormal, false);
    SetShown(clothesChangeEffectFullset, false);
    SetShown(fullset ? clothesChangeEffectFullset : clothesChangeEffectNormal, true);
}

void MainView::SetButtonUndoEnable(bool enable) {
    // The button keeps taking presses: held, it asks for the default outfit even with nothing to undo. The cover
    // says that a tap would do nothing, and the page decides.
    SetShown(imageDisableUndo, !enable);
}

// Unlike the undo button, this one really stops taking presses while disabled; the cover is shown
// along with that.
void MainView::SetButtonOKEnable(bool enable) {
    buttonOK->SetInteractable(enable);
    SetShown(imageDisableOK, !enable);
}

// The top strip.

void TopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonBack, Event::ClickButtonBack);
    RaiseOnClick(buttonClothesSlotName, Event::ClickButtonClothesSlotName);
    RaiseOnClick(buttonBuffInfo, Event::ClickButtonBuffInfo);
    SetShown(panelBuffInfos, false);
}

void TopView::OnDestroy() {
    for (auto& data : buffDatas) {
        // The places are filled from outside through BuffDatas(), but this view closes them. Close
        // has to come before reset, which destroys the value.
        if (data) data->Close();
        data.reset();
    }
    buffs.Clear();
    panelNormalMode = panelMissionMode = panelBuffInfos = imageBuffInfoCover = rectBgBuffInfo = nullptr;
    buttonBack = buttonClothesSlotName = buttonBuffInfo = nullptr;
    textClothesSlotName = textChapterAndStage = textBuffInfo = nullptr;
    Base::OnDestroy();
}

void TopView::RefreshLocale(const UILocale::Data& localeBuffInfo) { textBuffInfo->SetDatas(localeBuffInfo); }

void TopView::RefreshNormalMode(const UILocale::Data& slotName) {
    SetShown(panelNormalMode, true);
    SetShown(panelMissionMode, false);
    textClothesSlotName->SetDatas(slotName);
}

void TopView::RefreshMissionMode(const UILocale::Data& localeChapterAndStage) {
    SetShown(panelNormalMode, false);
    SetShown(panelMissionMode, true);
    textChapterAndStage->SetDatas(localeChapterAndStage);
}

// Call after changing the places behind BuffDatas(), since nothing here watches them. The count is
// of filled places, not of the last one used: data in places 0 and 5 gives 2, and the background
// is sized for two badges even if there is a gap between them.
void TopView::RefreshBuffInfo() {
    int count = 0;
    for (int i = 0; i < BuffPlaces && i < buffs.Count(); ++i) {
        const auto& data = buffDatas[static_cast<size_t>(i)];
        // Passes a pointer into buffDatas itself, which is valid only until that place is reset;
        // null stands for an empty place.
        buffs[i]->Refresh(data ? &*data : nullptr);
        count += data.has_value();
    }
    buttonBuffInfo->SetInteractable(count > 0);
    SetShown(imageBuffInfoCover, count == 0);
    SetSizeBuffBG(count);
}

// Integer division gives the number of rows beyond the first. Counts 1 and 2 give 230, 3 gives
// 365, and a full 14 gives 230 + 6 * 135 = 1040. For 0, -1 / 2 truncates to 0, so the height stays
// at 230.
float TopView::BuffBGHeight(int visibleCount) { return 230.0f + 135.0f * static_cast<float>((visibleCount - 1) / 2); }

// Replaces the height and keeps the width the layout gave.
void TopView::SetSizeBuffBG(int visibleCount) {
    if (!rectBgBuffInfo) return;
    Engine::RectTransform& rect = rectBgBuffInfo->Placement();
    rect.SetSizeDelta({rect.SizeDelta().x, BuffBGHeight(visibleCount)});
}

void TopView::SetVisibleBuffInfo(bool visible) { SetShown(panelBuffInfos, visible); }

// The clothes below.

void BottomView::OnCreate() {
    Base::OnCreate();
    // Each button's index becomes the Category sent with its click, so the buttons must be in enum
    // order; index 3, for example, reports Accessory.
    for (int i = 0; i < buttonCategory.Count(); ++i) RaiseOnClick(buttonCategory[i], Event::ClickCategoryButton, Any(static_cast<Category>(i)));
    RaiseOnClick(buttonListViewExtend, Event::ClickListViewExtendButton);
}

void BottomView::OnDestroy() {
    listView = nullptr;
    buttonCategory.Clear();
    goCategory.Clear();
    categoryNewIcon.Clear();
    buttonListViewExtend = nullptr;
    goListViewExtendOne = goListViewExtendTwo = panelUI = panelUIMainView = panelTouchReactor = nullptr;
    Base::OnDestroy();
}

// Clears every mark before setting one, so the previous selection need not be known. A category
// with no mark in the layout leaves them all off.
void BottomView::RefreshCategoryButtons(Category selected) {
    for (const Handle<Engine::Node>& mark : goCategory) mark->SetActive(false);
    if (goCategory.HasIndex(static_cast<int>(selected))) goCategory[static_cast<int>(selected)]->SetActive(true);
}

void BottomView::RefreshCategoryNewIcons(const std::array<bool, CategoryLength>& newIcons) {
    // Stops at the shorter of the two, so a layout with fewer icons than categories is accepted.
    for (int i = 0; i < CategoryLength && i < categoryNewIcon.Count(); ++i) categoryNewIcon[i]->SetActive(newIcons[static_cast<size_t>(i)]);
}

void BottomView::RefreshListViewExtendButton(ViewType type) {
    const bool one = type == ViewType::OneRow;
    // Each marker is shown in the opposite mode: One while the list has two rows, Two while it has
    // one.
    SetShown(goListViewExtendOne, !one);
    SetShown(goListViewExtendTwo, one);
    listView->SetTwoRows(!one);
    const float rise = one ? 0 : TwoRowRise;
    if (panelUI) {
        Engine::RectTransform& rect = panelUI->Placement();
        // With a base of 100, two rows put the panel at 354 and one row puts it back at 100,
        // however often the mode is switched.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, panelUIY + rise});
    }
    for (const auto& [node, base] : {std::pair{panelUIMainView, panelUIYMainView}, {panelTouchReactor, panelUIYTouchReactor}}) {
        if (!node) continue;
        Engine::RectTransform& rect = node->Placement();
        // Here the minimum offset moves instead of the position, and the maximum offset is left
        // alone, so these areas change in height while the panel moves as a whole.
        rect.SetOffsetMin({rect.OffsetMin().x, base + rise});
    }
}

}

namespace Program::View::Content {

REGISTER_COMPONENT(DressroomView, mainView, bottomView, topView, touchRector, tutorial);

void DressroomView::OnDestroy() {
    mainView = nullptr;
    bottomView = nullptr;
    topView = nullptr;
    touchRector = nullptr;
    tutorial = nullptr;
    Base::OnDestroy();
}

}
