/*
 * Offers OpenSSL's random bytes, hashes, key derivation and AES on strings of raw bytes. The
 * functions that produce bytes size the output string first, let OpenSSL write into it, and turn a
 * failure into CryptographicException through Require. Both directions of AES run through AesEcb.
 */
#include "runtime/crypto/crypto.h"

#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "runtime/crypto/openssl_bytes.h"

namespace Crypto {
namespace {

void Require(bool succeeded, const char* failure) {
    if (!succeeded) throw CryptographicException(failure);
}

// OpenSSL gets the key as a bare pointer and reads as many bytes as the cipher wants, so the
// cipher must follow from the key's real length.
const EVP_CIPHER* AesEcbFor(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_ecb();
        case 24: return EVP_aes_192_ecb();
        case 32: return EVP_aes_256_ecb();
        default: throw CryptographicException("An AES key has 16, 24 or 32 bytes.");
    }
}

std::string AesEcb(std::string_view key, std::string_view input, bool encrypt) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The spare room is for the padding: 16 bytes of input get a buffer of 48, encrypt to a body
    // of 16 and a tail of 16, and are cut to 32.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    // The steps run in this order and stop at the first failure. The final call writes behind the
    // body, and when decrypting it is the one that checks the padding.
    Require(context && EVP_CipherInit_ex(context.get(), AesEcbFor(key), nullptr, In(key), nullptr, encrypt) &&
                EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Size(input)) &&
                EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail),
            encrypt ? "The data does not encrypt." : "The data does not decrypt.");
    output.resize(body + tail);
    return output;
}

}

std::string RandomBytes(int count) {
    std::string bytes(count, '\0');
    // Compared with 1 because RAND_bytes can also report failure as -1, which would convert to
    // true.
    Require(RAND_bytes(Out(bytes), count) == 1, "The system gives no random bytes.");
    return bytes;
}

std::string Sha256(std::string_view data) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    Require(SHA256(In(data), data.size(), Out(digest)), "Hashing failed.");
    return digest;
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    Require(HMAC(EVP_sha256(), In(key), Size(key), In(data), data.size(), Out(digest), nullptr), "Signing failed.");
    return digest;
}

bool SecretsEqual(std::string_view left, std::string_view right) {
    // The sizes come first, because CRYPTO_memcmp reads left.size() bytes from both sides.
    return left.size() == right.size() && CRYPTO_memcmp(In(left), In(right), left.size()) == 0;
}

std::string Pbkdf2(Digest digest, std::string_view password, std::string_view salt, int iterations, int length) {
    std::string key(length, '\0');
    Require(PKCS5_PBKDF2_HMAC(password.data(), Size(password), In(salt), Size(salt), iterations,
                              digest == Digest::Sha1 ? EVP_sha1() : EVP_sha256(), length, Out(key)),
            "Deriving the key failed.");
    return key;
}

std::string AesEcbEncrypt(std::string_view key, std::string_view plain) { return AesEcb(key, plain, true); }

std::string AesEcbDecrypt(std::string_view key, std::string_view cipher) { return AesEcb(key, cipher, false); }

}
