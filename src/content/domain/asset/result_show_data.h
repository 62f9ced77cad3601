/*
 * Pairs an outcome, given as a flag and two type numbers, with a picture and a message.
 */
#pragma once

#include "content/domain/asset/asset_data.h"

namespace Program::Model::Domain::Asset {

struct ResultShowData : AssetData<int64_t> {
    bool IsSuccess = false;
    int32_t ContentsType = 0;
    int32_t ConditionType = 0;
    std::string CellImage;
    std::string Message;

    /* With no short keys given, the members' own names serve as keys, so renaming one changes what
       is read. */
    RECORD(AssetData, FIELD(IsSuccess), FIELD(ContentsType), FIELD(ConditionType), FIELD(CellImage), FIELD(Message))
};

struct SomeSheetData : AssetData<int64_t> {
    std::string emptyField;

    RECORD(AssetData, FIELD(emptyField, "e"))
};

}
