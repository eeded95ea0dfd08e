#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// Digests, ciphers and encodings over strings of bytes. Malformed input throws std::invalid_argument.
namespace platform::Crypto {

/// Input that no key of the right size could be blamed for: text that is not Base64, or ciphertext that is not whole
/// blocks or whose padding is not whole, as another key's or damaged ciphertext gives. A key that cannot serve is a
/// plain std::invalid_argument.
struct Undecipherable : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// Raw digests; see ToHex and ToBase64.
std::string Md5(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// DES in CBC mode with PKCS#7 padding. The key and the initialisation vector have 8 bytes each. Deciphering throws
/// Undecipherable for ciphertext that the key does not fit.
std::string DesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv);
std::string DesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv);

/// Lower case.
std::string ToHex(std::string_view bytes);
/// The standard alphabet, padded, on one line. Decoding skips white space.
std::string ToBase64(std::string_view bytes);
/// Throws Undecipherable for a text that is not Base64.
std::string FromBase64(std::string_view text);

/// Raw Deflate (RFC 1951), without a wrapper.
std::string Deflate(std::string_view bytes);
std::string Inflate(std::string_view bytes);

}  // namespace platform::Crypto
