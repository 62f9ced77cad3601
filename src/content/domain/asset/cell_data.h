/*
 * Rows for the cells, for their HP and score by level, for the price of each upgrade step and for
 * skills. In CellData, upgradeRule, skill and stat have the same type as the codes that key the
 * other three tables. Levels run from 1 to 15, so the stats have 15 fields of each kind and the
 * upgrades 14. The numbered fields are separate members, not arrays, so a further level needs both
 * a field and its FIELD entry.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/family_type.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

struct CellData : AssetData<int64_t> {
    TextId name = 0;
    TextId desc = 0;
    Type::CellGradeType grade{};
    Type::CellSpecialType specialType{};
    int64_t upgradeRule = 0;
    int64_t skill = 0;
    int64_t stat = 0;
    int32_t unlockChapter = 0; // a chapter number
    TextId unlockLocale = 0;   // tells how to obtain it
    // The small and the large picture each have a location of their own, so the two need not lie
    // in the same folder.
    int64_t locationSmall = 0;
    int64_t locationLarge = 0;
    std::string imageSmall;
    std::string imageLarge;

    // The keys must stay clear of "c" and "code", which AssetData already uses for the row's code.
    RECORD(AssetData, FIELD(name, "n"), FIELD(desc, "d"), FIELD(grade, "g"), FIELD(specialType, "t"),
           FIELD(upgradeRule, "ur"), FIELD(skill, "sk"), FIELD(stat, "s"), FIELD(unlockChapter, "uc"),
           FIELD(unlockLocale, "ud"), FIELD(locationSmall, "ls"), FIELD(locationLarge, "ll"), FIELD(imageSmall, "is"),
           FIELD(imageLarge, "il"))
};

/// A cell's HP and score at each level.
struct CellStatData : AssetData<int64_t> {
    // The number is the level itself, not an index from 0: a cell at level 3 has hpLv3 and
    // scoreLv3.
    int32_t hpLv1 = 0;
    int32_t hpLv2 = 0;
    int32_t hpLv3 = 0;
    int32_t hpLv4 = 0;
    int32_t hpLv5 = 0;
    int32_t hpLv6 = 0;
    int32_t hpLv7 = 0;
    int32_t hpLv8 = 0;
    int32_t hpLv9 = 0;
    int32_t hpLv10 = 0;
    int32_t hpLv11 = 0;
    int32_t hpLv12 = 0;
    int32_t hpLv13 = 0;
    int32_t hpLv14 = 0;
    int32_t hpLv15 = 0;
    int32_t scoreLv1 = 0;
    int32_t scoreLv2 = 0;
    int32_t scoreLv3 = 0;
    int32_t scoreLv4 = 0;
    int32_t scoreLv5 = 0;
    int32_t scoreLv6 = 0;
    int32_t scoreLv7 = 0;
    int32_t scoreLv8 = 0;
    int32_t scoreLv9 = 0;
    int32_t scoreLv10 = 0;
    int32_t scoreLv11 = 0;
    int32_t scoreLv12 = 0;
    int32_t scoreLv13 = 0;
    int32_t scoreLv14 = 0;
    int32_t scoreLv15 = 0;

    // Field and key carry the same number, "h" for HP and "s" for score. A mismatch would still
    // compile and put one level's value under another.
    RECORD(AssetData, FIELD(hpLv1, "h1"), FIELD(hpLv2, "h2"), FIELD(hpLv3, "h3"), FIELD(hpLv4, "h4"),
           FIELD(hpLv5, "h5"), FIELD(hpLv6, "h6"), FIELD(hpLv7, "h7"), FIELD(hpLv8, "h8"), FIELD(hpLv9, "h9"),
           FIELD(hpLv10, "h10"), FIELD(hpLv11, "h11"), FIELD(hpLv12, "h12"), FIELD(hpLv13, "h13"), FIELD(hpLv14, "h14"),
           FIELD(hpLv15, "h15"), FIELD(scoreLv1, "s1"), FIELD(scoreLv2, "s2"), FIELD(scoreLv3, "s3"),
           FIELD(scoreLv4, "s4"), FIELD(scoreLv5, "s5"), FIELD(scoreLv6, "s6"), FIELD(scoreLv7, "s7"),
           FIELD(scoreLv8, "s8"), FIELD(scoreLv9, "s9"), FIELD(scoreLv10, "s10"), FIELD(scoreLv11, "s11"),
           FIELD(scoreLv12, "s12"), FIELD(scoreLv13, "s13"), FIELD(scoreLv14, "s14"), FIELD(scoreLv15, "s15"))
};

/// The copies and the gold that the step from each level costs. The first material below 1 ends the steps.
struct CellUpgradeData : AssetData<int64_t> {
    // The number is the level that the step starts from: materialLv1 is for 1 to 2 and
    // materialLv14 for 14 to 15. If materialLv10 is the first below 1, the last step is 9 to 10
    // and level 10 is the highest.
    int32_t materialLv1 = 0;
    int32_t materialLv2 = 0;
    int32_t materialLv3 = 0;
    int32_t materialLv4 = 0;
    int32_t materialLv5 = 0;
    int32_t materialLv6 = 0;
    int32_t materialLv7 = 0;
    int32_t materialLv8 = 0;
    int32_t materialLv9 = 0;
    int32_t materialLv10 = 0;
    int32_t materialLv11 = 0;
    int32_t materialLv12 = 0;
    int32_t materialLv13 = 0;
    int32_t materialLv14 = 0;
    // The gold for the same step as the material of that number. A cost above 0 does not keep a
    // step open once the materials have ended.
    int32_t costLv1 = 0;
    int32_t costLv2 = 0;
    int32_t costLv3 = 0;
    int32_t costLv4 = 0;
    int32_t costLv5 = 0;
    int32_t costLv6 = 0;
    int32_t costLv7 = 0;
    int32_t costLv8 = 0;
    int32_t costLv9 = 0;
    int32_t costLv10 = 0;
    int32_t costLv11 = 0;
    int32_t costLv12 = 0;
    int32_t costLv13 = 0;
    int32_t costLv14 = 0;

    // The costs use "c1" to "c14", which are distinct from the plain "c" of the row's code.
    RECORD(AssetData, FIELD(materialLv1, "m1"), FIELD(materialLv2, "m2"), FIELD(materialLv3, "m3"),
           FIELD(materialLv4, "m4"), FIELD(materialLv5, "m5"), FIELD(materialLv6, "m6"), FIELD(materialLv7, "m7"),
           FIELD(materialLv8, "m8"), FIELD(materialLv9, "m9"), FIELD(materialLv10, "m10"), FIELD(materialLv11, "m11"),
           FIELD(materialLv12, "m12"), FIELD(materialLv13, "m13"), FIELD(materialLv14, "m14"), FIELD(costLv1, "c1"),
           FIELD(costLv2, "c2"), FIELD(costLv3, "c3"), FIELD(costLv4, "c4"), FIELD(costLv5, "c5"), FIELD(costLv6, "c6"),
           FIELD(costLv7, "c7"), FIELD(costLv8, "c8"), FIELD(costLv9, "c9"), FIELD(costLv10, "c10"),
           FIELD(costLv11, "c11"), FIELD(costLv12, "c12"), FIELD(costLv13, "c13"), FIELD(costLv14, "c14"))
};

struct SkillData : AssetData<int64_t> {
    TextId name = 0;
    TextId description = 0;
    int32_t group = 0;
    Type::FamilyType family{};
    // Kept as text, so a name that matches no SkillCheckTimingType is not noticed in this row.
    std::string skillCheckTiming; // the name of a SkillCheckTimingType
    std::string skillCondition;
    // On a scale to 100: 25 means one time in four, where 0.25 would mean one in 400.
    double skillActiveProb = 0;   // percent
    int32_t skillActiveCount = 0; // times in one play
    std::string skillEffect;

    RECORD(AssetData, FIELD(name, "n"), FIELD(description, "d"), FIELD(group, "sg"), FIELD(family, "sf"),
           FIELD(skillCheckTiming, "sct"), FIELD(skillCondition, "scd"), FIELD(skillActiveProb, "sap"),
           FIELD(skillActiveCount, "sac"), FIELD(skillEffect, "se"))
};

}
