/*
 * Builds store goods in layers: the base holds period, item and picture, and two derived types add
 * the way of paying. Each layer's RECORD names the layer below, so the inherited fields are read
 * too. GetPrice is pure in the base, so code can show a price without knowing the kind of goods.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "foundation/time/term.h"
#include "runtime/format.h"

namespace Program::Model::Domain::Asset {

/// Goods that are on sale during a period.
template <class Key>
struct StoreAssetData : OrderedAssetData<Key>, Extension::ITiming {
    std::optional<int64_t> startAt;
    std::optional<int64_t> endAt;
    int64_t itemCode = 0;
    int32_t quantity = 0;
    int32_t bonusQuantity = 0;
    std::string image;
    std::optional<int32_t> gradeType;

    RECORD(OrderedAssetData<Key>, FIELD(startAt, "s"), FIELD(endAt, "e"), FIELD(itemCode, "it"), FIELD(quantity, "q"),
           FIELD(bonusQuantity, "bq"), FIELD(image, "img"), FIELD(gradeType, "gt"))

    std::optional<int64_t> StartAt() const override { return startAt; }
    // Gives code that knows only ITiming the period; an absent end is passed on as absent.
    std::optional<int64_t> EndAt() const override { return endAt; }
    virtual std::string GetPrice() const = 0;
};

/// Paid in the game's own currencies.
template <class Key>
struct StoreBasicAssetData : StoreAssetData<Key> {
    int32_t price = 0;
    int32_t payment = 0;

    RECORD(StoreAssetData<Key>, FIELD(price, "p"), FIELD(payment, "pm"))

    std::string GetPrice() const override { return std::to_string(price); }
};

/// Sold through the platform's store.
template <class Key>
struct StoreIapAssetData : StoreAssetData<Key> {
    // Format is used for the text because std::to_string would turn 4.99 into 4.990000. The whole
    // prices of StoreBasicAssetData have no such digits.
    double price = 0;
    std::string sku;

    RECORD(StoreAssetData<Key>, FIELD(price, "p"), FIELD(sku, "sk"))

    std::string GetPrice() const override { return Format("{0}", price); }
};

}
