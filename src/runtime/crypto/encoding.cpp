/*
 * Writes raw bytes as Base64 or hex and reads Base64 back, checking the form itself before OpenSSL
 * decodes it.
 */
#include "runtime/crypto/encoding.h"

#include <openssl/evp.h>

#include "runtime/crypto/openssl_bytes.h"
#include "runtime/exception.h"

namespace Crypto {

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, and one for the zero that EVP_EncodeBlock
    // appends: 4 bytes need 8 + 1, and the resize drops the last.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), Size(bytes)));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string compact(text);
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // OpenSSL takes '=' anywhere and drops a '-' at the end.
    const size_t length = compact.find_last_not_of('=') + 1;
    const size_t padding = compact.size() - length;
    const bool wellFormed = compact.size() % 4 == 0 && padding <= 2 && compact.find_first_of("=-") >= length;
    std::string bytes(compact.size() / 4 * 3, '\0');
    if (!wellFormed || EVP_DecodeBlock(Out(bytes), In(compact), Size(compact)) != Size(bytes)) {
        throw FormatException("The text is not Base64.");
    }
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, of which 3 - 2 = 1
    // is real.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) text += {Digits[byte >> 4], Digits[byte & 15]};
    return text;
}

}
