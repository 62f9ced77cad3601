#pragma once

#include "foundation/system_extension.h"
#include "runtime/any.h"
#include "runtime/list.h"
#include "runtime/random.h"

namespace Extension::ArrayExtension {

[[noreturn]] void ThrowBadSearch(int startIdx, int endIdx, std::string_view value, const std::type_info& type,
                                 bool isReference);

template <class T>
void CheckSearch(int startIdx, int endIdx, const T& value) {
    if (startIdx >= 0) return;
    ThrowBadSearch(startIdx, endIdx, Any(value).ToString(), typeid(T), RuntimeDetail::ObjectPointer<T>);
}

/// Searches from `startIdx` up to but not including `endIdx`; -1 when the value is not there. Reaching a place past
/// the end throws.
template <class T>
int IndexOf(const List<T>& array, int startIdx, int endIdx, const std::type_identity_t<T>& value) {
    CheckSearch(startIdx, endIdx, value);
    for (int index = startIdx; index < endIdx; ++index) {
        if (array[index] == value) return index;
    }
    return -1;
}

template <class T>
int LastIndexOf(const List<T>& array, int startIdx, int endIdx, const std::type_identity_t<T>& value) {
    CheckSearch(startIdx, endIdx, value);
    for (int index = endIdx; index > startIdx;) {
        if (array[--index] == value) return index;
    }
    return -1;
}

template <class T>
bool Contains(const List<T>& array, int startIdx, int endIdx, const std::type_identity_t<T>& value) {
    return IndexOf(array, startIdx, endIdx, value) != -1;
}

/// For a list that may be missing. A plain List has Count and GetOrDefault.
template <class T>
int GetLengthSafe(const Ref<List<T>>& array) {
    return array ? array->Count() : 0;
}

template <class T>
T GetAtSafe(const Ref<List<T>>& array, int index) {
    return array ? array->GetOrDefault(index) : T();
}

/// A copy of `count` elements from `start`.
template <class T>
List<T> Trim(const List<T>& array, int start, int count) {
    List<T> part;
    for (int64_t i = 0; i < count; ++i) part.Add(array[start + i]);
    return part;
}

template <class T>
List<T> ToArray(const List<Any>& values) {
    return values.Map([](const Any& value) { return value.As<T>(); });
}

template <class T>
void Shuffle(List<T>& array) {
    Random::Shared().Shuffle(array);
}

/// Seeds the shared source, so every later draw follows from `seed` too.
template <class T>
void ShuffleWithSeed(List<T>& array, int32_t seed) {
    SystemExtension::RandomSeed(seed);
    Shuffle(array);
}

/// 0, 1, ... count - 1.
template <class T = int32_t>
List<T> ToIndexArray(int count) {
    List<T> indices;
    for (int index = 0; index < count; ++index) indices.Add(static_cast<T>(index));
    return indices;
}

template <class T = int32_t>
List<T> ToIndexArrayWithRandom(int count) {
    List<T> indices = ToIndexArray<T>(count);
    Shuffle(indices);
    return indices;
}

/// From `countMin` to `countMax` different indices, drawn from `startIndex` up to but not including `endIndex`.
List<int32_t> ToIndexArrayAdvanced(int countMin, int countMax, int startIndex, int endIndex);

/// Stable, and unlike List::Sort safe with a comparison that is no strict order. `comparison` is positive when its
/// first argument belongs after the second.
template <class T>
void InsertionSort(List<T>& list, auto comparison) {
    for (int next = 1; next < list.Count(); ++next) {
        for (int at = next; at > 0 && comparison(list[at - 1], list[at]) > 0; --at) std::swap(list[at - 1], list[at]);
    }
}

}
