#pragma once

namespace Program::Model::Domain::Type {

enum class CommunityMemberGrade { None = -1, Pending, Member, HonorableMember, ViceMaster, Master };

enum class CommunityTendencyType { Gaming, Sharing, Society };

/// How players may join. `Anithing` is for searches.
enum class CommunityOpenType { Private, Public, Anithing };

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
