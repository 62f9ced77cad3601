/*
 * Encrypts text under a passphrase and reads it back. Each encryption draws a fresh salt and
 * vector, derives the key from passphrase and salt, and puts both in front of the cipher text
 * before the Base64 step, so that Decrypt needs only the passphrase besides the text.
 */
#include "net/sign_in/encryptor.h"

#include "runtime/crypto/crypto.h"
#include "runtime/crypto/encoding.h"

namespace Program::Core::Encryptor {
namespace {

/// Of the key, the salt, the vector and a block alike.
constexpr size_t KeyBytes = 256 / 8;
// Part of the saved format: another count gives another key, and text encrypted earlier no longer
// decrypts.
constexpr int DerivationIterations = 256;

std::string DeriveKey(std::string_view passPhrase, std::string_view salt) {
    return Crypto::Pbkdf2(Crypto::Digest::Sha1, passPhrase, salt, DerivationIterations, KeyBytes);
}

}

std::string Encrypt(std::string_view plainText, std::string_view passPhrase) {
    const std::string salt = Generate256BitsOfRandomEntropy();
    const std::string iv = Generate256BitsOfRandomEntropy();
    return Crypto::ToBase64(salt + iv + Crypto::Rijndael256CbcEncrypt(DeriveKey(passPhrase, salt), iv, plainText));
}

std::string Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    const std::string bytes = Crypto::FromBase64(cipherText);
    // Salt and vector fill bytes 0 to 63, so a text of 64 bytes would leave no cipher text.
    if (bytes.size() <= 2 * KeyBytes) throw CryptographicException("The text is too short to hold anything.");
    return Crypto::Rijndael256CbcDecrypt(DeriveKey(passPhrase, bytes.substr(0, KeyBytes)),
                                         bytes.substr(KeyBytes, KeyBytes), bytes.substr(2 * KeyBytes));
}

std::string GenerateRandomEntropy(int bytesCount) { return Crypto::RandomBytes(bytesCount); }

std::string Generate256BitsOfRandomEntropy() { return GenerateRandomEntropy(KeyBytes); }

}
