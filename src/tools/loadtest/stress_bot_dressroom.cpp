/*
 * Plays the dress room part of a load test: switching to another outfit slot, renaming a slot
 * several times and putting on random clothes piece by piece. The routines send one request at a
 * time and wait for its reply callback to raise a shared mark before they go on. An error reply
 * leaves the mark down and is reported on the bot, if it still exists. Equipping changes the local
 * outfit first and sends that outfit to the server, so the slot's parts are the state that the
 * drawing, the checks and the request share.
 */
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/account.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

using namespace Model::Service::Content;

namespace {

/// Draws that may find only worn pieces before a piece is given up on.
constexpr int MostDraws = 30;

}

Task StressBot::DressroomUse() {
    SetStatus("Dressroom.Use");
    const Ref<ClothesSlot> selected = ClothesSlot::GetSelectedSlot(false);
    // No drawn index can equal -1, so without a selected slot the routine applies slot 0.
    const int selectedSequence = selected ? selected->Sequence() : -1;
    // With one outfit slot, the one worn, there is nothing to switch to.
    if (selectedSequence == 0 && Account::MaxCoordi() <= 1) {
        SetWarning("Dressroom.Use", "No Other Slot");
        Complete();
        co_return;
    }
    // Slot 0 is the first choice, and a draw is needed only when it is the selected one. With slot
    // 2 selected, slot 0 is applied at once; with slot 0 selected and three slots, draws go on
    // until 1 or 2. The check above leaves at least two slots in that case, so the loop can end.
    int choice = 0;
    while (choice == selectedSequence) choice = Random(0, Account::MaxCoordi());
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    ClothesSlot::HttpApply(choice, [marks, bot = Handle(this), choice](ClothesSlot::HttpResult result) {
        if (result == ClothesSlot::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Dressroom.Use Except", EnumName(result), {Format("Index : {0}", choice)});
        }
    });
    while (!marks->done) co_await NextFrame();
    co_await Seconds(0.5f);
    SetStatus("Dressroom.Use Complete");
    Complete();
}

Task StressBot::DressroomSetTitle() {
    // Static, so the list is built at the first call and shared by later ones. Korean and Latin
    // titles are mixed.
    static const List<std::string> titles = {"이건 나의 코디입니다.", "코디코디코디코디", "코디북 명", "Coordi Book",
                                             "First Book",              "Second Book",      "Third Book", "ㅇㅅㅇ b"};
    SetStatus("Dressroom.SetTitle");
    // Gives 1 to 4 renames; the same title may be drawn more than once.
    const int32_t planned = Random(1, 5);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        // The mark is still up from the previous rename and has to come down before the next
        // request is sent.
        marks->done = false;
        const std::string title = titles[Random(0, titles.Count())];
        SetStatus(Format("Dressroom.SetTitle {0} Start", k));
        // Renames slot 0, whichever slot is selected.
        ClothesSlot::HttpRename(0, title, [marks, bot = Handle(this), title](ClothesSlot::HttpResult result) {
            if (result == ClothesSlot::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Dressroom.SetTitle Except", EnumName(result),
                              {Format("Index : {0} / Title : {1}", 0, title)});
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Dressroom.SetTitle {0} Complete", k), {Format("Title : {0}", title)});
    }
    co_await Seconds(0.5f);
    SetStatus("Dressroom.SetTitle Complete");
    Complete();
}

Task StressBot::DressroomEquip() {
    SetStatus("Dressroom.Equip");
    const Ref<ClothesSlot> slot = ClothesSlot::GetSelectedSlot(false);
    List<Ref<ClothesItem>> owned;
    for (const Ref<ClothesItem>& item : ClothesItem::Datas()) {
        // An item without clothes is left out. The code below reads the clothes of drawn items
        // without a null check and relies on this filter.
        if (item->GetClothes()) owned.Add(item);
    }
    if (!slot || owned.IsEmpty()) {
        SetWarning("Dressroom.Equip", "No Clothes");
        Complete();
        co_return;
    }
    // The slot's parts are read afresh at each step: a reply may replace them.
    const auto dress = [this, slot] {
        // Drawing is optional; without a view the outfit still changes and is still sent.
        if (functionSetView && nuvoView) {
            CharacterNuvoHelper::ChangeClothes(true, true, true, nuvoView, slot->PartsItem());
        }
    };
    const auto isWorn = [slot](const Ref<ClothesItem>& item) {
        const ClothesSlot::PartsItems& parts = slot->PartsItem();
        for (int index = 0; index < Clothes::PartsCount; ++index) {
            // Empty parts are skipped, and clothes are compared by code rather than by reference.
            if (parts.At(index) && parts.At(index)->Code() == item->GetClothes()->Code()) return true;
        }
        return false;
    };
    // Dressed before the panel appears, so it opens with the current outfit.
    dress();
    AppearPanel(nuvoAnim);

    // Gives 3 to 14 pieces.
    const int32_t planned = Random(3, 15);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        Ref<ClothesItem> piece;
        // An account may own nothing but what it wears, so the search needs a limit. The limit is
        // tested before drawing: turns 1 to 29 draw, and turn 30 gives up.
        for (int draw = 1; !piece; ++draw) {
            // Everything drawn is worn already: the runner takes the panel away.
            if (draw == MostDraws) {
                SetWarning("Dressroom.Equip", "All Clothes Worn");
                Complete();
                co_return;
            }
            const Ref<ClothesItem> drawn = owned[Random(0, owned.Count())];
            if (!isWorn(drawn)) piece = drawn;
        }
        marks->done = false;
        SetStatus(Format("Dressroom.Equip {0} Start", k));
        // The piece must go on before the request, which sends the whole parts list and not the
        // single piece.
        slot->PartsItem().ProcessPuttingOn(piece->GetClothes());
        // Sequence and code are read before the wait and copied into the callback, so an error
        // names the values that were sent.
        const int sequence = slot->Sequence();
        const int64_t code = piece->GetClothes()->Code();
        ClothesSlot::HttpClothesList(sequence, slot->PartsItem(),
                                     [marks, bot = Handle(this), sequence, code](ClothesSlot::HttpResult result) {
                                         if (result == ClothesSlot::HttpResult::OK) {
                                             marks->done = true;
                                         } else if (bot) {
                                             bot->SetError("Dressroom.Equip Except", EnumName(result),
                                                           {Format("Index : {0} / ItemCode : {1}", sequence, code)});
                                         }
                                     });
        while (!marks->done) co_await NextFrame();
        dress();
        SetStatus(Format("Dressroom.Equip {0} Complete", k), {Format("ItemCode : {0}", code)});
        co_await Seconds(0.5f);
    }
    DisappearPanel();
    co_await Seconds(0.5f);
    SetStatus("Dressroom.Equip Complete");
    Complete();
}

}
