#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The number patterns behind Format, which documents them.
namespace NumberFormat {

/// `bytes` is the width of the value's own type, which decides how a negative one looks in hexadecimal.
void AppendSigned(std::string& out, int64_t value, int bytes, std::string_view pattern);
void AppendUnsigned(std::string& out, uint64_t value, std::string_view pattern);
void AppendFloat(std::string& out, float value, std::string_view pattern);
void AppendDouble(std::string& out, double value, std::string_view pattern);

}
