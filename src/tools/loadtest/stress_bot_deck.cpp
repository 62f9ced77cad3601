/*
 * Plays the cell deck part of a load test as three coroutines: one switches the equipped deck, one
 * puts random owned cells into its slots, and one raises cells until they can go no higher. They
 * choose from the client's model, send a request and wait frame by frame on a shared mark that the
 * reply callback sets. A failed reply reports an error and leaves the mark down, so the routine
 * stays at that wait. When there is nothing to choose from, a warning is set and the routine
 * completes early.
 */
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "features/player/model/account.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

using namespace Model::Service::Content;
using Presents::Helper::CellInventory;
using View::Content::CellInventory::CellViewData;

namespace {

/// Seq1 to Seq4.
constexpr int32_t DeckCount = 4;

/// A card of the cell as the cell screens draw it.
Ref<CellViewData> CardOf(const CellItem& cell) {
    return MakeRef<CellViewData>(CellInventory::CreateShareViewData(cell, false, true));
}

/// A cell at its highest level has no next step: its material and cost read -1, which any count and gold would pass.
bool CanUpgrade(const CellItem& cell) {
    return cell.IsOwned() && cell.Level() < cell.MaxLevel() && cell.Count() >= cell.GetMaterial() &&
           Account::Gold() >= cell.GetCost();
}

}

Task StressBot::CellDeckUse() {
    SetStatus("CellDeck.Use");
    const Ref<CellDeck> equipped = CellDeck::EquippedDeck();
    // The draw keeps to the decks the account has: the server refuses one beyond them, which would park the bot.
    const int32_t decks = std::clamp(Account::MaxDeck(), 1, DeckCount);
    // The draw below runs only while this first choice is the equipped deck. With Seq3 equipped,
    // Seq1 is asked for without a draw; with Seq1 equipped and three decks, draws from 0 to 2 go
    // on until another comes up. With no deck equipped, Seq1 stands.
    auto choice = CellDeck::SeqType::Seq1;
    // With a single deck the draw could give nothing but the equipped one, and the loop, which
    // does not suspend, would hang the frame.
    if (equipped && equipped->Sequnce() == choice && decks == 1) {
        SetWarning("CellDeck.Use", "No Other Deck");
        Complete();
        co_return;
    }
    while (equipped && choice == equipped->Sequnce()) choice = static_cast<CellDeck::SeqType>(Random(0, decks));
    // The coroutine and the callback share ownership of the marks, so a reply can still write to
    // them after the bot is gone. The bot itself is held by a handle that is tested before use.
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    CellDeck::Use(choice, [marks, bot = Handle(this), choice](CellDeck::HttpResult result) {
        if (result == CellDeck::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("CellDeck.Use Except", EnumName(result), {Format("Index : {0}", static_cast<int>(choice))});
        }
    });
    while (!marks->done) co_await NextFrame();
    co_await Seconds(0.5f);
    SetStatus("CellDeck.Use Complete");
    Complete();
}

Task StressBot::CellDeckEquip() {
    SetStatus("CellDeck.Equip");
    List<Ref<CellItem>> owned;
    for (const Ref<CellItem>& cell : CellItem::Datas()) {
        if (cell->IsOwned()) owned.Add(cell);
    }
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    // Matches by code and skips empty slots. It reads the slots at each call, so a change to this
    // deck counts in the next round. The deck must not be null here, which is why the check below
    // tests it first.
    const auto inDeck = [&deck](const Ref<CellItem>& cell) {
        for (const Ref<CellItem>& slot : deck->Slots()) {
            if (slot && slot->Code() == cell->Code()) return true;
        }
        return false;
    };
    // Every owned cell already in the deck leaves nothing to draw from.
    if (!deck || std::ranges::all_of(owned, inDeck)) {
        // all_of also holds for an empty list, so an account that owns no cells ends here too,
        // before a draw could index into nothing.
        SetWarning("CellDeck.Equip", "No Cell Outside The Deck");
        Complete();
        co_return;
    }
    // The view is optional: without it the requests run just the same and only the drawing is
    // skipped.
    if (functionSetView && cellDeckView) {
        for (int index = 0; index < deck->SlotCount(); ++index) {
            if (const Ref<CellItem> cell = deck->GetSlot(index)) cellDeckView->SetCardView(index, *CardOf(*cell));
        }
        cellDeckView->SetState(static_cast<int32_t>(deck->Sequnce()));
    }
    AppearPanel(cellDeckAnim);

    // The upper bound is left out, as in the index draws: 2 to 9 rounds.
    const int32_t planned = Random(2, 10);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t n = 0; n < planned; ++n) {
        // One marks object serves all the rounds. Without this reset, the second wait would pass
        // at once on the first round's reply.
        marks->done = false;
        Ref<CellItem> cell = owned[Random(0, owned.Count())];
        while (inDeck(cell)) cell = owned[Random(0, owned.Count())];
        // Slot types count from 1, so the bound is one past the number of slots and the last slot
        // can be drawn too.
        const auto slot = static_cast<CellDeck::SlotType>(Random(1, CellDeck::EquippableCellCount + 1));
        const auto sequence = deck->Sequnce();
        const int64_t code = cell->Code();
        SetStatus(Format("CellDeck.Equip {0} Start", n));
        CellDeck::Equip(sequence, slot, code,
                        [marks, bot = Handle(this), n, sequence, slot, cell](CellDeck::HttpResult result) {
                            if (!bot) return;
                            if (result != CellDeck::HttpResult::OK) {
                                bot->SetError(Format("CellDeck.Equip {0} Except", n), EnumName(result),
                                              {Format("Sequence : {0} / Slot : {1} / Code : {2}",
                                                      static_cast<int>(sequence), static_cast<int>(slot),
                                                      cell->Code())});
                                return;
                            }
                            if (bot->functionSetView && bot->cellDeckView) {
                                // The view counts its cards from 0 while slot types start at 1:
                                // slot 1 redraws card 0.
                                bot->cellDeckView->SetCardView(static_cast<int>(slot) - 1, *CardOf(*cell));
                            }
                            // Raised last, so the coroutine goes on only after the card has been
                            // redrawn.
                            marks->done = true;
                        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("CellDeck.Equip {0} Complete", n));
        co_await Seconds(static_cast<float>(Random(0.15, 0.75)));
    }
    DisappearPanel();
    co_await Seconds(0.5f);
    SetStatus("CellDeck.Equip Complete");
    Complete();
}

Task StressBot::CellDeckUpgrade() {
    SetStatus("CellDeck.Upgrade");
    List<Ref<CellItem>> upgradable;
    for (const Ref<CellItem>& cell : CellItem::Datas()) {
        if (CanUpgrade(*cell)) upgradable.Add(cell);
    }
    if (upgradable.IsEmpty()) {
        SetWarning("CellDeck.Upgrade", "No Upgradable Cell");
        Complete();
        co_return;
    }
    // With one or two upgradable cells the range is empty and gives its lower end: one target.
    const int32_t targets = Random(1, upgradable.Count() / 2);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    // Targets are taken from the front of the list. With seven upgradable cells, 7 / 2 is 3 and
    // the draw gives 1 or 2, so at most the first two are raised.
    for (int32_t n = 0; n < targets && n < upgradable.Count(); ++n) {
        const Ref<CellItem> cell = upgradable[n];
        if (functionSetView && cellStickerView) cellStickerView->SetView(*CardOf(*cell));
        AppearPanel(cellStickerAnim);
        // Asked again before each request, because the list was made before any upgrade. Gold
        // spent on an earlier cell can rule out a later one, whose panel then opens and closes
        // without a request.
        while (CanUpgrade(*cell)) {
            marks->done = false;
            SetStatus(Format("CellDeck.Upgrade {0} Start", n));
            const int64_t code = cell->Code();
            CellItem::Upgrade(code, [marks, bot = Handle(this), n, cell, code](CellItem::HttpResult result) {
                if (!bot) return;
                if (result != CellItem::HttpResult::OK) {
                    bot->SetError(Format("CellDeck.Upgrade {0} Except", n), EnumName(result),
                                  {Format("Code : {0}", code)});
                    return;
                }
                // The card is built anew from the cell, so it shows the cell's values at the time
                // of the reply.
                if (bot->functionSetView && bot->cellStickerView) bot->cellStickerView->SetView(*CardOf(*cell));
                marks->done = true;
            });
            while (!marks->done) co_await NextFrame();
            co_await Seconds(0.5f);
        }
        DisappearPanel();
        co_await Seconds(0.5f);
    }
    SetStatus("CellDeck.Upgrade Complete");
    Complete();
}

}
