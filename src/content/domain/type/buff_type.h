/*
 * Numbers the kinds of buff.
 */
#pragma once

namespace Program::Model::Domain::Type {

enum class BuffType {
    /* Later entries count up from 44, ending at 52, so inserting one in the middle renumbers those
       after it. */
    StickerPackOpenTimeAcceleration_X_Per = 44,
    StickerPackGoldGetUp_X_Per,
    CellUpgradePriceDown_X_Per,
    MusicTicketChargeTimeDown_X_Mins,
    StickerPackFreeOpen_X,
    Cell_Fusion_Price_Down_X_Per,
    Stage_Fashion_Token_Prob_Up_X_Per,
    Raduv_Fashion_Token_Prob_Up_X_Per,
    Daily_Fashion_Token_Limit_Up
};

}
