/*
 * Describes ranked play, from the season down to the songs of a grade. A RankModeData row holds,
 * for a balance period, a list of codes with one RankModeBalanceData row for each grade, and that
 * row sets the tuning and the songs. Rewards come from two separate tables, one by final rank and
 * one by grade. RankModeRewardData adds nothing to RewardBandData but a type of its own, which
 * keeps its table distinct from other bands. GhostUserData supplies the opponents and is linked to
 * no season.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/asset/reward_band_data.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// A ranked season: up to seven balance periods, one after the other.
struct RankModeData : AssetData<int64_t> {
    int64_t startAt = 0;
    int64_t endAt = 0;
    int64_t location = 0;
    std::string imageBanner;
    std::optional<int64_t> clothesStikcerId;
    std::optional<int64_t> bannerClothes;
    // Periods follow one another, so a period starts at startAt plus the days of those before it.
    // With 7 and 14 days in the first two, the third starts 21 days into the season.
    List<int64_t> balance1; // balance codes, one for each grade
    // A season may use fewer than seven periods, so test the days for presence before adding them
    // up, and expect empty lists in the later columns.
    std::optional<int32_t> balancePeriodDays1;
    List<int64_t> balance2;
    std::optional<int32_t> balancePeriodDays2;
    List<int64_t> balance3;
    std::optional<int32_t> balancePeriodDays3;
    List<int64_t> balance4;
    std::optional<int32_t> balancePeriodDays4;
    List<int64_t> balance5;
    std::optional<int32_t> balancePeriodDays5;
    List<int64_t> balance6;
    std::optional<int32_t> balancePeriodDays6;
    List<int64_t> balance7;
    std::optional<int32_t> balancePeriodDays7;

    RECORD(AssetData, FIELD(startAt, "sa"), FIELD(endAt, "ea"), FIELD(location, "l"), FIELD(imageBanner, "ib"),
           FIELD(clothesStikcerId, "csi"), FIELD(bannerClothes, "bc"), FIELD(balance1, "b1"),
           FIELD(balancePeriodDays1, "bpd1"), FIELD(balance2, "b2"), FIELD(balancePeriodDays2, "bpd2"),
           FIELD(balance3, "b3"), FIELD(balancePeriodDays3, "bpd3"), FIELD(balance4, "b4"),
           FIELD(balancePeriodDays4, "bpd4"), FIELD(balance5, "b5"), FIELD(balancePeriodDays5, "bpd5"),
           FIELD(balance6, "b6"), FIELD(balancePeriodDays6, "bpd6"), FIELD(balance7, "b7"),
           FIELD(balancePeriodDays7, "bpd7"))
};

/// The play of one grade. The thousands of the code, less 1, are its RankModeType.
struct RankModeBalanceData : AssetData<int64_t> {
    // The grade has its own column and need not be worked out from the code. The code gives the
    // mode instead: 3002 divided by 1000 is 3, less 1 makes RankModeType 2. RadadudirBalanceData
    // differs, as its whole code less 1 is the type.
    int32_t grade = 0;
    int32_t musicDifficult = 0;
    double noteDrop = 0;
    int32_t familyPenalty = 0;
    int32_t missPenalty = 0;
    int32_t minLife = 0;
    // Optional, unlike the tuning values around it, so that an absent value can be told from 0.
    std::optional<double> lifeScore;
    int32_t useGimmick = 0;
    double noteTypeProb1 = 0;
    double noteTypeProb2 = 0;
    double noteTypeProb3 = 0;
    double noteTypeProb4 = 0;
    // The songs are ten separate columns. A further one also needs a RECORD entry, or it would
    // keep its default of 0.
    int64_t music1 = 0;
    int64_t music2 = 0;
    int64_t music3 = 0;
    int64_t music4 = 0;
    int64_t music5 = 0;
    int64_t music6 = 0;
    int64_t music7 = 0;
    int64_t music8 = 0;
    int64_t music9 = 0;
    int64_t music10 = 0;

    RECORD(AssetData, FIELD(grade, "gr"), FIELD(musicDifficult, "md"), FIELD(noteDrop, "nd"),
           FIELD(familyPenalty, "fp"), FIELD(missPenalty, "mp"), FIELD(minLife, "ml"), FIELD(lifeScore, "ls"),
           FIELD(useGimmick, "ug"), FIELD(noteTypeProb1, "ntp1"), FIELD(noteTypeProb2, "ntp2"),
           FIELD(noteTypeProb3, "ntp3"), FIELD(noteTypeProb4, "ntp4"), FIELD(music1, "m1"), FIELD(music2, "m2"),
           FIELD(music3, "m3"), FIELD(music4, "m4"), FIELD(music5, "m5"), FIELD(music6, "m6"), FIELD(music7, "m7"),
           FIELD(music8, "m8"), FIELD(music9, "m9"), FIELD(music10, "m10"))
};

/// The season reward of a band of final ranks.
struct RankModeRewardData : RewardBandData {};

// Rewards tied to a single grade and not to a band of ranks. Items and quantities pair up by
// number, and either can be absent.
struct RankModeGradeRewardData : AssetData<int64_t> {
    int32_t grade = 0;
    std::optional<int64_t> reward1;
    std::optional<int32_t> quantity1;
    std::optional<int64_t> reward2;
    std::optional<int32_t> quantity2;
    std::optional<int64_t> reward3;
    std::optional<int32_t> quantity3;
    // This amount has no item code beside it in the row, unlike the three quantities above, so the
    // item has to be found elsewhere.
    std::optional<int32_t> stickerQuantity;

    RECORD(AssetData, FIELD(grade, "g"), FIELD(reward1, "r1"), FIELD(quantity1, "q1"), FIELD(reward2, "r2"),
           FIELD(quantity2, "q2"), FIELD(reward3, "r3"), FIELD(quantity3, "q3"), FIELD(stickerQuantity, "sq"))
};

/// The name and clothes of a made-up opponent.
struct GhostUserData : AssetData<int64_t> {
    // A text id and not the name itself, so the name comes from the LocaleTableData of the
    // language in use and can differ between languages.
    TextId nickname = 0;
    // The clothes are item codes, optional one by one. Test for presence and not for 0 before
    // looking one up.
    std::optional<int64_t> hair;
    std::optional<int64_t> top;
    std::optional<int64_t> bottom;
    std::optional<int64_t> accessoryBody;
    std::optional<int64_t> accessoryHand;
    std::optional<int64_t> accessoryFace;
    std::optional<int64_t> onepiece;
    std::optional<int64_t> fullset;

    RECORD(AssetData, FIELD(nickname, "n"), FIELD(hair, "h"), FIELD(top, "t"), FIELD(bottom, "b"),
           FIELD(accessoryBody, "ab"), FIELD(accessoryHand, "ah"), FIELD(accessoryFace, "af"), FIELD(onepiece, "o"),
           FIELD(fullset, "f"))
};

}
