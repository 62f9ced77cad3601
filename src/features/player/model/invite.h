#pragma once

#include "content/domain/asset/item_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/item.h"

namespace Program::Model::Service::Content {

/// Inviting friends: the rewards for so many accepted invitations, and the calls that accept an invitation, count the
/// player's accepted ones and give the player's own link.
class Invite : public Core::ContentsSingleton<Invite> {
public:
    enum class HttpResult { OK, EXCEPT, INVITE_TOKEN_UNVERIFIED };

    explicit Invite(Ref<Domain::Asset::InviteData> row);

    /// The number of accepted invitations at which the reward comes.
    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    /// None when the catalogue lacks the reward's item.
    const Ref<ItemInfo>& GetItemInfo() const { return itemInfo; }
    void Dispose();

    /// In ascending order of their counts.
    static const List<Ref<Invite>>& Datas();
    /// Accepts the invitation that the link carried. The token is the inviting player's and is kept out of the log.
    static void HttpAccept(const std::string& token, Delegate<void(HttpResult)> callback);
    /// 0 when the call failed.
    static void HttpGetCount(Delegate<void(HttpResult, int32_t)> callback);
    /// Empty when the call failed.
    static void HttpGetLink(Delegate<void(HttpResult, std::string)> callback);

private:
    friend InternalSingleton;
    class Service;

    static void PrepareHttpException();
    static HttpResult ToResult(int32_t status);

    Ref<Domain::Asset::InviteData> assetModel;
    Ref<ItemInfo> itemInfo;
};

class Invite::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, Invite> {
    bool SortComparison(const Invite& left, const Invite& right) const override { return left.Code() < right.Code(); }
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};


inline const List<Ref<Invite>>& Invite::Datas() { return Singleton().ContentsSequenceBase::Datas(); }

}
