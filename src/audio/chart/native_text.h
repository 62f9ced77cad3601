#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/numeric.h"

namespace SEQ {

/// A text the way the sequencer takes it: a length that counts a final zero byte, and bytes that end in one. An empty
/// text crosses as length 0 and no pointer at all.
class NativeText {
public:
    explicit NativeText(std::string_view text) : bytes(text) {}

    int32_t Length() const { return bytes.empty() ? 0 : SaturatingCast<int32_t>(bytes.size() + 1); }
    const char* Data() const { return bytes.empty() ? nullptr : bytes.c_str(); }

private:
    std::string bytes;
};

}
