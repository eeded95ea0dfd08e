#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumara {

/// Names a board object across copies of its board: a text of up to eight characters, packed into one word.
class LumInstanceID {
public:
    static constexpr int INSTANCE_ID_LENGTH = 8;

    /// Names no object.
    LumInstanceID() = default;
    /// A longer text is folded into eight characters, always the same ones.
    explicit LumInstanceID(std::string_view argText);
    /// Eight hexadecimal digits that this process has not handed out before.
    static LumInstanceID Generate();

    std::string ToString() const;
    explicit operator bool() const { return characters != 0; }
    auto operator<=>(const LumInstanceID&) const = default;

private:
    friend struct std::hash<LumInstanceID>;
    friend class LumInstanceIDSet;
    std::uint64_t characters = 0;
};

/// A set of IDs in insertion order. It never outgrows a board, so a scan beats a table. Damage asks it of every object
/// that a hit reaches, nearly always of one that it does not hold, so one bit of a word for each ID that it took spares
/// the scan for any ID whose bit is not set.
class LumInstanceIDSet {
public:
    bool contains(LumInstanceID argID) const {
        return (taken & BitOf(argID)) != 0 && std::ranges::find(ids, argID) != ids.end();
    }
    void insert(LumInstanceID argID) {
        if (ids.empty()) {
            // Damage makes a set for each hit and its chain; room for a blast's worth at once spares the growing.
            ids.reserve(ROOM);
        }
        if (!contains(argID)) {
            ids.push_back(argID);
            taken |= BitOf(argID);
        }
    }
    /// The ID's bit stays set, which only costs a scan.
    void erase(LumInstanceID argID) { std::erase(ids, argID); }
    void clear() {
        ids.clear();
        taken = 0;
    }
    bool empty() const { return ids.empty(); }
    std::size_t size() const { return ids.size(); }
    auto begin() const { return ids.begin(); }
    auto end() const { return ids.end(); }

private:
    static constexpr std::size_t ROOM = 32;

    /// The IDs that a process hands out differ in their last digits, which the multiplication spreads to the top bits.
    static std::uint64_t BitOf(LumInstanceID argID) {
        constexpr std::uint64_t SPREAD = 0x9E37'79B9'7F4A'7C15;
        constexpr int WORD_BITS_LOG2 = 6;
        return std::uint64_t{1} << (argID.characters * SPREAD >> (64 - WORD_BITS_LOG2));
    }

    std::vector<LumInstanceID> ids;
    /// The bits of the IDs taken since the set was last cleared.
    std::uint64_t taken = 0;
};

}  // namespace Lumara

template <>
struct std::hash<Lumara::LumInstanceID> {
    std::size_t operator()(Lumara::LumInstanceID argID) const noexcept { return argID.characters; }
};
