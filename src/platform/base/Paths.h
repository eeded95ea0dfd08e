#pragma once

#include <string>
#include <string_view>

/// Path arithmetic, and the places the game reads and writes. The places belong to the installation, so they stay as
/// they are when the game restarts.
namespace platform::Paths {

/// With one "/" between them. `name` is always taken as relative.
std::string Join(std::string_view directory, std::string_view name);
/// For "a/b/c.txt": "a/b", "c.txt", "c" and ".txt".
std::string DirectoryName(std::string_view path);
std::string FileName(std::string_view path);
std::string Stem(std::string_view path);
std::string Extension(std::string_view path);
/// Replaces the extension, or adds one: WithExtension("a/c.txt", ".png").
std::string WithExtension(std::string_view path, std::string_view extension);

/// ../share/lumara, seen from the program.
const std::string& assetRoot();
/// Asset("levels/001.json")
std::string Asset(std::string_view relativePath);

/// The player's home folder: $HOME, else the account's; empty when neither names a whole path.
std::string homeDirectory();

/// Where the data directory is unless one is set: $XDG_DATA_HOME/lumara, else ~/.local/share/lumara. Empty when no home
/// is known: the game then has no folder of the player's to keep the progress in, and refuses to play rather than
/// keep it wherever it was started from.
std::string defaultDataDirectory();
/// Holds everything the game writes: defaultDataDirectory() unless it was set. It may not exist yet. Any thread may
/// ask.
std::string dataDirectory();
void setDataDirectory(const std::string& directory);
/// For saves and downloads, inside the data directory. Created when it is asked for.
std::string persistentDataPath();
/// For what can be made again, inside the data directory. Created when it is asked for.
std::string temporaryCachePath();

}  // namespace platform::Paths
