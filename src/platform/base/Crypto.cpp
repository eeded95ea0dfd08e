/*
 * Turns strings of bytes into digests, ciphertext, text encodings and raw Deflate data with nettle
 * and zlib, each result in a new string. The two DES functions share `DesCbc`, which checks and
 * holds the key and vector, and the two Deflate functions share `Pump`, which drives zlib to the
 * end of its stream. Contexts live on the stack of one call, so nothing carries over to the next.
 * Checks go through `Require`, whose exception type tells bad data from a bad key.
 */
#include "platform/base/Crypto.h"

#define ZLIB_CONST
#include <fmt/format.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace platform::Crypto {
namespace {

/// A negative window size asks zlib for the format without a wrapper.
constexpr int RAW_WINDOW_BITS = -MAX_WBITS;

const uint8_t* In(std::string_view bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

// Gives room to write into, but never grows the string, so the caller must size it first.
uint8_t* Out(std::string& bytes) {
    return reinterpret_cast<uint8_t*>(bytes.data());
}

template <class Failure = std::invalid_argument>
void Require(bool condition, const char* problem) {
    if (!condition) {
        throw Failure(problem);
    }
}

// The state of one message: nettle's CBC functions overwrite `iv` with the last cipher block as
// they go, so a second message needs a new object.
struct DesCbc {
    DesCbc(std::string_view key, std::string_view initialVector) {
        // Must come first, since the two calls below read 8 bytes however short the views are.
        Require(key.size() == DES_KEY_SIZE && initialVector.size() == DES_BLOCK_SIZE, "A DES key must have 8 bytes");
        des_set_key(&ctx, In(key));
        std::memcpy(iv, initialVector.data(), DES_BLOCK_SIZE);
    }

    // nettle's CBC functions pass the context as an untyped pointer, while its DES functions want
    // a `des_ctx`. These adapters have the expected signature, so no function pointer is cast.
    static void EncryptBlocks(const void* context, size_t length, uint8_t* to, const uint8_t* from) {
        des_encrypt(static_cast<const des_ctx*>(context), length, to, from);
    }

    static void DecryptBlocks(const void* context, size_t length, uint8_t* to, const uint8_t* from) {
        des_decrypt(static_cast<const des_ctx*>(context), length, to, from);
    }

    des_ctx ctx;
    uint8_t iv[DES_BLOCK_SIZE];
};

/// Runs an initialised stream over all the input, then ends it.
std::string Pump(z_stream& stream, std::string_view input, int (*step)(z_streamp, int), int (*end)(z_streamp)) {
    // Owns no memory: its deleter ends the stream, also when `Require` throws in the loop.
    const std::unique_ptr<z_stream, int (*)(z_streamp)> ending(&stream, end);
    stream.next_in = In(input);
    stream.avail_in = uInt(input.size());
    std::string output;
    std::string chunk(1 << 14, '\0');
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = Out(chunk);
        stream.avail_out = uInt(chunk.size());
        status = step(&stream, Z_FINISH);
        // A full chunk only means another turn with fresh room. The same status with room left
        // means the input stopped before the end of the stream, so truncated data throws.
        const bool needsRoom = status == Z_BUF_ERROR && stream.avail_out == 0;
        Require(status == Z_OK || status == Z_STREAM_END || needsRoom, "The data is not valid Deflate data");
        // The last chunk is seldom full: 20,000 bytes of output arrive as 16,384 and then 3,616.
        output.append(chunk, 0, chunk.size() - stream.avail_out);
    }
    return output;
}

}  // namespace

std::string Md5(std::string_view bytes) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), In(bytes));
    std::string digest(MD5_DIGEST_SIZE, '\0');
    md5_digest(&context, digest.size(), Out(digest));
    return digest;
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    hmac_sha256_ctx context;
    hmac_sha256_set_key(&context, key.size(), In(key));
    hmac_sha256_update(&context, bytes.size(), In(bytes));
    std::string digest(SHA256_DIGEST_SIZE, '\0');
    hmac_sha256_digest(&context, digest.size(), Out(digest));
    return digest;
}

std::string DesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
    DesCbc cipher(key, iv);
    // From 1 to 8, never 0, so that deciphering can always read the count from the last byte: 5
    // bytes gain three of value 3, and 8 bytes gain eight of value 8.
    const size_t padding = DES_BLOCK_SIZE - bytes.size() % DES_BLOCK_SIZE;
    std::string blocks(bytes);
    blocks.append(padding, char(padding));
    cbc_encrypt(&cipher.ctx, DesCbc::EncryptBlocks, DES_BLOCK_SIZE, cipher.iv, blocks.size(), Out(blocks), In(blocks));
    return blocks;
}

std::string DesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
    DesCbc cipher(key, iv);
    // Even empty text enciphers to one block, so empty input is refused too, and `clear.back()`
    // below has a byte to read.
    Require<Undecipherable>(!bytes.empty() && bytes.size() % DES_BLOCK_SIZE == 0,
                            "The data is not a whole number of blocks");
    std::string clear(bytes.size(), '\0');
    cbc_decrypt(&cipher.ctx, DesCbc::DecryptBlocks, DES_BLOCK_SIZE, cipher.iv, bytes.size(), Out(clear), In(bytes));
    const size_t padding = uint8_t(clear.back());
    // The range is tested first, so the string compared has at most 8 bytes. An ending of 3, 3, 3
    // passes and is cut off; 1, 2, 3 fails.
    Require<Undecipherable>(
        padding >= 1 && padding <= DES_BLOCK_SIZE && clear.ends_with(std::string(padding, clear.back())),
        "The padding is invalid");
    clear.erase(clear.size() - padding);
    return clear;
}

std::string ToHex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), In(bytes));
    return text;
}

std::string FromBase64(std::string_view text) {
    base64_decode_ctx context;
    base64_decode_init(&context);
    // An upper bound, which the decoder replaces in `length` by the bytes it wrote: "QUI=" has
    // room for 3 and gives 2.
    std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = bytes.size();
    Require<Undecipherable>(
        base64_decode_update(&context, &length, Out(bytes), text.size(), text.data()) && base64_decode_final(&context),
        "The text is not valid Base64");
    bytes.resize(length);
    return bytes;
}

std::string Deflate(std::string_view bytes) {
    constexpr int DEFAULT_MEMORY_LEVEL = 8;
    // Zeroed because zlib reads the allocator fields at initialisation, where null selects its
    // own.
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RAW_WINDOW_BITS, DEFAULT_MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    return Pump(stream, bytes, deflate, deflateEnd);
}

std::string Inflate(std::string_view bytes) {
    // Without this, `Pump` would throw for empty input, as it has no end-of-stream mark. `Deflate`
    // itself never gives an empty result.
    if (bytes.empty()) {
        return {};
    }
    z_stream stream{};
    inflateInit2(&stream, RAW_WINDOW_BITS);
    return Pump(stream, bytes, inflate, inflateEnd);
}

}  // namespace platform::Crypto
