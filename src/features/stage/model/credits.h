#pragma once

#include "content/domain/asset/credits_data.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {

/// One section of the staff roll: a position and the people in it.
class Credits : public Core::ContentsSingleton<Credits> {
    friend InternalSingleton;
    class Service;

public:
    using CreditsMemberData = Domain::Asset::CreditsMemberData;

    explicit Credits(const Domain::Asset::CreditsPositionData& row) : positionCode(row.code), positionName(row.position) {}

    /// In the order of the position sheet.
    static List<Ref<Credits>> Datas();

    int64_t PositionCode() const { return positionCode; }
    const std::string& PositioName() const { return positionName; }
    int GetMembersCount() const { return members.Count(); }
    /// None outside the members.
    Ref<CreditsMemberData> GetMemberAt(int index) const { return members.GetOrDefault(index); }
    /// Only a member of this position.
    void AddMember(const Ref<CreditsMemberData>& member);

private:
    int64_t positionCode = 0;
    std::string positionName;
    List<Ref<CreditsMemberData>> members;
};

class Credits::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;

    OrderedMap<int64_t, Ref<Credits>> map;
};

}
