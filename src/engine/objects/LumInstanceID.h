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
    std::uint64_t characters = 0;
};

/// A set of IDs in insertion order. It never outgrows a board, so a scan beats a table.
class LumInstanceIDSet {
public:
    bool contains(LumInstanceID argID) const { return std::ranges::find(ids, argID) != ids.end(); }
    void insert(LumInstanceID argID) {
        if (ids.empty()) {
            // Damage makes a set for each hit and its chain; room for a blast's worth at once spares the growing.
            ids.reserve(ROOM);
        }
        if (!contains(argID)) {
            ids.push_back(argID);
        }
    }
    void erase(LumInstanceID argID) { std::erase(ids, argID); }
    void clear() { ids.clear(); }
    bool empty() const { return ids.empty(); }
    std::size_t size() const { return ids.size(); }
    auto begin() const { return ids.begin(); }
    auto end() const { return ids.end(); }

private:
    static constexpr std::size_t ROOM = 32;
    std::vector<LumInstanceID> ids;
};

}  // namespace Lumara

template <>
struct std::hash<Lumara::LumInstanceID> {
    std::size_t operator()(Lumara::LumInstanceID argID) const noexcept { return argID.characters; }
};
