#pragma once

#include "content/domain/entity/clothes_entities.h"
#include "features/dressroom/model/clothes.h"
#include "features/player/model/buffs/buff_item.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// A piece of clothing that the player owns, and through its static side all of them by code. The new and favourite
/// marks exist only on this device, in the clothes cache file, which belongs to the signed-in player.
class ClothesItem : public Core::ContentsSingleton<ClothesItem> {
    friend InternalSingleton;
    class Service;

public:
    enum class HttpResult { OK, EXCEPT, MAX_COORDI_BOOK_REACHED, NOT_EXISTS_CLOTHES };

    static constexpr const char* CacheFile = "data/clothes_cache.json";

    /// The device's marks, by clothes code.
    class LocalCache {
    public:
        struct LocalCacheData {
            bool isNew = true;
            bool isFavorite = false;
        };

        /// While one lives, the cache's saves wait, and the file is written once as the last one ends, if any save
        /// was asked for: marks set one by one in a loop cost one write.
        class Batch {
        public:
            explicit Batch(LocalCache& cache) : cache(cache) { ++cache.batches; }
            ~Batch();
            Batch(const Batch&) = delete;
            Batch& operator=(const Batch&) = delete;

        private:
            LocalCache& cache;
        };

        /// False, keeping the entries, for a missing or broken file, or one of another player.
        bool Load();
        void Save() const;
        LocalCacheData& Entry(int64_t code) { return cache.GetOrAdd(code); }
        const OrderedMap<int64_t, LocalCacheData>& Entries() const { return cache; }

    private:
        OrderedMap<int64_t, LocalCacheData> cache;
        int batches = 0;
        mutable bool isSaveDue = false;
    };

    /// Acquired now.
    explicit ClothesItem(Ref<Clothes> clothes);
    explicit ClothesItem(const Domain::Entity::ClothesEntity& entity);

    static Ref<ClothesItem> GetData(int64_t code);
    static bool HasData(int64_t code) { return static_cast<bool>(GetData(code)); }
    static List<Ref<ClothesItem>> Datas();
    static LocalCache& Cache();
    static bool HaveNew();
    /// For rewards that deliver clothes: not yet owned until AddItem.
    static Ref<ClothesItem> CreateItem(int64_t objectId, int64_t code);
    /// An owned code keeps its first item.
    static void AddItem(const Ref<ClothesItem>& item);
    /// The clothes of the club just joined become the player's; leaving makes club clothes old news.
    static void OnCommunityJoin();
    static void OnCommunityLeave();
    static void HttpGetOwnedClothesList(Delegate<void(HttpResult)> callback);

    int64_t Code() const { return clothes ? clothes->Code() : -1; }
    const Ref<Clothes>& GetClothes() const { return clothes; }
    DateTime CreatedAt() const { return createdAt; }
    /// The buffs that wearing it started, by the item's buff positions; ended ones stay, so their time reads as over.
    const std::array<Ref<BuffItem>, BuffItem::MaxCountInCharacter>& WearBuffs() const { return wearBuffs; }
    bool IsNew() const;
    void SetIsNew(bool value);
    bool IsFavorite() const;
    void SetIsFavorite(bool value);
    bool Equals(const ClothesItem* rhs) const { return rhs && rhs->Code() == Code(); }
    /// Favourites first, then group, index and code.
    int CompareTo(const ClothesItem* rhs) const;
    void Dispose() {
        clothes = nullptr;
        wearBuffs = {};
    }

private:
    Ref<Clothes> clothes;
    DateTime createdAt;
    std::array<Ref<BuffItem>, BuffItem::MaxCountInCharacter> wearBuffs;
};

class ClothesItem::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void JoinCommunity();
    /// Club clothes stop being news once the player is out of the club.
    void LeaveCommunity();

    OrderedMap<int64_t, Ref<ClothesItem>> map;
    LocalCache cache;
};

}
