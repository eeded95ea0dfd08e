/*
 * Runs the saves and loads of a key/value store over a chain of links, and decides which failures
 * are logged, raised or held back. A save gets a number, becomes one text and is offered to link
 * after link until one takes it; a load empties the store before each link tries to fill it. What
 * one run learns steers the next: saveCounter numbers the saves, newestFile sends the next save to
 * the other file, and damagedFilesRead goes along to the save chain. While a save walks its chain,
 * LogFailure puts file errors into one static list, which SavePrefs then empties and reports.
 */
#include "core/storage/KRTPlayerPrefs.h"

#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "core/storage/KRTFileSaveLoad.h"
#include "platform/base/Crypto.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"

namespace {

// No recorded path counts as a match, so both chains start with file A when nothing is known:
// loading asks about A, saving about B.
bool IsLastSavedFileUnknownOr(std::string_view argFileName) {
    const auto path = KRTFileSaveLoad::GetLastFileSavedPath();
    return !path || Paths::FileName(*path) == argFileName;
}

/// Tries each link until one succeeds, and gives that one. A link that throws has failed.
template <class Attempt>
const KRTSaveLoadChain* WalkChain(KRTSaveLoadChain& argFirst, std::string_view argFailureHeading, Attempt argAttempt) {
    for (KRTSaveLoadChain* link = &argFirst; link; link = link->nextChain.get()) {
        // The try stands inside the loop, so a link that throws costs only its own turn and the
        // walk goes on with the next.
        try {
            if (argAttempt(*link)) {
                return link;
            }
        } catch (const std::exception& failure) {
            KRTLogger::LogErrorFormat("{0}\n{1}", argFailureHeading, KRTLogger::Describe(failure));
        }
    }
    return nullptr;
}

// A function-local static is built on first use, so a RecordCheck at namespace scope in another
// source file can register before this file's own statics are set up.
StaticTable<std::vector<std::pair<std::string, bool (*)(std::string_view)>>>& RecordChecks() {
    static StaticTable<std::vector<std::pair<std::string, bool (*)(std::string_view)>>> checks;
    return checks;
}

}  // namespace

KRTPlayerPrefs::RecordCheck::RecordCheck(std::string_view argKey, bool (*argParses)(std::string_view)) {
    RecordChecks().Declare({std::string(argKey), argParses});
}

KRTEvent<const std::string&, const std::string&>& KRTPlayerPrefs::onSaveLoadFailure() {
    static Static<KRTEvent<const std::string&, const std::string&>> event;
    return *event;
}

bool KRTPlayerPrefs::IsDamage(const std::exception& argFailure) {
    return dynamic_cast<const Damage*>(&argFailure) || dynamic_cast<const Crypto::Undecipherable*>(&argFailure);
}

void KRTPlayerPrefs::ReportDamage(const std::string& argFailType, const std::string& argFailDesc) {
    onSaveLoadFailure().Trigger(argFailType, argFailDesc);
}

namespace {

/// What a file of the save under way failed with, held back until the save has gone as far as it can.
struct HeldFailure {
    std::string type;
    std::string description;
    // A copy, because the exception that LogFailure was given is gone by the time the save reports
    // it.
    FileError failure;
};

/// Set while a save tries its files and the preferences: a save that reaches none of them says so in one line.
std::optional<std::vector<HeldFailure>>& heldFailures() {
    // Engaged only while SavePrefs walks its chain; LogFailure takes an engaged optional as the
    // sign to hold a FileError back.
    static std::optional<std::vector<HeldFailure>> held;
    return held;
}

void Say(const std::string& argFailType, const std::string& argFailDesc, const std::exception* argFailure) {
    if (argFailure) {
        KRTLogger::LogExceptionWithDetails(argFailType, argFailDesc, *argFailure);
    } else {
        KRTLogger::LogException(std::runtime_error(Format("{0}: {1} ", argFailType, argFailDesc)));
    }
    KRTPlayerPrefs::onSaveLoadFailure().Trigger(argFailType, argFailDesc);
}

/// A save that reached a file or the preferences logs each reason that it met on the way once. One that reached nothing
/// says so in one line, by the first failure that was not said before, naming the others'. Each failure is reported.
void SayHeldFailures(const std::vector<HeldFailure>& argHeld, bool argReachedNothing) {
    if (argReachedNothing && !argHeld.empty()) {
        std::string others;
        for (size_t index = 1; index < argHeld.size(); ++index) {
            others += Format("; {0}", argHeld[index].failure.what());
        }
        const HeldFailure& first = argHeld.front();
        KRTLogger::LogExceptionWithDetails(
            first.type, Format("All attempts to save have failed! {0}{1}", first.description, others), first.failure);
    } else {
        // Only the log drops repeats, by error code: if both files fail with a full disk, one
        // entry is logged, yet the loop below raises the event twice.
        std::vector<std::error_code> said;
        for (const HeldFailure& held : argHeld) {
            if (!ListExtensions::Contains(said, held.failure.code())) {
                said.push_back(held.failure.code());
                KRTLogger::LogExceptionWithDetails(held.type, held.description, held.failure);
            }
        }
    }
    for (const HeldFailure& held : argHeld) {
        KRTPlayerPrefs::onSaveLoadFailure().Trigger(held.type, held.description);
    }
}

}  // namespace

void KRTPlayerPrefs::LogFailure(const std::string& argFailType, const std::string& argFailDesc,
                                const std::exception* argFailure) {
    // Damage is sorted out first, so it is raised without reaching the crash log. A null failure
    // passes every test here and ends in Say, since dynamic_cast of a null pointer gives null.
    if (argFailure && IsDamage(*argFailure)) {
        ReportDamage(argFailType, argFailDesc);
        return;
    }
    const auto* fileError = dynamic_cast<const FileError*>(argFailure);
    if (fileError && fileError->said) {
        return;
    }
    // Only file errors wait for the end of the save; any other exception met during it is said at
    // once.
    if (fileError && heldFailures()) {
        heldFailures()->push_back({argFailType, argFailDesc, *fileError});
        return;
    }
    Say(argFailType, argFailDesc, argFailure);
}

bool KRTPlayerPrefs::DoesPlayerPrefsDataExist(const std::string& argDirectory) {
    return KRTFileSaveLoad::DoPlayerPrefsFilesExist(argDirectory, true) ||
           KRTPlayerPrefsSaveLoad::DoesPlayerPrefsSaveDataExist();
}

void KRTPlayerPrefs::DeleteAllFilesOnDisk(const std::string& argDirectory) {
    KRTFileSaveLoad::DeleteAllFilesOnDisk(argDirectory);
}

void KRTPlayerPrefs::ClearAllPlayerPrefsSaveData(const std::string& argDirectory) {
    DeleteAllFilesOnDisk(argDirectory);
    Files::DeleteDirectory(argDirectory);
    Preferences::Main().DeleteAll();
}

bool KRTPlayerPrefs::SetValue(std::string_view argKey, Value argValue) {
    const bool stored = KRTDictionaryStorage::SetValue(argKey, std::move(argValue));
    dictionaryChanged |= stored;
    if (stored) {
        // The notes are kept by full key, so the erase takes the key that the base just wrote to,
        // not argKey. A note left behind would make GetBool give its default in place of the value
        // just set.
        pastItsType.erase(lastKeyWrittenTo());
    }
    return stored;
}

void KRTPlayerPrefs::DeleteKey(std::string_view argFullKey) {
    // Asked before the base removes the entry, as afterwards the answer would be no. Deleting an
    // absent key thus causes no save.
    dictionaryChanged |= dictionary.contains(argFullKey);
    KRTDictionaryStorage::DeleteKey(argFullKey);
    if (const auto found = pastItsType.find(argFullKey); found != pastItsType.end()) {
        pastItsType.erase(found);
    }
}

// saveCounter and newestFile stay as they are, so clearing the entries does not restart the
// numbering.
void KRTPlayerPrefs::DeleteAll() {
    holdsLoadedSave = false;
    dictionaryChanged |= !dictionary.empty();
    pastItsType.clear();
    KRTDictionaryStorage::DeleteAll();
}

void KRTPlayerPrefs::SavePrefs() {
    if (!dictionaryChanged) {
        return;
    }
    // An emptied store does not return here: its files are deleted, and the empty state is then
    // saved like any other. With newestFile reset, GetSaveChain goes by the recorded path.
    if (dictionary.empty()) {
        DeleteAllFilesOnDisk(defaultDirectory);
        newestFile.reset();
    }
    // A store that was never loaded would number its first save 1, and loading would prefer an
    // older file with a higher number. With 41 found on the disk, this save becomes 42.
    if (!saveCountKnown) {
        LearnSaveCountFromDisk();
    }
    std::string saveData;
    // At the last number the save keeps it: a wrap to 0 would make every later save the older one.
    const uint64_t previousCount = saveCounter;
    // Raised before the text is built, because the text carries the number. The comparison adds 1
    // or 0.
    saveCounter += saveCounter < UINT64_MAX;
    std::error_code refusal = std::make_error_code(std::errc::io_error);
    try {
        saveData = SerializeAndEncrypt();
        // One that no start would read again would only push the last good save out.
        if (saveData.size() > Files::MAX_DATA_FILE_BYTES) {
            refusal = std::make_error_code(std::errc::file_too_large);
            throw std::length_error(Format("The save would hold {0} bytes, past the {1} that a start reads",
                                           saveData.size(), Files::MAX_DATA_FILE_BYTES));
        }
    } catch (const std::exception& failure) {
        // The number was not used, so it is given back. dictionaryChanged stays true on this path,
        // so the next SavePrefs tries again.
        saveCounter = previousCount;
        LogFailure("SaveSerializationException", "Exception thrown when serializing data", &failure);
        // Lost as surely as one that no file took, and the player is told so.
        lastOutcome = {KRTSaveOutcome::Destination::Nowhere, refusal};
        return;
    }
    const std::unique_ptr<KRTFileSaveLoad> chain = GetSaveChain();
    heldFailures().emplace();
    const KRTSaveLoadChain* taker = WalkChain(*chain, "Failed to save data! Moving to next chain!",
                                              [&](KRTSaveLoadChain& argLink) { return argLink.Save(saveData); });
    // Taken out and reset before SayHeldFailures raises its events; a FileError logged by a
    // handler would otherwise be held with nothing left to report it.
    std::vector<HeldFailure> held = std::move(*heldFailures());
    heldFailures().reset();
    lastOutcome.fileFailure = chain->firstWriteFailure();
    // A file that was written holds the save even when the record of it failed: loading goes by the saves' numbers.
    if (const auto& written = chain->writtenPath()) {
        newestFile = written;
        lastOutcome.destination = KRTSaveOutcome::Destination::File;
    } else if (dynamic_cast<const KRTPlayerPrefsSaveLoad*>(taker)) {
        // The taker points into the chain, which lives until this method returns. Any other taker,
        // or none, counts as Nowhere.
        lastOutcome.destination = KRTSaveOutcome::Destination::Preferences;
    } else {
        lastOutcome.destination = KRTSaveOutcome::Destination::Nowhere;
    }
    SayHeldFailures(held, lastOutcome.destination == KRTSaveOutcome::Destination::Nowhere);
    damagedFilesRead = chain->damagedFiles();
    dictionaryChanged = false;
}

void KRTPlayerPrefs::LoadPrefs() {
    damagedFilesRead.clear();
    WalkChain(*GetLoadChain(), "Exception raised during loading process! Moving to next chain!",
              [&](KRTSaveLoadChain& argLink) {
                  // Deserialize adds to what is there and throws on a repeated key, so entries
                  // left by a link that failed halfway would spoil the next one's reading.
                  DeleteAll();
                  return argLink.Load(*this);
              });
}

std::optional<std::string> KRTPlayerPrefs::Decipher(std::string_view argEncipheredText) {
    if (argEncipheredText.empty()) {
        return std::string();
    }
    // The key is fetched outside the try and only Undecipherable is caught, so an unusable key
    // reaches the caller instead of passing for a damaged save.
    const std::string key = CipherKey();
    try {
        return std::string(
            Strings::WithoutByteOrderMark(Crypto::DesDecrypt(Crypto::FromBase64(argEncipheredText), key, key)));
    } catch (const Crypto::Undecipherable&) {
        return std::nullopt;
    }
}

bool KRTPlayerPrefs::DecryptAndDeserialize(std::string_view argEncipheredText) {
    // A text that does not decipher becomes an empty one, so both give false without an exception.
    return DeserializeDeciphered(Decipher(argEncipheredText).value_or(""));
}

bool KRTPlayerPrefs::DeserializeDeciphered(std::string_view argClearText) {
    // Cleared before the empty text returns, so that damage() speaks of this text alone. The
    // entries are not cleared here.
    foundDamage.clear();
    reportedOtherKinds.clear();
    pastItsType.clear();
    firstUnreadable.reset();
    if (argClearText.empty()) {
        return false;
    }
    Deserialize(argClearText);
    // Without a checksum that shows the text whole, a value that is no number of its type may be a changed character.
    if (!CheckSeal(argClearText) && firstUnreadable) {
        throw Damage(*firstUnreadable);
    }
    holdsLoadedSave = true;
    return true;
}

// dictionaryChanged is left alone, since taking over a save that was read gives nothing new to
// write.
void KRTPlayerPrefs::TakeLoadedFrom(KRTPlayerPrefs&& argLoaded, const std::string& argPath) {
    dictionary = std::move(argLoaded.dictionary);
    pastItsType = std::move(argLoaded.pastItsType);
    foundDamage = std::move(argLoaded.foundDamage);
    saveCounter = argLoaded.saveCounter;
    saveCountKnown = true;
    holdsLoadedSave = true;
    reportedOtherKinds.clear();
    newestFile = argPath;
}

bool KRTPlayerPrefs::RecordsParse() const {
    // A missing key, or one that holds no string, fails the check. With no checks registered the
    // result is true.
    return std::ranges::all_of(*RecordChecks(), [&](const auto& argCheck) {
        const auto found = dictionary.find(argCheck.first);
        const std::string* text = found == dictionary.end() ? nullptr : std::get_if<std::string>(&found->second);
        return text && argCheck.second(*text);
    });
}

void KRTPlayerPrefs::NoteDamagedFiles(const std::set<std::string>& argPaths) {
    damagedFilesRead.insert(argPaths.begin(), argPaths.end());
}

void KRTPlayerPrefs::NoteSaveCountOnDisk(uint64_t argHighest) {
    // The counter only ever rises here: at 7 with 41 on the disk it becomes 41, and at 50 it stays
    // 50.
    saveCounter = std::max(saveCounter, argHighest);
    saveCountKnown = true;
}

void KRTPlayerPrefs::NoteDamage(std::string_view argWhat) {
    if (!foundDamage.empty()) {
        foundDamage += ", ";
    }
    foundDamage += argWhat;
}

bool KRTPlayerPrefs::TakesDefaultForOtherKind(const std::string& argFullKey) const {
    if (!holdsLoadedSave) {
        return false;
    }
    // insert tells whether the key is new to the set, which limits the error to one per key until
    // another text is read.
    if (reportedOtherKinds.insert(argFullKey).second) {
        KRTLogger::LogErrorFormat("The saved value of {0} is of another kind and reads as its default", argFullKey);
    }
    return true;
}

const KRTIStorageReader::PastItsType* KRTPlayerPrefs::FindPastItsType(std::string_view argKey) const {
    const auto found = pastItsType.find(GetKeyWithCurrPrefix(argKey));
    // The pointer leads into the map, so it holds only until the key is set, deleted or the store
    // is loaded again.
    return found == pastItsType.end() ? nullptr : &found->second;
}

void KRTPlayerPrefs::LearnSaveCountFromDisk() {
    KRTFileSaveLoad::DiskSurvey survey = KRTFileSaveLoad::SurveyDisk(defaultDirectory);
    NoteSaveCountOnDisk(survey.highestSaveCount);
    // Damaged files found by the survey join the set before GetSaveChain copies it for the coming
    // save.
    damagedFilesRead.merge(survey.damagedFiles);
}

std::unique_ptr<KRTFileSaveLoad> KRTPlayerPrefs::GetSaveChain() const {
    // The save goes over the other file than the newest good one: after a load that passed over a damaged newest
    // file, that is the damaged one, whatever the preferences say.
    const bool useFileAFirst = newestFile ? Paths::FileName(*newestFile) == KRTFileSaveLoad::FILENAME_B
                                          : IsLastSavedFileUnknownOr(KRTFileSaveLoad::FILENAME_B);
    return std::make_unique<KRTFileSaveLoad>(
        std::make_unique<KRTPlayerPrefsSaveLoad>(std::make_unique<KRTSaveLoadFailed>()), defaultDirectory,
        useFileAFirst, damagedFilesRead);
}

std::unique_ptr<KRTSaveLoadChain> KRTPlayerPrefs::GetLoadChain() const {
    // Built without a next link because the order is not settled yet. Both links are joined only
    // after the possible swap, and KRTSaveLoadFailed always ends the chain.
    std::unique_ptr<KRTSaveLoadChain> first = std::make_unique<KRTFileSaveLoad>(
        nullptr, defaultDirectory, IsLastSavedFileUnknownOr(KRTFileSaveLoad::FILENAME_A));
    std::unique_ptr<KRTSaveLoadChain> second = std::make_unique<KRTPlayerPrefsSaveLoad>();
    // When the last save went to the preferences, they are tried before the files.
    if (Preferences::Main().GetString(LAST_SAVE_METHOD_KEY) == KRTPlayerPrefsSaveLoad::PLAYER_PREFS_METHOD_VALUE) {
        std::swap(first, second);
    }
    second->nextChain = std::make_unique<KRTSaveLoadFailed>();
    first->nextChain = std::move(second);
    return first;
}
