/*
 * Names the numbers that the client compares with a reply's status. ExceptHandler lets a status of
 * zero or more through to the caller's callback and handles negative ones by its own rules. A few
 * codes have a fixed reaction there; the others reach the callback if they are registered as
 * handled, and otherwise bring up a dialog offering to resend. The values are shared with the
 * server, so changing one here alone breaks the match.
 */
#pragma once

#include <cstdint>

/// The status of a server reply. Refusals are negative, and grouped by hundreds.
namespace Program::ApiCode {

// General
inline constexpr int32_t SUCCESS = 100;
// Has no reaction of its own in ExceptHandler, so unless registered as handled it shows up as
// "CODE:-101".
inline constexpr int32_t BAD_REQUEST = -101;
// ExceptHandler resends such a call by itself after a second, and asks the player once the
// automatic retries are used up.
inline constexpr int32_t SERVER_BUSY_RETRY_LATER = -102;

// Access token and client version
inline constexpr int32_t ACCESS_TOKEN_EXPIRED = -200;
// Unlike the two token refusals around it, this does not start a new login: the player gets a
// message whose one button resets the client.
inline constexpr int32_t LOGGED_IN_FROM_ANOTHER_DEVICE = -201;
// Treated like ACCESS_TOKEN_EXPIRED: one relogin and a resend, unless the refused call was the
// login itself.
inline constexpr int32_t INVALID_ACCESS_TOKEN = -202;
// Leads to a dialog that opens the store page and quits. It can also arrive in a pushed
// SilentException, which raises NeedUpdate.
inline constexpr int32_t CLIENT_UPDATE_REQUIRED = -203;
// This and the next code make ExceptHandler check the content first when the player is logged in;
// the call is resent if the content proves up to date.
inline constexpr int32_t COMMON_ASSET_UPDATE_REQUIRED = -204;
inline constexpr int32_t CHANNEL_ASSET_UPDATE_REQUIRED = -205;
// Shares the -200 range but has nothing to do with tokens or updates, and ExceptHandler gives it
// no special case.
inline constexpr int32_t CONTAINS_BAD_WORD = -206;

// Users and accounts
inline constexpr int32_t NOT_EXISTS_USER = -300;
inline constexpr int32_t UNVERIFIED_AUTHENTICAITON_CREDENTIAL = -301;
inline constexpr int32_t NOT_ENOUGH_GOLD = -302;
inline constexpr int32_t DUPLICATE_NICKNAME = -303;
inline constexpr int32_t NOT_ENOUGH_CASH = -304;
inline constexpr int32_t NOT_ENOUGH_TICKET = -305;
inline constexpr int32_t NOT_ENOUGH_RANK_TICKET = -306;
inline constexpr int32_t ILLEGAL_NICKNAME_LENGTH_POLICY = -307;
inline constexpr int32_t ILLEGAL_COMMENT_LENGTH_POLICY = -308;
inline constexpr int32_t THIRDPARTY_AUTHPROVIDER_COMMUNICATION_FAIL = -309;
inline constexpr int32_t MAX_USER_CAPACITY_REACHED = -310;
inline constexpr int32_t ALREADY_REG_AUTHENTICATION_CREDENTIAL = -311;

// Game sessions, stages and chapters
inline constexpr int32_t NOT_EXISTS_GAME_SESSION = -400;
inline constexpr int32_t NO_AVAILABLE_STAGE = -401;
inline constexpr int32_t NO_AVAILABLE_STAGE_REWARD = -402;
inline constexpr int32_t NO_AVAILABLE_CHAPTER_REWARD = -403;
inline constexpr int32_t NO_AVAILABLE_CHAPTER = -404;
inline constexpr int32_t INVALID_GAME_SESSION = -405;
inline constexpr int32_t NO_AVAILABLE_TROPHY_REWARD = -406;
inline constexpr int32_t MISS_MATCH_RANK_CELL_THEME = -407;

// Messages
inline constexpr int32_t NOT_EXISTS_MESSAGE = -500;
inline constexpr int32_t UNAVAILABLE_MESSAGE = -501;

// Cells
inline constexpr int32_t MAX_CELL_DECK_REACHED = -600;
inline constexpr int32_t MAX_CELL_LEVEL_REACHED = -601;
inline constexpr int32_t NOT_EXISTS_CELL = -602;
inline constexpr int32_t NOT_ENOUGH_MATERIAL_CELLS = -603;
inline constexpr int32_t CAN_NOT_EQUIP_SAME_SKILL_GROUP = -604;
inline constexpr int32_t CAN_NOT_EQUIP_INGREDIENT_TYPE = -605;
inline constexpr int32_t ILLEGAL_FUSION_CELL_POLICY = -606;
inline constexpr int32_t ILLEGAL_FUSION_CELL_COUNT_POLICY = -607;
inline constexpr int32_t NOT_ENOUGH_CELL = -608;

// Boxes
inline constexpr int32_t NOT_EXISTS_BOX = -800;
inline constexpr int32_t UNAVAILABLE_BOX_OPEN = -801;
inline constexpr int32_t MAX_BOX_COUNT_REACHED = -802;
inline constexpr int32_t UNAVAILABLE_BOX_UNLOCK = -803;

// Clothes
inline constexpr int32_t MAX_COORDI_BOOK_REACHED = -900;
inline constexpr int32_t NOT_EXISTS_CLOTHES = -901;

// Attendance
inline constexpr int32_t NO_AVAILABLE_ATTEND_BOARD = -1000;
inline constexpr int32_t NO_AVAILABLE_ATTEND_REWARD = -1001;

// Shop
inline constexpr int32_t NO_AVAILABLE_SHOP_ITEM = -1100;
inline constexpr int32_t PURCHASE_COUNT_LIMIT_REACHED = -1101;
// Numbers within a group need not be consecutive: this one comes straight after -1101.
inline constexpr int32_t ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS = -1106;

// Seasons
inline constexpr int32_t NO_AVAILABLE_ONGOING_SEASON = -1200;

// Coupons and campaigns
inline constexpr int32_t ALREADY_USED_COUPON = -1300;
inline constexpr int32_t ALREADY_APPLICANT_CAMPAIGN = -1301;
inline constexpr int32_t NOT_EXISTS_COUPON = -1302;
inline constexpr int32_t COUPON_EXPIRED = -1303;

// Missions
inline constexpr int32_t NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD = -1400;

// Streaming-mode songs
inline constexpr int32_t NOT_TARGET_MUSIC = -1600;
inline constexpr int32_t NOT_MATCH_MUSIC = -1601;

// Invitations
inline constexpr int32_t INVITE_TOKEN_UNVERIFIED = -1700;

// Concert-mode seasons
inline constexpr int32_t NOT_CURRENT_SEASON_MUSIC = -1800;
inline constexpr int32_t NOT_EXISTS_SEASON_STATISTICS = -1801;
inline constexpr int32_t ALREADY_SEASON_OFF = -1802;

namespace Community {

// These codes fill the -700 range, between cells and boxes, and need the extra Community qualifier
// when used.
inline constexpr int32_t ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY = -700;
inline constexpr int32_t ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY = -701;
inline constexpr int32_t IS_NOT_FREEMAN = -702;
inline constexpr int32_t ALREADY_JOINED_COMMUNITY = -703;
inline constexpr int32_t ALREADY_LEAVED_COMMUNITY = -704;
inline constexpr int32_t DUPLICATE_COMMUNITY_NAME = -705;
inline constexpr int32_t NOT_EXISTS_COMMUNITY_GROUP = -706;
inline constexpr int32_t NOT_JOINED_COMMUNITY = -707;
inline constexpr int32_t SAME_COMMUNITY_REJOIN_RESTRICT = -708;
inline constexpr int32_t FREQUENT_LEAVE_RESTRICT_JOIN = -709;
inline constexpr int32_t BAN_RESTRICT_JOIN = -710;
inline constexpr int32_t PERMISSION_DENIED = -711;
inline constexpr int32_t EXCEED_GRADE_TO = -712;
inline constexpr int32_t CHAT_GROUP_CREATE_FAIL = -713;
inline constexpr int32_t CHAT_GROUP_DELETE_OR_LEAVE_FAIL = -714;
inline constexpr int32_t CHAT_USER_CREATE_OR_UPDATE_FAIL = -715;
inline constexpr int32_t CHAT_GROUP_JOIN_FAIL = -716;
inline constexpr int32_t CHAT_MESSAGE_RETRIEVAL_FAIL = -717;
inline constexpr int32_t ALREADY_AFFECTED_MESSAGE_BEHAVIOR = -718;
inline constexpr int32_t COOL_TIME_LIMIT = -719;
inline constexpr int32_t EXPIRED_JOIN_REQUEST = -720;
inline constexpr int32_t EXCEED_MAX_COMMUNITY_MEMBER = -721;
inline constexpr int32_t REQUEST_TICKET_ALREADY_TAKEN = -722;

}

}
