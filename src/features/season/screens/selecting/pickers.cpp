/*
 * Runs two touch pickers, a list of artists with a search box and a list of songs. A record
 * collection goes from the panel to its list, whose controllers hand one record to each cell, and
 * the cell's button view draws it. A touch travels back the same way: the button view raises its
 * click, the cell adds the data index, the list passes it on and the panel raises its own event.
 * Row highlights and the search box's move run as tasks, whose handles are kept so that a newer
 * run replaces the older one and teardown can end it.
 */
#include "features/season/screens/selecting/pickers.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/input/event_system.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::Raduv::Selecting {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;
using Extension::Lumo3D::IndexableComponent;

REGISTER_COMPONENT(ArtistButtonView, nameLocale, tracksCountLocale, Optional(icon), nameDefault, nameFocused,
                   trackCountDefault, trackCountFocused);
REGISTER_COMPONENT(MusicButtonView, number, musicName, numberDefault, numberFocused, musicNameDefault,
                   musicNameFocused);
REGISTER_COMPONENT(ArtistCellView);
REGISTER_COMPONENT(MusicCellView);
REGISTER_COMPONENT(ArtistListView);
REGISTER_COMPONENT(MusicListView);
REGISTER_COMPONENT(ArtistView, searchMenuBoxAnimator, beginSearchButton, closeSearchButton, searchButton,
                   searchInputField, listView, listViewDirector, emptySearchResultGo);
REGISTER_COMPONENT(MusicView, listView);

namespace {

// The wait between the search box's trigger and the moment its controls work again.
constexpr float SearchBoxSeconds = 0.35f;

// Blends each channel, alpha included, in a straight line: from 0.2 to 1.0 at factor 0.25 gives
// 0.4. The factor is not clamped here, so callers keep it within 0 to 1.
Engine::Color Mix(Engine::Color from, Engine::Color to, float factor) {
    return Engine::Color(from.r + (to.r - from.r) * factor, from.g + (to.g - from.g) * factor,
                         from.b + (to.b - from.b) * factor, from.a + (to.a - from.a) * factor);
}

// Gives null for an unset locale, which Paint then skips.
Handle<Engine::Text> TextOf(const Handle<UILocale>& locale) {
    return locale ? locale->GetNode()->GetComponent<Engine::Text>() : nullptr;
}

// Maps a collection to its row type. The general form has no body, so a collection without its own
// specialisation fails to compile.
template <class Datas>
struct RowOf;
template <>
struct RowOf<ArtistViewDatas> {
    using Type = Ref<ArtistViewData>;
};
template <>
struct RowOf<MusicViewDatas> {
    using Type = Ref<MusicViewData>;
};

template <class Datas>
using Rows = View::Common::GenericListController<Datas, typename RowOf<Datas>::Type>;

/// Hands a row its record; the cell's button view draws it.
template <class Row, class Datas>
class PickerFill : public View::Common::GenericCellController<Datas, typename RowOf<Datas>::Type> {
public:
    using View::Common::GenericCellController<Datas, typename RowOf<Datas>::Type>::GenericCellController;

protected:
    // The index is stored on the cell before the row is drawn, because the cell's click handler
    // reads it from there. A later fill overwrites it, which keeps a reused cell's touch on the
    // row it now shows.
    void UpdateView(int, const typename RowOf<Datas>::Type& row, int dataIndex, int) override {
        const Handle<PickerCellView<Row, Datas>> cell = this->template ToCellView<PickerCellView<Row, Datas>>();
        if (!cell) return;
        cell->dataIndex = dataIndex;
        if (cell->View()) cell->View()->Set(row);
    }
};

/// Raises the list's touch with the cell's data index, replacing the handler of a recycled cell.
template <class Datas>
class PickerRows : public Rows<Datas> {
public:
    using Rows<Datas>::Rows;

protected:
    // Event 0 is onClick on both the cell and the list, so the index passes through unchanged.
    void BindCellEvents(View::Common::BaseCellView& cell, int) override {
        const Handle<View::Common::BaseListView> view = this->ListView();
        cell.BindEvent(0, {view, [view](int32_t index) { view->DoEvent(0, index); }});
    }
};

}

// Rows.

void ArtistViewDatas::Close() {
    // Icons are dropped row by row first: a row that someone else still references would otherwise
    // keep its icon after the list is emptied.
    for (const Ref<ArtistViewData>& row : AsReadOnlyList()) {
        if (row) row->Close();
    }
    Clear();
}

void FocusableRowView::OnCreate() {
    BaseView::OnCreate();
    if (button) button->OnClick().Add({this, [this] { OnTouched(); }});
}

void FocusableRowView::OnDestroy() {
    // The fade task paints through this object, so it has to end before the view goes.
    CoroutineTaskManager::RemoveTask(focusCoroutine);
    BaseView::OnDestroy();
}

// Stops a running fade first, so two never paint the same row. A new fade starts from its own end
// of the range, not from the colours on screen. The early return for zero or less also keeps
// FocusTask from dividing by zero.
void FocusableRowView::Focus(bool fadeIn, float seconds) {
    CoroutineTaskManager::RemoveTask(focusCoroutine);
    focusCoroutine = nullptr;
    if (seconds <= 0) return Paint(1, fadeIn);
    focusCoroutine = CoroutineTaskManager::AddTask(FocusTask(fadeIn, seconds));
}

// Time is added before painting, so the first step already shows some progress. With 0.175 seconds
// and frames of 0.05, the factors are about 0.29, 0.57 and 0.86, then 0.2 / 0.175 is cut to 1.
Task FocusableRowView::FocusTask(bool fadeIn, float seconds) {
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += Engine::FrameTime::Delta();
        Paint(std::min(elapsed / seconds, 1.0f), fadeIn);
        co_await NextFrame();
    }
    Paint(1, fadeIn);
    focusCoroutine = nullptr;
}

// Fading out runs the same blend backwards: a factor of 0.25 leaves the row 0.75 focused, and a
// factor of 1 gives the default colours.
void FocusableRowView::Paint(float factor, bool fadeIn) {
    const float toward = fadeIn ? factor : 1 - factor;
    if (focusedBg) focusedBg->SetColor(Mix(bgDefault, bgFocused, toward));
    const auto [firstDefault, firstFocused] = FirstColors();
    const auto [secondDefault, secondFocused] = SecondColors();
    if (const Handle<Engine::Text> first = FirstText()) first->SetColor(Mix(firstDefault, firstFocused, toward));
    if (const Handle<Engine::Text> second = SecondText()) second->SetColor(Mix(secondDefault, secondFocused, toward));
}

void FocusableRowView::SetLook(bool odd, bool isNew) {
    IndexableComponent::SetIndexIterate(indexedOdd, odd ? 1 : 0);
    IndexableComponent::SetIndexIterate(indexedAddedNew, isNew ? 1 : 0);
}

Handle<Engine::Text> ArtistButtonView::FirstText() const { return TextOf(nameLocale); }
Handle<Engine::Text> ArtistButtonView::SecondText() const { return TextOf(tracksCountLocale); }

// Focus with zero seconds clears the highlight and any fade left by the row this view showed
// before.
void ArtistButtonView::Set(const Ref<ArtistViewData>& viewData) {
    GetNode()->SetActive(static_cast<bool>(viewData));
    if (!viewData) return;
    Focus(false, 0);
    SetLook(viewData->isOdd, viewData->hasNew);
    nameLocale->SetDatas(viewData->artistName);
    tracksCountLocale->SetDatas(viewData->localeTracksCount);
    if (icon && viewData->icon) icon->Set(viewData->icon);
}

// The fade starts before the event, so a handler that fills this row again through Set ends it.
void ArtistButtonView::OnTouched() {
    Focus(true, fadeTime);
    DoEvent(Event::onClick);
}

Handle<Engine::Text> MusicButtonView::SecondText() const { return TextOf(musicName); }

// A null record leaves the row as it was, without hiding it.
void MusicButtonView::Set(const Ref<MusicViewData>& viewData) {
    if (!viewData) return;
    Focus(false, 0);
    number->SetText(Format("{0}", viewData->number));
    musicName->SetDatas(viewData->musicName);
    SetLook(viewData->isOdd, viewData->isNew);
}

// The event goes out first, so the highlight still starts if a handler fills this row again
// through Set.
void MusicButtonView::OnTouched() {
    DoEvent(Event::onClick);
    Focus(true, fadeTime);
}

template <class Row, class Datas>
void PickerCellView<Row, Datas>::OnAwake() {
    // The index is read at the time of the touch, not captured here, since it changes as the cell
    // is refilled.
    if (view) view->BindEvent(0, {this, [this] { this->DoEvent(Event::onClick, static_cast<int32_t>(this->dataIndex)); }});
}

template <class Row, class Datas>
Ref<View::Common::CellController> PickerCellView<Row, Datas>::OnCreateController() {
    return MakeRef<PickerFill<Row, Datas>>(Handle<View::Common::BaseCellView>(this));
}

template <class Datas>
Ref<View::Common::ListController> PickerListView<Datas>::OnCreateController() {
    return MakeRef<PickerRows<Datas>>(Handle<View::Common::BaseListView>(this));
}

// Looks for the Rows base that PickerRows derives from, the same cast Reset depends on.
template <class Datas>
bool PickerListView<Datas>::HasController() const {
    return static_cast<bool>(this->template ToController<Rows<Datas>>());
}

// Does nothing while the list has no controller; callers that need to know ask HasController
// first.
template <class Datas>
void PickerListView<Datas>::Reset(const Ref<Datas>& viewDatas) {
    if (const Ref<Rows<Datas>> rows = this->template ToController<Rows<Datas>>()) rows->ResetByViewDataReference(viewDatas);
}

template <class Datas>
void PickerListView<Datas>::RefreshRows() {
    Refresh();
}

// The template members are defined in this source file, so these instantiations provide them to
// other sources that include only the header.
template class PickerCellView<ArtistButtonView, ArtistViewDatas>;
template class PickerCellView<MusicButtonView, MusicViewDatas>;
template class PickerListView<ArtistViewDatas>;
template class PickerListView<MusicViewDatas>;

// The artist panel.

void ArtistView::OnCreate() {
    SlidingPanelView::OnCreate();
    SetIdleButtons();
    searchInputField->OnValueChanged().Add({this, [this](const std::string& text) { DoEvent(Event::onValueChanged_Text, text); }});
    searchInputField->OnEndEdit().Add({this, [this](const std::string& text) { DoEvent(Event::onClick_Search, text); }});
    // The mode flips at the touch, not when the box has finished moving, so IsSearchMode is
    // already true during the opening. The guard ignores a repeated touch.
    beginSearchButton->OnClick().Add({this, [this] {
                                          if (isSearchMode) return;
                                          isSearchMode = true;
                                          BuiltInAudio::Play(BuiltInAudio::Activate_Search);
                                          CoroutineTaskManager::RemoveTask(searchModeCoroutine);
                                          searchModeCoroutine = CoroutineTaskManager::AddTask(SearchModeTask(true));
                                      }});
    closeSearchButton->OnClick().Add({this, [this] {
                                          if (!isSearchMode) return;
                                          isSearchMode = false;
                                          BuiltInAudio::Play(BuiltInAudio::Deactivate_Search);
                                          CoroutineTaskManager::RemoveTask(searchModeCoroutine);
                                          searchModeCoroutine = CoroutineTaskManager::AddTask(SearchModeTask(false));
                                      }});
    searchButton->OnClick().Add({this, [this] { DoEvent(Event::onClick_Search, searchInputField->GetText()); }});
    // The list starts untouchable with its director off; SetDirectionMode changes both later.
    listView->SetInteractable(false);
    listViewDirector->SetEnabled(false);
    // The lock comes before the event, so anything the handler does to it takes effect afterwards.
    listView->BindEvent(0, {this, [this](int32_t index) {
                                LockTouch();
                                DoEvent(Event::onClick_Artist, index);
                            }});
}

void ArtistView::OnDisable() {
    // The box's move belongs to the panel: a hidden panel ends it.
    CoroutineTaskManager::RemoveTask(searchModeCoroutine);
    // Cleared so that OnDestroy does not try to remove the same task again.
    searchModeCoroutine = nullptr;
    SlidingPanelView::OnDisable();
}

void ArtistView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(searchModeCoroutine);
    SlidingPanelView::OnDestroy();
}

void ArtistView::PlayShowSound() { BuiltInAudio::Play(BuiltInAudio::Paging); }

// The closed state of the search box: only the button that opens it responds.
void ArtistView::SetIdleButtons() {
    beginSearchButton->SetInteractable(true);
    searchButton->SetInteractable(false);
    closeSearchButton->SetInteractable(false);
    searchInputField->GetNode()->SetActive(false);
}

// Turns every search control off while the box moves, then enables those that fit the new state.
// Only closing raises onEnd_Search, and only after the wait.
Task ArtistView::SearchModeTask(bool open) {
    beginSearchButton->SetInteractable(false);
    searchButton->SetInteractable(false);
    closeSearchButton->SetInteractable(false);
    searchInputField->GetNode()->SetActive(false);
    searchMenuBoxAnimator->SetTrigger(open ? "2s" : "2i");
    co_await Seconds(SearchBoxSeconds);
    // Cleared before the events below, so a handler that disables the panel does not remove the
    // task that is still running.
    searchModeCoroutine = nullptr;
    if (open) {
        searchButton->SetInteractable(true);
        closeSearchButton->SetInteractable(true);
        searchInputField->GetNode()->SetActive(true);
        // Focus comes after the field's node is active again, as it was switched off for the move.
        Engine::EventSystem::SetFocused(searchInputField);
        co_return;
    }
    beginSearchButton->SetInteractable(true);
    DoEvent(Event::onEnd_Search);
}

void ArtistView::Set(const Ref<ArtistViewDatas>& viewDatas) {
    if (!listView->HasController()) return;
    listView->Reset(viewDatas);
}

// The first call after ClearAllListItems binds the collection; later calls only redraw and ignore
// the argument, so a different collection needs ClearAllListItems first. Without a controller it
// returns false and leaves isFirstAdd alone, so a later call still binds.
bool ArtistView::RefreshDataList(const Ref<ArtistViewDatas>& viewDatas) {
    if (!listView->HasController()) return false;
    if (isFirstAdd) listView->Reset(viewDatas);
    else listView->RefreshRows();
    isFirstAdd = false;
    return true;
}

// The list takes touches only while the director is off. The mode starts as false, so a first call
// with false changes nothing: it takes true and then false to make the list touchable through
// here.
void ArtistView::SetDirectionMode(bool value) {
    if (value == isOnDirectionMode) return;
    isOnDirectionMode = value;
    listView->SetInteractable(!value);
    listViewDirector->SetEnabled(value);
}

// The director that receives this trigger is enabled by SetDirectionMode(true), as it is for
// ShowList.
void ArtistView::HideList() {
    listView->SetFocusAt(0, 0, 0, 0, true, {}, Engine::RecyclingList::Tween::EaseOutQuart, false);
    listViewDirector->SetTrigger("h");
}

// The trigger fires for an empty result too, with the empty notice switched on beforehand.
void ArtistView::ShowList(bool hasList) {
    emptySearchResultGo->SetActive(!hasList);
    listViewDirector->SetTrigger("s");
}

std::string ArtistView::SearchInput() const { return searchInputField->GetText(); }

// Sets the text without raising onValueChanged_Text, so a change made by code is not taken for
// typing.
void ArtistView::SetSearchInput(const std::string& text) { searchInputField->SetTextWithoutNotify(text); }

// The song panel.

void MusicView::OnCreate() {
    SlidingPanelView::OnCreate();
    // Here the lock follows the event, so it is applied whatever the handler did.
    listView->BindEvent(0, {this, [this](int32_t index) {
                                DoEvent(Event::onClick_Music, index);
                                LockTouch();
                            }});
}

void MusicView::PlayShowSound() { BuiltInAudio::Play(BuiltInAudio::Paging); }

void MusicView::Set(const Ref<MusicViewDatas>& viewDatas) { listView->Reset(viewDatas); }

}
