#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/device/Preferences.h"

/// Makes a new, empty directory the data directory for as long as it lives, then deletes it. Preferences and overridden
/// settings start and end clean.
///
/// A process that is killed, or crashes, cannot delete its own: each is named after the process that made it, and the
/// next one made in the same place first deletes those of processes that have ended.
class TemporaryDataDirectory {
public:
    static constexpr std::string_view PREFIX = "lumara-test-";

    TemporaryDataDirectory() {
        const char* parent = std::getenv("TMPDIR");
        const std::string place = parent ? parent : "/tmp";
        DeleteThoseOfEndedProcesses(place);
        root = platform::Paths::Join(place, platform::Format("{0}{1}-XXXXXX", PREFIX, getpid()));
        if (!mkdtemp(root.data())) {
            throw std::runtime_error("Cannot make " + root);
        }
        SwitchTo(root);
    }

    TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
    TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

    ~TemporaryDataDirectory() {
        SwitchTo(previous);
        platform::Files::DeleteDirectory(root);
    }

    const std::string& path() const { return root; }
    std::string Path(std::string_view name) const { return platform::Paths::Join(root, name); }

private:
    static void SwitchTo(const std::string& directory) {
        platform::Preferences::CloseAll();
        platform::Paths::setDataDirectory(directory);
        platform::Settings::Reload();
    }

    /// Only names of this form, `PREFIX<pid>-XXXXXX`, whose process the system no longer knows. Another process
    /// deleting the same one at the same time is no error.
    static void DeleteThoseOfEndedProcesses(const std::string& place) {
        for (const std::string& name : platform::Files::Names(place)) {
            if (!name.starts_with(PREFIX)) {
                continue;
            }
            const char* const end = name.data() + name.size();
            pid_t owner = 0;
            const auto [dash, fault] = std::from_chars(name.data() + PREFIX.size(), end, owner);
            if (fault != std::errc() || owner <= 0 || end - dash != 7 || *dash != '-') {
                continue;
            }
            if (kill(owner, 0) != 0 && errno == ESRCH) {
                std::error_code ignored;
                std::filesystem::remove_all(platform::Paths::Join(place, name), ignored);
            }
        }
    }

    std::string previous = platform::Paths::dataDirectory();
    std::string root;
};
