#pragma once

#include "features/dressroom/model/clothes_slot.h"

namespace Program::Presents::Helper {

/// The dress room's undo: the slot's saved outfit, the outfit being edited, and the outfits before each of the last
/// five changes. Five sets are made once and move between the steps and the spares, so a change allocates nothing.
/// Callers get copies; the sets stay the history's own.
class ClothesPuttingOnHistory {
public:
    using PartsItems = Model::Service::Content::ClothesSlot::PartsItems;
    static constexpr int UndoLimit = 5;

    ClothesPuttingOnHistory();

    /// The saved and edited outfit both become the slot's; the undo steps stay, so an outfit from before the change
    /// can be brought back and saved into the new slot.
    void Open(const Model::Service::Content::ClothesSlot* slot) { ChangedClothesSlot(slot); }
    void ChangedClothesSlot(const Model::Service::Content::ClothesSlot* slot);
    /// After a save: the edited outfit is the saved one. The steps stay.
    void CurrentSave();
    bool IsExistUndo() const { return !history.IsEmpty(); }
    /// Records the change to `newItem`; a change to an equal outfit records nothing.
    void OnPuttingOn(const PartsItems* newItem);
    /// Takes the last change back into `newItem`; with nothing to take back it gets the saved outfit and the answer
    /// is false.
    bool OnUndo(PartsItems* newItem);
    void Close();

    const PartsItems& OriginalWearing() const { return *originalWearing; }
    const PartsItems& CurrentWearing() const { return *currentWearing; }
    int SpareCount() const { return poolItem.Count(); }

private:
    Ref<PartsItems> GetNewItem();

    /// Oldest first.
    List<Ref<PartsItems>> history;
    List<Ref<PartsItems>> poolItem;
    Ref<PartsItems> originalWearing = MakeRef<PartsItems>();
    Ref<PartsItems> currentWearing = MakeRef<PartsItems>();
};

}
