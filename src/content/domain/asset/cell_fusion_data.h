/*
 * Rows for fusing cells: the points that a cell of each grade brings, the gauge bands over a range
 * of points, and the box shown for the best yield. CellFusionPointData gives the worth,
 * CellFusionGaugeData sets a price and a text for each band, and CellFusionBoxData supplies the
 * picture.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/item_types.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// What a cell of one grade is worth in a fusion. The code is the grade plus 1.
struct CellFusionPointData : AssetData<int64_t> {
    // Tied to the code: grade value 0 has code 1 and grade value 2 has code 3, so the two must
    // change together.
    Type::CellGradeType grade{};
    int32_t pointPerCount = 0;
    // One value for each level from 1 to 15, under the keys "cl1" to "cl15".
    int32_t levelPoint1 = 0;
    int32_t levelPoint2 = 0;
    int32_t levelPoint3 = 0;
    int32_t levelPoint4 = 0;
    int32_t levelPoint5 = 0;
    int32_t levelPoint6 = 0;
    int32_t levelPoint7 = 0;
    int32_t levelPoint8 = 0;
    int32_t levelPoint9 = 0;
    int32_t levelPoint10 = 0;
    int32_t levelPoint11 = 0;
    int32_t levelPoint12 = 0;
    int32_t levelPoint13 = 0;
    int32_t levelPoint14 = 0;
    int32_t levelPoint15 = 0;

    RECORD(AssetData, FIELD(grade, "g"), FIELD(pointPerCount, "ppc"), FIELD(levelPoint1, "cl1"),
           FIELD(levelPoint2, "cl2"), FIELD(levelPoint3, "cl3"), FIELD(levelPoint4, "cl4"), FIELD(levelPoint5, "cl5"),
           FIELD(levelPoint6, "cl6"), FIELD(levelPoint7, "cl7"), FIELD(levelPoint8, "cl8"), FIELD(levelPoint9, "cl9"),
           FIELD(levelPoint10, "cl10"), FIELD(levelPoint11, "cl11"), FIELD(levelPoint12, "cl12"),
           FIELD(levelPoint13, "cl13"), FIELD(levelPoint14, "cl14"), FIELD(levelPoint15, "cl15"))
};

struct CellFusionGaugeData : AssetData<int64_t> {
    Type::MixGaugeGradeType gauge{};
    int32_t price = 0;
    // Inclusive: a band from 100 to 200 takes 100 up to 199, and 200 belongs to the band that
    // starts there. In the highest grade, maxPoint itself still counts.
    int32_t minPoint = 0;
    int32_t maxPoint = 0; // exclusive, but for the highest grade
    TextId gradeLocale = 0;

    RECORD(AssetData, FIELD(gauge, "g"), FIELD(price, "p"), FIELD(minPoint, "minp"), FIELD(maxPoint, "maxp"),
           FIELD(gradeLocale, "gl"))
};

/// The box shown for a fusion whose best yield is `count` cells of `grade`.
struct CellFusionBoxData : AssetData<int64_t> {
    // Grade and count describe the yield together; the same grade with another count is a
    // different case.
    Type::CellGradeType grade{};
    int32_t count = 0;
    Type::PackImageType packImageType{};
    int64_t location = 0;
    std::string imageThumb;

    RECORD(AssetData, FIELD(grade, "g"), FIELD(count, "ct"), FIELD(packImageType, "pt"), FIELD(location, "l"),
           FIELD(imageThumb, "it"))
};

}
