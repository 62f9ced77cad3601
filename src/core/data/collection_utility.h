#pragma once

#include <cstdint>

/// Size tests of a collection that may be absent: a Ref to one, or an optional.
namespace Program::Core::CollectionUtility {

bool IsNullOrUnder(const auto& collection, int32_t count) { return !collection || collection->Count() < count; }
bool IsNullOrZero(const auto& collection) { return IsNullOrUnder(collection, 1); }
bool CountEquals(const auto& collection, int32_t count) { return collection && collection->Count() == count; }

}
