#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/device/Preferences.h"

/// Makes a new, empty directory the data directory for as long as it lives, then deletes it. Preferences and overridden
/// settings start and end clean.
class TemporaryDataDirectory {
public:
    TemporaryDataDirectory() {
        const char* parent = std::getenv("TMPDIR");
        root = platform::Paths::Join(parent ? parent : "/tmp", "lumara-test-XXXXXX");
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

    std::string previous = platform::Paths::dataDirectory();
    std::string root;
};
