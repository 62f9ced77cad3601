/*
 * Works out Date from DateStr after an entry is read, since only the text is saved.
 */
#include "content/domain/asset/community_act_history_data.h"

#include "foundation/time/time_extension.h"

namespace Program::Model::Domain::Asset {

void CommunityActHistoryData::OnRead() { Date = Extension::TimeExtension::ToDate(DateStr, "yyyyMMdd"); }

}
