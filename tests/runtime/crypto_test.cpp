/*
 * Checks the encodings, digests and ciphers against fixed answers and round trips, and that
 * damaged input throws instead of giving wrong bytes. The file at the end shows how the parts
 * join: a password and salt give the key, which together with the IV opens the rest.
 */
#include "runtime/crypto/crypto.h"

#include <gtest/gtest.h>

namespace {

using namespace Crypto;

TEST(Crypto, Base64RoundTripsAndRefusesDamage) {
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xfb\xff\xfe", "+//+"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // Line breaks are skipped, at the end too.
    EXPECT_EQ(FromBase64("Zm9v\r\nYg==\n"), "foob");
    for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm9*", "Zm9v----"})
        EXPECT_THROW(FromBase64(bad), FormatException);
}

TEST(Crypto, DigestsMatchKnownAnswers) {
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, AesPadsAndRefusesAWrongKey) {
    const std::string key(24, '\0');
    // The input fills a block exactly, so padding adds another; only the first is compared.
    const std::string cipher = AesEcbEncrypt(key, std::string(16, '\0'));
    EXPECT_EQ(ToHex(cipher).substr(0, 32), "aae06992acbf52a3e8f4a96ec9300bd7");
    EXPECT_EQ(AesEcbDecrypt(key, cipher), std::string(16, '\0'));
    // The wrong key is noticed by the padding, which no longer fits after decrypting.
    EXPECT_THROW(AesEcbDecrypt(std::string(24, 'k'), cipher), CryptographicException);
    EXPECT_THROW(AesEcbEncrypt("short", ""), CryptographicException);
}

TEST(Crypto, WideRijndaelMatchesKnownAnswers) {
    const std::string zero(32, '\0');
    EXPECT_EQ(ToHex(Rijndael256CbcEncrypt(zero, zero, zero).substr(0, 32)),
              "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3");

    // Cut below into 32 bytes of salt, 32 of IV and the cipher text.
    const std::string file = FromBase64(
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P2pqEyfT5UFvsMeNJwmM9W8g"
        "9ZSRphqBEGgpphLjT0/p");
    const std::string key = Pbkdf2(Digest::Sha1, "open sesame", file.substr(0, 32), 256, 32);
    const std::string iv = file.substr(32, 32);
    EXPECT_EQ(Rijndael256CbcDecrypt(key, iv, file.substr(64)), R"({"auths":[]})");

    // 100 is no multiple of the 32-byte block, so the last block needs padding.
    const std::string longer = RandomBytes(100);
    EXPECT_EQ(Rijndael256CbcDecrypt(key, iv, Rijndael256CbcEncrypt(key, iv, longer)), longer);
    // Nothing at all, a text one byte short, and a whole block that was never encrypted with this
    // key.
    for (const std::string& bad : {std::string(), file.substr(65), file.substr(0, 32)}) {
        EXPECT_THROW(Rijndael256CbcDecrypt(key, iv, bad), CryptographicException);
    }
}

}
