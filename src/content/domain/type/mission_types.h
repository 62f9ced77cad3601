/*
 * Names what missions count and which screen their move button opens.
 */
#pragma once

namespace Program::Model::Domain::Type {

/// What a mission counts.
enum class AchieveType {
    // Values run by position from 0 to 19, so inserting an entry changes the number of every later
    // one.
    StageModeTry,
    StageModeClear,
    StageClearParcelBoxOpen,
    TakeCell,
    UpgradeCell,
    CommunityHelpTicket,
    CommunityRequestTicket,
    RankModePlay,
    RankModeWin,
    EquipXClothesStyle,
    XChapterEasyClear,
    XChapterNormalClear,
    XChapterHardClear,
    RankModeXGrade,
    CommunityJoin,
    CollectTrophy,
    CollectCell,
    RaduvModeTry,
    RaduvArtistVictory,
    RadadudirModeTry
};

/// Where a mission's move button leads.
enum class SceneMoveType {
    // Also numbered by position, from 0 to 7 for Raduv.
    LobbyNuvo,
    LobbyShop,
    StageSelect,
    LobbyCommunity,
    LobbyRanking,
    LobbyCellInventory,
    Dressroom,
    Raduv
};

}
