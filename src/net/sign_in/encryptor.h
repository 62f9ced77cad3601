#pragma once

#include <string>
#include <string_view>

/// The cipher of the saved logins: Base64 of a salt, a vector and the text under a key derived from a passphrase.
namespace Program::Core::Encryptor {

std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
/// Throws when the text is not Base64 or does not decrypt.
std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

std::string GenerateRandomEntropy(int bytesCount);
std::string Generate256BitsOfRandomEntropy();

}
