/*
 * Wraps a sheet's JSON for the network, unwraps it, and computes its hash text. Encrypting is AES
 * and then Base64, and Decrypt undoes them in reverse.
 */
#include "content/pipeline/sheet_file.h"

#include "runtime/crypto/crypto.h"

namespace Program::Model::Service::SheetFile {

std::string Encrypt(std::string_view json, std::string_view key) {
    return Crypto::ToBase64(Crypto::AesEcbEncrypt(key, json));
}

std::string Decrypt(std::string_view content, std::string_view key) {
    std::string plain = Crypto::AesEcbDecrypt(key, Crypto::FromBase64(content));
    if (plain.starts_with("\xEF\xBB\xBF")) plain.erase(0, 3);
    return plain;
}

std::string Hash(int32_t version, std::string_view content) {
    const auto bits = static_cast<uint32_t>(version);
    // Shifting the unsigned copy fixes the byte order on every machine: version 258 gives 0, 0, 1,
    // 2.
    std::string data{static_cast<char>(bits >> 24), static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                     static_cast<char>(bits)};
    data.append(content);
    return Crypto::ToHex(Crypto::Sha256(data));
}

}
