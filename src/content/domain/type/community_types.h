#pragma once

namespace Program::Model::Domain::Type {

enum class CommunityMemberGrade { None = -1, Pending, Member, HonorableMember, ViceMaster, Master };

enum class CommunityTendencyType { Gaming, Sharing, Society };

/// How players may join. `Anithing` is for searches.
enum class CommunityOpenType { Private, Public, Anithing };

/// Where activity points count: the total, or one kind and the total.
enum class CommunityPointType { None = -1, Act, Gaming, Sharing, Society };

/// What a club chat message is. The hidden kinds change other messages and show no row of their own.
enum class CommunityChatType {
    Message,
    Emoji,
    Like,
    MiniEmoji,
    RequestTicketHelp,
    RequestTicket,
    AchieveRankGrade,
    ShareClothes,
    Notice,
    UpgradeSupportBox,
    AlertJoin,
    AlertLeave,
    AlertBan,
    AlertPromote,
    AlertDemote,
    AlertSeasonStart,
    NewMessageLine
};

/// The stickers and reactions of the club chat; a message carries the name.
enum class EmojiType { Good, Exite, Surprise, Tear, Angry };

/// 1 to 4 earn gaming points, 11 and 12 sharing points, 21 and 22 society points.
enum class CommunityActDetailType {
    GamingStoryClear = 1,
    GamingRankingWin,
    GamingRaduvClear,
    GamingRadadudirClear,
    MusicTicketRequest = 11,
    MusicTicketHelp,
    SocietyGiveLike = 21,
    SocietyMessage
};

}
