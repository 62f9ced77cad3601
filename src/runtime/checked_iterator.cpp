/*
 * Keeps the throwing of collection errors out of the header, whose templates then need neither the
 * exception classes nor the building of messages.
 */
#include "runtime/checked_iterator.h"

#include "runtime/exception.h"

namespace RuntimeDetail {

void ThrowChangedDuringWalk() { throw InvalidOperationException("The collection was changed during a walk."); }

void ThrowBadIndex(int64_t index, int64_t count) {
    throw ArgumentOutOfRangeException("Index " + std::to_string(index) + " is outside a list of " +
                                      std::to_string(count) + ".");
}

void ThrowMissingKey() { throw KeyNotFoundException("The key is not in the map."); }

void ThrowDuplicateKey() { throw ArgumentException("The key is already in the map."); }

}
