#pragma once

#include "content/domain/asset/community_act_history_data.h"
#include "content/domain/type/community_types.h"
#include "runtime/list.h"

namespace Program::Model::Service::Content {
class UserCommunityData;
}

namespace Program::Model::Service::Content::Community {

/// The player's club activities on this device: the points each one earned, under the cap of its kind, and a history
/// of the newest 150 in "acthistory/cah_<user id>.sbd" of the document folder.
class CommunityActHistoryController {
public:
    using Entry = Ref<Domain::Asset::CommunityActHistoryData>;

    static constexpr const char* DateFormat = "yyyyMMdd";
    static constexpr int DatasLimitCount = 150;

    static bool Open();
    static void Close();
    /// Starts from an empty history whatever the file holds, so a missing or damaged file never leaves another
    /// player's entries in place.
    static void LoadHistory(int64_t userId);
    static void Save();
    static void Clear();
    /// Earns and records one activity of the player, who must be in a club.
    static void AppendData(Domain::Type::CommunityTendencyType tendencyType,
                           Domain::Type::CommunityActDetailType actDetailType);
    static Domain::Type::CommunityPointType ActDetailToPointType(Domain::Type::CommunityActDetailType actDetailType);
    static int32_t CalculateActPoint(Domain::Type::CommunityActDetailType actDetailType,
                                     Domain::Type::CommunityPointType pointType, const UserCommunityData& community);
    static int DatasCount();
    /// Newest first, including those appended since the last load beyond the file's limit.
    static const List<Entry>& Datas();
    static const std::string& FullPath();
};

}
