#pragma once

/// The vocabulary of the event bus. Each category has one type enumeration; a comment on a member names its values.
namespace Program::Core::GlobalEvents {

enum class Category {
    System,
    AppSetting,
    Rank,
    Raduv,
    Radadudir,
    Inventory,
    CellInfo,
    CellEquip,
    CellMix,
    CellMixConfirm,
    UpdateCurrency,
    UpdateBadge,
    Buff,
    IAP,
    Shop,
    Chapter,
    LoadCdnSprite,
    EventMessage,
    AccountLabel,
    Community,
    ParcelBox,
    Clothes,
};

enum class BaseType { Default };

enum class SystemType {
    NeedUpdate, // int64_t server code
    Reset,
    DayPassed,
    Suspend,
    Resume,
    LoadingStart,
    LoadingFinish,
    FoundDamagedFile, // the CdnObject; then true when a play that the player started stopped on it
    UpdateTicketMs,   // int32_t milliseconds to the next ticket
    ChargeTicket,
    UpdateRankTicketMs, // int32_t milliseconds to the next rank ticket
    ChargeRankTicket,
    ChangeNickname, // the new nickname
    UserBanned,     // the LoginRestrict record
};

enum class AppSettingType { Show, Hide };

enum class RankType { Update, ChangeGrade, SeasonStart, SeasonOff, PickNextSeason, BalanceChange };

enum class RaduvType { Reset, Pick, SeasonOff };

enum class RadadudirType { Reset, SeasonOff };

enum class InventoryType {
    Refresh, // List<int64_t> of cell codes
    Select,  // cell code
    SelectCancel,
    Equip, // deck slot and cell code
    Swap,  // deck slot and cell code
};

enum class CellInfoType {
    Show,
    Select,
    Swap,    // cell code
    Upgrade, // cell code
    Hide,    // a bool or the view event's argument
};

enum class CellEquip {
    TouchDeck,
    HideSticker, // cell code
    SeekSticker, // cell code
    ChangeDeckData,
    TouchCard, // deck slot
    EquipEnd,
    SwapEnd,
    Equip,
};

enum class CellMix { Add, Mix, Cancel, Hide };

enum class CellMixConfirm { Reset, Mix };

/// Each carries one int32_t amount.
enum class CurrencyType {
    SetRealGold,
    SetRealCash,
    SetRealFashionCoupon,
    SetRealTicket,
    SetRealRankTicket,
    SetExposedGold,
    SetExposedCash,
    SetExposedFashionCoupon,
    SetExposedTicket,
    SetExposedRankTicket,
    AddExposedGold,
    AddExposedCash,
    AddExposedFashionCoupon,
    AddExposedTicket,
    AddExposedRankTicket
};

/// Each carries whether to show the mark, or nothing.
enum class BadgeType {
    RefreshLobbyRankingNewIcon,
    RefreshLobbyCommunityNewIcon,
    RefreshLobbyDressroomNewIcon,
    RefreshLobbyMessengerNewIcon,
    RefreshLobbyShopNewIcon
};

enum class BuffType {
    None = -1,
    ChangedCellPackTimeAcceleration,  // the strongest active value (double)
    ChangedMusicTicketDecreasePeriod, // the strongest active value (double)
    Expiration,                       // the expired buff's type
};

enum class IAPType { Purchase };

enum class ShopType {
    Open,
    Close,
    FocusingCurrency,    // the ItemType to show
    FocusingFashionMall, // whether to fade out and a ClothesPartsType
    FashionMall_Open,
    FashionMall_Close,
    FashionMall_Purchase,
    FashionMall_Confrim_GoToDressroom,
    GetSubscription,
};

enum class ChapterType {
    Select, // chapter index
};

enum class LoadCdnSpriteType { Load, Unload };

enum class EventMessageType { RankUp, CommunitySeasonOff };

enum class AccountLabelType { Shop, Setting };

enum class CommunityType {
    UpdateMine,
    UpdateOnlineUser,
    CommunityCreate,
    CommunityJoin,
    CommunityLeave,
    CommunityApprove,
    CommunityBan
};

enum class ParcelBoxType {
    Unpack,         // box slot
    Open,           // box slot
    ChangeOpenable, // box slot
    UpdateTime,     // the DateTime at which the box can be opened
};

enum class ClothesType {
    GetClothesList,
    GetNewClothes,
    ClearBelongOtherCommunityClothesSlot,
    ClearBelongOtherCommunityClothesNew,
    ChangeWearing, // the outfit in use looks different now: saved, another one worn, or cleaned of a club's pieces
};

}
