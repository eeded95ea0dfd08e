#include "platform/base/DamagedCopies.h"

#include <algorithm>
#include <optional>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Paths.h"

namespace platform::DamagedCopies {
namespace {

constexpr std::string_view SUFFIX = ".damaged";

std::string PathOf(const std::string& path, uint64_t number) {
    return number == 1 ? path + std::string(SUFFIX) : Format("{0}.{1}{2}", path, number, SUFFIX);
}

/// The number of a copy's name, written as the game writes it: 1 is no number, and no other starts with a 0. Anything
/// else of the same shape is not one of the copies, so that no two of them share a number.
std::optional<uint64_t> NumberOf(std::string_view middle) {
    if (middle.empty()) {
        return 1;
    }
    if (middle.size() < 2 || middle[0] != '.' || middle[1] == '0' ||
        !std::ranges::all_of(middle.substr(1), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::optional<uint64_t> number = ParseULong(middle.substr(1));
    return number && *number >= 2 ? number : std::nullopt;
}

/// A file, or a folder with everything in it.
void DeleteEntry(const std::string& path) {
    if (Files::KindOf(path) == Files::Kind::Directory) {
        Files::DeleteDirectory(path);
    } else {
        Files::Delete(path);
    }
}

/// Should the next number be past the highest a number holds, the copies are numbered again from 1, the oldest
/// first, by renames: each takes a number no higher than its own, which the one before it has already left.
void NumberAgain(const std::string& path, std::vector<Copy>& copies) {
    for (size_t index = 0; index < copies.size(); ++index) {
        if (const uint64_t number = index + 1; copies[index].number != number) {
            const std::string renamed = PathOf(path, number);
            Files::Rename(copies[index].path, renamed);
            copies[index] = {number, renamed};
        }
    }
}

/// A file that stays in place is kept under a second name of the same file, so that no byte is copied; a disk that
/// gives a file no second name gets a copy.
void KeepBeside(const std::string& path, const std::string& copy, const std::string& bytes) {
    try {
        Files::Link(path, copy);
    } catch (const FileError& failure) {
        const std::error_code code = failure.code();
        if (failure.reason() != FileError::Reason::NotPermitted && code != std::errc::operation_not_supported &&
            code != std::errc::too_many_links && code != std::errc::cross_device_link) {
            throw;
        }
        Files::WriteAtomically(copy, bytes);
    }
}

}  // namespace

std::vector<Copy> Of(const std::string& path) {
    const std::string name = Paths::FileName(path);
    std::vector<Copy> copies;
    const std::string directory = Paths::DirectoryName(path);
    std::vector<std::string> files;
    try {
        files = Files::Names(directory);
    } catch (const FileError&) {
        // A folder that cannot be read holds no copies that could be kept apart.
    }
    for (const std::string& file : files) {
        if (!file.starts_with(name) || !file.ends_with(SUFFIX) || file.size() < name.size() + SUFFIX.size()) {
            continue;
        }
        const std::string_view middle =
            std::string_view(file).substr(name.size(), file.size() - name.size() - SUFFIX.size());
        if (const std::optional<uint64_t> number = NumberOf(middle)) {
            copies.push_back({*number, Paths::Join(directory, file)});
        }
    }
    std::ranges::sort(copies, {}, &Copy::number);
    return copies;
}

std::vector<Copy> Newest(const std::string& path) {
    std::vector<Copy> copies = Of(path);
    if (copies.size() > MOST_KEPT) {
        copies.erase(copies.begin(), copies.end() - MOST_KEPT);
    }
    return copies;
}

std::optional<std::string> Keep(const std::string& path, Original original) {
    const Files::Kind kind = Files::KindOf(path);
    if (kind == Files::Kind::Missing) {
        return std::nullopt;
    }
    std::vector<Copy> copies = Of(path);
    if (!copies.empty() && copies.back().number == UINT64_MAX) {
        NumberAgain(path, copies);
    }
    const std::string copy = PathOf(path, copies.empty() ? 1 : copies.back().number + 1);
    if (kind == Files::Kind::File) {
        // One that cannot be read (as one the player may not read) is moved all the same when it goes, never removed.
        const std::optional<std::string> bytes =
            original == Original::Goes ? Files::TryRead(path) : std::optional(Files::Read(path));
        // Kept already, as when the same damaged file is gone over again after an attempt that did not reach it. Only
        // the copies that outlast this one are asked; one past the size limit holds other bytes, and is not read.
        const auto holds = [&](const Copy& kept) {
            return Files::KindOf(kept.path) == Files::Kind::File && Files::TryRead(kept.path) == bytes;
        };
        const auto outlasting = copies.end() - std::ptrdiff_t(std::min(copies.size(), MOST_KEPT - 1));
        if (bytes && std::any_of(outlasting, copies.end(), holds)) {
            if (original == Original::Goes) {
                Files::Delete(path);
            }
            return std::nullopt;
        }
        if (original == Original::Goes) {
            Files::Rename(path, copy);
        } else {
            KeepBeside(path, copy, *bytes);
        }
    } else {
        Files::Rename(path, copy);
    }
    // Only now that the new copy is on the disk do the oldest give way, in one warning however many they are.
    const size_t removed = copies.size() + 1 > MOST_KEPT ? copies.size() + 1 - MOST_KEPT : 0;
    for (size_t index = 0; index < removed; ++index) {
        DeleteEntry(copies[index].path);
    }
    if (removed == 1) {
        Log::Warning(Format("Removed {0}, the oldest copy kept of {1}", Paths::FileName(copies.front().path),
                            Paths::FileName(path)));
    } else if (removed > 1) {
        Log::Warning(Format("Removed the {0} oldest copies kept of {1}, {2} to {3}", removed, Paths::FileName(path),
                            Paths::FileName(copies.front().path), Paths::FileName(copies[removed - 1].path)));
    }
    return copy;
}

void DeleteAll(const std::string& path) {
    for (const Copy& copy : Of(path)) {
        DeleteEntry(copy.path);
    }
}

}  // namespace platform::DamagedCopies
