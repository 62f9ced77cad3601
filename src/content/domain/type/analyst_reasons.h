/*
 * Numbers the reasons for which items are gained or spent, and the two ways a client error is
 * sent. Gain codes lie in the 10000s, spending codes in the 20000s and client codes below zero, so
 * apart from the shared None the ranges do not meet.
 */
#pragma once

#include <cstdint>

namespace Program::Model::Domain::Type {

// Values are written out, so entries can be added or reordered without shifting the others.
enum class AnalystGainReason : int32_t {
    None = -1,
    Unknown = 999,
    CreateAccount = 10101,
    AdminPush = 10102,
    Public = 10103,
    Event = 10104,
    ShopBuy_Gold = 10201,
    ShopBuy_Jewel = 10202,
    ShopBuy_MusicTicket = 10203,
    ShopBuy_RankTicket = 10204,
    ShopBuy_StickerPack = 10205,
    ShopBuy_Package = 10206,
    ShopBuy_DailyPackage = 10207,
    ShopBuy_FixedCellPackage = 10208,
    ShopBuy_DailyItem = 10209,
    ShopBuy_Clothes = 10210,
    Attendance = 10301,
    Stage_Continue = 10302,
    StageClear = 10303,
    Stage_StickerPack = 10304,
    TrophyComplete = 10305,
    Mission = 10401,
    Rank_Top = 10501,
    Rank_Grade = 10502,
    Rank_Sticker = 10503,
    Rank_Community = 10504,
    Community_HelpBox = 10601,
    Community_TicketSupport = 10602,
    Community_TicketHelp = 10603,
    Coupon_HomepageReservation = 10701,
    Coupon_PortalPopupStore = 10702,
    Coupon_Kestami = 10703,
    Coupon_FalvaneUnique = 10704,
    Coupon_FalvanePlus = 10705,
    Coupon_YorritVip = 10706,
    Coupon_VantorMember = 10707,
    Coupon_Tamsel = 10708,
    Coupon_GoogleReservation = 10709,
    Coupon_Pellora = 10710,
    Raduv = 10801,
    RaduvClear = 10802,
    Fusion = 10901,
};

// The ShopBuy codes match their gain counterparts plus 10000, as 10201 and 20201 for gold. This
// does not hold elsewhere: Stage_Continue is 10302 as a gain but 20301 here, and Fusion is 10901
// against 21001. Pick the constant by name and never compute it.
enum class AnalystSpentReason : int32_t {
    None = -1,
    ChangeNickname = 20101,
    ShopBuy_Gold = 20201,
    ShopBuy_Jewel = 20202,
    ShopBuy_MusicTicket = 20203,
    ShopBuy_RankTicket = 20204,
    ShopBuy_StickerPack = 20205,
    ShopBuy_Package = 20206,
    ShopBuy_DailyPackage = 20207,
    ShopBuy_FixedCellPackage = 20208,
    ShopBuy_DailyItem = 20209,
    ShopBuy_Clothes = 20210,
    Stage_Continue = 20301,
    Raduv_Continue = 20302,
    Radadudir_Continue = 20303,
    Community_Create = 20601,
    Cell_Upgrade = 20801,
    StickerPack_Immediately = 20901,
    Fusion = 21001,
};

/// Whether a client error is sent as it happens, or again from the file.
enum class AnalystClientCustomReason : int32_t {
    Immediate = -10001,
    Cache = -10002,
};

}
