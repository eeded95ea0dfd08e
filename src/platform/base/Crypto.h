#pragma once

#include <string>
#include <string_view>

/// Digests, ciphers and encodings over strings of bytes. Malformed input throws std::invalid_argument.
namespace platform::Crypto {

/// Raw digests; see ToHex and ToBase64.
std::string Md5(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// DES in CBC mode with PKCS#7 padding. The key and the initialisation vector have 8 bytes each.
std::string DesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv);
std::string DesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv);

/// Lower case.
std::string ToHex(std::string_view bytes);
/// The standard alphabet, padded, on one line. Decoding skips white space.
std::string ToBase64(std::string_view bytes);
std::string FromBase64(std::string_view text);

/// Raw Deflate (RFC 1951), without a wrapper.
std::string Deflate(std::string_view bytes);
std::string Inflate(std::string_view bytes);

}  // namespace platform::Crypto
