#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/stage_types.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// A story stage.
struct StageData : AssetData<int64_t> {
    int64_t chapterId = 0;
    int32_t index = 0;
    int64_t music = 0;
    int32_t musicDifficult = 0; // which chart of the song, from 0
    Type::DifficultType stageDifficult{};
    double noteDrop = 0;       // seconds that a note takes to fall
    int32_t familyPenalty = 0; // unused
    int32_t missPenalty = 0;   // HP lost for a miss
    int32_t minLife = 0;       // HP drained evenly over the song
    int32_t useGimmick = 0;    // code of the gimmick group
    int32_t clearType = 0;
    int32_t clearValue = 0;    // the score to reach
    int32_t bonusMission1 = 0; // 0 or less for none
    int32_t bonusMission2 = 0;
    int32_t bonusMission3 = 0;
    double noteTypeProb1 = 0; // percentages of Health, Score, Convert and Lucky notes
    double noteTypeProb2 = 0;
    double noteTypeProb3 = 0;
    double noteTypeProb4 = 0;
    TextId title = 0;
    int64_t locationThumb = 0;
    std::string imageThumbnail;
    int64_t locationStory = 0;
    std::string storyAssetBundle; // "{0}" stands for the platform tag; empty for no story

    RECORD(AssetData, FIELD(chapterId, "ci"), FIELD(index, "i"), FIELD(music, "m"), FIELD(musicDifficult, "md"),
           FIELD(stageDifficult, "sd"), FIELD(noteDrop, "nd"), FIELD(familyPenalty, "fp"), FIELD(missPenalty, "mp"),
           FIELD(minLife, "ml"), FIELD(useGimmick, "ug"), FIELD(clearType, "ct"), FIELD(clearValue, "cv"),
           FIELD(bonusMission1, "bm1"), FIELD(bonusMission2, "bm2"), FIELD(bonusMission3, "bm3"),
           FIELD(noteTypeProb1, "ntp1"), FIELD(noteTypeProb2, "ntp2"), FIELD(noteTypeProb3, "ntp3"),
           FIELD(noteTypeProb4, "ntp4"), FIELD(title, "tt"), FIELD(locationThumb, "lt"), FIELD(imageThumbnail, "it"),
           FIELD(locationStory, "ls"), FIELD(storyAssetBundle, "stab"))
};

struct BonusMissionData : AssetData<int64_t> {
    TextId name = 0;
    TextId desc = 0; // a format, filled from the first condition
    Type::BonusMissionIconType iconType{};
    std::string checkTiming;   // the name of a SkillCheckTimingType
    std::string conditionText; // in the syntax of skill conditions

    RECORD(AssetData, FIELD(name, "n"), FIELD(desc, "d"), FIELD(iconType, "i"), FIELD(checkTiming, "ct"),
           FIELD(conditionText, "cd"))
};

}
