#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

/// Little-endian reads from the front of a view of bytes, which each read advances. With too few bytes left a read
/// gives its default and consumes nothing.
namespace StreamExtensions {

template <class T>
T ReadSafe(std::string_view& argBytes, T argDefault) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be read as bytes");
    if (argBytes.size() < sizeof(T)) {
        return argDefault;
    }
    T value;
    std::memcpy(&value, argBytes.data(), sizeof(T));
    argBytes.remove_prefix(sizeof(T));
    return value;
}

inline constexpr auto ReadByteSafe = ReadSafe<uint8_t>;
inline constexpr auto ReadInt32Safe = ReadSafe<int32_t>;
inline constexpr auto ReadUInt32Safe = ReadSafe<uint32_t>;
inline constexpr auto ReadSingleSafe = ReadSafe<float>;
inline constexpr auto ReadDoubleSafe = ReadSafe<double>;

inline bool ReadBooleanSafe(std::string_view& argBytes, bool argDefault) {
    return ReadByteSafe(argBytes, argDefault) != 0;
}

/// The bytes that are left, then defaults.
inline std::vector<uint32_t> ReadBytesSafe(std::string_view& argBytes, int argNumBytes, uint8_t argDefault) {
    std::vector<uint32_t> values(argNumBytes);
    for (uint32_t& value : values) {
        value = ReadByteSafe(argBytes, argDefault);
    }
    return values;
}

}  // namespace StreamExtensions
