/*
 * Feeds a recycling list with made-up songs worked out from the row index alone, so no song data
 * is stored. The page is the list's source: it answers with the number of rows, their height and a
 * filled cell. Cells are reused for other rows, so showing a row overwrites all its texts and its
 * colour.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;

namespace {

constexpr const char* Moods[] = {"별빛", "새벽", "솜사탕", "은하수", "한여름", "달토끼", "소나기"};
constexpr const char* Forms[] = {"왈츠", "행진곡", "자장가", "랩소디", "산책", "세레나데", "탱고", "편지", "불꽃놀이"};
constexpr const char* TileColors[] = {"pink", "violet", "teal", "gold"};

}

class GallerySongRow : public ListCell {
    COMPONENT(GallerySongRow, ListCell);

public:
    void Show(int index) {
        // Seven moods and nine forms share no factor, so a title repeats only after 63 rows. Row
        // 10 takes mood 3 and form 1.
        title->SetText(Format("{0} {1}", Moods[index % std::size(Moods)], Forms[index % std::size(Forms)]));
        // The remainder is taken before the addition. Row 3 gives 90 + 111 % 90 = 111 BPM and 180
        // + 159 = 339 notes.
        detail->SetText(Format("BPM {0} · 노트 {1}개", 90 + index * 37 % 90, 180 + index * 53 % 600));
        value->SetText(Format("{0:N0}", index + 1));
        tile->SetColor(Color::Parse(TileColors[index % std::size(TileColors)]).value());
    }

    const std::string& Title() const { return title->GetText(); }

private:
    Handle<Text> title, detail, value;
    Handle<Image> tile;
};

REGISTER_COMPONENT(GallerySongRow, title, detail, value, tile);

class GalleryListPage : public GalleryPage, public ListSource {
    COMPONENT(GalleryListPage, GalleryPage);

    void OnCreate() override { list->SetSource(this); }

    int GetNumberOfCells(RecyclingList&) override { return rowCount; }
    // Every row has the height of the template row, whatever its index.
    float GetCellViewSize(RecyclingList&, int) override { return row->Placement().Height(); }

    Handle<ListCell> GetCellView(RecyclingList&, int dataIndex, int) override {
        const auto cell = list->GetCellView(row).Cast<GallerySongRow>();
        cell->GetNode()->SetName(std::to_string(dataIndex));
        cell->Show(dataIndex);
        auto& clicked = cell->GetComponent<Button>()->OnClick();
        // A reused cell already has its handler, and adding another would run it twice per click.
        // The handler reads the title when clicked, so it names the song the cell shows by then.
        if (clicked.IsEmpty()) clicked.Add({this, [this, cell] { pickLabel->SetText("♪ " + cell->Title()); }});
        return cell;
    }

    Handle<RecyclingList> list;
    Handle<GallerySongRow> row;
    Handle<Text> pickLabel;
    int rowCount = 0;
};

REGISTER_COMPONENT(GalleryListPage, list, row, pickLabel, rowCount);

}
