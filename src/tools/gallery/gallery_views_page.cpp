/*
 * Shows generated data in a paged list, a sortable grid and a list that grows and shrinks, under
 * one tab bar. For the two lists, the page owns the collection and shares it with a list
 * controller, whose cell controllers pass each item to the cell's Show. A remove press travels the
 * other way, from cell to list to page, and the page then changes the collection and asks for a
 * reload. OnCreate fills all three views before ShowTab hides all but the first.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/gallery/gallery.h"
#include "view/grid/dynamic_grid_layout.h"
#include "view/lists/base_list_view.h"
#include "view/pages/base_page_list_view.h"
#include "view/tabs/base_menu_navigator.h"

namespace Tools {

using namespace Engine;
using namespace Program::View::Common;
using DynamicGridUI::Scroller::DynamicGridBaseView;
using DynamicGridUI::Scroller::DynamicGridBaseViewData;
using DynamicGridUI::Scroller::DynamicGridLayout;
using ListScroller::Ext::ListScrollerExt;

namespace {

// These tables are read with the index taken modulo their size, so entries can be added or removed
// without touching the code that uses them, as long as one is left.
constexpr const char* Places[] = {"별빛 정원", "구름 놀이터", "달빛 호수", "사탕 마을", "은하 기차역", "노을 언덕"};
constexpr const char* Colors[] = {"pink", "violet", "teal", "gold"};
constexpr const char* Cells[] = {"토리", "무니", "보라", "솔이", "콩콩", "하늘", "루루", "방울", "나비", "별콩"};
constexpr const char* Tunes[] = {"첫눈 왈츠", "달토끼 행진곡", "솜사탕 산책", "별빛 자장가", "소나기 탱고", "은하수 편지"};
/// Rows that a pull past the end of the list brings.
constexpr int RowsAPage = 12;
/// How far past its end the list must be pulled for more.
constexpr float PullForMore = 120;

// Colours repeat after four, so Tint(5) is the same as Tint(1), violet. The index must not be
// negative, and each name in Colors must be one that Color::Parse accepts, since value() is called
// without a test.
Color Tint(int index) { return Color::Parse(Colors[index % std::size(Colors)]).value(); }

}

// The paged list: one chapter a page.

struct GalleryChapter : BaseCellViewData {
    explicit GalleryChapter(int number) : number(number) {}

    int number;
};

using GalleryChapters = ViewDatas<Ref<GalleryChapter>>;

class GalleryChapterPage : public BaseCellView {
    COMPONENT(GalleryChapterPage, BaseCellView);

public:
    // Everything shown is worked out from the number, so a page used again for another chapter
    // keeps nothing of the last one. Number 4 gives chapter 5 with the fifth place name, 4 + 1 = 5
    // stages, 9 + 8 = 17 stars and the first colour.
    void Show(const Ref<GalleryChapter>& chapter) {
        const int number = chapter->number;
        title->SetText(Format("{0}장 · {1}", number + 1, Places[number % std::size(Places)]));
        detail->SetText(Format("무대 {0}개 · 별 {1}개", 4 + number % 3, 9 + number * 2));
        card->SetColor(Tint(number));
    }

protected:
    // Defined only after GalleryChapterFill, because creating the controller needs that class
    // complete, while its UpdateView needs this class complete in order to call Show.
    Ref<CellController> OnCreateController() override;

private:
    Handle<Text> title, detail;
    Handle<Image> card;
};

REGISTER_COMPONENT(GalleryChapterPage, title, detail, card);

class GalleryChapterFill : public GenericCellController<GalleryChapters, Ref<GalleryChapter>> {
public:
    using GenericCellController::GenericCellController;

protected:
    // The link from data to page: the list hands over an item and this passes it to the view. A
    // null item leaves the page as it was. The cast holds because GalleryChapterPage is what
    // creates this controller.
    void UpdateView(int, const Ref<GalleryChapter>& chapter, int, int) override {
        if (chapter) ToCellView<GalleryChapterPage>()->Show(chapter);
    }
};

Ref<CellController> GalleryChapterPage::OnCreateController() {
    return MakeRef<GalleryChapterFill>(Handle<BaseCellView>(this));
}

class GalleryChapterPager : public BasePageListView {
    COMPONENT(GalleryChapterPager, BasePageListView);

    using Chapters = GenericListController<GalleryChapters, Ref<GalleryChapter>>;

protected:
    // The controller's type has to match the one GalleryViewsPage names in ToController when it
    // hands over the chapters.
    Ref<ListController> OnCreateController() override { return MakeRef<Chapters>(Handle<BaseListView>(this)); }
};

REGISTER_COMPONENT(GalleryChapterPager);

// The grid: the cells of a collection, sorted by level.

struct GalleryCellItem : DynamicGridBaseViewData {
    GalleryCellItem(int number, int level) : number(number), level(level) {}

    int number;
    int level;
};

class GalleryCellTile : public DynamicGridBaseView {
    COMPONENT(GalleryCellTile, DynamicGridBaseView);

public:
    // The base class takes the data first, then the tile reads it as a GalleryCellItem. The page
    // must therefore put no other kind of item into this grid.
    void SetView(const Ref<DynamicGridBaseViewData>& viewData) override {
        Base::SetView(viewData);
        const auto item = viewData.Cast<GalleryCellItem>();
        name->SetText(Cells[item->number % std::size(Cells)]);
        level->SetText(Format("Lv.{0}", item->level));
        // Adding number / 4 moves each run of four on by one colour: 0 to 3 start at pink, 4 to 7
        // at violet. Without it, every fourth tile would have the same colour.
        disc->SetColor(Tint(item->number + item->number / 4));
    }

private:
    Handle<Text> name, level;
    Handle<Image> disc;
};

REGISTER_COMPONENT(GalleryCellTile, name, level, disc);

// The list: songs that a pull past the end brings a page at a time, and that go away with an animation.

struct GallerySong : BaseCellViewData {
    explicit GallerySong(int number) : number(number) {}

    int number;
};

using GallerySongs = ViewDatas<Ref<GallerySong>>;

class GallerySongCell : public BaseCellView {
    COMPONENT(GallerySongCell, BaseCellView);

public:
    enum class Event { Touch_Remove };

    void Show(const Ref<GallerySong>& song) {
        title->SetText(Format("{0}. {1}", song->number + 1, Tunes[song->number % std::size(Tunes)]));
        // Multiplication and remainder run from left to right, so song 12 gets 96 + 84 % 80 = 100
        // BPM and 220 + 372 % 500 = 592 notes. BPM stays within 96 to 175 and notes within 220 to
        // 719.
        detail->SetText(Format("BPM {0} · 노트 {1}개", 96 + song->number * 7 % 80, 220 + song->number * 31 % 500));
        tile->SetColor(Tint(song->number));
    }

protected:
    void OnAwake() override {
        // The index is read at the press and not when the handler is added, because a cell can be
        // given another row after it wakes.
        removeButton->OnClick().Add({this, [this] { DoEvent(Event::Touch_Remove, dataIndex); }});
    }
    Ref<CellController> OnCreateController() override;

private:
    Handle<Text> title, detail;
    Handle<Image> tile;
    Handle<Button> removeButton;
};

REGISTER_COMPONENT(GallerySongCell, title, detail, tile, removeButton);

class GallerySongFill : public GenericCellController<GallerySongs, Ref<GallerySong>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<GallerySong>& song, int, int) override {
        if (song) ToCellView<GallerySongCell>()->Show(song);
    }
};

Ref<CellController> GallerySongCell::OnCreateController() { return MakeRef<GallerySongFill>(Handle<BaseCellView>(this)); }

class GallerySongList : public BaseListView {
    COMPONENT(GallerySongList, BaseListView);

public:
    // The list repeats the cell's event as its own, so the page binds once to the list and need
    // not know the cells, which are created and reused as it scrolls.
    enum class Event { Touch_Remove };

private:
    class Songs : public GenericListController<GallerySongs, Ref<GallerySong>> {
    public:
        using GenericListController::GenericListController;

    protected:
        void BindCellEvents(BaseCellView& cell, int) override {
            // The handler belongs to the list view and captures it by value, so it does not depend
            // on this controller when a cell reports a press. The row's index is passed on
            // unchanged.
            cell.BindEvent(GallerySongCell::Event::Touch_Remove, {ListView(), [view = ListView()](int dataIndex) {
                                                                      view->DoEvent(Event::Touch_Remove, dataIndex);
                                                                  }});
        }
    };

    Ref<ListController> OnCreateController() override { return MakeRef<Songs>(Handle<BaseListView>(this)); }
};

REGISTER_COMPONENT(GallerySongList);

// The page: a tab bar over the three.

class GalleryViewsPage : public GalleryPage {
    COMPONENT(GalleryViewsPage, GalleryPage);

    void OnCreate() override {
        navigator->SetOnClickMenuListener({this, &GalleryViewsPage::ChooseTab});

        // The chapters must exist before ShowPageNumber runs below, as the label takes its total
        // from them.
        chapters = MakeRef<GalleryChapters>();
        for (int number = 0; number < 5; ++number) chapters->Add(MakeRef<GalleryChapter>(number));
        pager->SetOnEndToScroll({this, [this](int page) { ShowPageNumber(page); }});
        pager->ToController<GenericListController<GalleryChapters, Ref<GalleryChapter>>>()->ResetByViewDataReference(
            chapters);
        ShowPageNumber(0);
        prevButton->OnClick().Add({this, [this] { pager->OnClickPrev(); }});
        nextButton->OnClick().Add({this, [this] { pager->OnClickNext(); }});

        List<DynamicGridLayout::Item> items;
        // As 7 and 30 share no factor, the thirty cells get each level from 1 to 30 exactly once,
        // in mixed order: number 5 gets 1 + 35 % 30 = 6. Sorting by level therefore meets no ties.
        for (int number = 0; number < 30; ++number) items.Add(MakeRef<GalleryCellItem>(number, 1 + number * 7 % 30));
        // Bound before the grid gets its items, so that the size change from the first filling is
        // caught too. The content keeps its width and takes the grid's height, which gives the
        // scroll area its length.
        grid->BindEvent(DynamicGridLayout::Event::Resize,
                        {this, [this] { gridContent->SetSizeDelta({gridContent->Width(), grid->Contents()->Height()}); }});
        grid->ResetReferenceData(items, true);
        sortButton->OnClick().Add({this, &GalleryViewsPage::SortGrid});

        songs = MakeRef<GallerySongs>();
        // The first twelve songs are added before the collection is handed over, so the list
        // starts with rows. Later changes are made to this same collection and need only a reload.
        AddSongs();
        songList->ToController<GenericListController<GallerySongs, Ref<GallerySong>>>()->ResetByViewDataReference(songs);
        songList->BindEvent(GallerySongList::Event::Touch_Remove, {this, &GalleryViewsPage::RemoveSong});
        songList->Scroller()->OnScrolled().Add({this, &GalleryViewsPage::OnSongsScrolled});
        // The sections are filled while all are active, so that their views have been created.
        ShowTab(0);
    }

    void ChooseTab(int index, int dir) {
        navigator->ToTween(index, dir);
        ShowTab(index);
    }

    void ShowTab(int index) {
        // Sections and tabs are matched by position, so the sections must be listed in the order
        // of the tabs.
        for (int each = 0; each < sections.Count(); ++each) sections[each]->SetActive(each == index);
        navigator->ForLoopAction<BaseContentsElement>([&](int each, const Handle<BaseContentsElement>& tab) {
            tab->GetComponent<Image>()->SetColor(each == index ? Tint(1) : Color::Parse("#3A2A7A").value());
        });
    }

    // Pages count from 0 and the label from 1, so page 0 of five chapters reads "1 / 5".
    void ShowPageNumber(int page) { pageLabel->SetText(Format("{0} / {1}", page + 1, chapters->Count())); }

    void SortGrid() {
        // The flag is flipped before sorting because the comparison reads it: highest level first
        // when set, lowest number first when not. Both comparisons are strict, so equal items are
        // never each placed before the other, as a sort requires.
        byLevel = !byLevel;
        grid->Sort(
            [this](const DynamicGridLayout::Item& left, const DynamicGridLayout::Item& right) {
                const auto a = left.Cast<GalleryCellItem>();
                const auto b = right.Cast<GalleryCellItem>();
                return byLevel ? a->level > b->level : a->number < b->number;
            },
            DynamicGridLayout::UpdateType::Dynamic);
        // The label names the order that the next press will bring, not the one now shown.
        sortLabel->SetText(byLevel ? "번호순" : "레벨순");
    }

    // Extends the collection and the count label but does not refresh the list, which is left to
    // the caller. Numbers go on from nextSong, so a removed song's number is not given out again.
    void AddSongs() {
        for (int added = 0; added < RowsAPage; ++added) songs->Add(MakeRef<GallerySong>(nextSong++));
        countLabel->SetText(Format("노래 {0}곡", songs->Count()));
    }

    void OnSongsScrolled(RecyclingList& list, Vector2, float position) {
        const auto ext = songList->Scroller().Cast<ListScrollerExt>();
        // Only a pull by the player counts, not the list's own movement after release. Nothing is
        // added while a removal is animating, because that removal still refers to a row by its
        // index.
        if (!list.GetScrollView()->IsDragging() || ext->IsRemoveAnimating()) return;
        // With a scroll size of 1000, position 1119 is too little and 1120 is enough. The limit of
        // 48 is tested before a page is added, so 47 songs left after a removal can still grow to
        // 59.
        if (position - list.ScrollSize() < PullForMore || songs->Count() >= RowsAPage * 4) return;
        AddSongs();
        // Keeping the scroll position lets the new rows appear below the place the player has
        // pulled to, instead of sending her back to the top.
        ext->ReloadDataKeepScrollPos(false);
    }

    void RemoveSong(int dataIndex) {
        const auto list = songList->Scroller().Cast<ListScrollerExt>();
        // One removal at a time: the waiting callback holds an index, and a second removal could
        // shift the rows beneath it.
        if (list->IsRemoveAnimating()) return;
        const auto removed = MakeRef<List<int>>(List<int>{dataIndex});
        // The second argument is true when rows follow the removed one: of 12 songs, index 10
        // gives true and index 11 false. The song leaves the collection only in the callback, so
        // data and rows still match while the animation runs, and the reload then brings the list
        // in line.
        list->RemoveAndRefillAnimation(removed, dataIndex + 1 < songs->Count(), {this, [this, dataIndex] {
                                           songs->RemoveAt(dataIndex);
                                           countLabel->SetText(Format("노래 {0}곡", songs->Count()));
                                           songList->Scroller().Cast<ListScrollerExt>()->ReloadDataKeepScrollPos(false);
                                       }});
    }

    void OnRelease() override {
        // The page lets go of its collections before the base class releases the rest.
        chapters = nullptr;
        songs = nullptr;
        Base::OnRelease();
    }

    Handle<BaseMenuNavigator> navigator;
    List<Handle<Node>> sections;
    Handle<GalleryChapterPager> pager;
    Handle<Text> pageLabel;
    Handle<Button> prevButton, nextButton;
    Handle<DynamicGridLayout> grid;
    Handle<RectTransform> gridContent;
    Handle<Button> sortButton;
    Handle<Text> sortLabel;
    Handle<GallerySongList> songList;
    Handle<Text> countLabel;

    Ref<GalleryChapters> chapters;
    Ref<GallerySongs> songs;
    // The zero-based number for the next song made; it only goes up, unlike songs->Count().
    int nextSong = 0;
    // False matches the order in which OnCreate adds the cells, by number, so the first press
    // sorts by level.
    bool byLevel = false;
};

REGISTER_COMPONENT(GalleryViewsPage, navigator, sections, pager, pageLabel, prevButton, nextButton, grid, gridContent, sortButton,
                   sortLabel, songList, countLabel);

}
