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

/// A file, or a folder with everything in it.
void DeleteEntry(const std::string& path) {
    if (Files::KindOf(path) == Files::Kind::Directory) {
        Files::DeleteDirectory(path);
    } else {
        Files::Delete(path);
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
        const bool numbered = middle.size() > 1 && middle[0] == '.' &&
                              std::ranges::all_of(middle.substr(1), [](char c) { return c >= '0' && c <= '9'; });
        const std::optional<uint64_t> number = middle.empty() ? std::optional<uint64_t>(1)
                                               : numbered     ? ParseULong(middle.substr(1))
                                                              : std::nullopt;
        if (number && *number >= 1) {
            copies.push_back({*number, Paths::Join(directory, file)});
        }
    }
    std::ranges::sort(copies, {}, &Copy::number);
    return copies;
}

std::optional<std::string> Keep(const std::string& path, Original original) {
    const Files::Kind kind = Files::KindOf(path);
    if (kind == Files::Kind::Missing) {
        return std::nullopt;
    }
    std::vector<Copy> copies = Of(path);
    const std::string copy =
        PathOf(path, copies.empty() ? 1 : copies.back().number + (copies.back().number < UINT64_MAX));
    if (kind == Files::Kind::File) {
        // One that cannot be read (as one the player may not read) is moved all the same when it goes, never removed.
        const std::optional<std::string> bytes =
            original == Original::Goes ? Files::TryRead(path) : std::optional(Files::Read(path));
        // Kept already, as when the same damaged file is gone over again after an attempt that did not reach it. A copy
        // past the size limit holds other bytes, and is not read to tell.
        const auto holds = [&](const Copy& kept) {
            return Files::KindOf(kept.path) == Files::Kind::File && Files::TryRead(kept.path) == bytes;
        };
        if (bytes && std::ranges::any_of(copies, holds)) {
            if (original == Original::Goes) {
                Files::Delete(path);
            }
            return std::nullopt;
        }
        if (original == Original::Goes) {
            Files::Rename(path, copy);
        } else {
            Files::WriteAtomically(copy, *bytes);
        }
    } else {
        Files::Rename(path, copy);
    }
    while (copies.size() + 1 > MOST_KEPT) {
        const std::string oldest = copies.front().path;
        copies.erase(copies.begin());
        DeleteEntry(oldest);
        Log::Warning(
            Format("Removed {0}, the oldest copy kept of {1}", Paths::FileName(oldest), Paths::FileName(path)));
    }
    return copy;
}

void DeleteAll(const std::string& path) {
    for (const Copy& copy : Of(path)) {
        DeleteEntry(copy.path);
    }
}

}  // namespace platform::DamagedCopies
