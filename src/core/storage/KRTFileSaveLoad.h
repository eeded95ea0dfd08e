#pragma once

#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "core/storage/KRTSaveLoadChain.h"
#include "platform/base/DamagedCopies.h"

/// Keeps the save in two files that are written in turn, so the one before always survives. The preference store
/// records which is the newer.
class KRTFileSaveLoad : public KRTSaveLoadChain {
public:
    static constexpr std::string_view FILENAME_A = "KRTPlayerPrefsA.txt";
    static constexpr std::string_view FILENAME_B = "KRTPlayerPrefsB.txt";
    static constexpr std::string_view LAST_SAVE_FILE_KEY = "KRT_LastSaveFile";
    static constexpr std::string_view FILE_SAVE_METHOD_VALUE = "FileSave";
    /// Of each file, the copies kept because they failed their checks: past so many, the oldest gives way.
    static constexpr size_t KEPT_DAMAGED_COPIES = platform::DamagedCopies::MOST_KEPT;

    /// A save first keeps each of the damaged files that it goes over beside itself: as NAME.damaged, or when that is
    /// taken as NAME.2.damaged, NAME.3.damaged and on.
    KRTFileSaveLoad(std::unique_ptr<KRTSaveLoadChain> argNextChain, std::string argDefaultDirectory,
                    bool argUseFileAFirst, std::set<std::string> argDamagedFiles = {});

    static std::string GetFilePathA(const std::string& argDirectory);
    static std::string GetFilePathB(const std::string& argDirectory);
    /// The other file of the pair.
    static std::string GetAlternateFilePath(const std::string& argPath);
    static std::optional<std::string> GetLastFileSavedPath();
    /// Every place a save may be, the likeliest first.
    static std::vector<std::string> GetPossibleFilePaths(const std::string& argDefaultDirectory,
                                                         bool argCheckFileAFirst);
    static bool DoPlayerPrefsFilesExist(const std::string& argDefaultDirectory, bool argSearchAltLocations);

    /// Both files of the directory with the copies kept of them, and the record of the newer.
    static void DeleteAllFilesOnDisk(const std::string& argDirectory);
    /// The files in the directory that saves go to and in every other place a save may be, with the copies kept of
    /// them. Failures are logged.
    static void DeleteAllFilesOnDiskInKnownDirectories(const std::string& argSaveDirectory);

    /// Writes each file atomically, so that a crash or a full disk part-way leaves the file as it was.
    bool AttemptSave(const std::string& argSaveData) override;
    /// Reads every save file there is and keeps the newest one that passes every check; failing that, the first that
    /// loads at all, one whose records parse before one whose records do not. A copy kept as damaged that now passes
    /// every check and is newer than both files comes before them all, as a save under a key since changed back does.
    /// One line says which it kept and why it passed over the others. Anything at a save's path but a file counts as
    /// damaged and is not opened. The files that failed their checks are noted in the store.
    bool AttemptLoad(KRTPlayerPrefs& argPlayerPrefs) override;

    /// What a store that saves before it has loaded must know: the highest number of any save on the disk that
    /// deciphers, kept copies included, and the files that fail their checks.
    struct DiskSurvey {
        uint64_t highestSaveCount = 0;
        std::set<std::string> damagedFiles;
    };
    static DiskSurvey SurveyDisk(const std::string& argDefaultDirectory);

    /// The file the last AttemptSave recorded as the newest.
    const std::optional<std::string>& writtenPath() const { return lastWrittenPath; }
    /// The damaged files that no save has gone over yet.
    const std::set<std::string>& damagedFiles() const { return damaged; }
    /// Why the first file that the last AttemptSave could not write was refused, such as a full disk; empty when none
    /// was.
    const std::error_code& firstWriteFailure() const { return firstFailure; }

private:
    /// The path that was written, if any.
    std::optional<std::string> AttemptSaveFile(const std::string& argDirectory, const std::string& argSaveData);
    bool SavePrefsToFile(const std::string& argSaveData, const std::string& argPath);

    std::string defaultDirectory;
    bool useFileAFirst;
    std::optional<std::string> lastWrittenPath;
    std::set<std::string> damaged;
    std::error_code firstFailure;
};
