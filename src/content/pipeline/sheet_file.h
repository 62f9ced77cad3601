#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The form of a sheet on the content network, shared by the client and nuvo-pack. A sheet file is the Base64 text of
/// its JSON under AES in ECB mode; the key's 24 characters are its bytes. Beside it lies its hash file.
namespace Program::Model::Service::SheetFile {

std::string Encrypt(std::string_view json, std::string_view key);
/// Throws on text that is not Base64 or does not decrypt. A leading byte-order mark is dropped.
std::string Decrypt(std::string_view content, std::string_view key);

/// The text of the hash file: SHA-256 over the version's four bytes, high byte first, and then the file's bytes, in
/// lower-case hexadecimal. The client compares it exactly, so neither side adds a line end.
std::string Hash(int32_t version, std::string_view content);

}
