#pragma once

#include <string>
#include <string_view>

#include "runtime/crypto/encoding.h"
#include "runtime/exception.h"

/// A key or vector of the wrong size, or data that does not decrypt.
NUVO_EXCEPTION(CryptographicException, Exception);

/// Keys, data and results are all strings of raw bytes. Every cipher pads with PKCS#7. Any thread.
namespace Crypto {

std::string RandomBytes(int count);

std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);

/// Compares a signature or a token in a time that does not tell where they differ.
bool SecretsEqual(std::string_view left, std::string_view right);

enum class Digest { Sha1, Sha256 };
std::string Pbkdf2(Digest digest, std::string_view password, std::string_view salt, int iterations, int length);

/// The key has 16, 24 or 32 bytes.
std::string AesEcbEncrypt(std::string_view key, std::string_view plain);
std::string AesEcbDecrypt(std::string_view key, std::string_view cipher);

/// Rijndael with a block of 256 bits, which is not AES. The key and the vector have 32 bytes.
std::string Rijndael256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string Rijndael256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

}
