#pragma once

namespace Program::Model::Domain::Type {

/// A tutorial, and its bit in the account's `tutorial`. Those up to TROPHY_REWARD are forced on a new account.
enum class TutorialCode {
    CREATE_ACCOUNT,
    IN_GAME_1,
    OPEN_CELL_PACK,
    EQUIP_CELL,
    UPGRADE_CELL,
    SELECT_STAGE,
    EQUIP_CELL_AT_BRIEF,
    IN_GAME_2,
    TROPHY_REWARD,
    IN_GAME_3,
    EQUIP_CLOTHES,
    RANK_MODE,
    RANK_MODE_BRIEF,
    RANK_MODE_GRADE_REWARD,
    RANK_MODE_REWARD,
    COMMUNITY,
    CLOTHES_MISSION_BRIEF,
    IN_GAME_4,
    RADUV,
    RADUV_SELECT,
    RADUV_RANKING,
    RADUV_BRIEFING,
    FASHIONMALL,
    RADADUDIR,
    RADADUDIR_RANKING,
    RADADUDIR_BRIEFING,
    RADADUDIR_COMPLETE,

    EnumBegin = CREATE_ACCOUNT,
    EnumEnd = RADADUDIR_COMPLETE,
    EnumSize,
};

}
