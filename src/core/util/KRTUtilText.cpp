/*
 * Turns texts and lists into the compact forms that are stored, and back. Compression and
 * encryption pass through Base64 so that their bytes can be kept as text, and reading undoes the
 * steps in reverse order. Their failures are logged and become an empty text, so a caller cannot
 * tell a failure from an empty result. The number lists share one parser, which replaces what it
 * cannot read instead of failing.
 */
#include "core/util/KRTUtilText.h"

#include "core/logging/KRTLogger.h"
#include "platform/base/Crypto.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"
#include "platform/base/Xml.h"

namespace KRTUtil {
namespace {

// An unreadable piece keeps its place as 0, while an empty one takes no place: with commas,
// "1,x,3" gives 1, 0, 3 but "1,,3" gives 1, 3.
template <class Number>
std::vector<Number> ParseNumbers(std::string_view argText, char argDelimiter,
                                 std::optional<Number> (*argParse)(std::string_view)) {
    std::vector<Number> numbers;
    for (const std::string& piece : Strings::Split(argText, argDelimiter, Strings::Empties::Drop)) {
        numbers.push_back(argParse(piece).value_or(0));
    }
    return numbers;
}

// Catches only what derives from std::exception; anything else passes through to the caller.
template <class Convert>
std::string LoggingFailure(Convert argConvert) {
    try {
        return argConvert();
    } catch (const std::exception& failure) {
        KRTLogger::LogException(failure);
        return {};
    }
}

}  // namespace

std::string CalcMD5(std::string_view argText) {
    try {
        std::string ascii;
        // Goes by UTF-16 units, not bytes: "é" adds one "?", and a character outside the basic
        // plane adds two.
        for (const char16_t unit : Strings::ToUtf16(argText)) {
            ascii += unit < 0x80 ? char(unit) : '?';
        }
        return Crypto::ToHex(Crypto::Md5(ascii));
    } catch (const std::exception& failure) {
        KRTLogger::LogError("KRTUtil.CalcMD5 : Threw exception : " + KRTLogger::Describe(failure));
        return {};
    }
}

// Hashes the bytes as they are, without the "?" replacement of CalcMD5, so the two differ for the
// same text once it leaves ASCII.
std::string CalcMD5FromFile(const std::string& argPath) {
    const auto bytes = Files::TryRead(argPath);
    return bytes ? Crypto::ToHex(Crypto::Md5(*bytes)) : "";
}

std::string CompressStringToBase64String(std::string_view argText) {
    return LoggingFailure([&] { return Crypto::ToBase64(Crypto::Deflate(argText)); });
}

std::string DecompressStringFromBase64String(std::string_view argText) {
    return LoggingFailure([&] { return Crypto::Inflate(Crypto::FromBase64(argText)); });
}

std::string DESEncryptToBase64(std::string_view argClearText, std::string_view argKey) {
    try {
        return argClearText.empty() ? "" : Crypto::ToBase64(Crypto::DesEncrypt(argClearText, argKey, argKey));
    } catch (const std::exception& failure) {
        KRTLogger::LogErrorFormat("Unable to encrypt string: {0}", failure);
        return {};
    }
}

std::string DESDecryptFromBase64(std::string_view argBase64Text, std::string_view argKey) {
    if (argBase64Text.empty()) {
        return {};
    }
    // Decoding and decryption are caught apart, so the log tells which of them failed.
    std::string bytes;
    try {
        bytes = Crypto::FromBase64(argBase64Text);
    } catch (const std::exception& failure) {
        KRTLogger::LogErrorFormat(
            "There was an error decoding the Base64 ciphertext.\nError: {0}\nMessage: {1}\nCiphertext : {2}",
            KRTLogger::Describe(failure), failure,
            // A whole save is tens of thousands of characters: its start tells enough.
            Strings::Excerpt(argBase64Text));
        return {};
    }
    try {
        // A byte order mark at the start of the clear text is not part of the result.
        return std::string(Strings::WithoutByteOrderMark(Crypto::DesDecrypt(bytes, argKey, argKey)));
    } catch (const std::exception& failure) {
        KRTLogger::LogErrorFormat("Unable to decrypt string: {0}", failure);
        return {};
    }
}

std::string SerializeBoolArrayToString(const std::vector<bool>& argFlags) {
    std::string text;
    for (const bool flag : argFlags) {
        text += flag ? '1' : '0';
    }
    return text;
}

std::vector<bool> DeserializeStringToBoolArray(std::string_view argText) {
    std::vector<bool> flags;
    // One flag for each UTF-16 unit, and everything but "1" is false: "1x1" gives true, false,
    // true.
    for (const char16_t unit : Strings::ToUtf16(argText)) {
        flags.push_back(unit == u'1');
    }
    return flags;
}

std::string SerializeIntArrayToString(std::span<const int> argValues) {
    std::string text;
    for (const int value : argValues) {
        // The space after the last number does no harm on reading back, as the empty piece behind
        // it is dropped.
        text += std::to_string(value) + ' ';
    }
    return text;
}

std::vector<int> DeserializeStringToIntArray(std::string_view argText) {
    return ParseNumbers(argText, ' ', ParseInt);
}

std::vector<int64_t> ParseListOfLongsFromString(std::string_view argText, char argDelimiter) {
    return ParseNumbers(argText, argDelimiter, ParseLong);
}

std::vector<std::vector<int>> ParseListOfIntArraysFromString(std::string_view argText, int argExpectedArraySize,
                                                             char argDelimiter) {
    const std::vector<int> numbers = ParseNumbers(argText, argDelimiter, ParseInt);
    std::vector<std::vector<int>> arrays;
    // The size is tested first, since the remainder by 0 is undefined and a negative size would
    // turn into a huge unsigned one. Four numbers in arrays of 2 give two arrays; in arrays of 3
    // they give none, not even the one that is whole.
    if (argExpectedArraySize > 0 && numbers.size() % argExpectedArraySize == 0) {
        for (auto first = numbers.begin(); first != numbers.end(); first += argExpectedArraySize) {
            arrays.emplace_back(first, first + argExpectedArraySize);
        }
    }
    return arrays;
}

// Nothing is caught here, unlike in the ciphers above: the caller must handle malformed text.
XmlElement LoadDocumentFromXmlString(std::string_view argXml) {
    return XmlElement::Parse(argXml);
}

}  // namespace KRTUtil
