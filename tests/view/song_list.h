/*
 * Provides a small list for the view tests: songs that carry a number, a controller over them, a
 * cell that remembers the number it was given, and a view. Tests read the cell's number to see
 * which song a slot holds.
 */
#pragma once

#include "view/lists/base_list_view.h"

namespace ViewTest {

using namespace Program::View::Common;

/// A row of the lists under test.
struct Song : BaseCellViewData {
    explicit Song(int number) : number(number) {}

    int number;
};

using Songs = ViewDatas<Ref<Song>>;

// Numbers run from 0 to count - 1; a count of 0 gives an empty list, not null.
Ref<Songs> MakeSongs(int count);

class SongListController : public GenericListController<Songs, Ref<Song>> {
public:
    using GenericListController::GenericListController;
};

/// Shows the number of its song, or -1 for an empty slot.
class SongCell : public BaseCellView {
    COMPONENT(SongCell, BaseCellView);

public:
    // Starts at -2, so a cell that was never updated differs from one showing an empty slot.
    int shown = -2;

protected:
    Ref<CellController> OnCreateController() override;
};

class SongListView : public BaseListView {
    COMPONENT(SongListView, BaseListView);

public:
    Ref<SongListController> Songs() const { return ToController<SongListController>(); }

protected:
    Ref<ListController> OnCreateController() override { return MakeRef<SongListController>(Handle<BaseListView>(this)); }
};

}
