/*
 * Makes the numbered songs and connects each cell to a controller that writes its song's number
 * into it.
 */
#include "tests/view/song_list.h"

namespace ViewTest {

REGISTER_COMPONENT(SongCell);
REGISTER_COMPONENT(SongListView);

namespace {

class SongCellController : public GenericCellController<Songs, Ref<Song>> {
public:
    using GenericCellController::GenericCellController;

protected:
    // An empty slot comes as a null song, so the pointer is tested before its number is read.
    void UpdateView(int, const Ref<Song>& song, int, int) override {
        ToCellView<SongCell>()->shown = song ? song->number : -1;
    }
};

}

Ref<Songs> MakeSongs(int count) {
    auto songs = MakeRef<Songs>();
    for (int number = 0; number < count; ++number) songs->Add(MakeRef<Song>(number));
    return songs;
}

Ref<CellController> SongCell::OnCreateController() { return MakeRef<SongCellController>(Handle<BaseCellView>(this)); }

}
