/*
 * Keeps a fixed stock of outfit sets in circulation for undo. A change fills a set with the outfit
 * before it and puts it at the end of the steps; an undo takes the last step and returns its set
 * to the spares. The saved and the edited outfit are two further sets outside that stock, and
 * outfits are handed over by copying their contents.
 */
#include "features/dressroom/screens/page/clothes_putting_on_history.h"

#include "core/analytics/client_error_log_handler.h"

namespace Program::Presents::Helper {

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Content::ClothesSlot;
using Model::Service::Implement::ClientErrorLogHandler;

ClothesPuttingOnHistory::ClothesPuttingOnHistory() {
    for (int i = 0; i < UndoLimit; ++i) poolItem.Add(MakeRef<PartsItems>());
}

void ClothesPuttingOnHistory::ChangedClothesSlot(const ClothesSlot* slot) {
    if (!slot) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesPuttingOnHistory_ChangedClothesSlot_Slot_NUll);
    if (!originalWearing) return;
    originalWearing->CopyFrom(slot->PartsItem());
    currentWearing->CopyFrom(slot->PartsItem());
}

void ClothesPuttingOnHistory::CurrentSave() {
    if (originalWearing) originalWearing->CopyFrom(*currentWearing);
}

Ref<ClothesPuttingOnHistory::PartsItems> ClothesPuttingOnHistory::GetNewItem() {
    // With no spare left the oldest step is forgotten.
    return poolItem.IsEmpty() ? history.RemoveAt(0) : poolItem.RemoveAt(0);
}

void ClothesPuttingOnHistory::OnPuttingOn(const PartsItems* newItem) {
    if (!newItem) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesPuttingOnHistory_OnPuttingOn_newItem_Null);
    if (!currentWearing || currentWearing->Equals(*newItem)) return;
    const Ref<PartsItems> step = GetNewItem();
    // The step holds the outfit before the change, so it is filled before currentWearing is
    // overwritten. Five changes use up the spares; a sixth reuses the set of the first.
    step->CopyFrom(*currentWearing);
    currentWearing->CopyFrom(*newItem);
    history.Add(step);
}

bool ClothesPuttingOnHistory::OnUndo(PartsItems* newItem) {
    if (!newItem) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesPuttingOnHistory_OnUndo_newItem_Null);
        return false;
    }
    if (!originalWearing) return false;
    if (history.IsEmpty()) {
        newItem->CopyFrom(*originalWearing);
        return false;
    }
    const Ref<PartsItems> step = history.RemoveAt(history.Count() - 1);
    // The set may join the spares before it is read, since nothing refills it until the next
    // change.
    poolItem.Add(step);
    newItem->CopyFrom(*step);
    currentWearing->CopyFrom(*step);
    return true;
}

// Both outfits end up null, so a later open, record or undo returns early; OriginalWearing and
// CurrentWearing must not be read after this.
void ClothesPuttingOnHistory::Close() {
    for (const Ref<PartsItems>& set : history) set->Reset();
    for (const Ref<PartsItems>& set : poolItem) set->Reset();
    history.Clear();
    poolItem.Clear();
    if (originalWearing) originalWearing->Reset();
    if (currentWearing) currentWearing->Reset();
    originalWearing = nullptr;
    currentWearing = nullptr;
}

}
