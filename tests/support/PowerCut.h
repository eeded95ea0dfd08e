#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"

/// What a power cut leaves of the changes a process made to the disk, as a journalling file system may: a file keeps
/// the bytes of its last sync, or at times a torn part of those written since, and a new file or a rename stands only
/// once its directory has been synced. Whatever the disk held before the process is taken as synced, and creating
/// directories and deleting files as immediate. Without a source of chance nothing is torn: what was not synced is
/// gone, but from the files that the system had written back by itself.
class PowerCut {
public:
    explicit PowerCut(std::mt19937_64* argRandom = nullptr) : random(argRandom) {}

    /// Notes a change that is about to be made.
    void Before(platform::Files::Change argChange, const std::string& argPath) {
        using enum platform::Files::Change;
        switch (argChange) {
            case Open:
                if (!platform::Files::Exists(argPath) && !platform::Files::DirectoryExists(argPath)) {
                    created.insert(argPath);
                }
                [[fallthrough]];
            case Write:
                Know(argPath);
                unsynced.insert(argPath);
                break;
            case Flush:
                Know(argPath);
                unsynced.erase(argPath);
                (created.contains(argPath) ? flushedNew : synced)[argPath] = platform::Files::TryRead(argPath);
                break;
            case Rename:
                Know(platform::Files::DraftFor(argPath));
                Know(argPath);
                renames.emplace_back(platform::Files::DraftFor(argPath), argPath);
                break;
            case SyncDirectory:
                std::erase_if(created, [&](const std::string& argFile) {
                    if (platform::Paths::DirectoryName(argFile) != argPath) {
                        return false;
                    }
                    if (const auto flushed = flushedNew.extract(argFile)) {
                        synced[argFile] = flushed.mapped();
                    }
                    return true;
                });
                std::erase_if(renames, [&](const std::pair<std::string, std::string>& argRename) {
                    if (platform::Paths::DirectoryName(argRename.second) != argPath) {
                        return false;
                    }
                    synced[argRename.second] = std::exchange(synced[argRename.first], std::nullopt);
                    return true;
                });
                break;
            case Delete:
                Know(argPath);
                synced[argPath] = std::nullopt;
                break;
        }
    }

    /// A hook that notes every change, for `Files::SetChangeHook`.
    platform::Files::ChangeHook Hook() {
        return [this](platform::Files::Change argChange, const std::string& argPath, size_t&) {
            Before(argChange, argPath);
        };
    }

    /// The system had written this file back before the cut, in its own time, as it does sooner or later with no
    /// order among files: it keeps all that was written to it.
    void WrittenBack(const std::string& argPath) { writtenBack.insert(argPath); }

    /// Puts every file the process touched as the cut leaves it. The hook must let these changes through unnoted.
    void Cut() {
        for (const auto& [path, bytes] : synced) {
            const std::optional<std::string> live = platform::Files::TryRead(path);
            if (platform::Files::DirectoryExists(path) || live == bytes || writtenBack.contains(path)) {
                continue;
            }
            if (live && unsynced.contains(path) && random && std::uniform_int_distribution<int>(0, 2)(*random) == 0) {
                // What was added to the synced bytes is torn, and they stay; a file written over is torn anywhere.
                const size_t kept = bytes && live->starts_with(*bytes) ? bytes->size() : 0;
                platform::Files::Write(
                    path, live->substr(0, std::uniform_int_distribution<size_t>(kept, live->size())(*random)));
            } else if (bytes) {
                platform::Files::Write(path, *bytes);
            } else {
                platform::Files::Delete(path);
            }
        }
    }

private:
    void Know(const std::string& argPath) {
        if (!synced.contains(argPath)) {
            synced[argPath] = platform::Files::TryRead(argPath);
        }
    }

    std::mt19937_64* random;
    /// By path; none for no file.
    std::map<std::string, std::optional<std::string>> synced;
    /// Written since their last sync.
    std::set<std::string> unsynced;
    /// Made by the process, until their directory is synced, and the bytes of their last sync meanwhile.
    std::set<std::string> created;
    std::map<std::string, std::optional<std::string>> flushedNew;
    /// From the draft to the file, until the directory is synced.
    std::vector<std::pair<std::string, std::string>> renames;
    std::set<std::string> writtenBack;
};
