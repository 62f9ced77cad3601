// OpenSSL has only the 128-bit block. This cipher guards one small local file, so it is written for clarity.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "runtime/crypto/crypto.h"

namespace Crypto {
namespace {

constexpr size_t BlockSize = 32;
constexpr size_t Columns = 8;
constexpr size_t Rounds = 14;
// How many columns each row moves. The wide block uses 3 and 4 for the last two rows, where AES
// has 2 and 3.
constexpr size_t RowShifts[] = {0, 1, 3, 4};

/// Column by column, four bytes each.
using Block = std::array<uint8_t, BlockSize>;
using Table = std::array<uint8_t, 256>;

/// Multiplication in GF(2^8).
constexpr uint8_t Times(uint8_t left, uint8_t right) {
    uint8_t product = 0;
    for (; right != 0; right >>= 1) {
        if (right & 1) product ^= left;
        // Doubles left, folding an overflowing bit back into the byte: 0x80 times 2 is 0x1b.
        left = static_cast<uint8_t>(left << 1 ^ (left & 0x80 ? 0x1b : 0));
    }
    return product;
}

constexpr Table SBox = [] {
    // Zero has no inverse and the walk below never reaches it, so its entry is set here.
    Table box{0x63};
    // 3 generates the field and 0xf6 is its inverse, so the two walks stay each other's inverses.
    uint8_t value = 1, inverse = 1;
    do {
        box[value] = 0x63;
        // For value 1 the inverse is 1, its five rotations combine to 0x1f, and 0x63 ^ 0x1f gives
        // 0x7c.
        for (int turn = 0; turn <= 4; ++turn) box[value] ^= std::rotl(inverse, turn);
        value = Times(value, 3);
        inverse = Times(inverse, 0xf6);
    } while (value != 1);
    return box;
}();

constexpr Table InverseSBox = [] {
    Table box{};
    for (size_t value = 0; value < box.size(); ++value) box[SBox[value]] = static_cast<uint8_t>(value);
    return box;
}();

Block ToBlock(std::string_view bytes) {
    // Also rejects a cipher text whose length is not a multiple of 32, since substr returns a
    // shorter last piece.
    if (bytes.size() != BlockSize) throw CryptographicException("A key, a vector and a block each have 32 bytes.");
    Block block;
    std::ranges::copy(bytes, block.begin());
    return block;
}

Block Xor(Block block, const Block& other) {
    for (size_t i = 0; i < BlockSize; ++i) block[i] ^= other[i];
    return block;
}

// The place a byte is taken from when its row shifts. Index 2 lies in row 2, which moves 3 columns
// of 4 bytes, so it comes from 14.
size_t ShiftedFrom(size_t index) { return (index + 4 * RowShifts[index % 4]) % BlockSize; }

Block MixColumns(const Block& block, const std::array<uint8_t, 4>& factors) {
    Block mixed{};
    for (size_t i = 0; i < BlockSize; ++i) {
        // Stays within the byte's own column and starts at its own row, so the one list of factors
        // serves all four rows.
        for (size_t k = 0; k < 4; ++k) mixed[i] ^= Times(block[i / 4 * 4 + (i + k) % 4], factors[k]);
    }
    return mixed;
}

// Expands the key once into 15 round keys, which Encrypt applies forwards and Decrypt backwards.
class Rijndael256 {
public:
    explicit Rijndael256(std::string_view key) {
        roundKeys[0] = ToBlock(key);
        uint8_t roundConstant = 1;
        for (size_t round = 1; round <= Rounds; ++round, roundConstant = Times(roundConstant, 2)) {
            Block& next = roundKeys[round] = roundKeys[round - 1];
            // The last column still belongs to the previous round key here, so this must precede
            // the loop below. Row 0 reads byte 28 + 1 = 29.
            for (size_t row = 0; row < 4; ++row) next[row] ^= SBox[next[BlockSize - 4 + (row + 1) % 4]];
            next[0] ^= roundConstant;
            // Each byte combines its old value with the already updated one a column to its left.
            // Column 4, bytes 16 to 19, also goes through SBox.
            for (size_t i = 4; i < BlockSize; ++i) next[i] ^= i / 4 == Columns / 2 ? SBox[next[i - 4]] : next[i - 4];
        }
    }

    Block Encrypt(Block block) const {
        block = Xor(block, roundKeys[0]);
        for (size_t round = 1; round <= Rounds; ++round) {
            Block shifted;
            for (size_t i = 0; i < BlockSize; ++i) shifted[i] = SBox[block[ShiftedFrom(i)]];
            // The last round has no column mixing, so Decrypt skips it in the round it undoes
            // first.
            block = Xor(round < Rounds ? MixColumns(shifted, {2, 3, 1, 1}) : shifted, roundKeys[round]);
        }
        return block;
    }

    Block Decrypt(Block block) const {
        for (size_t round = Rounds; round >= 1; --round) {
            Block shifted = Xor(block, roundKeys[round]);
            // These factors undo {2, 3, 1, 1}. The round key has to come off first, because it was
            // added after the mixing.
            if (round < Rounds) shifted = MixColumns(shifted, {14, 11, 13, 9});
            // Writes each byte back to the place from which Encrypt read it.
            for (size_t i = 0; i < BlockSize; ++i) block[ShiftedFrom(i)] = InverseSBox[shifted[i]];
        }
        return Xor(block, roundKeys[0]);
    }

private:
    std::array<Block, Rounds + 1> roundKeys;
};

}

std::string Rijndael256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
    const Rijndael256 rijndael(key);
    // Between 1 and 32, never 0: 5 bytes get 27 more, and 32 bytes get a whole extra block, so the
    // last byte is always a padding length.
    const size_t padding = BlockSize - plain.size() % BlockSize;
    const std::string padded = std::string(plain).append(padding, static_cast<char>(padding));
    std::string cipher;
    Block previous = ToBlock(iv);
    for (size_t at = 0; at < padded.size(); at += BlockSize) {
        previous = rijndael.Encrypt(Xor(ToBlock(padded.substr(at, BlockSize)), previous));
        cipher.append(previous.begin(), previous.end());
    }
    return cipher;
}

std::string Rijndael256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
    const Rijndael256 rijndael(key);
    std::string plain;
    Block previous = ToBlock(iv);
    for (size_t at = 0; at < cipher.size(); at += BlockSize) {
        const Block block = ToBlock(cipher.substr(at, BlockSize));
        const Block decrypted = Xor(rijndael.Decrypt(block), previous);
        plain.append(decrypted.begin(), decrypted.end());
        // Chaining uses the cipher block, not the decrypted one, just as Encrypt's result feeds
        // the next block above.
        previous = block;
    }
    // An empty cipher text yields 0 and is refused below, since even an empty plain text encrypts
    // to one block.
    const size_t padding = plain.empty() ? 0 : static_cast<uint8_t>(plain.back());
    if (padding == 0 || padding > BlockSize || !plain.ends_with(std::string(padding, plain.back()))) {
        throw CryptographicException("The data does not decrypt.");
    }
    plain.resize(plain.size() - padding);
    return plain;
}

}
