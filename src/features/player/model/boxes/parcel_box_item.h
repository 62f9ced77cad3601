#pragma once

#include "content/domain/entity/reward_entities.h"
#include "core/events/global_event_manager.h"
#include "features/player/model/boxes/parcel_box.h"
#include "runtime/delegate.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// A timed box that the player owns, mirrored from the server, which decides every result. A locked box sits in a
/// slot; its timer, once started, runs its lock time, shortened by the box-timer buffs.
class ParcelBoxItem : public Core::ContentsSingleton<ParcelBoxItem> {
public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NOT_EXISTS_BOX, UNAVAILABLE_BOX_OPEN, MAX_BOX_COUNT_REACHED,
                     UNAVAILABLE_BOX_UNLOCK)
    using ResultCallback = Delegate<void(HttpResult)>;

    /// The tutorial's box, which never reaches the server.
    static constexpr int64_t DummyObjectId = -100;

    explicit ParcelBoxItem(const Domain::Entity::ParcelBoxEntity& record);

    /// A box received in a reward, not stored yet.
    static Ref<ParcelBoxItem> CreateItem(int64_t objectId, int64_t code);
    /// Stores a received box; a locked one takes the lowest empty slot.
    static void AddItem(const Ref<ParcelBoxItem>& item);
    /// The tutorial's box, in slot 0.
    static Ref<ParcelBoxItem> CreateItem_Dummy();
    static Ref<ParcelBoxItem> GetData(int64_t objectId);
    static int DataCount();
    /// Advances the running timer: called once a frame while the service is open.
    static void Update();

    /// The cash that opens a box at once: by the minutes left to `expire`, or by a lock time for a box not started.
    /// Nothing is charged while the configuration has no usable price per minute.
    static int32_t CalculateImmediateOpenPrice(DateTime expire);
    static int32_t CalculateImmediateOpenPrice(int32_t lockMinutes);

    static void HttpOpen(int64_t boxId, bool useCash, ResultCallback callback);
    static void HttpUnpack(int64_t boxId, ResultCallback callback);
    /// Replaces the owned boxes with the server's; a box without a lock time is opened at once.
    static void HttpGetBoxes(ResultCallback callback);

    /// Starts the timer here only.
    void Unpack();
    void OffIsNew() { isNew = false; }

    int64_t ObjectId() const { return objectId; }
    const Ref<ParcelBox>& GetParcelBox() const { return parcelBox; }
    int32_t Slot() const { return slot; }
    bool IsNew() const { return isNew; }
    bool IsDummy() const { return isDummy; }
    bool IsAlreadyOpened() const { return isAlreadyOpened; }
    double BoostMilliSec() const { return boostMilliSec; }
    DateTime AvailableAt() const { return availableAt; }
    /// The end of the timer with the boost taken off; the minimum time while the timer has not started.
    DateTime OpenableAt() const;
    /// The timer runs.
    bool IsUnpacked() const;
    bool IsOpenable() const;

    int64_t Code() const { return parcelBox ? parcelBox->Code() : 0; }
    int32_t LockMinutes() const { return parcelBox ? parcelBox->LockMinutes() : 0; }
    int32_t TotalCellQuantity() const { return parcelBox ? parcelBox->TotalCellQuantity() : 0; }
    int32_t GoldQuantity() const { return parcelBox ? parcelBox->GoldQuantity() : 0; }

    void Dispose();

    /// The configured number of box slots, or 0 with a logged error when it is missing or negative.
    static int ConfiguredBoxCount();

private:
    friend InternalSingleton;
    friend class ParcelBoxItemTest;
    class Service;

    static HttpResult ToResult(int32_t status);
    static void DeclareHandledCodes();
    static void HttpImmediateOpen(int64_t boxId, ResultCallback callback);
    /// Out of the store and, when it still holds this box, out of its slot.
    void Leave();

    Ref<ParcelBox> parcelBox;
    int64_t objectId = -1;
    int32_t slot = -1;
    double boostMilliSec = 0;
    bool isNew = false;
    bool isDummy = false;
    bool isAlreadyOpened = false;
    bool isOpenable = false;
    DateTime availableAt = DateTime::MinValue;
};

class ParcelBoxItem::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, ParcelBoxItem> {
public:
    struct Buff {
        DateTime expiredAt;
        double value = 0;
    };

    Service();

    /// Cash per minute of an opening at once; 0 or less makes it free.
    int32_t immediatelyCashPerMinutes = 0;
    double boostScale = 0;
    Ref<ParcelBoxItem> lastUnpackedItem;
    bool buffSuspended = false;
    DateTime buffSuspendedAt = DateTime::MinValue;
    List<Buff> appliedBuffs;

    void Add(const Ref<ParcelBoxItem>& item) { BaseData().Set(item->objectId, item); }
    void Remove(int64_t objectId) { BaseData().Remove(objectId); }
    void Empty() { BaseData().Clear(); }

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void OnTimeAcceleration(const Core::EventValues& values);
    void OnSuspend(const Core::EventValues& values);
    void OnResume(const Core::EventValues& values);
};

}
