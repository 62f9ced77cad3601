#pragma once

#include "content/domain/entity/cell_entities.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/cells/model/cell_item.h"
#include "runtime/ordered_set.h"

namespace Program::Model::Service::Content {

/// One of the player's decks: four cells taken into play. Exactly one deck is equipped. The slots hold the owned-cell
/// service's own holdings, so a deck always shows the live level and copies of its cells.
class CellDeck : public Core::ContentsSingleton<CellDeck> {
    friend InternalSingleton;
    class Service;

public:
    enum class HttpResult {
        OK,
        EXCEPT,
        MAX_CELL_DECK_REACHED,
        NOT_EXISTS_CELL,
        CANT_EQUIP_SAME_SKILL_GROUP,
        CAN_NOT_EQUIP_INGREDIENT_TYPE
    };
    using ResultCallback = Delegate<void(HttpResult)>;
    using SeqType = Domain::Type::CellDeckSeqType;
    using SlotType = Domain::Type::CellDeckSlotType;

    static constexpr int EquippableCellCount = 4;

    /// A slot without a holding takes the configured default cell of that slot.
    explicit CellDeck(const Domain::Entity::DeckEntity& entity);

    static Ref<CellDeck> EquippedDeck();
    static int32_t MaxDeckCount();
    static Ref<CellDeck> GetData(SeqType seqType);
    static int DataCount();

    static void GetDecks(ResultCallback callback);
    /// Puts the cell into the slot. Whether it may go there is the server's to say.
    static void Equip(SeqType seqType, SlotType slotType, int64_t cellCode, ResultCallback callback);
    /// Equips the deck, making it with the default cells when there is none of that sequence yet.
    static void Use(SeqType seqType, ResultCallback callback);
    static void Swap(SeqType seqType, SlotType slot1, SlotType slot2, ResultCallback callback);

    SeqType Sequnce() const { return sequnce; }
    bool IsEquip() const { return isEquip; }
    const List<Ref<CellItem>>& Slots() const { return slots; }
    int SlotCount() const { return slots.Count(); }
    /// 0-based; none for an empty slot or an index outside the deck.
    Ref<CellItem> GetSlot(int index) const { return slots.GetOrDefault(index); }
    Ref<CellItem> GetSlot(SlotType slotType) const { return GetSlot(static_cast<int>(slotType) - 1); }
    /// The families of the slotted cells, in slot order.
    OrderedSet<Domain::Type::FamilyType> HasFamilySet() const;

    void Dispose() { slots.Clear(); }

private:
    static HttpResult ResultOf(int32_t status, std::initializer_list<std::pair<int32_t, HttpResult>> handled);
    static void Declare(std::initializer_list<int32_t> codes);
    bool ApplyEquip(SlotType slotType, int64_t cellCode);
    bool ApplySwap(SlotType slot1, SlotType slot2);

    List<Ref<CellItem>> slots;
    SeqType sequnce{};
    bool isEquip = false;
};

class CellDeck::Service : public Core::ISingleton, public Core::ContentsMapBase<SeqType, CellDeck> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    using ContentsMapBase::BaseData;

    int32_t maxDeckCount = 0;
    Ref<CellDeck> equippedDeck;
};

}
