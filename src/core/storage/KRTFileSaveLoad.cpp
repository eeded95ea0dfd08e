#include "core/storage/KRTFileSaveLoad.h"

#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "platform/base/DamagedCopies.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/device/DirectoryLock.h"
#include "platform/device/Preferences.h"

namespace {

/// Where a phone keeps an app's files. Here the data directory stands for the phone's root.
constexpr std::string_view ALT_ANDROID_PATH = "/data/user/0/{0}/files/";

void Report(const std::string& argType, std::string_view argDescription, const std::string& argPath,
            const std::exception* argFailure = nullptr) {
    KRTPlayerPrefs::LogFailure(argType, Format(argDescription, argPath), argFailure);
}

/// The type and the description of the report.
std::pair<const char*, const char*> DescribeWriteFailure(const FileError& argFailure) {
    if (argFailure.step == FileError::Step::Transfer) {
        return {"FileSaveWriteException", "PlayerPrefs was not able to write the encrypted serialized output."};
    }
    if (argFailure.step == FileError::Step::Sync || argFailure.step == FileError::Step::Close) {
        return {"FileSaveFlushException", "Exception when closing save stream."};
    }
    switch (argFailure.reason()) {
        case FileError::Reason::OutOfResources:
            return {"FileSaveOpeningException", "PlayerPrefs::Flush() opening file for writing failed: {0}"};
        case FileError::Reason::Denied:
        case FileError::Reason::ReadOnlyDisk:
            return {"FileSaveUnauthorizedAccessException",
                    "Access to the save file path was denied. The save file path attempted to use was '{0}'"};
        case FileError::Reason::NotPermitted:
            return {"FileSaveSecurityException",
                    "The user does not have the required permissions. The save file path attempted to use was '{0}'"};
        case FileError::Reason::Missing:
            return {"FileSaveDirectoryNotFoundException",
                    "The given path at '{0}' was not valid. The directory could not be found."};
        default:
            return {"FileSaveException",
                    "KRTPlayerPrefs.SavePrefs: There was an error with the file path provided. (File Path: {0})"};
    }
}

std::pair<const char*, const char*> DescribeReadFailure(const std::exception& argFailure) {
    const auto* fileError = dynamic_cast<const FileError*>(&argFailure);
    if (!fileError || fileError->step != FileError::Step::Open) {
        return {"FileDecryptionException", "Exception thrown when decrypting file data. File was: {0}"};
    }
    if (fileError->IsMissing()) {
        return {"DirectoryInaccessible", "Directory could not be accessed or found. File was: [{0}]"};
    }
    return {"DirectoryException", "Unknown exception thrown when loading from directory. File was: [{0}]"};
}

/// The record of the newest file comes from the preferences, which may be edited or damaged, and the paths it gives are
/// also wiped: it must name one of the two files, inside the data directory with no link on the way.
bool IsSaveFileInDataDirectory(const std::string& argPath) {
    const std::string name = Paths::FileName(argPath);
    return Files::InsideDataDirectory(argPath) &&
           (name == KRTFileSaveLoad::FILENAME_A || name == KRTFileSaveLoad::FILENAME_B);
}

/// Whether a folder on the way from the data directory to `argDirectory`, that one included, is another game's data
/// folder, as one started on that place makes it: its own lock file or preferences stand in it. What lies there is that
/// game's, to be neither read nor wiped as this one's.
bool LiesInAnotherGamesFolder(const std::string& argDirectory) {
    const std::string root = Paths::dataDirectory();
    std::string folder = argDirectory;
    while (folder.size() > 1 && folder.ends_with('/')) {
        folder.pop_back();
    }
    for (; folder.size() > root.size() && Files::InsideDataDirectory(folder); folder = Paths::DirectoryName(folder)) {
        for (const std::string_view name :
             {std::string_view(DirectoryLock::FILE_NAME), std::string_view("preferences.json")}) {
            if (Files::KindOf(Paths::Join(folder, name)) != Files::Kind::Missing) {
                return true;
            }
        }
    }
    return false;
}

/// None when the file loaded; otherwise why not, for the line that says which file was kept.
std::optional<std::string> LoadPrefsFromFile(KRTPlayerPrefs& argPlayerPrefs, const std::string& argPath) {
    // A FIFO or a device could keep the read waiting for ever, a link lead out of the data directory, and a file past
    // the limit take as long and as much memory as it likes.
    if (const Files::Kind kind = Files::KindOf(argPath); kind != Files::Kind::File) {
        if (kind == Files::Kind::Missing || kind == Files::Kind::TooLarge) {
            return kind == Files::Kind::Missing ? "it is missing" : Format("it is {0}", Files::Describe(kind));
        }
        return Format("it is {0}, not a file", Files::Describe(kind));
    }
    argPlayerPrefs.DeleteAll();
    std::string text;
    try {
        text = Files::Read(argPath);
        if (argPlayerPrefs.DecryptAndDeserialize(Strings::WithoutByteOrderMark(text))) {
            return std::nullopt;
        }
    } catch (const std::exception& failure) {
        // A file its player may not read is passed over with the load's one warning, as a FIFO in its place is, and
        // left as it is.
        if (const auto* fileError = dynamic_cast<const FileError*>(&failure); fileError && fileError->IsDenied()) {
            return Format("it cannot be read ({0})", fileError->code().message());
        }
        const auto [type, description] = DescribeReadFailure(failure);
        Report(type, description, argPath, &failure);
        return Format("it does not load ({0})", failure.what());
    }
    // As after a session under another key: the line that says which file was kept names this one and why.
    KRTPlayerPrefs::ReportDamage("FileDecryptionFail",
                                 Format("Failed to decrypt the data stored in the file. File was: {0}", argPath));
    return text.empty() ? "it is empty" : "it does not decipher with today's key";
}

/// What one save file held.
struct Reading {
    std::string path;
    std::optional<KRTPlayerPrefs> store;
    std::string problem;

    bool intact() const { return store && store->damage().empty(); }
    /// What the reader found wrong with it; empty for an intact file.
    std::string Problem() const {
        if (!store) {
            return problem;
        }
        return store->RecordsParse() ? store->damage() : store->damage() + ", and its records do not parse";
    }
};

/// The intact file with the highest number, the earlier on a tie; else the first that loaded with records that parse;
/// else the first that loaded.
Reading* ChooseReading(std::vector<Reading>& argReadings) {
    Reading* chosen = nullptr;
    for (Reading& reading : argReadings) {
        if (reading.intact() && (!chosen || reading.store->saveCount() > chosen->store->saveCount())) {
            chosen = &reading;
        }
    }
    for (const bool needParsedRecords : {true, false}) {
        for (Reading& reading : argReadings) {
            if (!chosen && reading.store && (!needParsedRecords || reading.store->RecordsParse())) {
                chosen = &reading;
            }
        }
    }
    return chosen;
}

constexpr std::string_view DAMAGED_SUFFIX = ".damaged";

/// A kept copy, read and deciphered once, when it deciphers with today's settings to the whole of a save as the game
/// wrote it. Most copies do not, such as those of another key's saves, and these are passed over without a word at
/// every start.
std::optional<Reading> ReadWholeCopy(const std::string& argPath, const std::string& argDefaultDirectory) {
    const std::optional<std::string> text =
        Files::KindOf(argPath) == Files::Kind::File ? Files::TryRead(argPath) : std::nullopt;
    if (!text || text->empty()) {
        return std::nullopt;
    }
    try {
        const std::optional<std::string> clear = KRTPlayerPrefs::Decipher(Strings::WithoutByteOrderMark(*text));
        if (!clear || !KRTPlayerPrefs::IsWholeSave(*clear)) {
            return std::nullopt;
        }
        Reading reading{argPath, KRTPlayerPrefs(argDefaultDirectory), {}};
        if (reading.store->DeserializeDeciphered(*clear) && reading.intact()) {
            return reading;
        }
    } catch (const std::exception&) {
        // A key that cannot serve: the files, read with it first, have said so. Or a whole text that does not load.
    }
    return std::nullopt;
}

/// The save files, and the copies kept of them that pass every check.
struct DiskReadings {
    std::vector<std::string> candidates;
    std::vector<Reading> files;
    std::vector<Reading> copies;
    /// The files there that failed their checks.
    std::set<std::string> damaged;
};

Reading ReadSave(const std::string& argPath, const std::string& argDefaultDirectory) {
    Reading reading{argPath, KRTPlayerPrefs(argDefaultDirectory), {}};
    if (auto problem = LoadPrefsFromFile(*reading.store, argPath)) {
        reading.problem = std::move(*problem);
        reading.store.reset();
    }
    return reading;
}

/// Every file that is there is read: the numbers inside them, not the preferences, tell the newest. So is every copy
/// kept as damaged that is now whole, which a save under a key since changed back is.
DiskReadings ReadDisk(const std::string& argDefaultDirectory, bool argUseFileAFirst,
                      const std::optional<std::string>& argRecorded) {
    DiskReadings disk;
    disk.candidates = KRTFileSaveLoad::GetPossibleFilePaths(argDefaultDirectory, argUseFileAFirst);
    for (const std::string& path : disk.candidates) {
        // A missing file is passed over, but the one that the preferences name is told as missing, unless it lies
        // behind a folder that the door refuses, which the door has said.
        const bool missing = Files::KindOf(path) == Files::Kind::Missing;
        if (missing && (path != argRecorded || !Files::InsideDataDirectory(path))) {
            continue;
        }
        const Reading& reading = disk.files.emplace_back(ReadSave(path, argDefaultDirectory));
        if (!missing && !reading.intact()) {
            disk.damaged.insert(path);
        }
    }
    for (const std::string& file :
         {KRTFileSaveLoad::GetFilePathA(argDefaultDirectory), KRTFileSaveLoad::GetFilePathB(argDefaultDirectory)}) {
        for (const DamagedCopies::Copy& copy : DamagedCopies::Newest(file)) {
            if (std::optional<Reading> reading = ReadWholeCopy(copy.path, argDefaultDirectory)) {
                disk.copies.push_back(std::move(*reading));
            }
        }
    }
    return disk;
}

/// Of every file and kept copy that deciphers, whole or not.
uint64_t HighestSaveCount(const DiskReadings& argDisk) {
    uint64_t highest = 0;
    for (const std::vector<Reading>* readings : {&argDisk.files, &argDisk.copies}) {
        for (const Reading& reading : *readings) {
            highest = reading.store ? std::max(highest, reading.store->saveCount()) : highest;
        }
    }
    return highest;
}

/// The kept copy with the highest number, the older copy on a tie.
Reading* NewestIntactCopy(std::vector<Reading>& argCopies) {
    Reading* newest = nullptr;
    for (Reading& copy : argCopies) {
        if (!newest || copy.store->saveCount() > newest->store->saveCount()) {
            newest = &copy;
        }
    }
    return newest;
}

/// The save file that a kept copy was kept of.
std::string OriginalOf(const std::string& argCopyPath) {
    const std::string name = Paths::FileName(argCopyPath);
    const std::string_view original =
        name.starts_with(KRTFileSaveLoad::FILENAME_A) ? KRTFileSaveLoad::FILENAME_A : KRTFileSaveLoad::FILENAME_B;
    return Paths::Join(Paths::DirectoryName(argCopyPath), original);
}

/// Each save has a number of its own: two intact files of one number with other contents are not both the game's.
bool HoldsAnotherOfItsNumber(const Reading& argOther, const Reading& argChosen) {
    const uint64_t count = argOther.store->saveCount();
    return count != 0 && count == argChosen.store->saveCount() &&
           argOther.store->entries() != argChosen.store->entries();
}

std::string NameOf(const KRTPlayerPrefs& argStore) {
    return argStore.saveCount() == 0 ? "an unnumbered save" : Format("save {0}", argStore.saveCount());
}

/// One line: the file kept, if any, and why each other one was passed over. A warning whenever the game falls back,
/// keeps a damaged save, finds two saves of one number, or goes against the preferences or without them.
void LogChoice(const std::vector<Reading>& argReadings, const Reading* argChosen,
               const std::optional<std::string>& argRecorded) {
    std::string line = argChosen
                           ? Format("Loaded {0} from {1}", NameOf(*argChosen->store), Paths::FileName(argChosen->path))
                           : std::string("No save file loads");
    // A kept copy is loaded only when the files hold nothing newer that passes every check.
    bool unusual = !argChosen || !argChosen->intact() || !argRecorded || argChosen->path.ends_with(DAMAGED_SUFFIX);
    if (argChosen && !argChosen->intact()) {
        line += Format(" although {0}", argChosen->Problem());
    }
    for (const Reading& other : argReadings) {
        if (&other == argChosen) {
            continue;
        }
        line += Format("; passed over {0}: ", Paths::FileName(other.path));
        if (!other.intact()) {
            line += other.Problem();
            unusual = true;
        } else if (HoldsAnotherOfItsNumber(other, *argChosen)) {
            line += Format("it holds another {0}, with other contents", NameOf(*other.store));
            unusual = true;
        } else if (other.store->saveCount() == argChosen->store->saveCount() && other.store->saveCount() != 0) {
            line += Format("it holds the same {0}", NameOf(*other.store));
        } else {
            line += Format("it holds the older {0}", NameOf(*other.store));
            if (other.path == argRecorded) {
                line += ", though the preferences named it as the newest";
                unusual = true;
            }
        }
    }
    if (!argRecorded) {
        line += "; the preferences recorded no newest file";
    }
    (unusual ? Log::Warning : Log::Info)(line);
}

/// What failed its checks may still be worth something, as a save under another key is: it is not written over, and
/// neither is an earlier copy. The load's one warning has named the file and what was wrong with it, so where its copy
/// went is only information. False for a file that cannot be read to copy, which then is not saved over either.
bool KeepDamagedCopy(const std::string& argPath) {
    try {
        if (const auto copy = DamagedCopies::Keep(argPath, DamagedCopies::Original::Stays)) {
            Log::Info(Format("Kept {0} beside it as {1} before saving there", Paths::FileName(argPath),
                             Paths::FileName(*copy)));
        }
        return true;
    } catch (const FileError& failure) {
        if (failure.IsDenied()) {
            return false;
        }
        throw;
    }
}

bool RecordNewestFile(const std::string& argPath) {
    try {
        Preferences& preferences = Preferences::Main();
        preferences.SetString(KRTFileSaveLoad::LAST_SAVE_FILE_KEY, argPath);
        preferences.SetString(KRTPlayerPrefs::LAST_SAVE_METHOD_KEY, KRTFileSaveLoad::FILE_SAVE_METHOD_VALUE);
        preferences.Save();
        return true;
    } catch (const std::exception& failure) {
        Report("FilePlayerPrefsException", "Failed to save to file location in Engine Player Prefs", argPath, &failure);
        return false;
    }
}

}  // namespace

KRTFileSaveLoad::KRTFileSaveLoad(std::unique_ptr<KRTSaveLoadChain> argNextChain, std::string argDefaultDirectory,
                                 bool argUseFileAFirst, std::set<std::string> argDamagedFiles)
    : KRTSaveLoadChain(std::move(argNextChain)),
      defaultDirectory(std::move(argDefaultDirectory)),
      useFileAFirst(argUseFileAFirst),
      damaged(std::move(argDamagedFiles)) {}

std::string KRTFileSaveLoad::GetFilePathA(const std::string& argDirectory) {
    return Paths::Join(argDirectory, FILENAME_A);
}

std::string KRTFileSaveLoad::GetFilePathB(const std::string& argDirectory) {
    return Paths::Join(argDirectory, FILENAME_B);
}

std::string KRTFileSaveLoad::GetAlternateFilePath(const std::string& argPath) {
    return Paths::Join(Paths::DirectoryName(argPath), Paths::FileName(argPath) == FILENAME_A ? FILENAME_B : FILENAME_A);
}

std::optional<std::string> KRTFileSaveLoad::GetLastFileSavedPath() {
    const Preferences& preferences = Preferences::Main();
    return preferences.HasKey(LAST_SAVE_FILE_KEY) ? std::optional(preferences.GetString(LAST_SAVE_FILE_KEY))
                                                  : std::nullopt;
}

std::vector<std::string> KRTFileSaveLoad::GetPossibleFilePaths(const std::string& argDefaultDirectory,
                                                               bool argCheckFileAFirst) {
    std::vector<std::string> paths;
    const auto addPair = [&](const std::string& argPath) {
        if (!ListExtensions::Contains(paths, argPath)) {
            paths.insert(paths.end(), {argPath, GetAlternateFilePath(argPath)});
        }
    };
    // The record is a full path. In a copy of the data directory it still names the original, which is not ours.
    // It may also name a place where another game was started, inside this one's folder.
    if (const std::string recorded = GetLastFileSavedPath().value_or("");
        IsSaveFileInDataDirectory(recorded) && !LiesInAnotherGamesFolder(Paths::DirectoryName(recorded))) {
        addPair(recorded);
    }
    const std::string phoneDirectory =
        Paths::Join(Paths::dataDirectory(), Format(ALT_ANDROID_PATH, Application::identifier()));
    for (const std::string& directory : {argDefaultDirectory, Paths::persistentDataPath(), phoneDirectory}) {
        // The phone's place lies inside the data directory, where another game may have been started on a folder.
        if (directory != phoneDirectory || !LiesInAnotherGamesFolder(directory)) {
            addPair(Paths::Join(directory, argCheckFileAFirst ? FILENAME_A : FILENAME_B));
        }
    }
    return paths;
}

bool KRTFileSaveLoad::DoPlayerPrefsFilesExist(const std::string& argDefaultDirectory, bool argSearchAltLocations) {
    if (argSearchAltLocations) {
        return std::ranges::any_of(GetPossibleFilePaths(argDefaultDirectory, true), Files::Exists);
    }
    return Files::Exists(GetFilePathA(argDefaultDirectory)) || Files::Exists(GetFilePathB(argDefaultDirectory));
}

void KRTFileSaveLoad::DeleteAllFilesOnDisk(const std::string& argDirectory) {
    Preferences::Main().DeleteKey(LAST_SAVE_FILE_KEY);
    for (const std::string& path : {GetFilePathA(argDirectory), GetFilePathB(argDirectory)}) {
        Files::Delete(path);
        DamagedCopies::DeleteAll(path);
    }
}

void KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(const std::string& argSaveDirectory) {
    for (const std::string& path : GetPossibleFilePaths(argSaveDirectory, true)) {
        try {
            Files::Delete(path);
            DamagedCopies::DeleteAll(path);
        } catch (const FileError& failure) {
            KRTLogger::LogException(failure);
        }
    }
}

bool KRTFileSaveLoad::AttemptSave(const std::string& argSaveData) {
    firstFailure.clear();
    std::optional<std::string> written = AttemptSaveFile(defaultDirectory, argSaveData);
    if (const std::string spareDirectory = Paths::persistentDataPath(); spareDirectory != defaultDirectory) {
        const auto spare = AttemptSaveFile(spareDirectory, argSaveData);
        written = written ? written : spare;
    }
    lastWrittenPath = written;
    return written && RecordNewestFile(*written);
}

std::optional<std::string> KRTFileSaveLoad::AttemptSaveFile(const std::string& argDirectory,
                                                            const std::string& argSaveData) {
    const std::string path = Paths::Join(argDirectory, useFileAFirst ? FILENAME_A : FILENAME_B);
    if (SavePrefsToFile(argSaveData, path)) {
        return path;
    }
    const std::string alternate = GetAlternateFilePath(path);
    return SavePrefsToFile(argSaveData, alternate) ? std::optional(alternate) : std::nullopt;
}

bool KRTFileSaveLoad::SavePrefsToFile(const std::string& argSaveData, const std::string& argPath) {
    try {
        if (damaged.contains(argPath)) {
            if (!KeepDamagedCopy(argPath)) {
                return false;
            }
            damaged.erase(argPath);
        }
        Files::WriteAtomically(argPath, argSaveData);
        return true;
    } catch (const FileError& failure) {
        if (!firstFailure) {
            firstFailure = failure.code();
        }
        const auto [type, description] = DescribeWriteFailure(failure);
        Report(type, description, argPath, failure.IsOutOfResources() ? nullptr : &failure);
        // A draft that failed in any way never took the file's place, and a file whose directory did not sync may
        // still have its old text after a power cut: the caller then writes the other file.
        return false;
    }
}

bool KRTFileSaveLoad::AttemptLoad(KRTPlayerPrefs& argPlayerPrefs) {
    for (const std::string& path : {GetFilePathA(defaultDirectory), GetFilePathB(defaultDirectory)}) {
        for (const std::string& draft : Files::DeleteStaleDrafts(path)) {
            Log::Warning("Removed the draft of a save that was cut short: " + draft);
        }
    }
    const std::optional<std::string> recorded = GetLastFileSavedPath();
    DiskReadings disk = ReadDisk(defaultDirectory, useFileAFirst, recorded);
    Reading* chosen = ChooseReading(disk.files);
    for (const Reading& reading : disk.files) {
        if (chosen && reading.intact() && &reading != chosen && HoldsAnotherOfItsNumber(reading, *chosen)) {
            disk.damaged.insert(reading.path);
        }
    }
    Reading* copy = NewestIntactCopy(disk.copies);
    if (copy && (!chosen || !chosen->intact() || copy->store->saveCount() > chosen->store->saveCount())) {
        chosen = copy;
    }
    argPlayerPrefs.NoteDamagedFiles(disk.damaged);
    if (!disk.files.empty() || chosen) {
        LogChoice(disk.files, chosen, recorded);
    }
    if (!chosen) {
        argPlayerPrefs.NoteSaveCountOnDisk(HighestSaveCount(disk));
        if (recorded) {
            // The line above has said what stands at each path.
            KRTPlayerPrefs::ReportDamage(
                "SavedFileNotFound",
                Format("File not found but expected. Expected location was: [{0}]", disk.candidates.front()));
        }
        return false;
    }
    // After a kept copy the next save goes over the other file than the one it was kept of.
    argPlayerPrefs.TakeLoadedFrom(std::move(*chosen->store), chosen == copy ? OriginalOf(copy->path) : chosen->path);
    argPlayerPrefs.SetString(LAST_SAVE_FILE_KEY, chosen->path);
    return true;
}

KRTFileSaveLoad::DiskSurvey KRTFileSaveLoad::SurveyDisk(const std::string& argDefaultDirectory) {
    DiskReadings disk = ReadDisk(argDefaultDirectory, true, std::nullopt);
    return {HighestSaveCount(disk), std::move(disk.damaged)};
}
