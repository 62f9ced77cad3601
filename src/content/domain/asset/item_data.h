/*
 * Rows for items and for the boxes that contain them. An ItemData code is the common currency
 * between tables, and its type decides how the option list is read. ParcelBoxData has fixed
 * amounts by cell grade, while EventBoxData has numbered slots that each describe a reward of
 * their own.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/event_box_item_type.h"
#include "content/domain/type/item_types.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// Every reward, price and shop row names an item by its code.
struct ItemData : AssetData<int64_t> {
    Type::ItemType type{};
    // Check the type before reading this. For a package, the list 101, 5, 102, 3 means five of
    // item 101 and three of item 102, so its length is even and a reader steps by two.
    List<int64_t> option; // details, laid out by type: a row's code, or a package's pairs of item code and amount

    RECORD(AssetData, FIELD(type, "t"), FIELD(option, "o"))
};

/// A kind of timed box.
struct ParcelBoxData : AssetData<int64_t> {
    Type::PackImageType packImageType{};
    Type::ParcelBoxType grade{};
    int64_t chapterCode = 0;
    // In minutes, unlike the millisecond times of other rows: 180 is three hours.
    int32_t lockMinutes = 0;
    bool chapterInfo = false; // whether its chapter's information lists it
    // Cells are counted separately by grade, and gold apart from them: 10, 2, 0 and 0 make twelve
    // cells, of which two are rare.
    int32_t normalCellQuantity = 0;
    int32_t rareCellQuantity = 0;
    int32_t epicCellQuantity = 0;
    int32_t legendCellQuantity = 0;
    int32_t goldQuantity = 0;
    int64_t location = 0;
    std::string imageThumb;

    // "cc" is the chapter's code, "ci" the flag for its information and "cq" the gold, so these
    // close keys are easy to mix up.
    RECORD(AssetData, FIELD(packImageType, "pt"), FIELD(grade, "g"), FIELD(chapterCode, "cc"), FIELD(lockMinutes, "lm"),
           FIELD(chapterInfo, "ci"), FIELD(normalCellQuantity, "ncq"), FIELD(rareCellQuantity, "rcq"),
           FIELD(epicCellQuantity, "ecq"), FIELD(legendCellQuantity, "lcq"), FIELD(goldQuantity, "cq"),
           FIELD(location, "l"), FIELD(imageThumb, "it"))
};

/// A box with eight reward slots. One whose quantity is 0 or less is not shown.
struct EventBoxData : AssetData<int64_t> {
    TextId boxName = 0;
    // This and highlight may be absent, whereas boxName is always a plain id that starts at 0.
    std::optional<TextId> description;
    std::optional<TextId> highlight;
    int64_t location = 0;
    std::string imageThumb;
    Type::PackImageType packImageType{};
    // Each slot is made of the four fields with its number: fixed, type, item and quantity. Code
    // that copies or compares slots must take all four together.
    bool fixed1 = false;
    Type::EventBoxItemType type1{};
    // May be absent even when the slot has a quantity, so check it before reading the code.
    std::optional<int64_t> item1;
    // Decides for this slot alone: if quantity3 is 0, slot 3 is hidden but slot 4 still shows when
    // quantity4 is above 0. A reader must therefore go through all eight and not stop at the first
    // empty one.
    int32_t quantity1 = 0;
    bool fixed2 = false;
    Type::EventBoxItemType type2{};
    std::optional<int64_t> item2;
    int32_t quantity2 = 0;
    bool fixed3 = false;
    Type::EventBoxItemType type3{};
    std::optional<int64_t> item3;
    int32_t quantity3 = 0;
    bool fixed4 = false;
    Type::EventBoxItemType type4{};
    std::optional<int64_t> item4;
    int32_t quantity4 = 0;
    bool fixed5 = false;
    Type::EventBoxItemType type5{};
    std::optional<int64_t> item5;
    int32_t quantity5 = 0;
    bool fixed6 = false;
    Type::EventBoxItemType type6{};
    std::optional<int64_t> item6;
    int32_t quantity6 = 0;
    bool fixed7 = false;
    Type::EventBoxItemType type7{};
    std::optional<int64_t> item7;
    int32_t quantity7 = 0;
    bool fixed8 = false;
    Type::EventBoxItemType type8{};
    std::optional<int64_t> item8;
    int32_t quantity8 = 0;

    // The slot number ends each key, as in "if3", "tp3", "itm3" and "q3". The plain "it" is the
    // thumbnail and not an item.
    RECORD(AssetData, FIELD(boxName, "at"), FIELD(description, "d"), FIELD(highlight, "h"), FIELD(location, "l"),
           FIELD(imageThumb, "it"), FIELD(packImageType, "pt"), FIELD(fixed1, "if1"), FIELD(type1, "tp1"),
           FIELD(item1, "itm1"), FIELD(quantity1, "q1"), FIELD(fixed2, "if2"), FIELD(type2, "tp2"),
           FIELD(item2, "itm2"), FIELD(quantity2, "q2"), FIELD(fixed3, "if3"), FIELD(type3, "tp3"),
           FIELD(item3, "itm3"), FIELD(quantity3, "q3"), FIELD(fixed4, "if4"), FIELD(type4, "tp4"),
           FIELD(item4, "itm4"), FIELD(quantity4, "q4"), FIELD(fixed5, "if5"), FIELD(type5, "tp5"),
           FIELD(item5, "itm5"), FIELD(quantity5, "q5"), FIELD(fixed6, "if6"), FIELD(type6, "tp6"),
           FIELD(item6, "itm6"), FIELD(quantity6, "q6"), FIELD(fixed7, "if7"), FIELD(type7, "tp7"),
           FIELD(item7, "itm7"), FIELD(quantity7, "q7"), FIELD(fixed8, "if8"), FIELD(type8, "tp8"),
           FIELD(item8, "itm8"), FIELD(quantity8, "q8"))
};

/// The reward for inviting a friend.
struct InviteData : AssetData<int64_t> {
    // An item code, given in the amount that quantity states.
    int64_t item = 0;
    int32_t quantity = 0;

    RECORD(AssetData, FIELD(item, "i"), FIELD(quantity, "q"))
};

}
