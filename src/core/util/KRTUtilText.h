#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prelude.h"

namespace platform {
struct XmlElement;
}

/// Digests, ciphers, and the compact texts in which saves keep lists.
namespace KRTUtil {

inline constexpr char TRUE_CHAR = 't';
inline constexpr char FALSE_CHAR = 'f';
/// Separators for lists within lists, innermost first.
inline constexpr char STRING_DATA_SEPARATOR_CHAR_LEVEL1 = '\x1F';
inline constexpr char STRING_DATA_SEPARATOR_CHAR_LEVEL2 = '\x1E';
inline constexpr char STRING_DATA_SEPARATOR_CHAR_LEVEL3 = '\x1D';
inline constexpr char STRING_DATA_SEPARATOR_CHAR_LEVEL4 = '\x1C';

/// In lower-case hex. Each UTF-16 unit outside ASCII counts as "?".
std::string CalcMD5(std::string_view argText);
/// Empty when the file cannot be read.
std::string CalcMD5FromFile(const std::string& argPath);

/// Raw Deflate, then Base64. A failure is logged and gives the empty text.
std::string CompressStringToBase64String(std::string_view argText);
std::string DecompressStringFromBase64String(std::string_view argText);

/// DES-CBC with the 8-byte key also as initialisation vector, then Base64. An empty text stays empty, and so does the
/// result of a failure, which is logged.
std::string DESEncryptToBase64(std::string_view argClearText, std::string_view argKey);
std::string DESDecryptFromBase64(std::string_view argBase64Text, std::string_view argKey);

/// "101"
std::string SerializeBoolArrayToString(const std::vector<bool>& argFlags);
std::vector<bool> DeserializeStringToBoolArray(std::string_view argText);
/// "1 2 3 ", the last space included.
std::string SerializeIntArrayToString(std::span<const int> argValues);

// These drop empty pieces and read a piece that is no number as 0.
std::vector<int> DeserializeStringToIntArray(std::string_view argText);
std::vector<int64_t> ParseListOfLongsFromString(std::string_view argText, char argDelimiter);
/// Empty unless the numbers make whole arrays.
std::vector<std::vector<int>> ParseListOfIntArraysFromString(std::string_view argText, int argExpectedArraySize,
                                                             char argDelimiter);

/// The document's root element (platform/base/Xml.h). Throws unless the text is well-formed.
XmlElement LoadDocumentFromXmlString(std::string_view argXml);

}  // namespace KRTUtil
