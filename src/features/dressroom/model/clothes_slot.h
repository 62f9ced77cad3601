#pragma once

#include <optional>

#include "content/domain/entity/clothes_entities.h"
#include "features/dressroom/model/clothes.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/transport/http_client.h"
#include "runtime/ordered_set.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {

/// One of the player's stored outfits, and through its static side the service over all of them. The server keeps at
/// most four; places it has no record for are filled on the device with the default outfit until the first save.
class ClothesSlot : public Core::ContentsSingleton<ClothesSlot> {
    friend InternalSingleton;
    class Service;

public:
    using PartsType = Domain::Type::ClothesPartsType;
    static constexpr int MaxSlotCount = 4;

    enum class HttpResult { OK, EXCEPT, MAX_COORDI_BOOK_REACHED, NOT_EXISTS_CLOTHES, PERMISSION_DENIED };
    using HttpCallback = Delegate<void(HttpResult)>;

    /// What the heroine wears: one entry for each body part, filled or empty. Every change goes through the wearing
    /// rules here, so that the heroine is never half dressed.
    class PartsItems : public Object {
    public:
        /// Puts one piece on, taking off what cannot be worn with it.
        void ProcessPuttingOn(const Ref<Clothes>& puttingOnItem);
        /// Makes a set read from elsewhere wearable.
        void ClearWrongClothes();
        void InitDefaultClothes();
        bool IsFullset() const;
        void CollectInfo(OrderedSet<Clothes::StyleType>* styles, OrderedSet<int64_t>* hashTags) const;
        bool Equals(const PartsItems& rhs) const;
        bool Contains(const Ref<Clothes>& target) const;
        void CopyFrom(const PartsItems& rhs);
        void Reset();

        const Ref<Clothes>& Get(PartsType part) const { return parts.at(static_cast<size_t>(part)); }
        const Ref<Clothes>& At(int index) const { return this->parts.at(static_cast<size_t>(index)); }
        void Set(PartsType part, Ref<Clothes> item) { parts.at(static_cast<size_t>(part)) = std::move(item); }
        /// The codes of the worn pieces, in the order of the parts.
        List<int64_t> Codes() const;

    private:
        std::array<Ref<Clothes>, Clothes::PartsCount> parts;
    };

    /// The conditions of bonus missions on what the heroine wears in the bonus-mission outfit. The integer forms read
    /// the mission's value and set `valueOfHelper` to 0; the typed forms log their error and answer false without a
    /// slot.
    class TriggerHelper {
    public:
        static bool EquippedClothes(int32_t value, int32_t& valueOfHelper);
        static bool EquippedClothes(int64_t clothesCode, const ClothesSlot* slot);
        static bool EquippedClothesHasStyle(int32_t value, int32_t& valueOfHelper);
        static bool EquippedClothesHasStyle(Clothes::StyleType style, const ClothesSlot* slot);
        static bool EquippedClothesHasHashTag(int32_t value, int32_t& valueOfHelper);
        static bool EquippedClothesHasHashTag(int64_t hashTag, const ClothesSlot* slot);
        static bool EquippedClothesNotDefaultParts(int32_t value, int32_t& valueOfHelper);
        /// False for a part outside the outfit.
        static bool EquippedClothesNotDefaultParts(PartsType parts, const ClothesSlot* slot);
    };

    ClothesSlot();
    ClothesSlot(const Domain::Entity::ClothesSlotEntity* entity, bool autoCreated);

    static Ref<ClothesSlot> CreateDefaultSlot();
    /// A repaired outfit for a record of somebody else's, as profiles carry.
    static Ref<ClothesSlot> CreateSlot(const Domain::Entity::ClothesSlotEntity* entity);
    static void SetDefaultClothes(PartsItems& partsItem);

    static List<Ref<ClothesSlot>> ClothesSlotList();
    static Ref<ClothesSlot> GetSlot(int sequence);
    static int GetSelectedSequence();
    static Ref<ClothesSlot> GetSelectedSlot(bool refresh = false);
    static Ref<ClothesSlot> GetBonusMissionSlot();
    static void ResetBonusMissionSlot();
    static void AddAndUseForEditor(const Ref<ClothesSlot>& slot, bool isUsing);

    static void HttpGetClothesSlotList(HttpCallback callback);
    /// The list as the server's records make it: one slot for each of the four places, the places without a record
    /// filled with the default outfit when at most three came.
    static void SetClothesSlotList(const List<Ref<Domain::Entity::ClothesSlotEntity>>& records);
    /// `clothesList` is the caller's working set, which need not be the slot's own.
    static void HttpClothesList(int sequence, const PartsItems& clothesList, HttpCallback callback);
    static void HttpRename(int sequence, const std::string& name, HttpCallback callback);
    static void HttpApply(int sequence, HttpCallback callback);
    static void HttpClearBelongOtherCommunityClothesSlots(Delegate<void()> callback);

    static HttpResult GetHttpResult(int32_t status);

    /// The title, or the numbered default.
    std::string Name() const;
    const std::optional<std::string>& Title() const { return name; }
    int Sequence() const { return sequence; }
    void SetSequence(int value) { sequence = value; }
    PartsItems& PartsItem() { return *partsItem; }
    const PartsItems& PartsItem() const { return *partsItem; }
    bool IsUsing() const { return isUsing; }
    bool AutoCreated() const { return autoCreated; }

    void SetClothesSlotEntity(const Domain::Entity::ClothesSlotEntity* entity);
    bool HasBelongOtherCommunityClothes(PartsType type) const;
    bool HasBelongOtherCommunityClothesSlot() const;
    void ClearBelongOtherCommunityClothes(PartsType type);
    void ClearBelongOtherCommunityClothesSlot();
    List<int64_t> GetEquippedClothesCodes() const { return partsItem->Codes(); }
    void Dispose();

private:
    std::optional<std::string> name;
    int sequence = -1;
    Ref<PartsItems> partsItem = MakeRef<PartsItems>();
    bool isUsing = false;
    bool autoCreated = true;
};

class ClothesSlot::Service : public Core::ISingleton {
public:
    enum CreateStep { None = 0, ClothesList = 1, Rename = 2, Apply = 4, All = 7, Except = -1 };

    void OpenSingleton() override;
    void CloseSingleton() override;

    void SetUseSlot(int sequence);
    void RefreshSelected();
    static void PrepareHttpException();
    void SendEquip(int sequence, const List<int64_t>& codes, HttpCallback done);
    void SendRename(int sequence, const std::string& title, HttpCallback done);
    void SendUse(int sequence, HttpCallback done);
    /// Stores a slot that so far lived on the device: its clothes, then its title where that differs, then wears it
    /// when asked. The first refusal ends it.
    void ProcessCreateClothesSlot(int sequence, const List<int64_t>& codes, const std::optional<std::string>& rename,
                                  bool apply, HttpCallback callback);
    /// Takes other clubs' clothes off one slot after another, from `from` on; a slot waits while a song is played.
    void ClearOtherCommunityClothesFrom(int from, bool sentAny, Delegate<void()> callback);
    Task ClearOtherCommunityClothesAfterPlay(int from, bool sentAny, Delegate<void()> callback);

    List<Ref<ClothesSlot>> slots;
    int selectedSequence = -1;
    TaskHandle afterPlay;
    List<int64_t> buffClothesCodes;
    int createStep = None;
    Ref<ClothesSlot> bonusMissionSlot = MakeRef<ClothesSlot>();
};

}
