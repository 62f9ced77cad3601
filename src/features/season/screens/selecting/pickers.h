#pragma once

#include "content/cdn/cdn_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/season/screens/selecting/sliding_panel_view.h"
#include "foundation/components/indexable_component.h"
#include "view/lists/base_list_view.h"
#include "view/lists/view_datas.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Animator;
class Button;
class Image;
class InputField;
class Text;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Raduv::Selecting {

using IndexedList = List<Handle<Extension::Lumo3D::IndexableComponent>>;

struct ArtistViewData : View::Common::BaseCellViewData {
    bool isOdd = false;
    bool hasNew = false;
    UILocale::Data artistName = UILocale::Data(std::string());
    UILocale::Data localeTracksCount = UILocale::Data::Formatted(std::string("{0}"), 0);
    Ref<Model::Service::Content::CdnHelper::CdnSprite> icon;

    void Close() { icon = nullptr; }
};

class ArtistViewDatas : public View::Common::ViewDatas<Ref<ArtistViewData>> {
public:
    /// Forgets every row's icon, then the rows.
    void Close();
};

struct MusicViewData : View::Common::BaseCellViewData {
    int32_t number = 0;
    UILocale::Data musicName = UILocale::Data(std::string());
    bool isOdd = false;
    bool isNew = false;
};

using MusicViewDatas = View::Common::ViewDatas<Ref<MusicViewData>>;

/// A row's highlight: its background and two texts fade from their default colours to their focused ones.
class FocusableRowView : public BaseView {
public:
    BASE_COMPONENT_FIELDS(BaseView, button, focusedBg, indexedOdd, indexedAddedNew, fadeTime, bgDefault, bgFocused);

    enum class Event { onClick };

    void OnCreate() override;
    void OnDestroy() override;
    /// With a fade time of 0 the end colours are set at once.
    void Focus(bool fadeIn, float seconds);
    float FadeTime() const { return fadeTime; }

protected:
    /// The two texts that fade with the background, and their colours.
    virtual Handle<Engine::Text> FirstText() const = 0;
    virtual Handle<Engine::Text> SecondText() const = 0;
    virtual std::pair<Engine::Color, Engine::Color> FirstColors() const = 0;
    virtual std::pair<Engine::Color, Engine::Color> SecondColors() const = 0;
    virtual void OnTouched() = 0;
    void SetLook(bool odd, bool isNew);

    Handle<Engine::Button> button;
    float fadeTime = 0.175f;

private:
    Task FocusTask(bool fadeIn, float seconds);
    void Paint(float factor, bool fadeIn);

    Handle<Engine::Image> focusedBg;
    IndexedList indexedOdd;
    IndexedList indexedAddedNew;
    Engine::Color bgDefault = Engine::Color::White();
    Engine::Color bgFocused = Engine::Color::White();
    TaskHandle focusCoroutine;
};

/// An artist of the season: icon, name, the number of songs and a mark when one of them is new.
class ArtistButtonView : public FocusableRowView {
    COMPONENT(ArtistButtonView, FocusableRowView);

public:
    /// None hides the row.
    void Set(const Ref<ArtistViewData>& viewData);

protected:
    Handle<Engine::Text> FirstText() const override;
    Handle<Engine::Text> SecondText() const override;
    std::pair<Engine::Color, Engine::Color> FirstColors() const override { return {nameDefault, nameFocused}; }
    std::pair<Engine::Color, Engine::Color> SecondColors() const override {
        return {trackCountDefault, trackCountFocused};
    }
    void OnTouched() override;

private:
    Handle<UILocale> nameLocale;
    Handle<UILocale> tracksCountLocale;
    Handle<Extensions::CdnSpriteComponent> icon;
    Engine::Color nameDefault = Engine::Color::White();
    Engine::Color nameFocused = Engine::Color::White();
    Engine::Color trackCountDefault = Engine::Color::White();
    Engine::Color trackCountFocused = Engine::Color::White();
};

/// A song of the chosen artist: its number, title and a mark when it is new.
class MusicButtonView : public FocusableRowView {
    COMPONENT(MusicButtonView, FocusableRowView);

public:
    void Set(const Ref<MusicViewData>& viewData);

protected:
    Handle<Engine::Text> FirstText() const override { return number; }
    Handle<Engine::Text> SecondText() const override;
    std::pair<Engine::Color, Engine::Color> FirstColors() const override { return {numberDefault, numberFocused}; }
    std::pair<Engine::Color, Engine::Color> SecondColors() const override {
        return {musicNameDefault, musicNameFocused};
    }
    void OnTouched() override;

private:
    Handle<Engine::Text> number;
    Handle<UILocale> musicName;
    Engine::Color numberDefault = Engine::Color::White();
    Engine::Color numberFocused = Engine::Color::White();
    Engine::Color musicNameDefault = Engine::Color::White();
    Engine::Color musicNameFocused = Engine::Color::White();
};

/// A list cell around one row view; its touch says the row's data index.
template <class Row, class Datas>
class PickerCellView : public View::Common::BaseCellView {
public:
    BASE_COMPONENT_FIELDS(View::Common::BaseCellView, view);
    enum class Event { onClick };

    const Handle<Row>& View() const { return view; }

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Row> view;
};

class ArtistCellView : public PickerCellView<ArtistButtonView, ArtistViewDatas> {
    COMPONENT(ArtistCellView, PickerCellView<ArtistButtonView, ArtistViewDatas>);
};

class MusicCellView : public PickerCellView<MusicButtonView, MusicViewDatas> {
    COMPONENT(MusicCellView, PickerCellView<MusicButtonView, MusicViewDatas>);
};

/// The rows of a picker, in the order they are given; the list neither sorts nor filters.
template <class Datas>
class PickerListView : public View::Common::BaseListView {
public:
    enum class Event { onClick };

    /// Shows the collection, which stays the caller's, from its start.
    void Reset(const Ref<Datas>& viewDatas);
    /// Draws the rows on screen again from the collection.
    void RefreshRows();
    bool HasController() const;

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

class ArtistListView : public PickerListView<ArtistViewDatas> {
    COMPONENT(ArtistListView, PickerListView<ArtistViewDatas>);
};

class MusicListView : public PickerListView<MusicViewDatas> {
    COMPONENT(MusicListView, PickerListView<MusicViewDatas>);
};

/// The season's artists with a search box: the box opens, takes a name and closes again; the list hides and shows
/// itself around a search, and says so when nothing matched.
class ArtistView : public SlidingPanelView {
    COMPONENT(ArtistView, SlidingPanelView);

public:
    enum class Event { onClick_Artist, onValueChanged_Text, onClick_Search, onEnd_Search };

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Set(const Ref<ArtistViewDatas>& viewDatas);
    void ClearAllListItems() { isFirstAdd = true; }
    bool RefreshDataList(const Ref<ArtistViewDatas>& viewDatas);
    void ShowList(bool hasList);
    void HideList();
    bool DirectionMode() const { return isOnDirectionMode; }
    void SetDirectionMode(bool value);
    std::string SearchInput() const;
    void SetSearchInput(const std::string& text);
    bool IsSearchMode() const { return isSearchMode; }

protected:
    void PlayShowSound() override;

private:
    Task SearchModeTask(bool open);
    void SetIdleButtons();

    bool isSearchMode = false;
    TaskHandle searchModeCoroutine;
    Handle<Engine::Animator> searchMenuBoxAnimator;
    Handle<Engine::Button> beginSearchButton;
    Handle<Engine::Button> closeSearchButton;
    Handle<Engine::Button> searchButton;
    Handle<Engine::InputField> searchInputField;
    bool isFirstAdd = true;
    bool isOnDirectionMode = false;
    Handle<ArtistListView> listView;
    Handle<Engine::Animator> listViewDirector;
    Handle<Engine::Node> emptySearchResultGo;
};

/// The chosen artist's songs.
class MusicView : public SlidingPanelView {
    COMPONENT(MusicView, SlidingPanelView);

public:
    enum class Event { onClick_Music };

    void OnCreate() override;
    void Set(const Ref<MusicViewDatas>& viewDatas);

protected:
    void PlayShowSound() override;

private:
    Handle<MusicListView> listView;
};

}
