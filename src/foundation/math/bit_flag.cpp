/*
 * Builds the range error of GetField, such as BITFLAG:GET_FIELD_8U:INDEX:9 for uint8_t.
 */
#include "foundation/math/bit_flag.h"

#include "runtime/format.h"

void Extension::BitFlag::ThrowBadIndex(int index, int width, bool isSigned) {
    throw ArgumentOutOfRangeException(Format("BITFLAG:GET_FIELD_{0}{1}:INDEX:{2}", width, isSigned ? "" : "U", index));
}
