#pragma once

#include <climits>
#include <string>
#include <string_view>

#include "runtime/crypto/crypto.h"

/// Our strings of bytes as OpenSSL's functions take them. Only for this folder.
namespace Crypto {

inline const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

inline unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

inline int Size(std::string_view bytes) {
    if (bytes.size() > INT_MAX / 2) throw CryptographicException("The data is too long.");
    return static_cast<int>(bytes.size());
}

}
