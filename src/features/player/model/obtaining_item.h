#pragma once

#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/clothes_data.h"
#include "content/domain/entity/reward_entities.h"
#include "content/domain/type/analyst_reasons.h"
#include "core/services/contents_singleton.h"
#include "features/cells/model/cell_item.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/player/model/item.h"
#include "net/transport/http_response.h"

namespace Program::Model::Service::Content {

/// The rewards and payments that a reply carries, as the server's item transactions list them: parsed into entries,
/// applied to the client, and kept on a stack until the screen that shows them takes them.
///
/// A feature that gets or spends through the server takes, in its reply handler and before it calls back, as many of
/// these steps as it needs: Parse, AddToClient, RemoveMinusQuantity, Push. The screen then Pops the transaction.
///
/// An entry is applied once: AddToClient and the reveal that shows it may both ask, and the second does nothing. The
/// contents of boxes and packages are never applied by AddToClient; the reveal applies them as it shows them.
class ObtainingItem : public Core::ContentsSingleton<ObtainingItem> {
public:
    using TagType = Domain::Type::ItemTransactionTagType;
    using GainReason = Domain::Type::AnalystGainReason;

    enum class ObtainItemType {
        Cell,
        Clothes,
        Gold,
        Cash,
        FashionCoupon,
        Ticket,
        RankTicket,
        Currency,
        ParcelBox,
        EventBox,
        Package,
        DailyInstallments,
        Subscription
    };

    /// The totals of one application.
    struct UpdateData {
        int32_t gold = 0;
        int32_t cash = 0;
        int32_t fashionCoupon = 0;
        int32_t ticket = 0;
        int32_t rankTicket = 0;
        List<int64_t> cells;
        List<int64_t> clothesCodes;
        List<int64_t> parcelBoxItemInstanceIds;
        List<int64_t> eventBoxCodes;
        /// Each balance as this application has left it, in 64 bits, from gold to rank tickets: a reply may gain before
        /// it spends, past the 32 bits of a balance on its way to one that they hold. Empty until it moves one.
        std::array<std::optional<int64_t>, 5> exactBalances{};
    };

    class ObtainItem;
    using ObtainList = List<Ref<ObtainItem>>;

    /// The entries of a reply by kind. The kinds keep the order in which they first came; so do the entries of a kind.
    class ObtainTransaction : public Object {
    public:
        void Add(const Ref<ObtainItem>& entry);
        bool IsEmpty() const { return lists.IsEmpty(); }
        bool Contains(ObtainItemType type) const { return lists.ContainsKey(type); }
        /// Empty for a kind that it does not hold.
        const ObtainList& Get(ObtainItemType type) const;
        ObtainList& GetOrAdd(ObtainItemType type) { return lists.GetOrAdd(type); }
        const OrderedMap<ObtainItemType, ObtainList>& Lists() const { return lists; }
        OrderedMap<ObtainItemType, ObtainList>& Lists() { return lists; }

    private:
        OrderedMap<ObtainItemType, ObtainList> lists;
    };

    /// One thing given or taken.
    class ObtainItem : public Object {
    public:
        virtual ObtainItemType GetObtainItemType() const = 0;
        /// Applies the entry, with its replacement first, unless it has been applied already.
        void AddToClientData(UpdateData& updateData);
        /// Applies only what the entry moves of the five balances: the entry when it is one, else its replacement's.
        void AddBalanceToClientData(UpdateData& updateData);
        bool IsApplied() const { return applied; }
        /// What the entry has added to the player's holdings so far: a reveal counts up from the balance less this.
        int32_t AppliedQuantity() const { return applied ? quantity : 0; }
        virtual void LoadSprite() {}
        virtual bool IsSpriteLoadingDone() const { return true; }
        /// -1 when there is nothing to name.
        virtual int64_t Code() const = 0;

        TagType tag = TagType::Unknown;
        int32_t quantity = 0;
        Ref<ObtainItem> alternative;
        /// What the entry gives or takes of the five balances is in them already: a login brought them after the
        /// server carried the call out, and the reply came to a resend (Core::Web::HttpSpm::isCountedInBalances).
        /// Applying it then moves no balance, though the totals of the application and the reveal still count it.
        bool isCountedInBalances = false;

    protected:
        /// The entry's own effect.
        virtual void Apply(UpdateData&) {}
        virtual bool AppliesAlternative() const { return true; }

    private:
        bool applied = false;
    };

    /// Gold, cash, fashion coupons, tickets or rank tickets.
    template <ObtainItemType Kind>
    class ObtainBalance : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return Kind; }
        int64_t Code() const override { return item ? item->Code() : -1; }

        Ref<Item> item;

    protected:
        void Apply(UpdateData& updateData) override;
    };
    using ObtainGold = ObtainBalance<ObtainItemType::Gold>;
    using ObtainCash = ObtainBalance<ObtainItemType::Cash>;
    using ObtainFashionCoupon = ObtainBalance<ObtainItemType::FashionCoupon>;
    using ObtainTicket = ObtainBalance<ObtainItemType::Ticket>;
    using ObtainRankTicket = ObtainBalance<ObtainItemType::RankTicket>;

    class ObtainCell : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::Cell; }
        int64_t Code() const override { return cell ? cell->code : -1; }

        bool isNew = false;
        bool onlyBonusCell = false;
        bool replacedBonusCell = false;
        Ref<Domain::Asset::CellData> cell;
        /// The holding that the cell goes to, as it was before; a zero holding for a cell not owned yet.
        Ref<CellItem> cellItem;

    protected:
        void Apply(UpdateData& updateData) override;
    };

    class ObtainClothes : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::Clothes; }
        int64_t Code() const override { return clothes ? clothes->code : -1; }

        Ref<Domain::Asset::ClothesData> clothes;
        std::optional<int64_t> objectId;
        /// The owned record that applying adds, made with the reward's object id.
        Ref<ClothesItem> clothesItem;

    protected:
        void Apply(UpdateData& updateData) override;
    };

    class ObtainParcelBox : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::ParcelBox; }
        int64_t Code() const override { return box ? box->code : -1; }

        /// Set once the box is among the owned ones, which applying the entry does.
        bool addedParcelBoxItem = false;
        Ref<Domain::Asset::ParcelBoxData> box;
        std::optional<int64_t> objectId;
        /// The opened contents; the opening fills them.
        Ref<ObtainTransaction> openResult;
        /// The picture of a box that is only shown, never held, such as the one that reveals a fusion.
        Ref<CdnHelper::CdnSprite> skin;

    protected:
        void Apply(UpdateData& updateData) override;
    };

    class ObtainEventBox : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::EventBox; }
        int64_t Code() const override { return eventBox ? eventBox->code : -1; }

        Ref<Domain::Asset::EventBoxData> eventBox;
        ObtainList openResult;

    protected:
        void Apply(UpdateData& updateData) override;
    };

    class ObtainPackage : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::Package; }
        int64_t Code() const override { return -1; }
        bool IsSpriteLoadingDone() const override;

        ObtainList openResult;
    };

    class ObtainDailyInstallments : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::DailyInstallments; }
        int64_t Code() const override { return -1; }

        Domain::Type::ItemType itemType = Domain::Type::ItemType::Cash;
        int32_t days = 0;

    protected:
        bool AppliesAlternative() const override { return false; }
    };

    class ObtainSubscription : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::Subscription; }
        int64_t Code() const override { return code; }
        bool IsSpriteLoadingDone() const override { return false; }

        int64_t code = -1;
        ObtainList openResult;

    protected:
        void Apply(UpdateData& updateData) override;
    };

    /// Several currencies shown as one entry.
    class ObtainCurrency : public ObtainItem {
    public:
        ObtainItemType GetObtainItemType() const override { return ObtainItemType::Currency; }
        int64_t Code() const override { return -1; }

        OrderedMap<ObtainItemType, Ref<ObtainItem>> obtainItems;

    protected:
        void Apply(UpdateData& updateData) override;
    };

    /// Never none. A malformed transaction raises the system failure, which restarts the game.
    static Ref<ObtainTransaction> Parse(const List<Core::Web::HttpSpm>& spms);
    /// The transactions of a reply; empty without one.
    static Ref<ObtainTransaction> Parse(const Ref<Core::Web::HttpResponse>& reply);
    static void AddToClient(const Ref<ObtainTransaction>& transaction);
    /// For the replies whose other contents wait for their reveal (an opened box, a fusion): the balances that the
    /// server has changed are the device's at once. The reveal applies the rest, and skips what is applied already.
    static void AddBalancesToClient(const Ref<ObtainTransaction>& transaction);
    /// Drops the spendings, also from the opened contents of boxes. Emptied kinds stay.
    static void RemoveMinusQuantity(const Ref<ObtainTransaction>& transaction);
    /// A missing or empty transaction is not kept.
    static void Push(const Ref<ObtainTransaction>& transaction);
    /// The newest; none when the stack is empty.
    static Ref<ObtainTransaction> Pop();
    static int StackCount() { return Singleton().itemTransactions.Count(); }

    /// Each of gold, cash, tickets and rank tickets becomes two entries: the sum of its spendings, then of the rest.
    static void CombineSameType(const Ref<ObtainTransaction>& transaction);
    /// Moves the positive currency entries into one Currency entry.
    static void CombineCurrency(const Ref<ObtainTransaction>& transaction);
    static void CombineParcelBoxResult(const Ref<ObtainTransaction>&) {}

    /// Reports the gains to analytics: each cell and clothes, and one total per currency, into boxes and packages.
    static void SendAnalystLog(GainReason reason, const Ref<ObtainTransaction>& transaction);
    static void SendAnalystLog(ObtainItemType obtainType, GainReason reason, const Ref<ObtainTransaction>& transaction);
    static void SendAnalystLog(ObtainItemType obtainType, GainReason reason, const ObtainList& list);
    static void SendAnalystLog(GainReason reason, const Ref<ObtainItem>& entry);
    /// The sum of the quantities' sizes.
    static int32_t GetTotalQuantity(const ObtainList& list);

    /// Makes the entry of one record, without the skip rule of whole replies; none for an unknown item.
    static Ref<ObtainItem> ParseCreate(const Ref<Domain::Entity::ItemTransactionEntity>& record);

    /// A count that the device keeps from the server's replies (a balance, a cell's copies, a standing's points) moved
    /// by `quantity`, held at the ends of 32 bits with the warning "OBTAINITEM:BEYOND_32_BITS:" instead of wrapping.
    /// CheckReply refuses a reply that would pass them; this guards what changed between the check and the sum.
    static int32_t AddCount(int32_t held, int64_t quantity);

    /// Why a reply's item transactions cannot be applied, or nothing when they can: the balances that they move stay
    /// between nothing and the top of 32 bits at every step, record by record, and the totals of an application hold
    /// 32 bits; a quantity that takes one past them is no true reply. The transport asks before the reply's callback,
    /// so that such a reply fails with its dialog and resend instead, and has the balances read again.
    static std::string CheckReply(const Core::Web::HttpResponse& reply);

private:
    friend InternalSingleton;

    static void NotifyCells(const UpdateData& updateData);

    void OpenSingleton() override;
    void CloseSingleton() override;

    List<Ref<ObtainTransaction>> itemTransactions;
};

}
