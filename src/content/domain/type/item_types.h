/*
 * Classifies items, timed boxes and package images, and tags each change of the player's holdings
 * with its cause.
 */
#pragma once

namespace Program::Model::Domain::Type {

// Counting starts at -2, so None is -1, Gold 0 and Subscription 11. A zero-initialised value
// therefore means Gold, not None.
enum class ItemType {
    Subtract = -2,
    None,
    Gold,
    Cash,
    Cell,
    ParcelBox,
    Clothes,
    Ticket,
    EventBox,
    Package,
    DailyInstallments,
    RankTicket,
    FashionCoupon,
    Subscription
};

enum class ParcelBoxType { Tutorial, Common, Rare, Epic, Magic, Super, Legend };

enum class PackImageType { Type0, Type1, Type2 };

/// Why a player's holdings changed.
enum class ItemTransactionTagType {
    // Only this value is explicit; the rest follow from 0 to 24, so a new tag belongs at the end.
    // The `tag{}` in ItemTransactionEntity starts as 0, which is EARN_ITEM_FROM_MESSAGE and not
    // Unknown.
    Unknown = -1,
    EARN_ITEM_FROM_MESSAGE,
    SPEND_GOLD_FROM_CELL_UPGRADE,
    EARN_ITEM_FROM_INITIAL_ITEM,
    EARN_ITEM_FROM_STAGE_CLEAR,
    EARN_ITEM_FROM_PARCEL_BOX,
    EARN_ITEM_FROM_CELL_MAX_LEVEL_REACHED_REPLACE_ITEM,
    SPEND_CASH_FROM_IMMEDIATELY_BOX_OPEN,
    SPEND_TICKET_FROM_STAGE_START,
    EARN_TICKET_FROM_FREE_CHARGE,
    SPEND_MONEY_FROM_ITEM_STORE,
    PURCHASE_ITEM_FROM_ITEM_STORE,
    PURCHASE_ITEM_FROM_CASH_STORE,
    EARN_RANK_TICKET_FROM_FREE_CHARGE,
    SPEND_RANK_TICKET_FROM_RANK_MODE_START,
    SPEND_GOLD_FROM_CREATE_COMMUNITY,
    EARN_GOLD_FROM_COMMUNITY_HELP_TICKET,
    EARN_TICKET_FROM_COMMUNITY_HELP_TICKET,
    EARN_ITEM_FROM_TROPHY_REWARD,
    SPEND_CASH_FROM_STAGE_CONTINUE,
    EARN_GOLD_FROM_GIMMICK_REWARD,
    SPEND_CASH_FROM_CHANGE_NICKNAME,
    EARN_GOLD_FROM_STAGE_CLEAR,
    SPEND_CASH_FROM_RADUV_CONTINUE,
    SPEND_GOLD_FROM_CELL_FUSION,
    EARN_CELL_FROM_CELL_FUSION
};

}
