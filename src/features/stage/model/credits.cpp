/*
 * Builds the staff roll when the service opens: one section for each position code, filled with
 * the members whose position matches it.
 */
#include "features/stage/model/credits.h"

#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::CreditsMemberData;
using Domain::Asset::CreditsPositionData;

List<Ref<Credits>> Credits::Datas() { return Singleton().map.Values(); }

// A null member or one of another position is ignored, so OpenSingleton can offer the whole member
// list to each section.
void Credits::AddMember(const Ref<CreditsMemberData>& member) {
    if (member && member->position == positionCode) members.Add(member);
}

void Credits::Service::OpenSingleton() {
    const List<Ref<CreditsMemberData>> members = MVC::Model<int64_t, CreditsMemberData>::Values();
    for (const Ref<CreditsPositionData>& row : MVC::Model<int64_t, CreditsPositionData>::Values()) {
        // The first row with a given code wins.
        if (!row || map.ContainsKey(row->code)) continue;
        const auto section = MakeRef<Credits>(*row);
        for (const Ref<CreditsMemberData>& member : members) section->AddMember(member);
        map.Add(row->code, section);
    }
}

}
